/*
 * Runs the licence question at the first start: askLicenceAtFirstStart calls the function a test
 * has stored through setLicenceQuestion, or else askForLicence. askForLicence shows the agreement
 * modally and turns its outcome into a LicenceAnswer.
 */
#include "dialogs/LicenceAtFirstStart.h"

#include "dialogs/LicenseAgreement.h"
#include "mainwindow/Window1.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <utility>

namespace {

// A function-local static, so the stored question is built on first use and lasts to the end of
// the process.
LicenceQuestion& replacement() {
  static LicenceQuestion question;
  return question;
}

}  // namespace

LicenceAnswer askForLicence(Window1& window) {
  LicenseAgreement& dialog = LicenseAgreement::instance();
  dialog.answerInto(window.m_Agree);
  // Known once the dialog has opened; the dialog may be gone when exec returns.
  const bool unreadable = dialog.kill;
  dialog.exec();
  if (unreadable) {
    platform::notifier().messageBox(LicenseAgreement::unreadableAlert());
    return LicenceAnswer::Unreadable;
  }
  return window.m_Agree ? LicenceAnswer::Accepted : LicenceAnswer::Declined;
}

void setLicenceQuestion(LicenceQuestion question) {
  replacement() = std::move(question);
}

LicenceAnswer askLicenceAtFirstStart(Window1& window) {
  if (replacement()) {
    return replacement()(window);
  }
  return askForLicence(window);
}
