#pragma once

#include <QString>

class QTextEdit;

// The licence agreement's file in the help folder.
inline const QString kLicenceFileName = QStringLiteral("RZ7UtilityLicense.rtf");

// Shows the RTF document of that name in the help folder (Globals.appHelpFolder) in
// the text area, replacing what it showed. False when the file is missing, is no plain
// file or cannot be opened; the text area is then left as it was. A damaged document
// shows what could be read of it.
bool loadHelpFolderDocument(const QString& fileName, QTextEdit& area);
