// The layout builder on a small window of its own: a tab panel with two pages, a group
// box on a page, a control array made out of index order, and controls anchored to
// each kind of edge.
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/layout/AnchoredRect.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform;

// The size the layout is declared for. Every declared rectangle is in window coordinates at this
// size, and the resize test expects each anchored edge to move by exactly the window's change from
// it.
constexpr QSize kDesign{320, 240};

// Each rectangle is given in window coordinates, even for controls inside the box or on a page. A
// ".page" of 1 lands on page(0) and 2 on page(1), as the first test checks. "Arr" lists index 1
// before index 0 so that creation order and index order differ. "Under" precedes and overlaps
// "Over" for the stacking test. "Log" and "Off" are both declared disabled, yet only "Off" ends up
// disabled.
constexpr ControlDecl kDecls[] = {
    {.kind = ControlKind::TabPanel, .name = "Panel", .left = 10, .top = 5, .width = 300,
     .height = 200, .anchors = kAnchorAll, .text = "One\rTwo"},
    {.kind = ControlKind::GroupBox, .name = "Box", .page = 1, .left = 20, .top = 40,
     .width = 150, .height = 100, .anchors = kAnchorLeftRight, .textSize = 20},
    {.kind = ControlKind::PushButton, .name = "InBox", .parent = "Box", .page = 1, .left = 30,
     .top = 60, .width = 50, .height = 20, .anchors = kAnchorLeftTop, .text = "In box"},
    {.kind = ControlKind::TextField, .name = "Stretch", .parent = "Box", .page = 1, .left = 25,
     .top = 100, .width = 140, .height = 22, .anchors = kAnchorLeftRight},
    {.kind = ControlKind::Label, .name = "Under", .page = 1, .left = 200, .top = 40,
     .width = 60, .height = 20, .text = "under"},
    {.kind = ControlKind::PushButton, .name = "Over", .page = 1, .left = 210, .top = 50,
     .width = 60, .height = 20, .text = "over"},
    {.kind = ControlKind::PushButton, .name = "Arr", .index = 1, .page = 2, .left = 20,
     .top = 40, .width = 60, .height = 20, .text = "member 1"},
    {.kind = ControlKind::PushButton, .name = "Arr", .index = 0, .page = 2, .left = 20,
     .top = 70, .width = 60, .height = 20, .text = "member 0"},
    {.kind = ControlKind::TextArea, .name = "Log", .page = 2, .left = 100, .top = 40,
     .width = 200, .height = 150, .anchors = kAnchorAll, .enabled = false},
    {.kind = ControlKind::PushButton, .name = "Off", .page = 2, .left = 20, .top = 100,
     .width = 60, .height = 20, .enabled = false},
    {.kind = ControlKind::Label, .name = "Foot", .left = 10, .top = 215, .width = 100,
     .height = 18, .anchors = kAnchorBottom, .visible = false},
    {.kind = ControlKind::PushButton, .name = "Corner", .left = 250, .top = 210, .width = 60,
     .height = 20, .anchors = kAnchorRight | kAnchorBottom},
};

// "Stretch" comes before "InBox" here although "InBox" is declared first, so a Tab from "Stretch"
// shows whether this order or creation order wins.
constexpr ControlRef kOrder[] = {{"Panel"}, {"Stretch"}, {"InBox"}, {"Over"}};

// Each test gets a fresh window built from kDecls at the design size and already shown.
class LayoutBuilderTest : public ::testing::Test {
 protected:
  // The window is resized to kDesign before the builder is made, so the size it starts from
  // matches the declared rectangles. setKeyboardOrder comes after build() because it names
  // controls that build() makes.
  LayoutBuilderTest() : window(std::make_unique<QWidget>()) {
    window->resize(kDesign);
    builder = new LayoutBuilder(window.get(), kDesign);
    builder->build(kDecls);
    builder->setKeyboardOrder(kOrder);
    // A hidden widget holds its resize events back until it is shown.
    window->show();
  }

  // An index of -1 asks for a single control. Array members are reached only with their own index,
  // so -1 on an array gives null.
  QWidget* find(const char* name, int index = -1) const {
    return builder->find(QString::fromLatin1(name), index);
  }
  // Where the widget stands in the window, worked out from the widget tree itself.
  QRect inWindow(const char* name, int index = -1) const {
    // The name must resolve: a null from find() would be dereferenced here.
    QWidget* widget = find(name, index);
    return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
  }

