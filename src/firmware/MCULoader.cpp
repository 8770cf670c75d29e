#include "firmware/MCULoader.h"

#include "core/Globals.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FirmwareImage.h"
#include "firmware/LoadWindow.h"
#include "firmware/RevisionedFilename.h"
#include "link/RadioState.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/FileFailureReason.h"
#include "platform/Notifier.h"
#include "platform/NumberText.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

FirmwareLoader MCULoader;

namespace {

// The bar counts the file in steps of 128 bytes and the blocks by address / 46.
constexpr qint64 kBytesPerProgressStep = 128;
constexpr quint32 kAddressPerProgressStep = 46;
// A progress step after every 256 bytes of address.
constexpr quint32 kProgressEveryAddress = 256;
// The generator restarts into its new firmware after the final block.
constexpr int kRestartWaitMs = 4000;
constexpr qint64 kRefreshRetriesAfterRestart = 10;
// The block's start address is the address of its fourth record less 48.
constexpr quint32 kLastRecordInBlock = 48;

const QString kCannotBeLoaded = QStringLiteral("RZ7 firmware file cannot be loaded: ");
const QString kCancelled = QStringLiteral("RZ7 firmware load cancelled");
// A closed port during a load means its device went away (or the program is ending): the
// user's way on is to bring the port back, not to power-cycle the generator.
const QString kPortClosed = QStringLiteral(
    "RZ7 firmware load stopped: the serial port is closed. Connect the RZ7 again, choose its "
    "port on the Port tab, then click \"Send Firmware to RZ7\" again.");
// Once the final block was accepted the firmware is in; only its revision is unread.
const QString kPortClosedAfterFinalBlock = QStringLiteral(
    "RZ7 firmware load stopped: the serial port is closed. The RZ7 accepted all of the "
    "firmware: connect it again, choose its port on the Port tab and click \"Test "
    "Communications\" to read its revision.");

void status(const QString& text, bool verboseOnly = false) {
  Globals.SetStatusText(text, verboseOnly);
}

QString hexWord(quint16 word) {
  return QString::number(word, 16).toUpper().rightJustified(4, u'0');
}

}  // namespace

Window1* FirmwareLoader::window() const {
  return m_window != nullptr ? m_window : Window1::existing();
}

// --- Intel HEX reader ----------------------------------------------------------------------

bool FirmwareLoader::startPass(const QString& path) {
  m_reader.reset();
  m_fIsReadOK = false;
  const QFileInfo info(path);
  if (!info.exists()) {
    return false;
  }
  // The download takes no larger file, so whatever it puts in place can be loaded.
  const auto refuseSize = [this] {
    m_refusal = firmware::fileTooLargeReason(
        QString::number(firmware::kMaxFirmwareFileBytes >> 20));
    status(kCannotBeLoaded + m_refusal);
    return false;
  };
  if (info.isFile() && info.size() > firmware::kMaxFirmwareFileBytes) {
    return refuseSize();
  }
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    const QString why = platform::fileFailureReason(path, platform::FileTask::ReadFile);
    const QString line =
        QStringLiteral("RZ7 firmware file \"%1\" cannot be read").arg(info.fileName());
    status(why.isEmpty() ? line : line + QStringLiteral(": ") + why);
    m_refusal = why.isEmpty() ? QStringLiteral("the file cannot be read")
                              : QStringLiteral("the file cannot be read (%1)").arg(why);
    return false;
  }
  const QByteArray bytes = file.read(firmware::kMaxFirmwareFileBytes + 1);
  if (bytes.size() > firmware::kMaxFirmwareFileBytes) {
    return refuseSize();  // it grew since it was looked at
  }
  m_reader.emplace(bytes);
  m_fIsReadOK = true;
  m_fIsEndOfFile = false;
  m_dwOffset = 0;
  m_dwcbSumOfAllFiles = bytes.size();
  m_passRecords.clear();
  m_problemsReported = 0;
  m_badCharacterShown = false;
  return true;
}

