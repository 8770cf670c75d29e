// The load window: its start, its copy of the status lines, its end states, Cancel and
// the close box in the middle of a load, and its log's copy keys and context menu.
#include "LoadFixture.h"

#include "core/Globals.h"
#include "firmware/HexFiles.h"
#include "firmware/LoadWindow.h"
#include "firmware/MCULoader.h"
#include "platform/ContextMenu.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QProgressBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace hexfiles;

class PickingChooser : public platform::ContextMenuChooser {
 public:
  QString choose(const QList<platform::ContextMenuItem>& items, const QPoint&) override {
    rows = items;
    return choice;
  }
  QString choice;
  QList<platform::ContextMenuItem> rows;
};
using ScopedChooser = ScopedService<platform::ContextMenuChooser, platform::setContextMenuChooser>;

// A load window as LoadMcu shows it: modal, until it closes; the window is kept for the
// test to read and deleted with the fixture.
class LoadWindowTest : public ::testing::Test {
 protected:
  ~LoadWindowTest() override { delete window; }

  // Opens the window with `load` as its load and shows it modally until it closes or
  // `whileOpen` has run once the load is done (the window then stays open).
  void runWindow(std::function<bool()> load, std::function<void()> whileOpen = {}) {
    window = &LoadWindow::instance();
    window->load = [this, load] {
      loadRan = true;
      return load();
    };
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (loadRan && !window->isLoading() && window->isVisible()) {
        poll.stop();
        if (whileOpen) {
          whileOpen();
        }
        window->CloseIt()->push();
      }
    });
    poll.start();
    window->exec();
  }
  QStringList windowLog() const {
    return window->ActivityLog()->text().split(u'\n', Qt::SkipEmptyParts);
  }

  FakeClock clock;
  ScopedClock useClock{clock};
  LoadFixture fixture;
  LoadWindow* window = nullptr;
  bool loadRan = false;
};

TEST_F(LoadWindowTest, SuccessWithTraceOffClosesTheWindowByItself) {
  bool openDuringLoad = false;
  runWindow([&] {
    openDuringLoad = Globals.m_loadingfirmware;
    EXPECT_EQ(window->CloseIt()->text(), QStringLiteral("Cancel"));
    Globals.SetStatusText(QStringLiteral("a line of the load"), false);
    return true;
  });
  EXPECT_TRUE(openDuringLoad);
  EXPECT_TRUE(window->loadSucceeded());
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Globals.m_loadingfirmware);
  EXPECT_EQ(LoadWindow::existing(), nullptr);
  // The window's copy carries no time; the main log's line does.
  EXPECT_EQ(windowLog(), QStringList{"a line of the load"});
  EXPECT_TRUE(fixture.window->StatusField()->text().contains(
      QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d a line of the load"))));
}

TEST_F(LoadWindowTest, SuccessWithTraceOnStaysWithAFullBarAndClose) {
  Globals.m_Verbose = true;
  QString caption;
  int bar = 0;
  runWindow([] { return true; }, [&] {
    caption = window->CloseIt()->text();
    bar = window->ProgressBar1()->value();
  });
  EXPECT_EQ(caption, QStringLiteral("Close"));
  EXPECT_EQ(bar, 100);
  EXPECT_EQ(windowLog().last(), QStringLiteral("Click \"Close\" to close this window"));
  EXPECT_FALSE(window->isVisible());  // "Close" closed it
}

TEST_F(LoadWindowTest, FailureStaysWithAFullBarAndClose) {
  QString caption;
  int bar = 0;
  runWindow([] {
    QProgressBar* progress = LoadWindow::existing()->ProgressBar1();
    progress->setRange(0, 0);
    return false;
  }, [&] {
    caption = window->CloseIt()->text();
    bar = window->ProgressBar1()->value();
    EXPECT_EQ(window->ProgressBar1()->maximum(), 100);
  });
  EXPECT_EQ(caption, QStringLiteral("Close"));
  EXPECT_EQ(bar, 100);
  EXPECT_FALSE(window->loadSucceeded());
  EXPECT_EQ(windowLog(), QStringList{"RZ7 firmware load failed"});
  EXPECT_EQ(fixture.log().last(), QStringLiteral("RZ7 firmware load failed"));
}

TEST_F(LoadWindowTest, CloseBeforeTheStartRunsNoLoad) {
  window = &LoadWindow::instance();
  window->load = [this] { return loadRan = true; };
  QTimer::singleShot(0, [this] { window->CloseIt()->push(); });
  window->exec();
  QTest::qWait(400);  // past the start time
  EXPECT_FALSE(loadRan);
  EXPECT_FALSE(Globals.m_loadingfirmware);
}

// The real load on a scripted generator, for the window's part in it.
class LoadWindowWithGenerator : public LoadWindowTest {
 protected:
  LoadWindowWithGenerator() {
    link = useFakeSerial1(*fixture.window);
    link->responder = [this](const QByteArray& written) {
      if (written == "D") return QByteArray("D");
      if (written == "V;") return QByteArray("V,0105;");
      if (written.size() != 68) return QByteArray(";");
      if (onBlock) onBlock(++blocks);
      return QByteArray(static_cast<quint8>(written[66]) == 2 ? "B" : "A");
    };
  }
  void runLoad() {
    runWindow([] { return MCULoader.Load(); });
  }

  FakeSerialLink* link = nullptr;
  int blocks = 0;
  std::function<void(int)> onBlock;
};

TEST_F(LoadWindowWithGenerator, BarCountsTheFileAndTheBlocks) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  const qint64 fileBytes = QFileInfo(Globals.m_FolderPath + "rz7_0105.hex").size();
  QList<int> values;
  int maximum = -1;
  onBlock = [&](int block) {
    if (block == 1) {
      maximum = LoadWindow::existing()->ProgressBar1()->maximum();
    }
    values << LoadWindow::existing()->ProgressBar1()->value();
  };
  runLoad();
  EXPECT_EQ(maximum, fileBytes / 128);
  // Set after the blocks at 0x0800, 0x0900, 0x0A00: 44, 50, 55.
  ASSERT_GT(values.size(), 10);
  // A value is read as the next block arrives.
  EXPECT_EQ(values.at(1), 44);
  EXPECT_EQ(values.at(4), 44);
  EXPECT_EQ(values.at(5), 50);
  EXPECT_EQ(values.at(9), 55);
}

