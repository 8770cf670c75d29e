/*
 * Shows the system's folder dialog, limited to folders, and hands out one process-wide chooser:
 * the system one, or a test's replacement until nullptr is set again.
 */
#include "platform/FolderChooser.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QStringList>

namespace platform {
namespace {

FolderChooser* s_replacement = nullptr;

}  // namespace

QString SystemFolderChooser::chooseFolder(const QString& title, const QString& actionCaption,
                                          const QString& initialFolder) {
  QFileDialog dialog(QApplication::activeWindow(), title, initialFolder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, actionCaption);
  // An accepted dialog with nothing selected counts as a cancel, so first() is only reached on a
  // non-empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().first();
}

FolderChooser& folderChooser() {
  static SystemFolderChooser system;
  return s_replacement != nullptr ? *s_replacement : system;
}

void setFolderChooser(FolderChooser* replacement) { s_replacement = replacement; }

}  // namespace platform
