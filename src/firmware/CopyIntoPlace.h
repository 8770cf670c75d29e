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

// Removes `copy`. Nothing when nothing is left of it, else why it is still there (empty
// when nothing explains it), and the system's error number in `systemError` when asked
// for (a line that quotes it).
std::optional<QString> removeCopy(const QString& copy, int* systemError = nullptr);

}  // namespace firmware