  // Owned by the fixture, so the window and the controls it holds go away after each test.
  std::unique_ptr<QWidget> window;
  LayoutBuilder* builder = nullptr;
};

// Nesting is checked first: the button in the box, the box on page(0) and the array member on
// page(1). Then the declared window rectangles are checked against the widget tree.
TEST_F(LayoutBuilderTest, WindowCoordinatesHoldInsideAGroupBoxAndOnAPage) {
  EXPECT_EQ(find("InBox")->parentWidget(), find("Box"));
  EXPECT_EQ(find("Box")->parentWidget(), builder->control<TabPanel>("Panel")->page(0));
  EXPECT_EQ(find("Arr", 0)->parentWidget(), builder->control<TabPanel>("Panel")->page(1));

  EXPECT_EQ(inWindow("Box"), QRect(20, 40, 150, 100));
  EXPECT_EQ(inWindow("InBox"), QRect(30, 60, 50, 20));
  EXPECT_EQ(inWindow("Arr", 1), QRect(20, 40, 60, 20));
  // The same rectangles in the holders' own coordinates.
  EXPECT_EQ(find("Box")->geometry(), QRect(10, 35, 150, 100));
  // Box is at window (20,40) and at (10,35) on its page, so the page's origin lies at window
  // (10,5), the panel's corner. InBox at window (30,60) minus the box's (20,40) gives (10,20).
  EXPECT_EQ(find("InBox")->geometry(), QRect(10, 20, 50, 20));
}

// The window grows by 60 by 40. The panel's 300 by 200 becomes 360 by 240. The box widens 150 to
// 210, and "Stretch" inside it widens 140 to 200. "Corner" moves from (250,210) to (310,250).
// "Foot" moves from top 215 to 255. "Log" grows from 200 by 150 to 260 by 190.
TEST_F(LayoutBuilderTest, ControlsFollowTheEdgesTheyAreAnchoredTo) {
  window->resize(kDesign + QSize(60, 40));
  EXPECT_EQ(inWindow("Panel"), QRect(10, 5, 360, 240)) << "all four edges: grows both ways";
  EXPECT_EQ(inWindow("Box"), QRect(20, 40, 210, 100)) << "left and right: grows wider";
  EXPECT_EQ(inWindow("Stretch"), QRect(25, 100, 200, 22)) << "inside a widened box";
  EXPECT_EQ(inWindow("InBox"), QRect(30, 60, 50, 20)) << "left and top: stays";
  EXPECT_EQ(inWindow("Over"), QRect(210, 50, 60, 20)) << "no anchor: stays";
  EXPECT_EQ(inWindow("Corner"), QRect(310, 250, 60, 20)) << "right and bottom: moves";
  // This uses the builder's own windowRect() rather than the widget tree. The loop below checks
  // that account for every declaration.
  EXPECT_EQ(builder->windowRect(QStringLiteral("Foot")), QRect(10, 255, 100, 18))
      << "bottom alone: moves down";
  EXPECT_EQ(inWindow("Log"), QRect(100, 40, 260, 190));

  // Back at the size the layout was made for, everything is where it was declared.
  window->resize(kDesign);
  // Each rectangle is again its declared one, so anchoring works from the declared rectangle and
  // the design size, not from the last size. decl.index picks out each array member.
  for (const ControlDecl& decl : kDecls) {
    EXPECT_EQ(builder->windowRect(QString::fromLatin1(decl.name), decl.index), decl.rect())
        << decl.name;
  }
  // The box shrank back by 60 and "Stretch" inside it follows, returning to its declared 140.
  EXPECT_EQ(inWindow("Stretch"), QRect(25, 100, 140, 22));
}

