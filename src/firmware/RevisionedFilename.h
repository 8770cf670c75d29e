#pragma once

#include <QString>

// The firmware file the load sends: the name (without folder) of the newest firmware
// file in the firmware folder, found by the last rescan; "-" when the folder holds
// none. The load reads Globals.m_FolderPath + this name.
struct RevisionedFileName {
  QString m_mstrPath;
};

extern RevisionedFileName RevisionedFilename;