bool FirmwareLoader::ReadNext() {
  if (!m_fIsReadOK || !m_reader) {
    return false;
  }
  const auto step = m_reader->readNext();
  const firmware::HexRecord& record = m_reader->record();
  m_bcb = static_cast<quint8>(record.data.size());
  std::copy(record.data.cbegin(), record.data.cend(), m_abData.begin());
  m_abData[m_bcb] = record.checksum;
  m_dwOffset = m_reader->offset();
  m_fIsEndOfFile = m_reader->atEndOfFile();
  if (step == firmware::IntelHexReader::Step::DataRecord) {
    m_dwAddress = record.address;
    m_passRecords.append(record);
  }
  if (step == firmware::IntelHexReader::Step::Failed) {
    m_fIsReadOK = false;
    reportNewProblems();
    return false;
  }
  return true;
}

void FirmwareLoader::reportNewProblems() {
  const QList<firmware::HexProblem>& problems = m_reader->problems();
  for (; m_problemsReported < problems.size(); ++m_problemsReported) {
    const firmware::HexFault fault = problems.at(m_problemsReported).fault;
    if (fault == firmware::HexFault::BadCharacter) {
      // One box per pass: a corrupt file would otherwise raise one for every character.
      if (!m_badCharacterShown) {
        m_badCharacterShown = true;
        platform::notifier().messageBox(firmware::badCharacterMessage());
      }
    } else {
      status(firmware::hexFaultText(fault));
    }
  }
}

bool FirmwareLoader::Verify(const QString& path) {
  if (!startPass(path)) {
    return false;
  }
  // Only the end-of-file record ends a sound file: a copy cut short at a record
  // boundary is not one.
  while (ReadNext()) {
    if (m_fIsEndOfFile) {
      return true;
    }
  }
  return false;
}

bool FirmwareLoader::checkFile(const QString& name) {
  m_refusal.clear();
  const QString path = Globals.m_FolderPath + name;
  if (!Verify(path)) {
    if (!m_reader) {
      if (m_refusal.isEmpty()) {  // startPass gives the reason for a file it refuses
        m_refusal = QStringLiteral("the file is missing");
      }
    } else if (!m_reader->problems().isEmpty()) {
      m_refusal = firmware::hexProblemReason(m_reader->problems().first());
    }
    return false;
  }
  return !refuseImage(firmware::layoutImage(m_passRecords));
}

bool FirmwareLoader::refuseImage(const firmware::ImageLayout& layout) {
  if (!layout.ok()) {
    status(kCannotBeLoaded + layout.reason);
    m_refusal = layout.reason;
    return true;
  }
  // Found only after every block had gone, this would leave the generator in its boot
  // loader; it depends on the file alone, so every later load would fail the same way.
  if (firmware::planBlocks(layout.blocks).checksumError) {
    status(QStringLiteral("RZ7 checksum error"));
    m_refusal = QStringLiteral(
        "its checksum word is 0 and the image's other words already sum to 0, so no "
        "checksum word can be computed");
    return true;
  }
  return false;
}

bool FirmwareLoader::ValidateIntelHex(const QString& name) {
  const bool sound = checkFile(name);
  status(sound ? QStringLiteral("RZ7 firmware file \"%1\" verified").arg(name)
               : QStringLiteral("Verification of RZ7 firmware file \"%1\" failed").arg(name));
  return sound;
}

bool FirmwareLoader::CheckBeforeLoad(const QString& name) {
  if (checkFile(name)) {
    return true;
  }
  status(QStringLiteral("Verification of RZ7 firmware file \"%1\" failed").arg(name));
  // The newest file is picked again at every press until it is gone from the folder.
  status(QStringLiteral("RZ7 firmware file \"%1\" refused: %2. Remove it from the firmware "
                        "folder to load the next newest file.")
             .arg(name, m_refusal));
  return false;
}

// --- Boot-loader block exchange ------------------------------------------------------------

