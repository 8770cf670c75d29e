/*
 * Builds and runs the licence agreement dialog. The constructor lays out two labels, a read-only
 * text area and Yes/No buttons from a declaration table, then wires the buttons and a single-shot
 * timer. eventOpen loads the agreement into the text area, or else sets kill and disables the
 * buttons. Either button goes through firstAnswer, which takes only the first answer, disables
 * both buttons and starts the timer whose timeout closes the dialog; Yes also writes true through
 * the flag given to answerInto.
 */
#include "dialogs/LicenseAgreement.h"

#include "dialogs/LicenceDocument.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSize>
#include <QTimer>

#include <array>

using platform::ControlDecl;
using platform::ControlKind;
using platform::TextAlign;

namespace {

// The layout's rectangles count from this content size, which is also the size the window opens
// at.
constexpr QSize kContentSize(765, 503);
// The dialog closes this long after an answer, or after a failed load.
constexpr int kCloseDelayMs = 250;

ControlDecl label(const char* name, int left, int top, int width, int height,
                  unsigned anchors, const char* text, TextAlign alignment, bool multiLine) {
  ControlDecl decl{ControlKind::Label, name};
  decl.left = left;
  decl.top = top;
  decl.width = width;
  decl.height = height;
  decl.anchors = anchors;
  decl.text = text;
  decl.alignment = alignment;
  decl.multiLine = multiLine;
  return decl;
}

// Every button sits on one row at top 466, 80 by 20, so only the left edge and caption differ: Yes
// at 558 ends at 638, leaving 12 pixels before No at 650.
ControlDecl button(const char* name, int left, const char* caption) {
  ControlDecl decl{ControlKind::PushButton, name};
  decl.left = left;
  decl.top = 466;
  decl.width = 80;
  decl.height = 20;
  decl.anchors = platform::kAnchorLeftTop;
  decl.text = caption;
  return decl;
}

// The text area has all anchors, so it grows with the window and takes no tab focus; the question
// label is anchored to the left and bottom.
std::array<ControlDecl, 5> agreementLayout() {
  ControlDecl text{ControlKind::TextArea, "TextArea1"};
  text.left = 15;
  text.top = 35;
  text.width = 735;
  text.height = 385;
  text.anchors = platform::kAnchorAll;
  text.tabStop = false;
  text.focusRing = false;
  return {label("StaticText1", 42, 7, 680, 20, platform::kAnchorLeftTop,
                "Please read the following License Agreement.  Scroll down to see the rest "
                "of the agreement.",
                TextAlign::Centre, false),
          label("StaticText2", 42, 432, 680, 40, platform::kAnchorLeft | platform::kAnchorBottom,
                "Do you accept all the terms of the preceding License Agreement?  If you "
                "choose No, the program will close.  To use this software, you must accept "
                "this agreement.",
                TextAlign::Left, true),
          text, button("PushButton1", 558, "Yes"), button("PushButton2", 650, "No")};
}

}  // namespace

LicenseAgreement::LicenseAgreement()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint),
      m_layout(new platform::LayoutBuilder(this, kContentSize)),
      m_timer1(new QTimer(this)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("Software License Agreement"));
  setModal(true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(kContentSize);
  const auto decls = agreementLayout();
  m_layout->build(decls);
  platform::TextArea* area = TextArea1();
  area->setReadOnly(true);
  area->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
  // The heading ignores mouse and keyboard, so its text cannot be selected.
  StaticText1()->setTextInteractionFlags(Qt::NoTextInteraction);

  m_timer1->setObjectName(QStringLiteral("Timer1"));
  // Single-shot, so each start closes the dialog once, 250 ms later.
  m_timer1->setInterval(kCloseDelayMs);
  m_timer1->setSingleShot(true);
  connect(PushButton1(), &platform::PushButton::action, this,
          &LicenseAgreement::PushButton1_Action);
  connect(PushButton2(), &platform::PushButton::action, this,
          &LicenseAgreement::PushButton2_Action);
  connect(m_timer1, &QTimer::timeout, this, &LicenseAgreement::Timer1_Action);
}

QLabel* LicenseAgreement::StaticText1() const {
  return m_layout->control<QLabel>(QStringLiteral("StaticText1"));
}
QLabel* LicenseAgreement::StaticText2() const {
  return m_layout->control<QLabel>(QStringLiteral("StaticText2"));
}
platform::TextArea* LicenseAgreement::TextArea1() const {
  return m_layout->control<platform::TextArea>(QStringLiteral("TextArea1"));
}
platform::PushButton* LicenseAgreement::PushButton1() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton* LicenseAgreement::PushButton2() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("PushButton2"));
}

void LicenseAgreement::eventOpen() {
  // On success the buttons stay enabled and the dialog waits for the user.
  if (loadHelpFolderDocument(kLicenceFileName, *TextArea1())) {
    return;
  }
  // kill also makes firstAnswer refuse every answer, so nothing is recorded for an agreement that
  // was never shown.
  kill = true;
  // There is nothing to accept.
  PushButton1()->setEnabled(false);
  PushButton2()->setEnabled(false);
  m_timer1->start();
}

void LicenseAgreement::PushButton1_Action() {
  // A refused answer (a second click, or kill set) leaves the flag untouched.
  if (!firstAnswer()) {
    return;
  }
  // With no flag given through answerInto, Yes still closes the dialog but records nothing.
  if (m_agree != nullptr) {
    *m_agree = true;
  }
}

void LicenseAgreement::PushButton2_Action() {
  // No writes nothing; the flag keeps its earlier value, and only the close is scheduled.
  firstAnswer();
}

bool LicenseAgreement::firstAnswer() {
  // The first answer counts: a second one in the moment before the dialog closes
  // cannot turn it round.
  if (m_answered || kill) {
    return false;
  }
  m_answered = true;
  PushButton1()->setEnabled(false);
  PushButton2()->setEnabled(false);
  m_timer1->start();
  return true;
}

QString LicenseAgreement::unreadableAlert() {
  // Built from kLicenceFileName, so the alert names the same file the dialog tried to load.
  return QStringLiteral("ERROR: File not found! (") + kLicenceFileName + u')' + u'\n' +
         QStringLiteral("The HELP folder must be in the same") + u'\n' +
         QStringLiteral("location as the RZ7 Utility app.");
}

void LicenseAgreement::Timer1_Action() {
  // Closing hides the dialog, which ends the exec call that showed it.
  close();
}

void LicenseAgreement::keyPressEvent(QKeyEvent* event) {
  // No button answers Escape (a dialog would take it as "No").
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
