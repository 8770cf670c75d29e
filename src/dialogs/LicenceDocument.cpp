#include "dialogs/LicenceDocument.h"

#include "core/Globals.h"
#include "platform/RtfReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// More than any licence needs; a larger file is read up to here.
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

}  // namespace

bool loadHelpFolderDocument(const QString& fileName, QTextEdit& area) {
  if (Globals.appHelpFolder.isEmpty() || fileName.isEmpty()) {
    return false;
  }
  const QString path = QDir(Globals.appHelpFolder).filePath(fileName);
  if (!QFileInfo(path).isFile()) {
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray rtf = file.read(kMaxDocumentBytes);
  // A read-only text keeps no undo history.
  QTextDocument& document = *area.document();
  document.setUndoRedoEnabled(false);
  platform::readRtf(rtf, document);
  // The reader starts at the top of the agreement.
  area.moveCursor(QTextCursor::Start);
  area.ensureCursorVisible();
  return true;
}
