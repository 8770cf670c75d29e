// The main window as it stands when made: a few controls of each page against the
// layout's numbers, the arrays, the start states, the keyboard order and what follows
// the window's edges.
#include "RecordingWindow1.h"

#include "support/StartupEnvironment.h"
#include "support/FakeClock.h"

#include "mainwindow/Window1.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "support/FakeServices.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The content area is at least 30 pixels taller than the layout's 540, so the controls
// anchored to the bottom edge stand 30 pixels taller than declared.
constexpr int kMinimumGrowth = 30;

// Maps the control's top-left into the central widget's coordinates. Controls nested in pages and
// group boxes can then be compared with the layout's window-wide numbers.
QRect inWindow(const Window1& window, const QWidget* control) {
  return QRect(control->mapTo(window.centralWidget(), QPoint(0, 0)), control->size());
}

// Each test gets a fresh window, shown and exposed. The constructor uses EXPECT because gtest's
// fatal ASSERT needs a function returning void.
class Window1LayoutTest : public ::testing::Test {
 protected:
  Window1LayoutTest() {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  WindowHolder<Window1> window;
};

// Label, accessor, and the expected rectangle in central-widget coordinates.
struct Placed {
  const char* what;
  std::function<QWidget*(const Window1&)> control;
  QRect rect;
};

// Bottom-anchored entries add kMinimumGrowth. The tab panel's declared 510 becomes 540 tall, and
// the hidden status label's top moves from 519 to 549.
TEST_F(Window1LayoutTest, ControlsOfEachPageStandWhereTheLayoutPutsThem) {
  const std::vector<Placed> placed = {
      {"tab panel", [](const Window1& w) { return w.TabPanel1(); },
       QRect(8, 0, 583, 510 + kMinimumGrowth)},
      {"port label", [](const Window1& w) { return w.StaticText18(); }, QRect(89, 86, 252, 20)},
      {"Refresh Port List", [](const Window1& w) { return w.RefreshPortButton(); },
       QRect(296, 119, 160, 20)},
      {"folder field in its box", [](const Window1& w) { return w.FolderPath(); },
       QRect(35, 92, 525, 22)},
      {"installed revision", [](const Window1& w) { return w.MCUinstalledText(); },
       QRect(82, 260, 66, 20)},
      {"activity log", [](const Window1& w) { return w.StatusField(); },
       QRect(35, 323, 528, 168 + kMinimumGrowth)},
      {"memory 9, a pixel left of its column", [](const Window1& w) { return w.FreqMemory(9); },
       QRect(250, 297, 100, 20)},
      {"memory 8", [](const Window1& w) { return w.FreqMemory(8); }, QRect(251, 260, 100, 20)},
      {"frequency field over its box", [](const Window1& w) { return w.CurrentFreq(); },
       QRect(47, 93, 95, 25)},
      {"level -107 dBm", [](const Window1& w) { return w.OutputLevel(3); },
       QRect(522, 83, 23, 20)},
      {"arrows", [](const Window1& w) { return w.UpDownArrows1(); }, QRect(145, 94, 13, 23)},
      {"the line under the frequency field", [](const Window1& w) { return w.FrequencyNotSent(); },
       QRect(47, 119, 318, 22)},
      {"Edit Other Settings", [](const Window1& w) { return w.EditOtherSettings(); },
       QRect(64, 185, 222, 20)},
      {"macro 14, two pixels left of its column",
       [](const Window1& w) { return w.CommandMacroButton(13); }, QRect(362, 155, 100, 20)},
      {"terminal", [](const Window1& w) { return w.TesterTermField(); },
       QRect(15, 195, 568, 298 + kMinimumGrowth)},
      {"hidden status label", [](const Window1& w) { return w.DisplayStatus(); },
       QRect(8, 519 + kMinimumGrowth, 549, 18)},
  };
  // Each entry is checked on its own, and a failure names its label.
  for (const Placed& entry : placed) {
    EXPECT_EQ(inWindow(*window, entry.control(*window)), entry.rect) << entry.what;
  }
  // Controls in a group box belong to it; those lying over a box belong to the page.
  EXPECT_EQ(window->FolderPath()->parentWidget(), window->GroupBox2());
  EXPECT_EQ(window->StatusField()->parentWidget(), window->GroupBox1());
  EXPECT_EQ(window->OutputLevel(0)->parentWidget(), window->GroupBox7());
  EXPECT_EQ(window->FrequencyNotSent()->parentWidget(), window->GroupBox6());
  // The frequency field lies over GroupBox6, yet its parent is page 2, unlike the line under it.
  EXPECT_EQ(window->CurrentFreq()->parentWidget(), window->TabPanel1()->page(2));
  EXPECT_EQ(window->SendRZ7Button()->parentWidget(), window->TabPanel1()->page(1));
}

// The content area starts at 600 by 570.
TEST_F(Window1LayoutTest, TheWindowHasItsTitleAndSizeLimits) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmet RZ7 Utility"));
  EXPECT_EQ(window->centralWidget()->size(), QSize(600, 540 + kMinimumGrowth));

