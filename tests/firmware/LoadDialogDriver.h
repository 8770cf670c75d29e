#pragma once

#include "firmware/LoadWindow.h"
#include "firmware/PrepareRZ7.h"
#include "platform/controls/PushButton.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <utility>

// Plays the user at the Send button's windows: acts on the instructions window once it
// is up, notes where the two windows opened and whether a load window was seen, and
// once that window's load has ended (it stays open after a failure) lets the test look
// at it and then presses its button.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(PrepareRZ7&)> act,
                        std::function<void(LoadWindow&)> afterLoad = {})
      : m_act(std::move(act)), m_afterLoad(std::move(afterLoad)) {
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start();
  }

  bool instructionsSeen = false;
  QPoint instructionsPlace;
  QPoint loadWindowPlace;
  bool loadWindowSeen = false;
  bool loadEndSeen = false;

 private:
  void look() {
    if (PrepareRZ7* instructions = PrepareRZ7::existing();
        instructions != nullptr && instructions->isVisible() && !instructionsSeen) {
      instructionsSeen = true;
      instructionsPlace = instructions->geometry().topLeft();
      m_act(*instructions);
    }
    LoadWindow* loadWindow = LoadWindow::existing();
    if (loadWindow == nullptr || !loadWindow->isVisible()) {
      return;
    }
    loadWindowSeen = true;
    loadWindowPlace = loadWindow->geometry().topLeft();
    m_loadStarted = m_loadStarted || loadWindow->isLoading();
    if (m_loadStarted && !loadWindow->isLoading() && !loadEndSeen) {
      loadEndSeen = true;
      if (m_afterLoad) {
        m_afterLoad(*loadWindow);
      }
      loadWindow->CloseIt()->push();
    }
  }

  std::function<void(PrepareRZ7&)> m_act;
  std::function<void(LoadWindow&)> m_afterLoad;
  QTimer m_timer;
  bool m_loadStarted = false;
};
