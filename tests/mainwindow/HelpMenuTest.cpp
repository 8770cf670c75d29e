// The Help menu's help and About items: the help window on the home page, replaced by a
// new one at each choice, and the one About window.
#include "core/Globals.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/UniHelpEngine.h"
#include "mainwindow/Window1.h"
#include "platform/help/HelpViewer.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The help folder named by a string-literal macro at build time. The fixture points
// Globals.appHelpFolder at it, and the engine's HelpFolder is expected to equal it.
const QString kShipped = QStringLiteral(RZ7_SHIPPED_HELP_FOLDER);

class HelpMenu : public ::testing::Test {
 protected:
  // Members are built before this body runs. So the folder is set after FreshGlobals and the
  // window exist, and before the engine is made, whose HelpFolder the first test checks.
  HelpMenu() {
    Globals.appHelpFolder = kShipped;
    UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>();
  }
  // Closes whichever help viewer and About window a test left open. It then delivers pending
  // deferred deletes so they are gone before the engine is released; the window and the fresh
  // globals are destroyed after this body.
  ~HelpMenu() override {
    if (platform::help::HelpViewer* viewer = UniHelpGlobals::UniHelp->viewer()) {
      viewer->close();
    }
    if (AboutWindow* about = AboutWindow::existing()) {
      about->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UniHelpGlobals::UniHelp.reset();
  }

  FreshGlobals fresh;
  WindowHolder<Window1> window;
};

TEST_F(HelpMenu, TheEngineCarriesTheProgramsHelpSettings) {
  const UniHelpEngine& engine = *UniHelpGlobals::UniHelp;
  EXPECT_TRUE(engine.AutoSet);
  EXPECT_EQ(UniHelpGlobals::UHelpWidth, 900);
  EXPECT_EQ(UniHelpGlobals::UHelpHeight, 600);
  EXPECT_EQ(UniHelpGlobals::UHelpTop, 80);
  EXPECT_EQ(UniHelpGlobals::UHelpLeft, 80);
  EXPECT_EQ(engine.FontName, "Arial");
  EXPECT_EQ(engine.AltFont, "Helvetica");
  EXPECT_EQ(engine.FontSize, 11);
  EXPECT_TRUE(engine.UseFullTextSearch);
  EXPECT_TRUE(engine.ShowSearchHighlights);
  EXPECT_TRUE(engine.ShowPrintButton);
  EXPECT_FALSE(engine.UseVirtualVolume);
  EXPECT_EQ(engine.HelpFolder, kShipped);
  EXPECT_EQ(engine.HomePage, "RZ7Utility.htm");
  EXPECT_EQ(engine.HelpTitle, "RZ7 Utility Help");
}

TEST_F(HelpMenu, HelpOpensOneWindowOnTheHomePageAndAgainReplacesItWithANewOne) {
  window->HelpRZ7UtilHelp()->trigger();
  QPointer<platform::help::HelpViewer> first = UniHelpGlobals::UniHelp->viewer();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->windowTitle(), "RZ7 Utility Help");
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(QFileInfo(first->currentFile()).fileName(), "RZ7Utility.htm");
  EXPECT_GT(first->contentsList()->topLevelItemCount(), 0);
  EXPECT_NE(first->geometry(), QRect(80, 80, 900, 600));

  // Moving the first viewer off the home page means a viewer found on RZ7Utility.htm below cannot
  // be the first one left as it was.
  Q_EMIT first->browser()->anchorClicked(QUrl("port.htm"));
  window->HelpRZ7UtilHelp()->trigger();
  // The replaced viewer is deleted later; delivering the deferred deletes now lets the QPointer
  // report the first one gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(first.isNull());
  platform::help::HelpViewer* second = UniHelpGlobals::UniHelp->viewer();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(QFileInfo(second->currentFile()).fileName(), "RZ7Utility.htm");
}

TEST_F(HelpMenu, AboutShowsTheOneAboutWindowAgainAndAgain) {
  window->HelpAboutRZ7Util()->trigger();
  AboutWindow* about = AboutWindow::existing();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  // A second choice reuses the window rather than making another, so the same pointer is expected
  // back.
  window->HelpAboutRZ7Util()->trigger();
  EXPECT_EQ(AboutWindow::existing(), about);
}

}  // namespace