  // Asking for 100 by 100 leaves the content area at its minimum, 600 by 570.
  window->resize(100, 100);
  EXPECT_EQ(window->centralWidget()->size(), QSize(600, 570));
  // Asking for 40000 by 40000 is held to no more than 32000 in each direction.
  window->resize(40000, 40000);
  EXPECT_LE(window->centralWidget()->width(), 32000);
  EXPECT_LE(window->centralWidget()->height(), 32000);
}

// Records each control's place, grows the window, then checks who moved. Unanchored controls keep
// their rectangle, right-anchored ones widen by 100, and those also anchored to the bottom grow by
// 80. adjusted moves only the right and bottom edges, so the log at (35, 323, 528 by 198) must
// become (35, 323, 628 by 278).
TEST_F(Window1LayoutTest, WideningAndHeighteningMovesOnlyWhatIsAnchored) {
  const auto before = [this](QWidget* control) { return inWindow(*window, control); };
  const QRect port = before(window->TestCommunicationsButton());
  const QRect folderBox = before(window->GroupBox2());
  const QRect folder = before(window->FolderPath());
  const QRect browse = before(window->BrowseButton());
  const QRect log = before(window->StatusField());
  const QRect revisions = before(window->DownloadGroup());
  const QRect memory = before(window->FreqMemory(11));
  const QRect entry = before(window->TesterField());
  const QRect terminal = before(window->TesterTermField());
  const QRect macro = before(window->CommandMacroButton(4));

  // Every expectation assumes the central widget grows by the same 100 and 80 as the window.
  window->resize(window->width() + 100, window->height() + 80);
  EXPECT_EQ(before(window->TestCommunicationsButton()), port);
  EXPECT_EQ(before(window->GroupBox2()), folderBox.adjusted(0, 0, 100, 0));
  EXPECT_EQ(before(window->FolderPath()), folder.adjusted(0, 0, 100, 0));
  EXPECT_EQ(before(window->BrowseButton()), browse);
  EXPECT_EQ(before(window->DownloadGroup()), revisions.adjusted(0, 0, 100, 0));
  EXPECT_EQ(before(window->StatusField()), log.adjusted(0, 0, 100, 80));
  EXPECT_EQ(before(window->FreqMemory(11)), memory);
  EXPECT_EQ(before(window->TesterField()), entry.adjusted(0, 0, 100, 0));
  EXPECT_EQ(before(window->TesterTermField()), terminal.adjusted(0, 0, 100, 80));
  EXPECT_EQ(before(window->CommandMacroButton(4)), macro);
}

