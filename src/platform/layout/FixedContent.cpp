/*
 * Fixes the content widget's size and wraps it in a margin-free layout whose fixed-size constraint
 * makes the window take exactly that size.
 */
#include "platform/layout/FixedContent.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {

QWidget* makeFixedContentArea(QWidget& window, QSize contentSize) {
  auto* content = new QWidget(&window);
  content->setFixedSize(contentSize);
  auto* frame = new QVBoxLayout(&window);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSizeConstraint(QLayout::SetFixedSize);
  frame->addWidget(content);
  // Activating at once gives the window its final size before it is shown.
  frame->activate();
  return content;
}

}  // namespace platform
