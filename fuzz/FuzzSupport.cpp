/*
 * Helpers for the fuzz targets: fail prints the failed check, its place and any detail, then
 * aborts; the describe overloads render values for such details, percent-escaping everything but
 * letters, digits, a few marks and blanks; ensureApplication creates one offscreen QApplication,
 * only if none exists.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

void fail(const char* condition, const char* file, int line, const QString& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  if (!detail.isEmpty()) {
    std::fprintf(stderr, "  %s\n", qPrintable(detail));
  }
  // Aborting makes the fuzzer keep the input as a crash.
  std::abort();
}

QString describe(const QString& text) {
  return QStringLiteral("\"%1\"").arg(QString::fromLatin1(text.toUtf8().toPercentEncoding(" ")));
}

QString describe(const QByteArray& bytes) {
  return QStringLiteral("\"%1\"").arg(QString::fromLatin1(bytes.toPercentEncoding(" ")));
}

QString describe(const QStringList& texts) {
  QStringList parts;
  for (const QString& text : texts) {
    parts << describe(text);
  }
  return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
}

QString describe(qint64 number) { return QString::number(number); }

void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because QApplication keeps using argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "rz7fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace fuzzsupport