// The tab panel opens on page 0 and has five pages.
TEST_F(Window1LayoutTest, ControlsStartInTheStateTheLayoutGives) {
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  EXPECT_EQ(window->TabPanel1()->count(), 5);
  EXPECT_EQ(window->TabPanel1()->tabBar()->tabText(4), QStringLiteral("Command Tester"));

  // These controls exist but start hidden. The port field still carries its default device text.
  EXPECT_TRUE(window->PortCheck()->isHidden());
  EXPECT_TRUE(window->PortField()->isHidden());
  EXPECT_EQ(window->PortField()->text(), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_TRUE(window->DisplayStatus()->isHidden());
  EXPECT_TRUE(window->FrequencyNotSent()->isHidden());
  EXPECT_EQ(window->DisplayStatus()->text(), QStringLiteral("Ready"));
  EXPECT_EQ(window->SerialPortMenu()->count(), 0);

  // Of the firmware buttons, sending starts off and copying starts on. The tester's entry and
  // Clear start disabled, while the macros stay enabled.
  EXPECT_FALSE(window->SendRZ7Button()->isEnabled());
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_FALSE(window->TesterField()->isEnabled());
  EXPECT_FALSE(window->ClearButton()->isEnabled());
  EXPECT_TRUE(window->CommandMacroButton(0)->isEnabled());
  EXPECT_TRUE(window->EditMacrosButton1()->isEnabled());
  // The terminal counts as disabled but must still hear its keys and clicks.
  EXPECT_TRUE(window->TesterTermField()->isEnabled());
  EXPECT_TRUE(window->TesterTermField()->isReadOnly());
  EXPECT_TRUE(window->StatusField()->isReadOnly());

  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("??.??"));
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("missing"));
  // Only the horizontal part of the alignment is compared, so any vertical flag has no effect on
  // the check.
  EXPECT_EQ(window->MCUinstalledText()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(window->StaticText1()->palette().color(QPalette::WindowText), QColor(0x00, 0x46, 0xD7));
  EXPECT_EQ(window->CurrentFreq()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(window->StepSize()->toolTip(), QStringLiteral("Up/down step size in MHz"));
  // The label beside level 3 carries the same tip as that radio button.
  EXPECT_EQ(window->StaticText27()->toolTip(), window->OutputLevel(3)->toolTip());
  // The tips give each level's voltage into 50 ohms: 0 dBm is about 0.22 V.
  EXPECT_EQ(window->StaticText29()->toolTip(), QStringLiteral("5000 uV, S9 + 40 dB"));
  EXPECT_EQ(window->StaticText30()->toolTip(), QStringLiteral("0.22 V"));
  EXPECT_EQ(window->OutputLevel(0)->toolTip(), QStringLiteral("0.22 V"));

  // The frequency field starts empty, output is off, and all four levels are unchecked.
  EXPECT_TRUE(window->CurrentFreq()->text().isEmpty());
  EXPECT_FALSE(window->EnableOutput()->value());
  for (qint64 index = 0; index < 4; ++index) {
    EXPECT_FALSE(window->OutputLevel(index)->value()) << index;
  }
  // The first and last memories start with their layout texts, and the last macro starts as "Macro
  // 15".
  EXPECT_EQ(window->FreqMemory(0)->text(), QStringLiteral("1.820000"));
  EXPECT_EQ(window->FreqMemory(11)->text(), QStringLiteral("144.220000"));
  EXPECT_EQ(window->CommandMacroButton(14)->text(), QStringLiteral("Macro 15"));
}

// madeOrder walks the holder's children in order and notes which member index each child is.
// Children that are no members are skipped, and a member the holder lacks never appears. For the
// macros only the count is checked, showing all 15 are children of their box.
TEST_F(Window1LayoutTest, ArraysHaveTheirMembersInTheListedOrderAndNoMore) {
  // The order in which the members were made is the order of their holder's children.
  const auto madeOrder = [](QWidget* holder, const std::function<QWidget*(qint64)>& member,
                            qint64 count) {
    QList<qint64> order;
    for (QObject* child : holder->children()) {
      for (qint64 index = 0; index < count; ++index) {
        if (child == member(index)) {
          order << index;
        }
      }
    }
    return order;
  };
  // The memories were made with 9 before 8, and the levels in reverse.
  EXPECT_EQ(madeOrder(window->GroupBox5(), [this](qint64 i) { return window->FreqMemory(i); }, 12),
            (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11}));
  EXPECT_EQ(madeOrder(window->GroupBox7(), [this](qint64 i) { return window->OutputLevel(i); }, 4),
            (QList<qint64>{3, 2, 1, 0}));
  EXPECT_EQ(madeOrder(window->MacroButtonsGroupBox(),
                      [this](qint64 i) { return window->CommandMacroButton(i); }, 15)
                .size(),
            15);

  // Any out-of-range index gives nullptr. 1 << 32 is 4294967296, which would be 0 if cut to 32
  // bits and would then wrongly return memory 0.
  EXPECT_EQ(window->CommandMacroButton(15), nullptr);
  EXPECT_EQ(window->FreqMemory(12), nullptr);
  EXPECT_EQ(window->OutputLevel(4), nullptr);
  EXPECT_EQ(window->FreqMemory(-1), nullptr);
  EXPECT_EQ(window->FreqMemory(qint64{1} << 32), nullptr);
  // Members share one object name, so only the index tells them apart.
  EXPECT_EQ(window->FreqMemory(8)->objectName(), QStringLiteral("FreqMemory"));
}