firmware::BootLoaderLink* FirmwareLoader::exchange() {
  if (!m_exchange) {
    Window1* main = window();
    if (main == nullptr) {
      return nullptr;
    }
    m_exchange.emplace(
        main->Serial1(), platform::clock(),
        [](const QString& text, bool verboseOnly) { status(text, verboseOnly); },
        [] { return Globals.m_cancelling; });
  }
  return &*m_exchange;
}

void FirmwareLoader::copyExchangeState() {
  tcResponse = QString::fromLatin1(m_exchange->echoResponse());
  m_dwCurrentBlockRetries = m_exchange->currentBlockRetries();
}

bool FirmwareLoader::EnterDownloadMode() {
  firmware::BootLoaderLink* link = exchange();
  if (link == nullptr) {
    return false;
  }
  const bool entered = link->enterDownloadMode();
  copyExchangeState();
  return entered;
}

bool FirmwareLoader::WriteBlockToRadio(const QByteArray& block, quint32 count,
                                       const QString& expectedAnswer) {
  firmware::BootLoaderLink* link = exchange();
  if (link == nullptr || expectedAnswer.size() != 1) {
    return false;
  }
  link->setAddress(m_dwAddress);
  const bool hexDump = Globals.m_Verbose && Globals.m_loadingfirmware;
  const bool accepted = link->writeBlock(block, static_cast<int>(count),
                                         expectedAnswer.at(0).toLatin1(), hexDump);
  copyExchangeState();
  return accepted;
}

quint8 FirmwareLoader::ComputeBlockChecksum(const QByteArray& block, quint8 count) {
  return firmware::blockChecksum(block, count);
}

bool FirmwareLoader::SynchronizeToBlockBoundary(quint32 count) {
  return SynchronizeCommon(count);
}

bool FirmwareLoader::SynchronizeCommon(quint32 count) {
  firmware::BootLoaderLink* link = exchange();
  if (link == nullptr) {
    return false;
  }
  link->setAddress(m_dwAddress);
  return link->synchronizeToBlockBoundary(static_cast<int>(count));
}

// --- Load sequence ---------------------------------------------------------------------------

void FirmwareLoader::showProgressMaximum(int maximum) {
  LoadWindow* loadWindow = Globals.m_loadingfirmware ? LoadWindow::existing() : nullptr;
  if (loadWindow != nullptr) {
    // A maximum of 0 shows the bar busy, without a value.
    loadWindow->ProgressBar1()->setRange(0, maximum);
    loadWindow->ProgressBar1()->repaint();
  }
}

void FirmwareLoader::showProgressValue(int value) {
  LoadWindow* loadWindow = Globals.m_loadingfirmware ? LoadWindow::existing() : nullptr;
  if (loadWindow != nullptr) {
    QProgressBar* bar = loadWindow->ProgressBar1();
    // The bar ignores a value beyond its maximum; the last blocks show a full bar.
    bar->setValue(std::min(value, bar->maximum()));
    bar->repaint();
  }
}

bool FirmwareLoader::portOpen() {
  Window1* main = window();
  return main != nullptr && main->Serial1().isOpen();
}

void FirmwareLoader::reportClosedPort() {
  if (!portOpen()) {
    status(kPortClosed);
  }
}

bool FirmwareLoader::cancelled() {
  if (Globals.m_cancelling) {
    status(kCancelled);
    return true;
  }
  return false;
}

bool FirmwareLoader::Load() {
  const QString name = RevisionedFilename.m_mstrPath;
  if (!ValidateIntelHex(name)) {
    return false;
  }
  showProgressMaximum(static_cast<int>(m_dwcbSumOfAllFiles / kBytesPerProgressStep));
  return Load2(name);
}

