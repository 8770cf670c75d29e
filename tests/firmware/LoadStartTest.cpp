// "Send Firmware to RZ7": the rescan, the instructions window, the load window and what
// the main window shows afterwards; end to end against the simulator's boot loader.
#include "LoadDialogDriver.h"
#include "LoadFixture.h"

#include "core/Globals.h"
#include "firmware/DownloadCheck.h"
#include "firmware/FirmwareImage.h"
#include "firmware/HexFiles.h"
#include "firmware/LoadStart.h"
#include "firmware/LoadWindow.h"
#include "firmware/PrepareRZ7.h"
#include "link/MacroEditorPlacement.h"
#include "platform/controls/PushButton.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <optional>
#include <string>

namespace {

using namespace hexfiles;

// Each test gets a fake clock and a fresh LoadFixture, and serial link 1 of the fixture's main
// window is replaced by a fake link whose writes the tests inspect. The clock and useClock are
// declared before fixture, so the fixture is built while the fake clock is in use and is destroyed
// before useClock goes away.
class SendButton : public ::testing::Test {
 protected:
  // link is only set here, in the constructor body, after every member, the fixture included, has
  // been built; until then it is null.
  SendButton() { link = useFakeSerial1(*fixture.window); }
  // Pushes the button as a click would, unlike PressWhileALoadRunsDoesNothing, which calls the
  // button's action directly.
  void press() { fixture.window->SendRZ7Button()->push(); }
  bool buttonEnabled() const { return fixture.window->SendRZ7Button()->isEnabled(); }

  FakeClock clock;
  ScopedClock useClock{clock};
  LoadFixture fixture;
  FakeSerialLink* link = nullptr;
};

// With no firmware file in the folder, a press only shows the notifier's message and logs "Ready".
// The second press checks that the message comes again rather than once per session, and nothing
// reaches the link either time.
TEST_F(SendButton, WithoutAFirmwareFileSaysSoEveryTime) {
  press();
  EXPECT_EQ(fixture.env.notifier.messages,
            QStringList{"A required firmware file is missing.\n\nCopy new files from Quillmet server."});
  EXPECT_EQ(fixture.log(), QStringList{"Ready"});
  EXPECT_TRUE(buttonEnabled());  // although the rescan disabled it
  press();
  EXPECT_EQ(fixture.env.notifier.messages.size(), 2);
  EXPECT_TRUE(link->writes.isEmpty());
}

// name becomes the suffix of the test's name; leave is the step the DialogDriver takes on the
// instructions window in place of OK.
struct LeaveCase {
  const char* name;
  std::function<void(PrepareRZ7&)> leave;
};

class LeavingInstructions : public SendButton, public ::testing::WithParamInterface<LeaveCase> {};

// Each way out of the instructions window other than OK must leave m_okpressed false and open no
// load window. Each must also write nothing to the link and leave the button usable again, with
// the log showing only the folder line and "Ready".
TEST_P(LeavingInstructions, WithoutOkNoLoadWindowOpens) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  // The driver is made before press(), which is where the instructions window appears.
  const DialogDriver driver(GetParam().leave);
  press();
  EXPECT_FALSE(driver.loadWindowSeen);
  EXPECT_EQ(fixture.log(), (QStringList{"Loading firmware from " + Globals.m_FolderPath, "Ready"}));
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_TRUE(buttonEnabled());
  EXPECT_FALSE(Globals.m_okpressed);
}

