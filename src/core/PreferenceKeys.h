#pragma once

#include <QString>

// The keys of the preferences file "RZ7UtilPrefs", in one place. The main window reads
// them all as it opens and writes them all as it closes.
namespace prefkeys {

inline const QString kFileName = QStringLiteral("RZ7UtilPrefs");

inline const QString kWindowLeft = QStringLiteral("winLEFT");
inline const QString kWindowWidth = QStringLiteral("winWIDTH");
inline const QString kWindowTop = QStringLiteral("winTOP");
inline const QString kWindowHeight = QStringLiteral("winHEIGHT");
// 1 once the licence agreement has been accepted; 0 (or missing) shows it at start.
inline const QString kFirst = QStringLiteral("First");
inline const QString kTab = QStringLiteral("Tab");
inline const QString kFolderPath = QStringLiteral("FolderPath");
// Written for the record only: start-up finds the port again by its name.
inline const QString kPort = QStringLiteral("Port");
inline const QString kPortName = QStringLiteral("PortName");
inline const QString kVerbose = QStringLiteral("Verbose");
inline const QString kStepSize = QStringLiteral("StepSize");
// The firmware server ("host" or "host:port") and the logon password it is given.
inline const QString kFTPHost = QStringLiteral("FTPHost");
inline const QString kFTPPassword = QStringLiteral("FTPPassword");

inline const QString kDefaultStepSize = QStringLiteral("0.001000");

constexpr int kMacroCount = 15;

// "Macro7Button" and "Macro7Command" belong to macro button 6: the keys count from 1.
inline QString macroButtonKey(int number) { return QStringLiteral("Macro%1Button").arg(number); }
inline QString macroCommandKey(int number) { return QStringLiteral("Macro%1Command").arg(number); }
inline QString defaultMacroCaption(int number) { return QStringLiteral("Macro %1").arg(number); }

}  // namespace prefkeys
