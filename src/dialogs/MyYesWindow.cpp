#include "dialogs/MyYesWindow.h"

#include "mainwindow/ProgramWindows.h"
#include "platform/controls/PushButton.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>

namespace {

bool s_ownAnswer = false;
bool* s_answer = &s_ownAnswer;

}  // namespace

MyYesWindow::MyYesWindow()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_groupBox1(new QGroupBox(this)),
      m_labelText2(new QLabel(m_groupBox1)),
      m_labelText(new QLabel(m_groupBox1)),
      m_canvas1(new IconCanvas(m_groupBox1)),
      m_yesButton(new platform::PushButton(this)),
      m_cancelButton(new platform::PushButton(this)) {
  joinProgram(*this);
  resize(509, 185);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setModal(true);

  m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
  m_groupBox1->setGeometry(7, 24, 495, 121);

  m_labelText2->setObjectName(QStringLiteral("LabelText2"));
  m_labelText2->setGeometry(80, 89, 410, 48);
  m_labelText2->setWordWrap(true);
  m_labelText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  m_labelText->setObjectName(QStringLiteral("LabelText"));
  m_labelText->setGeometry(80, 39, 410, 48);
  m_labelText->setWordWrap(true);
  m_labelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont bold = m_labelText->font();
  bold.setBold(true);
  // 14 points of the original platform, where a point is a screen pixel; Qt's points
  // are larger on a 96-dpi screen and would push the second line out of the label.
  bold.setPixelSize(14);
  m_labelText->setFont(bold);

  m_canvas1->setObjectName(QStringLiteral("Canvas1"));
  m_canvas1->setGeometry(14, 39, 48, 48);

  // Neither button answers Return: a question about creating folders is answered by a
  // deliberate click. Escape rejects the dialog, which answers Cancel.
  for (platform::PushButton* button : {m_yesButton, m_cancelButton}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  m_yesButton->setObjectName(QStringLiteral("YesButton"));
  m_yesButton->setText(QStringLiteral("Yes"));
  m_yesButton->setGeometry(318, 157, 80, 20);
  m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
  m_cancelButton->setText(QStringLiteral("Cancel"));
  m_cancelButton->setGeometry(410, 157, 80, 20);

  connect(m_yesButton, &platform::PushButton::action, this, &MyYesWindow::YesButton_Action);
  connect(m_cancelButton, &platform::PushButton::action, this, &MyYesWindow::CancelButton_Action);
}

void MyYesWindow::setAnswerFlag(bool* answer) {
  s_answer = answer != nullptr ? answer : &s_ownAnswer;
}

void MyYesWindow::eventOpen() { *s_answer = false; }

bool MyYesWindow::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) {
    m_cancelButton->setFocus(Qt::ActiveWindowFocusReason);
  }
  return handled;
}

void MyYesWindow::YesButton_Action() {
  *s_answer = true;
  accept();
}

void MyYesWindow::CancelButton_Action() { reject(); }

bool askYesOrCancel(bool& answer, const QString& question, const QString& detail) {
  MyYesWindow::setAnswerFlag(&answer);
  MyYesWindow& window = MyYesWindow::instance();
  window.LabelText()->setText(question);
  window.LabelText2()->setText(detail);
  window.exec();
  MyYesWindow::setAnswerFlag(nullptr);
  return answer;
}
