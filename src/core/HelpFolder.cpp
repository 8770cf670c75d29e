/*
 * Joins "../Resources/Help" to the executable's folder and cleans away the "..".
 */
#include "core/HelpFolder.h"

#include <QDir>

QString helpFolderFor(const QString& executableFolder) {
  const QString help = QDir(executableFolder).absoluteFilePath(QStringLiteral("../Resources/Help"));
  return QDir::cleanPath(help);
}
