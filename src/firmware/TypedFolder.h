#pragma once

#include <QString>

// The firmware-folder path the user types into the Firmware tab's folder field.
namespace firmware {

// The setting for a typed absolute path that names an existing folder; empty when it
// names none (a relative path never does: it would depend on the program's working
// folder).
QString existingFolderSetting(const QString& typed);

// Why a typed absolute path cannot become the firmware folder as it stands: it names an
// existing item that is not a folder (a file, a pipe, a device), or lies below one.
// Empty when it names a folder, or nothing below a folder.
QString whyNotAFolder(const QString& typed);

struct FolderWalk {
  enum class Result {
    Reached,   // every level is a folder now; `setting` names the last one
    NoVolume,  // the path is not absolute; `volume` is its first component
    Failed,    // a level could not be made, or something else than a folder stood on
               // the way; `why` says which and why
  };
  Result result = Result::Failed;
  QString setting;
  QString volume;
  QString why;
};

// Walks the typed path from the root down, making every missing folder on the way.
// Empty components (doubled or trailing "/") leave the walk where it is. The walk ends
// only on a folder: any other item on the way, the last level included, fails it.
// Folders made before a failure stay.
FolderWalk createTypedFolder(const QString& typed);

// The notice for a path whose first component names no volume.
QString noVolumeNotice(const QString& volume);

// Why such a path was refused, for the activity log.
QString notAFullPath(const QString& typed);

// The reasons of the refusals above: an item on the way that is no folder, and a folder
// that could not be made (`why` is its reason; when empty, the reason says no more).
QString notAFolderReason(const QString& path);
QString cannotCreateReason(const QString& path, const QString& why);

// The notice for a typed path that cannot become the firmware folder.
QString refusedFolderNotice();

// The activity-log line that tells why a typed path was refused.
QString refusedFolderLine(const QString& why);

}  // namespace firmware
