#pragma once

#include <QString>

#include <optional>

// A fetched file's hidden copy taking its name in the firmware folder, or going away.
// Why either cannot be done is said in the words of platform::fileFailureReason.
namespace firmware {

// Renames `copy` to `target`, in the same folder, in one step: the name names the old
// file until it names the whole new one. Only a regular file of that name is replaced;
// anything else there (a folder, a link, a device) is the user's and is left as it is.
// Nothing when the copy is in place, else why not (empty when nothing explains it); the
// copy stays where it was then.
std::optional<QString> putCopyInPlace(const QString& copy, const QString& target);

// What became of a copy that was to be removed.
struct CopyRemoval {
  enum class Outcome {
    Removed,      // it was there and is gone now
    AlreadyGone,  // nothing was there to remove: another program or a moved folder took it
    Left,         // it is still there
  };
  Outcome outcome = Outcome::Removed;
  // The system's error number of the removal, for a line that quotes it; 0 once it
  // removed the copy.
  int systemError = 0;
  // Left: why the copy is still there (empty when nothing explains it).
  QString why;
};

// Removes `copy`, and tells whether there was anything to remove.
CopyRemoval removeCopy(const QString& copy);

}  // namespace firmware