// One case each for the Cancel button (PushButton2), the Escape key and the close box. The last
// lambda names each instance from LeaveCase::name, so names must stay valid test-name identifiers.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingInstructions,
    ::testing::Values(LeaveCase{"Cancel", [](PrepareRZ7& w) { w.PushButton2()->push(); }},
                      LeaveCase{"Escape", [](PrepareRZ7& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
                      LeaveCase{"CloseBox", [](PrepareRZ7& w) { w.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A newest file the load would refuse is refused before the user is taken through
// starting the boot loader, with the check's own lines and one that names the fault,
// its line and the way past it; removing the file lets the next newest through.
struct RefusedFileCase {
  // Used as the instance's name and, through PrintTo, as the case's printed form.
  const char* name;
  // Written to the folder as rz7_0106.hex, beside a sound rz7_0105.hex.
  QByteArray file;
  // The lines the check itself logs between the folder line and the verdict.
  QStringList checkLines;
  // The text after "refused: " in the log, and what isSoundFirmwareFile gives for the same bytes
  // when it rejects them.
  QString reason;
  // The notifier messages expected from the press; only BadCharacter expects a box.
  QStringList messageBoxes;
};

// Lets googletest print a case by its name instead of dumping the bytes of its fields in failure
// output.
void PrintTo(const RefusedFileCase& c, std::ostream* out) { *out << c.name; }

class RefusedFile : public SendButton, public ::testing::WithParamInterface<RefusedFileCase> {};

// rz7_0106.hex is expected to be taken over rz7_0105.hex, and refused. Once it is deleted, the
// same press reaches the instructions window with rz7_0105.hex.
TEST_P(RefusedFile, IsRefusedBeforeTheInstructionsAndRemovingItLetsTheNextNewestThrough) {
  const RefusedFileCase& c = GetParam();
  fixture.addFirmware(firmwareFile(windowImage(0)), QStringLiteral("rz7_0105.hex"));
  fixture.addFirmware(c.file, QStringLiteral("rz7_0106.hex"));
  {
    // Kept in its own scope so it is gone before the second driver below is made; it would push
    // Cancel, but the instructions window must not appear at all.
    const DialogDriver driver([](PrepareRZ7& w) { w.PushButton2()->push(); });
    press();
    EXPECT_FALSE(driver.instructionsSeen);
  }
  const QStringList expected =
      QStringList{"Loading firmware from " + Globals.m_FolderPath} + c.checkLines +
      QStringList{"Verification of RZ7 firmware file \"rz7_0106.hex\" failed",
                  "RZ7 firmware file \"rz7_0106.hex\" refused: " + c.reason +
                      ". Remove it from the firmware folder to load the next newest file.",
                  "Ready"};
  // The joined log is streamed so a mismatch prints one line per entry.
  EXPECT_EQ(fixture.log(), expected) << fixture.log().join(u'\n').toStdString();
  EXPECT_EQ(fixture.env.notifier.messages, c.messageBoxes);
  // A fetched copy with the same fault is refused for it in the same words.
  QString why;
  // Compared only when the fetched-copy check also rejects the bytes; if it accepts them, this
  // test asserts nothing about it.
  if (!firmware::isSoundFirmwareFile(c.file, &why)) {
    EXPECT_EQ(why, c.reason);
  }
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_TRUE(buttonEnabled());

  // ASSERT, because with the faulty file still present the second press would only repeat the
  // refusal.
  ASSERT_TRUE(QFile::remove(Globals.m_FolderPath + "rz7_0106.hex"));
  // Clears the status field so that the log compared at the end holds only the second press's
  // lines.
  fixture.window->StatusField()->setText({});
  const DialogDriver driver([](PrepareRZ7& w) { w.PushButton2()->push(); });
  press();
  EXPECT_TRUE(driver.instructionsSeen);
  EXPECT_EQ(fixture.log(), (QStringList{"Loading firmware from " + Globals.m_FolderPath, "Ready"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedFile,
    ::testing::Values(
        RefusedFileCase{"Checksum", withBadChecksumOnLine(firmwareFile(windowImage(0)), 12),
                        {"Intel Hex checksum verification failed"},
                        "Intel Hex checksum verification failed (line 12)",
                        {}},
        RefusedFileCase{"BadCharacter",
                        dataRecords(0x0800, windowImage(0).left(64)) +
                            ":10084000ZZ0102030405060708090A0B0C0D0E0F00\r\n" + endOfFile(),
                        {"Intel Hex checksum verification failed"},
                        "Bad character in BIN file (line 5)",
                        {"ERROR: Bad character in BIN file"}},
        RefusedFileCase{"CutShort", dataRecords(0x0800, windowImage(0)),
                        {"Expected start character \":\" not found"},
                        "Expected start character \":\" not found (line 1885, at the end of the "
                        "file)",
                        {}},
        RefusedFileCase{"IncompleteBlock", dataRecords(0x0800, windowImage(0).left(96)) + endOfFile(),
                        {"RZ7 firmware file cannot be loaded: the block at 0x0840 is incomplete "
                         "(line 5)"},
                        "the block at 0x0840 is incomplete (line 5)",
                        {}},
        RefusedFileCase{"NoChecksumWordFits", dataRecords(0x0800, QByteArray(64, '\0')) + endOfFile(),
                        {"RZ7 checksum error"},
                        "its checksum word is 0 and the image's other words already sum to 0, "
                        "so no checksum word can be computed",
                        {}},
        // Sound, but larger than the download takes: the same limit holds for both.
        RefusedFileCase{"LargerThanTheProgramTakes",
                        paddedTo(firmwareFile(windowImage(0)), firmware::kMaxFirmwareFileBytes + 1),
                        {"RZ7 firmware file cannot be loaded: the file is larger than the "
                         "program takes (1 MiB)"},
                        "the file is larger than the program takes (1 MiB)",
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The action is raised again from inside the driver's step, while the first press still waits in
// the instructions window. The single folder line and single "Ready" show that the nested call
// added nothing.
TEST_F(SendButton, PressWhileALoadRunsDoesNothing) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  const DialogDriver driver([this](PrepareRZ7& w) {
    // Raised from code while the first press still runs.
    fixture.window->SendRZ7Button_Action();
    w.PushButton2()->push();
  });
  press();
  EXPECT_EQ(fixture.log(), (QStringList{"Loading firmware from " + Globals.m_FolderPath, "Ready"}));
}

// Built on its own with fresh globals. The instruction text uses bare carriage returns as line
// breaks, and pushing OK is what sets Globals.m_okpressed.
TEST(PrepareRZ7Window, TellsHowToStartTheBootLoader) {
  FreshGlobals fresh;
  PrepareRZ7 window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Prepare RZ7 to Receive Firmware"));
  EXPECT_EQ(window.size(), QSize(500, 317));
  EXPECT_EQ(PrepareRZ7::instructions().size(), 281);
  EXPECT_TRUE(PrepareRZ7::instructions().startsWith(QStringLiteral("Turn the RZ7 off\r\rPress")));
  EXPECT_EQ(window.PushButton1()->text(), QStringLiteral("OK"));
  EXPECT_FALSE(window.PushButton1()->isDefault());
  window.PushButton1()->push();
  EXPECT_TRUE(Globals.m_okpressed);
}

// Both expectations fit an offset of (801 − 500) / 2 = 150.5 added to the left edge and cut toward
// zero: 250.5 gives 250 and −849.5 gives −849. The top edge is 50 + 40 = 90.
TEST(LoadWindowsPlace, CentredOverTheMainWindowFortyPixelsBelowItsTop) {
  EXPECT_EQ(macroEditorPosition(QRect(100, 50, 801, 600), PrepareRZ7::kWidth), QPoint(250, 90));
  EXPECT_EQ(macroEditorPosition(QRect(-1000, 50, 801, 600), LoadWindow::kWidth), QPoint(-849, 90));
}

// One press of the button loads the firmware into a generator waiting in its boot
// loader, and the Firmware tab then shows the revision it reports.
class SendOnSimulator : public ::testing::Test {
 protected:
  // The simulator is stopped here even when an ASSERT ended the test early.
  void TearDown() override { sim.stop(); }

  // Declared first, because clock is built from it and must not outlive it.
  SimulatorProcess sim;
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  LoadFixture fixture;
};

TEST_F(SendOnSimulator, OnePressLoadsAndVerifiesTheFirmware) {
  // ASSERT, since without a running simulator no later step means anything; the options start it
  // waiting in its boot loader.
  ASSERT_TRUE(sim.start({"--boot-loader", "--restart-delay-ms", "100"}));
  // A null port means the main window could not be bound to the simulator, so the test stops.
  SimulatorPort* port = useSimulatorPort(*fixture.window, sim);
  ASSERT_NE(port, nullptr);
  clock.watch(port);
  fixture.addFirmware(firmwareFile(checkedWindowImage()));
  // Shown, so the places compared below come from a window on screen; it is hidden again at the
  // end.
  fixture.window->show();
  // OK is pushed in the instructions window, so the press goes on to the load window and the real
  // load.
  const DialogDriver driver([](PrepareRZ7& w) { w.PushButton1()->push(); });

  fixture.window->SendRZ7Button()->push();

  EXPECT_TRUE(driver.loadWindowSeen);
  // Both windows are expected at the same point, computed from the main window's geometry with a
  // width of 500.
  const QPoint expected = macroEditorPosition(fixture.window->geometry(), 500);
  EXPECT_EQ(driver.instructionsPlace, expected);
  EXPECT_EQ(driver.loadWindowPlace, expected);
  EXPECT_EQ(LoadWindow::existing(), nullptr);  // closed by itself: Trace is off
  const QStringList lines = fixture.log();
  ASSERT_GE(lines.size(), 3);
  // The last three log lines are the completion line, the revision read after the load, and
  // "Ready".
  EXPECT_EQ(lines.at(lines.size() - 3), QStringLiteral("RZ7 firmware load is complete"));
  // A successful load has the revision read again.
  EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(QStringLiteral("RZ7 Revision 01.05. ")));
  EXPECT_EQ(lines.last(), QStringLiteral("Ready"));
  // The installed-revision field shows what the simulator reported after the load.
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.05"));
  EXPECT_TRUE(fixture.window->SendRZ7Button()->isEnabled());
  fixture.window->hide();
}

}  // namespace
