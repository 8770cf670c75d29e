#pragma once

#include <QString>

// The firmware-folder path the user types into the Firmware tab's folder field.
namespace firmware {

// The setting for a typed absolute path that names an existing folder; empty when it
// names none (a relative path never does: it would depend on the program's working
// folder).
QString existingFolderSetting(const QString& typed);

struct FolderWalk {
  enum class Result {
    Reached,   // every level exists now; `setting` names the last one
    NoVolume,  // the path is not absolute; `volume` is its first component
    Failed,    // a level could not be made, or a file stood where a folder must be
  };
  Result result = Result::Failed;
  QString setting;
  QString volume;
};

// Walks the typed path from the root down, making every missing folder on the way.
// Empty components (doubled or trailing "/") leave the walk where it is. A path whose
// last component names an existing file ends on that file, whose path then is the
// setting (no trailing "/"); a file anywhere else ends the walk as Failed. Folders
// made before a failure stay.
FolderWalk createTypedFolder(const QString& typed);

// The notice for a path whose first component names no volume.
QString noVolumeNotice(const QString& volume);

}  // namespace firmware
