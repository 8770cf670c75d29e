#include "core/HelpFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpFolder, LiesInResourcesBesideTheExecutablesFolder) {
  EXPECT_EQ(helpFolderFor(QStringLiteral("/opt/rz7/bin")), QStringLiteral("/opt/rz7/Resources/Help"));
  // An application bundle: Contents/MacOS holds the executable.
  EXPECT_EQ(helpFolderFor(QStringLiteral("/Applications/RZ7 Utility.app/Contents/MacOS/")),
            QStringLiteral("/Applications/RZ7 Utility.app/Contents/Resources/Help"));
}

}  // namespace
