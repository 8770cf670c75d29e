#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

// The index of the main window's shown tab, as `Globals.m_TabPanel` holds it.
namespace MainTab {
constexpr qint64 Port = 0;
constexpr qint64 Firmware = 1;
constexpr qint64 Operate = 2;
constexpr qint64 Configuration = 3;
constexpr qint64 CommandTester = 4;
}  // namespace MainTab

constexpr int kFrequencyMemoryCount = 12;
// The sweep arrays hold elements 0 to 2; the generator's sweep memories are 1 and 2.
constexpr int kSweepSlotCount = 3;

// Texts are compared the way the program compares link states, key letters and reply
// letters: without regard to letter case ("BootLoader" equals "Bootloader").
bool sameText(const QString& a, const QString& b);

// The process-wide state through which the parts of the program hand values to each
// other. There is exactly one, `Globals`; everything runs on the user-interface thread,
// so nothing guards it. Tests start from a clean state with `Globals = GlobalState{}`.
struct GlobalState {
  // Link state, kept by the link helpers.
  QString m_FirmwareStatus;  // "Unknown", "Main" or "BootLoader"
  double m_dwBaudRate = 0;   // bit/s at which the generator last answered; 0 when none
  double m_dwMcuRevision = 0;
  QString m_strMcuRevision;

  // Received bytes that no parse has consumed yet (at most one unfinished record). Kept
  // as bytes so that record positions count bytes, as the generator sends them.
  QByteArray m_RZ7data;
  QString m_INFOstatus;
  bool m_processingINFO = false;
  std::array<QString, kFrequencyMemoryCount> m_FreqMemories;
  std::array<QString, kSweepSlotCount> m_SweepStart;
  std::array<QString, kSweepSlotCount> m_SweepEnd;
  std::array<QString, kSweepSlotCount> m_SweepStep;
  std::array<QString, kSweepSlotCount> m_SweepStepTime;
  std::array<QString, kSweepSlotCount> m_SweepRepeat;
  QString m_CalibrationFactor;
  QString m_PowerOffTimer;
  QString m_LEDbrightness;

  // True exactly while that settings editor is open.
  bool EditingFrequencyMemories = false;
  bool EditingSweepMemories = false;
  bool EditingOtherSettings = false;

  // User interface and settings.
  qint64 m_TabPanel = MainTab::Port;
  QString m_StepSize;
  bool m_Verbose = false;  // Trace
  QString m_FolderPath;    // native absolute path ending in "/"
  QString appHelpFolder;   // absolute path of the help folder; empty until set
  QString fileToDisplay;

  // Status output.
  QString m_StatusMsg;
  QString mTIMESTAMP;

  // Firmware update hand-shakes.
  bool m_loadingfirmware = false;
  bool m_okpressed = false;
  bool m_cancelling = false;
  bool FTPDone = false;
  bool FTPError = false;
  QString FTPFile;
  bool mRETR = false;

  // Where status lines go: the main window puts its SetStatus here when it is made.
  // Without it a status line only updates the stamp and the message.
  std::function<void()> statusSink;

  // The one status output. A verbose-only text is a Trace line, dropped unless Trace is
  // on. The event loop runs once in every case, so long operations that log stay alive.
  void SetStatusText(const QString& text, bool verboseOnly);

  // The key filter of numeric fields: true for the letters and most punctuation, which
  // those fields swallow when typed and refuse in a paste or drop; false for digits,
  // ".", ",", "-", blank and control keys.
  static bool isAlpha(const QString& key);
};

extern GlobalState Globals;
