#pragma once

#include <QString>

// Where the installed help lives: the folder "Help" in the folder "Resources" beside
// the executable's folder (<prefix>/bin/rz7utility has its help in
// <prefix>/Resources/Help). The result is absolute and clean, without a final "/".
QString helpFolderFor(const QString& executableFolder);
