#pragma once

#include <QString>

namespace platform {

// The system's modal folder-selection dialog. Tests put in their own answer.
class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  // The chosen folder's path, or empty when the user cancelled.
  virtual QString chooseFolder(const QString& title, const QString& actionCaption,
                               const QString& initialFolder) = 0;
};

class SystemFolderChooser : public FolderChooser {
 public:
  QString chooseFolder(const QString& title, const QString& actionCaption,
                       const QString& initialFolder) override;
};

// The system's chooser unless a test has put in a replacement; nullptr puts it back.
FolderChooser& folderChooser();
void setFolderChooser(FolderChooser* replacement);

}  // namespace platform
