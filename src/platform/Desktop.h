#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The system's command that opens a file or a web address in its default application.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual bool openFile(const QString& path) = 0;
  virtual bool openUrl(const QUrl& url) = 0;
};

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
