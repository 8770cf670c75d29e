/*
 * Builds the notice window by hand: a 48-pixel icon canvas, a bold word-wrapped text label and an
 * OK button wired to close. showNotice puts the text into the one notice window, then shows,
 * raises and activates it without waiting, so a notice already open just has its text replaced.
 */
#include "dialogs/MyMsgBoxWin.h"

#include "dialogs/ProgramIcon.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/controls/PushButton.h"

#include <QFont>
#include <QLabel>

MyMsgBoxWin::MyMsgBoxWin()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::WindowMinimizeButtonHint),
      m_canvas1(new IconCanvas(this)),
      m_myMsgBoxText(new QLabel(this)),
      m_pushButton1(new platform::PushButton(this)) {
  joinProgram(*this);
  resize(382, 137);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setModal(false);

  m_canvas1->setObjectName(QStringLiteral("Canvas1"));
  m_canvas1->setGeometry(20, 41, 48, 48);

  m_myMsgBoxText->setObjectName(QStringLiteral("MyMsgBoxText"));
  m_myMsgBoxText->setGeometry(88, 41, 266, 76);
  m_myMsgBoxText->setWordWrap(true);
  m_myMsgBoxText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Bold is set on the label's own font, keeping its family and size.
  QFont bold = m_myMsgBoxText->font();
  bold.setBold(true);
  m_myMsgBoxText->setFont(bold);

  m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
  m_pushButton1->setText(QStringLiteral("OK"));
  m_pushButton1->setGeometry(274, 105, 80, 20);
  // Escape closes the notice (a dialog rejects on Escape); Return is nobody's.
  m_pushButton1->setAutoDefault(false);
  m_pushButton1->setDefault(false);
  connect(m_pushButton1, &platform::PushButton::action, this, &QDialog::close);
}

void showNotice(const QString& text) {
  MyMsgBoxWin& notice = MyMsgBoxWin::instance();
  notice.MyMsgBoxText().setText(text);
  // show, not exec, so the call returns at once; raise and activate bring an already open notice
  // to the front.
  notice.show();
  notice.raise();
  notice.activateWindow();
}
