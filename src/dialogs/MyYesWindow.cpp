#include "dialogs/MyYesWindow.h"

#include "mainwindow/ProgramWindows.h"
#include "platform/controls/FittedText.h"
#include "platform/controls/PushButton.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSize>

using platform::ControlDecl;
using platform::ControlKind;

namespace {

bool s_ownAnswer = false;
bool* s_answer = &s_ownAnswer;

constexpr QSize kContentSize(509, 185);

// Every rectangle counts from the window's content area, also inside the group box.
// The question is bold at 14 pixels, so two lines of it fit its 48-pixel box; the
// buttons keep their distance to the left and bottom edges as the window is resized.
constexpr ControlDecl kQuestionLayout[] = {
    {.kind = ControlKind::GroupBox, .name = "GroupBox1", .left = 7, .top = 24, .width = 495,
     .height = 121},
    {.kind = ControlKind::Label, .name = "LabelText2", .parent = "GroupBox1", .left = 80,
     .top = 89, .width = 410, .height = 48, .multiLine = true},
    {.kind = ControlKind::Label, .name = "LabelText", .parent = "GroupBox1", .left = 80,
     .top = 39, .width = 410, .height = 48, .textSize = 14, .bold = true, .multiLine = true},
    {.kind = ControlKind::Canvas, .name = "Canvas1", .parent = "GroupBox1", .left = 14,
     .top = 39, .width = 48, .height = 48},
    {.kind = ControlKind::PushButton, .name = "YesButton", .left = 318, .top = 157,
     .width = 80, .height = 20, .anchors = platform::kAnchorLeft | platform::kAnchorBottom,
     .text = "Yes"},
    {.kind = ControlKind::PushButton, .name = "CancelButton", .left = 410, .top = 157,
     .width = 80, .height = 20, .anchors = platform::kAnchorLeft | platform::kAnchorBottom,
     .text = "Cancel"},
};

}  // namespace

MyYesWindow::MyYesWindow()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_layout(new platform::LayoutBuilder(this, kContentSize)) {
  joinProgram(*this);
  resize(kContentSize);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setModal(true);
  m_layout->build(kQuestionLayout, [](QWidget* parent) { return new IconCanvas(parent); });

  // Neither button answers Return: a question about creating folders is answered by a
  // deliberate click. Escape rejects the dialog, which answers Cancel.
  for (platform::PushButton* button : {YesButton(), CancelButton()}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(YesButton(), &platform::PushButton::action, this, &MyYesWindow::YesButton_Action);
  connect(CancelButton(), &platform::PushButton::action, this, &MyYesWindow::CancelButton_Action);
}

QGroupBox* MyYesWindow::GroupBox1() const {
  return m_layout->control<QGroupBox>(QStringLiteral("GroupBox1"));
}
QLabel* MyYesWindow::LabelText2() const {
  return m_layout->control<QLabel>(QStringLiteral("LabelText2"));
}
QLabel* MyYesWindow::LabelText() const {
  return m_layout->control<QLabel>(QStringLiteral("LabelText"));
}
IconCanvas* MyYesWindow::Canvas1() const {
  return m_layout->control<IconCanvas>(QStringLiteral("Canvas1"));
}
platform::PushButton* MyYesWindow::YesButton() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("YesButton"));
}
platform::PushButton* MyYesWindow::CancelButton() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("CancelButton"));
}

void MyYesWindow::setAnswerFlag(bool* answer) {
  s_answer = answer != nullptr ? answer : &s_ownAnswer;
}

void MyYesWindow::eventOpen() { *s_answer = false; }

bool MyYesWindow::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) {
    CancelButton()->setFocus(Qt::ActiveWindowFocusReason);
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
  // The detail is a path the user typed: shown as plain text, and shortened in its
  // middle when it needs more than the label's lines, the whole of it in the tooltip.
  QLabel* detailLabel = window.LabelText2();
  detailLabel->setTextFormat(Qt::PlainText);
  detailLabel->setText(
      platform::textFittingBox(detail, detailLabel->font(), detailLabel->contentsRect().size()));
  detailLabel->setToolTip(detail);
  window.exec();
  MyYesWindow::setAnswerFlag(nullptr);
  return answer;
}
