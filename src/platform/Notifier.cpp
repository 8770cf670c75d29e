#include "platform/Notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

void SystemNotifier::beep() {
  QApplication::beep();
}

void SystemNotifier::messageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace platform