bool FirmwareLoader::Load2(const QString& name) {
  Window1* main = window();
  if (main == nullptr) {
    return false;
  }
  // The load reads the port itself from start to end; the receive road stays out.
  const platform::ExclusiveRead held(main->Serial1());
  m_exchange.reset();
  bool result = false;
  const auto finish = [&] {
    m_reader.reset();
    m_exchange.reset();
    main->MCUinstalledText()->setText(Globals.m_strMcuRevision);
    return result;
  };

  // The file is read and checked again: it may have changed since the check. Nothing
  // goes to the generator for a file that cannot make its image.
  if (!Verify(Globals.m_FolderPath + name)) {
    return finish();
  }
  const firmware::ImageLayout layout = firmware::layoutImage(m_passRecords);
  if (refuseImage(layout)) {
    return finish();
  }
  const firmware::BlockPlan plan = firmware::planBlocks(layout.blocks);

  if (cancelled()) {
    return finish();
  }
  if (!EnterDownloadMode()) {
    cancelled();
    reportClosedPort();
    return finish();
  }
  main->MCUinstalledText()->setText(QStringLiteral("Loading"));
  status(QStringLiteral("Sending firmware file %1 to RZ7").arg(name));

  bool failed = false;
  for (qsizetype i = 0; i < plan.blocks.size() && !failed; ++i) {
    const quint32 start = layout.blocks.at(i).address;
    if (start == firmware::kImageStart) {
      status(QStringLiteral("RZ7 firmware file checksum word is x") + hexWord(plan.checksumWord),
             true);
    }
    // A cancel takes effect between blocks, with the boot loader at a block boundary.
    if (cancelled()) {
      failed = true;
      break;
    }
    m_dwAddress = start + kLastRecordInBlock;
    if (!WriteBlockToRadio(plan.blocks.at(i), firmware::kBootBlockBytes, QStringLiteral("A"))) {
      if (!cancelled()) {
        status(QStringLiteral("RZ7 Block write failed at address: %1").arg(start));
      }
      reportClosedPort();
      failed = true;
      break;
    }
    if (start % kProgressEveryAddress == 0) {
      showProgressValue(static_cast<int>(start / kAddressPerProgressStep));
      platform::clock().runEventLoopOnce();
    }
  }
  showProgressMaximum(0);
  if (failed) {
    return finish();
  }

  if (plan.checksumComputed) {
    status(QStringLiteral("RZ7 checksum was replaced with computed value 0x") +
               hexWord(plan.computedWord),
           true);
  }
  if (cancelled()) {
    return finish();
  }
  // Once the final block is on its way the load sees it through: the generator may
  // already be writing its new firmware.
  exchange()->ignoreStopRequests();
  m_dwAddress = layout.lastAddressRead;
  if (!WriteBlockToRadio(plan.finalBlock, firmware::kBootBlockBytes, QStringLiteral("B"))) {
    status(QStringLiteral("RZ7 firmware final block load failed."));
    reportClosedPort();
    return finish();
  }

  status(QStringLiteral("Waiting for RZ7 reset to complete"));
  // Nothing is sent while the generator restarts, but the windows keep painting and a
  // Quit is heard; a port that has gone leaves nothing to wait for. The revision read
  // pauses between its attempts in the same way.
  platform::runEventLoopWhileOpen(main->Serial1(), platform::clock(), kRestartWaitMs);
  const bool answered =
      RadioState.Refresh(kRefreshRetriesAfterRestart, LinkHelpers::RetryPause::RunEventLoop);
  if (!answered && !portOpen()) {
    // Nothing answered on a port that has closed: there is no revision to compare.
    status(kPortClosedAfterFinalBlock);
    return finish();
  }
  status(QStringLiteral("Verifying RZ7 firmware load"));
  const QString available = main->MCUavailableText()->text();
  const QString reported =
      platform::formatNumber(Globals.m_dwMcuRevision, QStringLiteral("00\\.00"));
  status(QStringLiteral("Loaded RZ7 firmware revision ") + available + u'\n' +
         QStringLiteral("RZ7 responded with revision ") + reported);
  if (sameText(available, reported)) {
    status(QStringLiteral("RZ7 firmware load is complete"));
    result = true;
  } else {
    status(QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."));
  }
  return finish();
}