// Choosing level 0 after level 2 must leave 0 as the only checked level.
TEST_F(Window1LayoutTest, OneOutputLevelAtATime) {
  window->OutputLevel(2)->setValue(true);
  window->OutputLevel(0)->setValue(true);
  EXPECT_TRUE(window->OutputLevel(0)->value());
  EXPECT_FALSE(window->OutputLevel(1)->value());
  EXPECT_FALSE(window->OutputLevel(2)->value());
  EXPECT_FALSE(window->OutputLevel(3)->value());
}

TEST_F(Window1LayoutTest, TabSkipsTheArrowsAndFollowsThePagesOrder) {
  // Qt sends key and focus events only to the active window, so the window is made active first.
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // The panel's focus is its tabs' (the folder field hands the focus to the panel).
  window->TabPanel1()->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), window->TabPanel1()->tabBar());

  window->TabPanel1()->setValue(2);
  window->CurrentFreq()->setFocus();
  // Sends Tab to whatever has the focus and returns the widget that has it afterwards.
  const auto tab = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  EXPECT_EQ(tab(), window->StepSize());
  EXPECT_EQ(tab(), window->FreqMemory(0));
  // Tab visits the twelve memories in index order, even though 8 and 9 were made the other way
  // round.
  for (qint64 index = 1; index < 12; ++index) {
    EXPECT_EQ(tab(), window->FreqMemory(index)) << index;
  }
  EXPECT_EQ(tab(), window->Edit());
  // The arrows take no focus, so Tab passes over them.
  EXPECT_EQ(window->UpDownArrows1()->focusPolicy(), Qt::NoFocus);

  window->TabPanel1()->setValue(4);
  window->EditMacrosButton1()->setFocus();
  // Qt's Tab skips disabled widgets, so the box, Clear and the entry field are enabled before the
  // Tab presses.
  window->MacroButtonsGroupBox()->setEnabled(true);
  window->ClearButton()->setEnabled(true);
  window->TesterField()->setEnabled(true);
  EXPECT_EQ(tab(), window->ClearButton());
  EXPECT_EQ(tab(), window->TesterField());
  EXPECT_EQ(tab(), window->CommandMacroButton(0));
}

// The declared members start at these values, and closing the window counts toward quitting the
// application.
TEST(Window1Instance, TheDeclaredPropertiesHaveTheirValuesAtCreation) {
  WindowHolder<Window1> window;
  EXPECT_TRUE(window->mStartup);
  EXPECT_EQ(window->m_Port, 0);
  EXPECT_FALSE(window->m_Agree);
  EXPECT_TRUE(window->mCommandMacroButtonText.isEmpty());
  EXPECT_TRUE(window->testAttribute(Qt::WA_QuitOnClose));
}

// instance() runs the whole start-up, making one window and returning that same window on every
// call. After start-up mStartup is false, and closing the window clears existing().
TEST(Window1Instance, TheAccessorMakesOneWindowAndClosingItEndsIt) {
  // The accessor runs the whole start-up: in a home of the test's own.
  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  Window1& first = Window1::instance();
  EXPECT_EQ(&Window1::instance(), &first);
  EXPECT_FALSE(first.mStartup);
  first.close();
  EXPECT_EQ(Window1::existing(), nullptr);
  // Lets pending events run before the clock and the environment go out of scope.
  QTest::qWait(0);
}

}  // namespace
