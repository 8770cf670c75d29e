// The hold that keeps controls disabled through a long operation, whoever enables them.
#include "platform/WidgetsDisabled.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WidgetsDisabled, OverrulesEveryEnableUntilItEndsThenGivesTheStateLastAskedFor) {
  QWidget page;
  auto* untouched = new QPushButton(&page);
  auto* enabledMeanwhile = new QPushButton(&page);
  auto* offBefore = new QPushButton(&page);
  auto* offBeforeEnabledMeanwhile = new QPushButton(&page);
  offBefore->setEnabled(false);
  offBeforeEnabledMeanwhile->setEnabled(false);
  {
    const platform::WidgetsDisabled hold{untouched, enabledMeanwhile, offBefore,
                                         offBeforeEnabledMeanwhile};
    enabledMeanwhile->setEnabled(true);
    offBeforeEnabledMeanwhile->setEnabled(true);
    // The page coming back enabled does not bring its held children with it.
    page.setEnabled(false);
    page.setEnabled(true);
    for (QPushButton* button :
         {untouched, enabledMeanwhile, offBefore, offBeforeEnabledMeanwhile}) {
      EXPECT_FALSE(button->isEnabled());
    }
  }
  EXPECT_TRUE(untouched->isEnabled());
  EXPECT_TRUE(enabledMeanwhile->isEnabled());
  EXPECT_FALSE(offBefore->isEnabled());
  EXPECT_TRUE(offBeforeEnabledMeanwhile->isEnabled());

  // After the hold, nothing is overruled any more.
  offBefore->setEnabled(true);
  EXPECT_TRUE(offBefore->isEnabled());
}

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
