#pragma once

#include "firmware/BootLoaderLink.h"
#include "firmware/FirmwareImage.h"
#include "firmware/IntelHex.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Window1;

// The firmware load, as the rest of the program calls it: the Intel HEX reader's pass
// over a file, the boot-loader block exchange and the load sequence. A thin layer that
// ties the pure reader (IntelHex.h), the image layout (FirmwareImage.h) and the block
// exchange (BootLoaderLink.h) to the shared state: status lines go out through
// Globals.SetStatusText, the port and the revision labels are the main window's, the
// progress bar the open load window's; Globals.m_cancelling stops a load, and a closed
// port ends it.
//
// One pass over one file at a time; everything runs on the user-interface thread.
class FirmwareLoader {
 public:
  // --- Intel HEX reader -------------------------------------------------------------
  // Reads records until a data record (then m_bcb, m_abData and m_dwAddress describe
  // it) or the end-of-file record (then m_fIsEndOfFile); false after a fault, which it
  // reports (a log line, or one message box per pass for bad characters), and at once
  // once the pass has failed.
  bool ReadNext();
  // Reads the whole file at `path`; true when it is sound up to its end-of-file record.
  // A path that names no file fails without a line.
  bool Verify(const QString& path);
  // Verify on the firmware folder's file `name`, then the check that the file makes the
  // generator's image, then one line with the verdict.
  bool ValidateIntelHex(const QString& name);
  // The same checks, before the user is asked to start the boot loader by hand: a sound
  // file passes without a line; a file the load would refuse gets the check's lines, the
  // failed verdict and one line that names the fault and its line and tells the user
  // how to get past it.
  bool CheckBeforeLoad(const QString& name);

  // --- Boot-loader block exchange (through the main window's port) --------------------
  bool EnterDownloadMode();
  bool WriteBlockToRadio(const QByteArray& block, quint32 count, const QString& expectedAnswer);
  static quint8 ComputeBlockChecksum(const QByteArray& block, quint8 count);
  bool SynchronizeToBlockBoundary(quint32 count);
  bool SynchronizeCommon(quint32 count);

  // --- Load sequence -------------------------------------------------------------------
  // Checks the newest firmware file, sizes the load window's bar and loads it.
  bool Load();
  // Loads the firmware folder's file `name` and checks the revision the generator then
  // reports. True when it reports the file's revision.
  bool Load2(const QString& name);

  // The main window whose port and labels the load uses; without one, the program's
  // main window. Its LoadMcu attaches itself for the time of a load.
  void attach(Window1* window) { m_window = window; }

  // --- The reader's fields -------------------------------------------------------------
  bool m_fIsReadOK = false;
  bool m_fIsEndOfFile = false;
  quint8 m_bcb = 0;
  // The last record's data bytes, then its checksum byte at index m_bcb.
  std::array<quint8, 256> m_abData{};
  quint32 m_dwOffset = 0;
  quint32 m_dwAddress = 0;
  // Length in bytes of the file of the last pass.
  qint64 m_dwcbSumOfAllFiles = 0;
  // --- The block exchange's fields ------------------------------------------------------
  QString tcResponse;
  quint32 m_dwCurrentBlockRetries = 0;

 private:
  Window1* window() const;
  // Opens the file for a pass; a file that cannot be, or is larger than the download
  // takes, is refused with a line and its reason in m_refusal.
  bool startPass(const QString& path);
  // The checks of ValidateIntelHex without the verdict; on a refusal m_refusal says why.
  bool checkFile(const QString& name);
  // Whether the records read make no image the boot loader can take; logs the check's
  // line and keeps the reason in m_refusal.
  bool refuseImage(const firmware::ImageLayout& layout);
  bool portOpen();
  void reportClosedPort();
  void reportNewProblems();
  firmware::BootLoaderLink* exchange();
  void copyExchangeState();
  void showProgressMaximum(int maximum);
  void showProgressValue(int value);
  bool cancelled();

  std::optional<firmware::IntelHexReader> m_reader;  // the open file of the pass
  QList<firmware::HexRecord> m_passRecords;           // the data records read so far
  qsizetype m_problemsReported = 0;
  bool m_badCharacterShown = false;
  QString m_refusal;
  std::optional<firmware::BootLoaderLink> m_exchange;
  Window1* m_window = nullptr;
};

extern FirmwareLoader MCULoader;
