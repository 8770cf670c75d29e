#include "core/Globals.h"

#include "link/StatusLog.h"
#include "platform/Clock.h"
#include "platform/Services.h"

GlobalState Globals;

namespace {

// The 26 capital letters, the 26 small letters and 25 punctuation characters.
const QString kAlphaKeys =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!@#$%^&*()_+=|\\}]{[?/><~`");

}  // namespace

bool sameText(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

void GlobalState::SetStatusText(const QString& text, bool verboseOnly) {
  updateTimeStamp();
  if (!verboseOnly || m_Verbose) {
    m_StatusMsg = text;
    if (statusSink) {
      statusSink();
    }
  }
  platform::clock().runEventLoopOnce();
}

bool GlobalState::isAlpha(const QString& key) {
  // An empty key (a key without a character) is no letter.
  return !key.isEmpty() && kAlphaKeys.contains(key);
}
