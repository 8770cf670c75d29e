/*
 * Stacks two auto-repeating arrow buttons, up over down, across the widget's width, and forwards
 * each press as the up or down signal: once at the press, then every 100 ms after a 300 ms hold.
 */
#include "platform/controls/UpDownArrows.h"

#include <QToolButton>

namespace platform {
namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(300);
  button->setAutoRepeatInterval(100);
  return button;
}

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(makeArrow(Qt::UpArrow, this)), m_down(makeArrow(Qt::DownArrow, this)) {
  setFocusPolicy(Qt::NoFocus);
  // With auto-repeat, `pressed` comes at the press and at every repeat while held.
  connect(m_up, &QToolButton::pressed, this, &UpDownArrows::up);
  connect(m_down, &QToolButton::pressed, this, &UpDownArrows::down);
}

void UpDownArrows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  // Down takes the rest, so an odd height leaves no gap: 21 pixels split as 10 and 11.
  m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace platform
