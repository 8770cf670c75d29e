#pragma once

#include "core/Globals.h"
#include "editors/DeviceEditorFrame.h"
#include "editors/EditorReplyTargets.h"
#include "link/OperateReplyTargets.h"
#include "link/ReplyParser.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// What the user types replaces the field's text.
inline void typeInto(platform::TextField* field, const QString& text) {
  field->selectAll();
  QTest::keyClicks(field, text);
}

// What the user pastes replaces the field's text, unless the field refuses it.
inline void pasteInto(platform::TextField* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The editors' port and clock, writing one journal in the order things happen:
// "M,05,00014250000;" for a write, "sent" once the port has sent everything, "wait 100"
// for an event-loop run of 100 ms.
class JournalLink : public FakeSerialLink {
 public:
  explicit JournalLink(QStringList& journal) : m_journal(journal) {}
  bool waitUntilSent(int timeoutMs) override {
    m_journal << QStringLiteral("sent");
    return FakeSerialLink::waitUntilSent(timeoutMs);
  }

 protected:
  qint64 writeNow(const QByteArray& bytes) override {
    m_journal << QString::fromLatin1(bytes);
    return FakeSerialLink::writeNow(bytes);
  }

 private:
  QStringList& m_journal;
};

class JournalClock : public FakeClock {
 public:
  explicit JournalClock(QStringList& journal) : m_journal(journal) {}
  void runEventLoopFor(int ms) override {
    m_journal << QStringLiteral("wait %1").arg(ms);
    FakeClock::runEventLoopFor(ms);
    // What happens while the event loop runs: replies, clicks, the close box.
    if (duringWait) {
      duringWait(ms);
    }
  }
  std::function<void(int ms)> duringWait;

 private:
  QStringList& m_journal;
};

// A device editor opened beside a stand-in main window, on a scripted port and a fake
// clock; replies reach it through the real reply parser.
class DeviceEditorTest : public ::testing::Test {
 protected:
  DeviceEditorTest() {
    mainWindow.setGeometry(200, 150, 600, 540);
  }

  void TearDown() override {
    clock.duringWait = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* editor = qobject_cast<DeviceEditorFrame*>(widget); editor && !editor->isClosed()) {
        editor->close();
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  EditorHost host() { return {&mainWindow, &link}; }

  // The editor opened beside the main window and shown.
  template <typename Window>
  Window& openEditor() {
    Window& editor = Window::open(host());
    editor.show();
    return editor;
  }

  // The same, filled from the generator's replies, journal emptied.
  template <typename Window>
  Window& openFilledEditor(const QByteArray& replies) {
    Window& editor = openEditor<Window>();
    deliver(replies);
    takeJournal();
    return editor;
  }

  // Replies as the receive road hands them to the parser.
  void deliver(const QByteArray& replies) {
    Globals.m_RZ7data += replies;
    processRZ7data(targets);
  }

  // Everything written and waited since the last call.
  QStringList takeJournal() {
    const QStringList taken = journal;
    journal.clear();
    return taken;
  }

  FreshGlobals fresh;
  QStringList journal;
  JournalClock clock{journal};
  ScopedClock scopedClock{clock};
  JournalLink link{journal};
  QWidget mainWindow;
  EditorReplyTargets targets{OperateReplyTargets::Controls{}};
};
