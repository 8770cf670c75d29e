#pragma once

#include <QString>

namespace platform {

// What the program was doing with a file or a folder when it failed.
enum class FileTask {
  ReadFile,    // opening a file to read it
  WriteFile,   // making or replacing a file, or writing to one the program made
  MakeFolder,  // making one folder inside another
  PutInPlace,  // renaming a copy that has just arrived beside the path to the path: it
               // replaces a regular file of that name and nothing else
  RemoveFile,  // removing a file from its folder
};

// Why `task` failed on `path`, in the program's own words, for a failure line to end
// with: no system text and no error numbers. The reason is found by looking at the path
// and its disk as they are after the failure: an item on the way that is no folder, a
// link that leads nowhere, a folder the user may not open or write in, a disk that is
// full or read-only. `systemError` is the errno of the failed call, when the caller has
// it at first hand; it names what the path cannot show, such as a name that is too long.
// Empty when neither shows a cause: the line then says what failed, without a reason.
QString fileFailureReason(const QString& path, FileTask task, int systemError = 0);

// What holds `path` that a file must not replace, in the same words: a folder (or a link
// to one), another link, or an item that is no regular file. Empty when the name is free
// or a regular file holds it. A rename replaces a link itself, not what it leads to, so
// a link is in the way whatever it leads to.
QString itemInTheWay(const QString& path);

}  // namespace platform
