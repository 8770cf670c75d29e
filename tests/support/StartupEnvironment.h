#pragma once

#include "core/EasyPrefs.h"
#include "dialogs/LicenceAtFirstStart.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <utility>

// A main window whose Open event a test can raise, as the accessor that makes the
// program's main window does.
class StartingWindow1 : public Window1 {
 public:
  void open() { eventOpen(); }
};

// A test's own world for the main window: the preferences file and the application-data
// folder in a temporary home, fakes for the message boxes, the desktop and the system's
// port list, and fresh shared state. Make it before the window: the window registers
// itself in the shared state.
class StartupEnvironment {
 public:
  StartupEnvironment()
      : m_savedConfig(qgetenv("XDG_CONFIG_HOME")), m_savedData(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataFolder().toLocal8Bit());
    reset();
    EasyPrefs.setFolder(configFolder());
    // Start-up goes on as at a later start, without asking for the licence and without
    // recording an acceptance; a test of the licence question puts in its own answer.
    setLicenceQuestion([](Window1&) { return LicenceAnswer::Accepted; });
  }
  ~StartupEnvironment() {
    setLicenceQuestion({});
    reset();
    qputenv("XDG_CONFIG_HOME", m_savedConfig);
    qputenv("XDG_DATA_HOME", m_savedData);
  }
  StartupEnvironment(const StartupEnvironment&) = delete;
  StartupEnvironment& operator=(const StartupEnvironment&) = delete;

  QString configFolder() const { return m_home.filePath(QStringLiteral("config")); }
  QString dataFolder() const { return m_home.filePath(QStringLiteral("data")); }
  QString prefsPath() const { return configFolder() + QStringLiteral("/RZ7UtilPrefs"); }
  QString defaultFirmwareFolder() const {
    return dataFolder() + QStringLiteral("/Quillmet/RZ7 Firmware/");
  }
  // A folder of the temporary home, made empty; its setting, ending in "/".
  QString makeFolder(const QString& name) const {
    const QString path = m_home.filePath(name);
    QDir().mkpath(path);
    return path + u'/';
  }
  static void makeFile(const QString& path, const QByteArray& content = {}) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(content);
    }
  }

  // The preferences file as the program writes it: key line, value line.
  void writePrefs(const QList<std::pair<QString, QString>>& pairs) const {
    QDir().mkpath(configFolder());
    QByteArray text;
    for (const auto& [key, value] : pairs) {
      text += key.toUtf8() + '\n' + value.toUtf8() + '\n';
    }
    makeFile(prefsPath(), text);
  }
  QByteArray prefsFileBytes() const {
    QFile file(prefsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The file's keys in their order, and the value of one key.
  QStringList prefKeys() const {
    QStringList keys;
    const QStringList lines = prefLines();
    for (qsizetype i = 0; i < lines.size(); i += 2) {
      keys << lines.at(i);
    }
    return keys;
  }
  QString pref(const QString& key) const {
    const QStringList lines = prefLines();
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
      if (lines.at(i) == key) {
        return lines.at(i + 1);
      }
    }
    return QStringLiteral("<missing>");
  }

  FakeNotifier notifier;
  FakeDesktop desktop;
  FakePortLister ports;

 private:
  static void reset() {
    FreshGlobals::reset();
    EasyPrefs = PreferencesFile{};
  }
  QStringList prefLines() const {
    QStringList lines = QString::fromUtf8(prefsFileBytes()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
      lines.removeLast();
    }
    return lines;
  }

  QTemporaryDir m_home;
  QByteArray m_savedConfig;
  QByteArray m_savedData;
  ScopedNotifier m_useNotifier{notifier};
  ScopedDesktop m_useDesktop{desktop};
  ScopedPortLister m_usePorts{ports};
};

// The activity log's lines without their time stamps.
inline QStringList logLines(const QString& log) {
  QStringList lines;
  static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d "));
  for (QString line : log.split(u'\n', Qt::SkipEmptyParts)) {
    lines << line.remove(stamp);
  }
  return lines;
}