TEST_F(LoadWindowWithGenerator, CancelStopsTheLoadAtTheNextBlock) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  onBlock = [](int block) {
    if (block == 20) {
      LoadWindow::existing()->CloseIt()->push();
    }
  };
  QString caption;
  runWindow([] { return MCULoader.Load(); }, [&] { caption = window->CloseIt()->text(); });
  EXPECT_EQ(blocks, 20);
  EXPECT_EQ(caption, QStringLiteral("Close"));
  EXPECT_EQ(windowLog().mid(windowLog().size() - 2),
            (QStringList{"RZ7 firmware load cancelled", "RZ7 firmware load failed"}));
  EXPECT_FALSE(window->loadSucceeded());
}

TEST_F(LoadWindowWithGenerator, CloseBoxStopsTheLoadAndTheEndLeavesTheClosedWindowAlone) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  onBlock = [](int block) {
    if (block == 20) {
      LoadWindow::existing()->close();
    }
  };
  window = &LoadWindow::instance();
  window->exec();
  EXPECT_EQ(blocks, 20);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->loadSucceeded());
  EXPECT_EQ(LoadWindow::existing(), nullptr);  // no second window was made
  // The end steps left the closed window as it was; the lines went to the main log.
  EXPECT_EQ(window->CloseIt()->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(windowLog().contains(QStringLiteral("RZ7 firmware load failed")));
  EXPECT_EQ(fixture.log().mid(fixture.log().size() - 2),
            (QStringList{"RZ7 firmware load cancelled", "RZ7 firmware load failed"}));
}

TEST_F(LoadWindowWithGenerator, QuittingInTheMiddleStopsTheLoad) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  fixture.window->show();
  onBlock = [](int block) {
    if (block == 20) {
      // What the Quit item does before it ends the event loop.
      QApplication::closeAllWindows();
    }
  };
  window = &LoadWindow::instance();
  window->exec();
  EXPECT_EQ(blocks, 20);
  EXPECT_FALSE(window->loadSucceeded());
  EXPECT_FALSE(fixture.window->isVisible());
  EXPECT_EQ(fixture.log().last(), QStringLiteral("RZ7 firmware load failed"));
}

class LoadWindowLog : public ::testing::Test {
 protected:
  LoadWindowLog() {
    log().setText(QStringLiteral("first line\nsecond line\n"));
    window.show();
  }
  ~LoadWindowLog() override { QGuiApplication::clipboard()->clear(); }
  platform::TextArea& log() { return *window.ActivityLog(); }

  FreshGlobals fresh;
  PickingChooser chooser;
  ScopedChooser useChooser{chooser};
  LoadWindow window;
};

TEST_F(LoadWindowLog, CopyKeysNeedASelection) {
  // The handler's own work; the key then goes on to the text area as usual.
  QTest::keyPress(&log(), Qt::Key_Control, Qt::ControlModifier);
  log().setSelection(3, 0);
  EXPECT_FALSE(window.ActivityLog_KeyDown(QStringLiteral("a")));
  EXPECT_EQ(log().selectionLength(), 0);

  log().setSelection(3, 1);
  EXPECT_FALSE(window.ActivityLog_KeyDown(QStringLiteral("A")));
  EXPECT_EQ(log().selectionLength(), log().textLength());

  log().setSelection(0, 6);
  EXPECT_FALSE(window.ActivityLog_KeyDown(QStringLiteral("x")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first "));
  EXPECT_EQ(log().text(), QStringLiteral("line\nsecond line\n"));
  QTest::keyRelease(&log(), Qt::Key_Control);

  // Without the shortcut key the letters do nothing here.
  log().setSelection(0, 4);
  window.ActivityLog_KeyDown(QStringLiteral("x"));
  EXPECT_EQ(log().text(), QStringLiteral("line\nsecond line\n"));
}

TEST_F(LoadWindowLog, ContextMenuOffersCopyCutAndDelete) {
  log().setSelection(0, 0);
  EXPECT_TRUE(window.ActivityLog_MouseDown(QPoint(5, 5), true));
  ASSERT_EQ(chooser.rows.size(), 3);
  EXPECT_EQ(chooser.rows[0].text, QStringLiteral("Copy"));
  EXPECT_EQ(chooser.rows[1].text, QStringLiteral("Cut"));
  EXPECT_EQ(chooser.rows[2].text, QStringLiteral("Delete"));
  for (const auto& row : chooser.rows) {
    EXPECT_FALSE(row.enabled);
  }
  EXPECT_FALSE(window.ActivityLog_MouseDown(QPoint(5, 5), false));

  log().setSelection(0, 6);
  chooser.choice = QStringLiteral("Delete");
  EXPECT_TRUE(window.ActivityLog_MouseDown(QPoint(5, 5), true));
  EXPECT_TRUE(chooser.rows[2].enabled);
  EXPECT_EQ(log().text(), QStringLiteral("line\nsecond line\n"));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

}  // namespace
