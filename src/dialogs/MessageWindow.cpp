#include "dialogs/MessageWindow.h"

#include "mainwindow/ProgramWindows.h"
#include "core/Globals.h"
#include "firmware/ReleaseNotes.h"
#include "platform/controls/PushButton.h"

#include <QLabel>

MessageWindow::MessageWindow()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint),
      m_text(new QLabel(QStringLiteral("New firmware is available for your RZ7."), this)),
      m_viewNotes(new platform::PushButton(this)),
      m_close(new platform::PushButton(this)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("RZ7 New Firmware"));
  setFixedSize(333, 120);
  setModal(true);

  m_text->setObjectName(QStringLiteral("StaticText1"));
  m_text->setGeometry(14, 35, 305, 20);
  m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_text->setWordWrap(true);
  m_text->setStyleSheet(QStringLiteral("color: black;"));
  m_text->setTextInteractionFlags(Qt::NoTextInteraction);

  // Neither button is the default one (push buttons here never are), so Return presses
  // neither.
  m_viewNotes->setObjectName(QStringLiteral("PushButton1"));
  m_viewNotes->setText(QStringLiteral("View Release Notes"));
  m_viewNotes->setGeometry(14, 86, 163, 20);

  // "Close" is the cancel button: QDialog answers Escape with reject(), which closes.
  m_close->setObjectName(QStringLiteral("PushButton2"));
  m_close->setText(QStringLiteral("Close"));
  m_close->setGeometry(244, 86, 69, 20);

  connect(m_viewNotes, &platform::PushButton::action, this, &MessageWindow::PushButton1_Action);
  connect(m_close, &platform::PushButton::action, this, &MessageWindow::PushButton2_Action);
}

void MessageWindow::PushButton1_Action() {
  // The main window's ShowReleaseNotes, reached without the main window: the notice
  // needs only the firmware folder.
  firmware::showReleaseNotes(Globals.m_FolderPath);
}

void MessageWindow::PushButton2_Action() {
  reject();
}
