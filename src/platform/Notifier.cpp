/*
 * Beeps, or shows a modal OK box over the active window after handing it to the preparer, if one
 * is set.
 */
#include "platform/Notifier.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace platform {
namespace {

// Kept in a function-local static, so it is built on first use, before any set or read.
std::function<void(QWidget&)>& messageBoxPreparer() {
  static std::function<void(QWidget&)> prepare;
  return prepare;
}

}  // namespace

void setMessageBoxPreparer(std::function<void(QWidget&)> prepare) {
  messageBoxPreparer() = std::move(prepare);
}

void SystemNotifier::beep() {
  QApplication::beep();
}

void SystemNotifier::messageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  if (messageBoxPreparer()) {
    messageBoxPreparer()(box);
  }
  box.exec();
}

}  // namespace platform
