#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <functional>

class QGroupBox;
class QProgressBar;
class QTimer;

namespace platform {
class PushButton;
class TextArea;
}  // namespace platform

// "Loading RZ7 Firmware": frames one firmware load. 250 ms after it opens it runs the
// load, shows every status line of it (without the time) in a log of its own and its
// progress in a bar, and at the end closes itself (success, Trace off) or stays with a
// full bar and "Close". While the load runs the button reads "Cancel": it and the close
// box stop the load at the next block before the final one; quitting, which closes the
// port, and a port whose device goes away end it at once, whatever step it is at. The
// load then ends as a failed one.
//
// The window does not delete itself when it closes: the code that shows it (the main
// window's LoadMcu) reads the outcome afterwards and deletes it, so a close in the
// middle of the load never pulls the window from under the running load.
class LoadWindow : public platform::SingleInstanceWindow<LoadWindow, QDialog> {
  Q_OBJECT

 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 317;

  LoadWindow();
  ~LoadWindow() override;

  QGroupBox* GroupBox1() const { return m_groupBox1; }
  platform::TextArea* ActivityLog() const { return m_activityLog; }
  QProgressBar* ProgressBar1() const { return m_progressBar1; }
  platform::PushButton* CloseIt() const { return m_closeIt; }
  QTimer* Timer1() const { return m_timer1; }

  void Timer1_Action();
  // Runs the load and sets the window's end state.
  void BeginLoad();
  void CloseIt_Action();
  bool ActivityLog_KeyDown(const QString& key);
  bool ActivityLog_MouseDown(const QPoint& position, bool contextualClick);
  void ActivityLog_TextChange();

  // The load that BeginLoad runs; MCULoader.Load unless a test puts in its own.
  std::function<bool()> load;

  // The load ran to its end and succeeded.
  bool loadSucceeded() const { return m_loadSucceeded; }
  // The load or the window's end steps after it are running.
  bool isLoading() const { return m_loading; }

 protected:
  void eventOpen() override;
  void eventClose() override;
  bool deleteWhenClosed() const override { return false; }
  // The window has no cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's end state after the load: closed, or open with a full bar and "Close".
  void finishLoad();
  // The end state of a window that stays open: a full bar and "Close".
  void showFinished();

  QGroupBox* m_groupBox1;
  platform::TextArea* m_activityLog;
  QProgressBar* m_progressBar1;
  platform::PushButton* m_closeIt;
  QTimer* m_timer1;
  bool m_loading = false;
  bool m_loadSucceeded = false;
  bool m_closed = false;
};
