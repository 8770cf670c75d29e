// The hold that keeps controls disabled through a long operation, whoever enables them.
#include "platform/WidgetsDisabled.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// What code asks of one held widget during the hold, in order, and the state the widget
// must have when the hold ends.
struct AskCase {
  const char* what;
  bool enabledBefore;
  std::vector<bool> asks;  // each a setEnabled(value)
  bool enabledAfter;
};

void PrintTo(const AskCase& c, std::ostream* out) { *out << c.what; }

class WidgetsDisabledAsks : public ::testing::TestWithParam<AskCase> {};

TEST_P(WidgetsDisabledAsks, OverruleEveryEnableThenEndInTheStateLastAskedFor) {
  const AskCase& c = GetParam();
  QWidget page;
  auto* button = new QPushButton(&page);
  button->setEnabled(c.enabledBefore);
  {
    const platform::WidgetsDisabled hold{button};
    EXPECT_FALSE(button->isEnabled());
    for (const bool ask : c.asks) {
      button->setEnabled(ask);
      EXPECT_FALSE(button->isEnabled());
      // The page coming back enabled does not bring its held children with it.
      page.setEnabled(false);
      page.setEnabled(true);
      EXPECT_FALSE(button->isEnabled());
    }
  }
  EXPECT_EQ(button->isEnabled(), c.enabledAfter);

  // After the hold, nothing is overruled any more.
  button->setEnabled(!c.enabledAfter);
  EXPECT_EQ(button->isEnabled(), !c.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(
    WidgetsDisabled, WidgetsDisabledAsks,
    ::testing::Values(AskCase{"enabled, nothing asked", true, {}, true},
                      AskCase{"disabled, nothing asked", false, {}, false},
                      AskCase{"disabled, then enabled", false, {true}, true},
                      AskCase{"enabled, then disabled", true, {false}, false},
                      AskCase{"enabled, then disabled twice", true, {false, false}, false},
                      AskCase{"disabled, then enabled and disabled", false, {true, false}, false},
                      AskCase{"enabled, then disabled and enabled", true, {false, true}, true},
                      AskCase{"enabled, then enabled and disabled", true, {true, false}, false}));

TEST(WidgetsDisabled, AWidgetDeletedDuringTheHoldIsLeftAlone) {
  auto button = std::make_unique<QPushButton>();
  auto other = std::make_unique<QPushButton>();
  {
    const platform::WidgetsDisabled hold{button.get(), other.get()};
    button.reset();
  }
  EXPECT_TRUE(other->isEnabled());
}

}  // namespace
