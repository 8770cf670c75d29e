// Start-up and shutdown with a preferences file the program cannot use as it is: the
// activity log says so, after the banner lines, and again when the settings could not
// be saved at close.
#include "support/StartupEnvironment.h"

#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "core/OSVersion.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: the environment and the clock stand before the window is
// made. The constructor body runs last, so the window's fake serial link is in place before any
// test opens it.
class PreferencesFromOutside : public ::testing::Test {
 protected:
  PreferencesFromOutside() { useFakeSerial1(*window); }

  QStringList log() const { return logLines(window->StatusField()->text()); }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<StartingWindow1> window;
};

TEST_F(PreferencesFromOutside, AFolderInPlaceOfTheFileIsSaidAtStartAndAtClose) {
  ASSERT_TRUE(QDir().mkpath(env.prefsPath()));
  window->open();
  EXPECT_TRUE(window->isVisible());
  const QString path = QDir::toNativeSeparators(env.prefsPath());
  // Start-up writes three lines. Index 0 is not checked here, index 1 is the version line, and
  // index 2 is the note about the file.
  ASSERT_EQ(log().size(), 3);
  EXPECT_EQ(log().at(1), OSXVersionInfo::versionLine());
  EXPECT_EQ(log().at(2), QStringLiteral("Preferences file %1 is a folder: settings are not read "
                                        "and cannot be saved.").arg(path));

  // Closing adds exactly one line, and the folder at the preferences path is still a folder
  // afterwards.
  window->close();
  EXPECT_TRUE(QFileInfo(env.prefsPath()).isDir());
  const QStringList lines = log();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.at(3), QStringLiteral("Preferences file %1 was not saved, as it could not be read "
                                        "at start: the settings of this run are lost.").arg(path));
}

TEST_F(PreferencesFromOutside, AHugeFileKeepsItsSettingsAndIsSaid) {
  // Two pairs are followed by 8 MiB of 'x' with no line end, which makes the file too large. Only
  // the two settings ahead of that tail are read, and the note gives the whole file's size on
  // disk.
  env.writePrefs({{"Tab", "0"}, {"StepSize", "0.010000"}});
  {
    QFile file(env.prefsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    const QByteArray block(1024 * 1024, 'x');
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(file.write(block), block.size());
    }
  }
  window->open();
  EXPECT_EQ(Globals.m_StepSize, QStringLiteral("0.010000"));
  ASSERT_EQ(log().size(), 3);
  const QString size = QString::number(QFileInfo(env.prefsPath()).size());
  EXPECT_TRUE(log().at(2).contains(QStringLiteral("is too large (%1 bytes): only its first 2 "
                                                  "settings were read").arg(size)))
      << log().at(2).toStdString();

  // The file rewritten at close keeps StepSize and stays under 4096 bytes, so the 8 MiB tail is
  // not written back.
  window->close();
  EXPECT_EQ(env.pref("StepSize"), QStringLiteral("0.010000"));
  EXPECT_LT(env.prefsFileBytes().size(), 4096);
}

}  // namespace
