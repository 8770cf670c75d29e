#pragma once

#include <QString>
#include <QTime>

#include <functional>

namespace platform {
class TextArea;
}

// The activity log: what the main window's SetStatus and UpdateTimeStamp do.

// The stamp in front of a log line: the time of day as "HH:MM:SS" and one blank.
QString timeStampText(const QTime& time);

// Window1.UpdateTimeStamp: Globals.mTIMESTAMP := the stamp of the given time of day.
void updateTimeStamp(const QTime& now = QTime::currentTime());

// Appends `line` at the end of the log whatever is selected there, scrolls so that the
// last line written and the seven lines above it are in view, and repaints at once.
void appendLogLine(platform::TextArea& log, const QString& line);

// Window1.SetStatus: writes Globals.m_StatusMsg, stamped, to the activity log. While a
// firmware load runs (Globals.m_loadingfirmware) it also writes the line without the
// stamp to the load window's log, which `loadWindowLog` gives; it is asked only then, so
// that it never has to make a load window that is not open.
void writeStatusLine(platform::TextArea& activityLog,
                     const std::function<platform::TextArea*()>& loadWindowLog,
                     const QTime& now = QTime::currentTime());
