#include "link/StatusLog.h"

#include "core/Globals.h"
#include "platform/controls/TextArea.h"

#include <algorithm>

namespace {

// A log keeps its newest line and the seven above it in view.
constexpr int kLinesAboveEndInView = 8;

}  // namespace

QString timeStampText(const QTime& time) {
  return time.toString(QStringLiteral("HH:mm:ss")) + u' ';
}

void updateTimeStamp(const QTime& now) {
  Globals.mTIMESTAMP = timeStampText(now);
}

void appendLogLine(platform::TextArea& log, const QString& line) {
  log.appendAtEnd(line + u'\n');
  const int endLine = log.lineOfPosition(log.textLength());
  log.setScrollLine(std::max(0, endLine - kLinesAboveEndInView));
  // Long operations log from inside one handler; the line must show before they go on.
  log.viewport()->repaint();
}

void writeStatusLine(platform::TextArea& activityLog,
                     const std::function<platform::TextArea*()>& loadWindowLog,
                     const QTime& now) {
  updateTimeStamp(now);
  appendLogLine(activityLog, Globals.mTIMESTAMP + Globals.m_StatusMsg);
  if (Globals.m_loadingfirmware && loadWindowLog) {
    if (platform::TextArea* loadLog = loadWindowLog()) {
      appendLogLine(*loadLog, Globals.m_StatusMsg);
    }
  }
}
