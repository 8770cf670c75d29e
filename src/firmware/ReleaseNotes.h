#pragma once

#include <QString>

namespace firmware {

// Opens the release notes "rz7fwnotes.rtf" of the firmware folder (a folder setting
// ending in "/") in the system's default application and returns true. When the folder
// holds no such file, or the system found no program to open it, says so in a message
// box and returns false. What the application then does with the file is not followed
// up.
bool showReleaseNotes(const QString& folderSetting);

}  // namespace firmware
