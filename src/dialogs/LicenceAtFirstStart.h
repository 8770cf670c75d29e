#pragma once

#include <functional>

class Window1;

// How the licence question at the first start ended.
enum class LicenceAnswer {
  Accepted,
  // "No", or the dialog closed without an answer.
  Declined,
  // The agreement's file is missing or unreadable; the user has been told.
  Unreadable,
};

// The program's exit code when it ends because the agreement cannot be read.
constexpr int kExitLicenceUnreadable = 1;

// Shows the licence agreement modally and waits for the user; "Yes" sets the window's
// m_Agree at once. With the agreement unreadable, shows the alert once the dialog has
// closed.
LicenceAnswer askForLicence(Window1& window);

// What start-up asks at the first start: askForLicence, unless a test has put in its
// own question (an empty function puts the dialog back).
using LicenceQuestion = std::function<LicenceAnswer(Window1&)>;
void setLicenceQuestion(LicenceQuestion question);
LicenceAnswer askLicenceAtFirstStart(Window1& window);