// With a size change of (-60,-10) and all anchors, the width 40-60 is held at 0 and the height
// 30-10 becomes 20, with the corner kept. Right alone moves x from 100 to 40 and keeps the size.
// No anchor leaves the rectangle as declared.
TEST(AnchoredRect, ShrinkingMovesAndNarrowsButNeverBelowZero) {
  const QRect declared(100, 50, 40, 30);
  const QSize shrink(-60, -10);
  EXPECT_EQ(anchoredRect(declared, kAnchorAll, shrink), QRect(100, 50, 0, 20));
  EXPECT_EQ(anchoredRect(declared, kAnchorRight, shrink), QRect(40, 50, 40, 30));
  EXPECT_EQ(anchoredRect(declared, kAnchorNone, shrink), declared);
}

// "Under" spans x 200 to 260 and y 40 to 60, and "Over" spans x 210 to 270 and y 50 to 70, so
// (215,55) lies in both. The point is moved into page coordinates because childAt() works in the
// page's own coordinates.
TEST_F(LayoutBuilderTest, ALaterControlLiesAboveAnEarlierOne) {
  QWidget* page = builder->control<TabPanel>("Panel")->page(0);
  // "Under" and "Over" overlap at window point (215, 55).
  const QPoint overlap = QPoint(215, 55) - page->mapTo(window.get(), QPoint(0, 0));
  EXPECT_EQ(page->childAt(overlap), find("Over"));
}

// Key focus needs an active window, and the ASSERT stops the test instead of letting Tab presses
// land nowhere.
TEST_F(LayoutBuilderTest, TheKeyboardOrderIsTheDeclaredOneNotTheCreationOrder) {
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  find("Stretch")->setFocus();
  QTest::keyClick(find("Stretch"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), find("InBox"));
  QTest::keyClick(find("InBox"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), find("Over"));
}

// Both members carry the same object name "Arr", so only the builder's index tells them apart.
TEST_F(LayoutBuilderTest, ArrayMembersAreFoundByNameAndTheirOwnIndex) {
  QWidget* member0 = find("Arr", 0);
  QWidget* member1 = find("Arr", 1);
  ASSERT_NE(member0, nullptr);
  ASSERT_NE(member1, nullptr);
  EXPECT_EQ(qobject_cast<PushButton*>(member0)->text(), QStringLiteral("member 0"));
  EXPECT_EQ(qobject_cast<PushButton*>(member1)->text(), QStringLiteral("member 1"));
  EXPECT_EQ(member0->objectName(), QStringLiteral("Arr"));
  EXPECT_EQ(member1->objectName(), QStringLiteral("Arr"));

  // Made in declaration order: member 1 first.
  const QObjectList made = member0->parentWidget()->children();
  // Both the widget children and the registry's positions put member 1 first, following the
  // declaration order rather than the index.
  EXPECT_LT(made.indexOf(member1), made.indexOf(member0));
  EXPECT_LT(builder->registry().position(QStringLiteral("Arr"), 1),
            builder->registry().position(QStringLiteral("Arr"), 0));

  EXPECT_EQ(find("Arr", 2), nullptr);
  EXPECT_EQ(find("Arr", -1), nullptr) << "an array has no single control";
  EXPECT_EQ(find("InBox", 0), nullptr) << "a single control has no members";
  EXPECT_EQ(find("Nowhere"), nullptr);
}

// Covers the declared start states, font sizes and enabling through the box.
TEST_F(LayoutBuilderTest, StartStatesFontsAndHolders) {
  EXPECT_TRUE(find("Foot")->isHidden());
  EXPECT_FALSE(find("Off")->isEnabled());

  // A text area declared disabled keeps taking keys and clicks: it stays enabled and
  // read-only.
  auto* log = builder->control<TextArea>("Log");
  // This is the opposite of "Off", whose declared disabled state holds.
  EXPECT_TRUE(log->isEnabled());
  EXPECT_TRUE(log->isReadOnly());

  // A control keeps the standard size, not the size of the box that holds it.
  EXPECT_EQ(find("Box")->font().pixelSize(), 20);
  // Resolved pixel sizes are compared through QFontInfo, so the button matches the window's font
  // and not the box's 20.
  EXPECT_EQ(QFontInfo(find("InBox")->font()).pixelSize(), QFontInfo(window->font()).pixelSize());

  // A disabled box disables what it holds.
  find("Box")->setEnabled(false);
  // Qt passes a parent's disabled state on to its children, which is why disabling the box
  // disables the button.
  EXPECT_FALSE(find("InBox")->isEnabled());
}

}  // namespace
