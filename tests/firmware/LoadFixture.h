#pragma once

#include "HexFiles.h"
#include "core/Globals.h"
#include "firmware/MCULoader.h"
#include "mainwindow/Window1.h"
#include "platform/controls/TextArea.h"
#include "support/StartupEnvironment.h"
#include "support/WindowFixtures.h"

#include <QLabel>
#include <QString>
#include <QStringList>

// A main window with a firmware folder, for the load's tests. The load uses the
// window's port and labels while the fixture lives.
class LoadFixture {
 public:
  LoadFixture() {
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    MCULoader.attach(window.get());
  }
  ~LoadFixture() { MCULoader.attach(nullptr); }
  LoadFixture(const LoadFixture&) = delete;
  LoadFixture& operator=(const LoadFixture&) = delete;

  // Puts a firmware file into the folder and rescans it, as the Send button does: the
  // file becomes the one to load and its revision the available one.
  void addFirmware(const QByteArray& content,
                   const QString& name = QStringLiteral("rz7_0105.hex")) const {
    StartupEnvironment::makeFile(Globals.m_FolderPath + name, content);
    window->Checklocalfiles();
  }

  QStringList log() const { return logLines(window->StatusField()->text()); }
  QString installed() const { return window->MCUinstalledText()->text(); }

  StartupEnvironment env;
  WindowHolder<Window1> window;
};
