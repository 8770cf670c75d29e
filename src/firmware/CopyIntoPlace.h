#pragma once

#include "firmware/DownloadTexts.h"

#include <QString>

#include <optional>

// A fetched file's hidden copy taking its name in the firmware folder, or going away.
namespace firmware {

// What holds `target` that a copy must not replace: a folder, a link or another item
// that is no regular file. Nothing when the name is free or names a regular file.
std::optional<FileProblem> itemInTheWay(const QString& target);

// Renames `copy` to `target`, in the same folder, in one step: the name names the old
// file until it names the whole new one. Only a regular file of that name is replaced;
// anything else there (a folder, a link, a device) is the user's and is left as it is.
// Nothing when the copy is in place, else why not; the copy stays where it was then.
std::optional<FileProblem> putCopyInPlace(const QString& copy, const QString& target);

// Removes `copy`. Nothing when nothing is left of it, else why it is still there, and
// the system's error number in `systemError` when asked for (a line that quotes it).
std::optional<FileProblem> removeCopy(const QString& copy, int* systemError = nullptr);

}  // namespace firmware
