#include "core/HelpFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(HelpFolder, LiesInResourcesBesideTheExecutablesFolder) {
  EXPECT_EQ(helpFolderFor(QStringLiteral("/opt/rz7/bin")), QStringLiteral("/opt/rz7/Resources/Help"));
  // An application bundle: Contents/MacOS holds the executable.
  EXPECT_EQ(helpFolderFor(QStringLiteral("/Applications/RZ7 Utility.app/Contents/MacOS/")),
            QStringLiteral("/Applications/RZ7 Utility.app/Contents/Resources/Help"));
}

// The test programs sit beside the program's own folder in the build, so the help
// folder they would look in is the program's.
TEST(HelpFolder, TheBuildPlacesTheShippedHelpWhereTheProgramLooks) {
  const QDir placed(helpFolderFor(QCoreApplication::applicationDirPath()));
  const QDir shipped(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER));
  const QStringList files = shipped.entryList(QDir::Files);
  EXPECT_TRUE(files.contains("RZ7Utility.htm"));
  EXPECT_TRUE(files.contains("RZ7UtilityLicense.rtf"));
  EXPECT_TRUE(files.contains("uhtoc.xml"));
  EXPECT_TRUE(files.contains("uhindex.xml"));
  for (const QString& name : files) {
    QFile original(shipped.filePath(name));
    QFile copy(placed.filePath(name));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << name.toStdString();
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name.toStdString() << " is not placed";
    EXPECT_EQ(copy.readAll(), original.readAll()) << name.toStdString();
  }
}

}  // namespace
