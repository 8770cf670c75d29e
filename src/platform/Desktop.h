#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The system's command that opens a file or a web address in its default application.
// False when the system reports that nothing opened it (no program to start for it).
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual bool openFile(const QString& path) = 0;
  virtual bool openUrl(const QUrl& url) = 0;
};

// The message box for a file (by its name) or a link (as the user reads it) that the
// system did not open when asked to.
QString cannotOpenFileAlert(const QString& fileName);
QString cannotOpenLinkAlert(const QString& link);

class SystemDesktop : public Desktop {
 public:
  bool openFile(const QString& path) override;
  bool openUrl(const QUrl& url) override;
};

// Whether a mouse button is held at the moment of asking. Synthetic test presses do
// not reach Qt's own record of the buttons, so tests put in their own answer.
class MouseButtonProbe {
 public:
  virtual ~MouseButtonProbe() = default;
  virtual bool isMouseButtonDown() const = 0;
};

class SystemMouseButtonProbe : public MouseButtonProbe {
 public:
  bool isMouseButtonDown() const override;
};

}  // namespace platform
