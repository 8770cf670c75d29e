#include "firmware/LoadStart.h"

#include "core/Globals.h"
#include "firmware/LoadWindow.h"
#include "firmware/MCULoader.h"
#include "firmware/PrepareRZ7.h"
#include "firmware/RevisionedFilename.h"
#include "link/MacroEditorPlacement.h"
#include "link/StillTalking.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace firmware {

namespace {

// Set for the whole of a Send press: one load at a time.
bool g_sending = false;

class SendingFlag {
 public:
  SendingFlag() { g_sending = true; }
  ~SendingFlag() { g_sending = false; }
  SendingFlag(const SendingFlag&) = delete;
  SendingFlag& operator=(const SendingFlag&) = delete;
};

// Centred across the main window and 40 pixels below its top, as the macro editor; the
// places are those of the windows' content areas, without their frames.
void placeOver(QWidget& dialog, const Window1& main) {
  dialog.setGeometry(QRect(macroEditorPosition(main.geometry(), dialog.width()), dialog.size()));
}

}  // namespace

QString missingFirmwareText() {
  return QStringLiteral("A required firmware file is missing.\n\nCopy new files from Quillmet server.");
}

void sendFirmwareToRZ7(Window1& main) {
  // The load talks to the boot loader itself: inside another exchange its bytes would be
  // held back until that one ends.
  if (g_sending || refusedWhileTalking(main.Serial1(), QStringLiteral("The firmware load"))) {
    return;
  }
  const SendingFlag sending;
  platform::PushButton* button = main.SendRZ7Button();
  button->setEnabled(false);
  main.Checklocalfiles();
  if (!main.HasRequiredFiles()) {
    platform::notifier().messageBox(missingFirmwareText());
  } else {
    platform::TextArea* log = main.StatusField();
    log->setScrollLine(log->lineOfPosition(log->textLength()));
    Globals.SetStatusText(QStringLiteral("Loading firmware from ") + Globals.m_FolderPath, false);
    // A file the load would refuse is refused before the user is taken through starting
    // the boot loader by hand.
    if (MCULoader.CheckBeforeLoad(RevisionedFilename.m_mstrPath) && main.LoadMcu()) {
      main.CheckRZ7Revision();
    }
  }
  Globals.SetStatusText(QStringLiteral("Ready"), false);
  // The rescan may have disabled the button for lack of a file: the next press must
  // still be able to say so.
  button->setEnabled(true);
  platform::clock().runEventLoopOnce();
}

bool loadMcu(Window1& main) {
  Globals.m_okpressed = false;
  PrepareRZ7& instructions = PrepareRZ7::instance();
  placeOver(instructions, main);
  instructions.exec();
  if (!Globals.m_okpressed) {
    return false;
  }
  Globals.m_okpressed = false;

  MCULoader.attach(&main);
  QPointer<LoadWindow> loadWindow = &LoadWindow::instance();
  placeOver(*loadWindow, main);
  loadWindow->exec();
  MCULoader.attach(nullptr);
  const bool succeeded = !loadWindow.isNull() && loadWindow->loadSucceeded();
  // The load window leaves its deletion to the code that showed it (LoadWindow.h).
  delete loadWindow.data();
  return succeeded;
}

}  // namespace firmware
