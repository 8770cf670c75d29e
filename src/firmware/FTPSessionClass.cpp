#include "firmware/FTPSessionClass.h"

#include "firmware/DownloadTexts.h"
#include "firmware/EnvironmentProxy.h"
#include "firmware/FTPStatusClass.h"
#include "firmware/FtpFailureReason.h"
#include "platform/FileFailureReason.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace ftpkit {

bool parseHostSetting(const QString& setting, QString* host, int* port) {
  QString name = setting.trimmed();
  QString portText;
  bool hasPort = false;
  bool bracketed = false;
  if (name.startsWith(u'[')) {
    const qsizetype close = name.indexOf(u']');
    if (close < 0) {
      return false;
    }
    const QString rest = name.mid(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(u':')) {
      return false;
    }
    hasPort = !rest.isEmpty();
    portText = rest.mid(1);
    name = name.mid(1, close - 1);
    bracketed = true;
  } else if (name.count(u':') == 1) {
    hasPort = true;
    portText = name.section(u':', 1);
    name = name.section(u':', 0, 0);
  }
  if (name.isEmpty()) {
    return false;
  }
  for (const QChar c : name) {
    const bool allowed = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'.' || c == u'-' ||
                         c == u'_' || (bracketed && c == u':');
    if (!allowed) {
      return false;
    }
  }
  int value = FTPSessionClass::kDefaultPort;
  if (hasPort) {
    const bool digitsOnly = !portText.isEmpty() && std::all_of(portText.cbegin(), portText.cend(),
                                                               [](QChar c) { return c.isDigit(); });
    bool ok = false;
    value = portText.toInt(&ok);
    if (!digitsOnly || !ok || value < 1 || value > 65535) {
      return false;
    }
  }
  *host = name;
  *port = value;
  return true;
}

bool isPlainFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name.contains(QStringLiteral("..")) ||
      name.contains(u'/') || name.contains(u'\\')) {
    return false;
  }
  // Qt takes a path starting with ":" for one of its built-in resources, absolute: joined
  // to the folder (QDir::filePath) such a name would not stay inside it.
  if (name.startsWith(u':')) {
    return false;
  }
  for (const QChar c : name) {
    const char16_t code = c.unicode();
    // Control characters (CR and LF among them could smuggle a second command onto the
    // line) and the mark of bytes that were no text: such a name is not the server's.
    if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0xfffd) {
      return false;
    }
  }
  return true;
}

}  // namespace ftpkit

namespace {

using SteadyClock = std::chrono::steady_clock;

// The longest a request waits on its sockets before it looks at its state again.
constexpr int kPollSliceMs = 10;

const QString kTimedOut = QStringLiteral("Error: The connection timed out. Ending session.");
const QString kNotConnected = QStringLiteral("Error: Not connected to the server.");

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one operation needs, copied from the session when the operation starts.
struct OperationSettings {
  QString hostSetting;
  QString host;
  int port = FTPSessionClass::kDefaultPort;
  bool hostValid = false;
  QString user;
  QString password;
  QString serverDirectory;
  QString localDirectory;
  QString fileName;
  qint64 maxFileBytes = FTPSessionClass::kMaxFileBytes;
  bool copyNamedWhileArriving = false;
  bool nameList = false;
  int timeoutMs = 60'000;
  // The proxy of the environment, chosen at the logon for the whole session.
  ftpkit::ProxyChoice proxy;
};

// The proxy the connections go through, if any.
std::optional<ftpkit::Proxy> proxyOf(const OperationSettings& s) {
  if (s.proxy.outcome != ftpkit::ProxyChoice::Outcome::Through) {
    return std::nullopt;
  }
  return s.proxy.proxy;
}

QString hostAndPort(const OperationSettings& s) { return ftpkit::shownAddress(s.host, s.port); }

QByteArray serverUrl(const OperationSettings& s) {
  return "ftp://" + hostAndPort(s).toLatin1() + '/';
}

// The server folder as a URL path that ends in "/"; a leading "/" makes it absolute.
QByteArray directoryUrl(const OperationSettings& s) {
  QByteArray url = serverUrl(s);
  QString path = s.serverDirectory;
  if (path.startsWith(u'/')) {
    url += "%2F";
    path.remove(0, 1);
  }
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
    url += QUrl::toPercentEncoding(part) + '/';
  }
  return url;
}

}  // namespace

// The session's worker thread and what it shares with the user-interface thread.
struct FTPSessionClass::Worker : std::enable_shared_from_this<FTPSessionClass::Worker> {
  // User-interface thread only: the session that hears the reports; null once the
  // session is gone, so that reports still on their way are dropped.
  FTPSessionClass* session = nullptr;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  std::thread thread;

  std::atomic<bool> abandoned{false};
  // The inactivity time-out; the session may change it while a request runs.
  std::atomic<int> timeoutMs{60'000};
  std::mutex socketMutex;
  std::set<curl_socket_t> sockets;

  // Worker thread only. The multi handle keeps the control connection between
  // operations.
  CURLM* multi = nullptr;
  CURL* curl = nullptr;
  bool loggedOn = false;
  SteadyClock::time_point lastActivity;
  bool timedOut = false;
  QByteArray listing;
  QFile* file = nullptr;
  qint64 maxFileBytes = kMaxFileBytes;
  qint64 received = 0;
  bool tooLarge = false;
  // The local copy took no more bytes, and why in the user's words (may be empty).
  bool copyNotWritten = false;
  QString copyProblem;
  // The server's last reply line since the last command went out (the greeting before
  // the first); empty while the server has not answered it.
  QByteArray lastReply;
  // The server said something during the current request.
  bool serverSpoke = false;
  // A request to an HTTP proxy to pass a connection on (CONNECT) has gone out, and the
  // proxy's answer has not begun; then the proxy answers until its empty line. Neither
  // is the server's.
  bool proxyRequestSent = false;
  bool proxyAnswering = false;
  // The status of the proxy's last answer to such a request; 0 while none came.
  long proxyStatus = 0;
  // Such a request went out and no success status has come back to it yet; and the proxy
  // has sent something back to it.
  bool tunnelPending = false;
  bool proxyAnswered = false;
  // The proxy's answer to it asked for a logon, and offered the Basic logon among those
  // it takes.
  bool proxyAskedLogon = false;
  bool proxyOffersBasic = false;
  // Connections opened during the current request.
  int connectionsOpened = 0;
  SteadyClock::time_point requestStart;
  SteadyClock::time_point lastProgress;

  void post(ReportKind kind, const QString& text, qint64 number = 0) {
    if (heldReports && (!heldReports->empty() || endsTheOperation(kind))) {
      heldReports->push_back({kind, text, number});
      return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || abandoned) {
      return;
    }
    QMetaObject::invokeMethod(
        app,
        [self = shared_from_this(), kind, text, number] {
          if (self->session != nullptr) {
            self->session->deliver(kind, text, number);
          }
        },
        Qt::QueuedConnection);
  }

  static bool endsTheOperation(ReportKind kind) {
    return kind == ReportKind::Reason || kind == ReportKind::Error;
  }

  // While a file arrives, a failure and all that follows it wait here until the
  // unfinished copy is gone: whoever reads of the failure finds no copy of it in the
  // folder. Progress before a failure goes out at once.
  struct HeldReport {
    ReportKind kind;
    QString text;
    qint64 number;
  };
  std::optional<std::vector<HeldReport>> heldReports;

  class FailuresHeldUntilTheEndOfScope {
   public:
    explicit FailuresHeldUntilTheEndOfScope(Worker& worker) : m_worker(worker) {
      m_worker.heldReports.emplace();
    }
    FailuresHeldUntilTheEndOfScope(const FailuresHeldUntilTheEndOfScope&) = delete;
    FailuresHeldUntilTheEndOfScope& operator=(const FailuresHeldUntilTheEndOfScope&) = delete;
    ~FailuresHeldUntilTheEndOfScope() {
      const std::vector<HeldReport> held = std::move(*m_worker.heldReports);
      m_worker.heldReports.reset();
      for (const HeldReport& report : held) {
        m_worker.post(report.kind, report.text, report.number);
      }
    }

   private:
    Worker& m_worker;
  };

  // Hands a finished copy to the session. A copy that no session takes, because the
  // session has ended or the program ends before the report is handled, is removed:
  // no hidden copy stays behind in the folder.
  void postCopy(const QString& path) {
    struct UnclaimedCopy {
      QString path;
      bool taken = false;
      ~UnclaimedCopy() {
        if (!taken) {
          QFile::remove(path);
        }
      }
    };
    const auto copy = std::make_shared<UnclaimedCopy>();
    copy->path = path;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || abandoned) {
      return;
    }
    QMetaObject::invokeMethod(
        app,
        [self = shared_from_this(), copy] {
          if (self->session != nullptr) {
            self->session->deliver(ReportKind::Fetched, copy->path, 0);
            copy->taken = true;
          }
        },
        Qt::QueuedConnection);
  }

  void enqueue(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) {
          break;
        }
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
    closeConnection();
  }

  // Makes every blocking read or write of the session fail at once.
  void abandon() {
    abandoned = true;
    const std::lock_guard lock(socketMutex);
    for (const curl_socket_t socket : sockets) {
      ::shutdown(socket, SHUT_RDWR);
    }
  }

  void closeConnection() {
    if (curl != nullptr) {
      curl_easy_cleanup(curl);
      curl = nullptr;
    }
    if (multi != nullptr) {
      curl_multi_cleanup(multi);
      multi = nullptr;
    }
    loggedOn = false;
  }

  void touch() { lastActivity = SteadyClock::now(); }

  // True, and the request marked as timed out, once nothing has moved for the time-out.
  bool inactiveTooLong() {
    if (SteadyClock::now() - lastActivity > std::chrono::milliseconds(timeoutMs.load())) {
      timedOut = true;
    }
    return timedOut;
  }

  // --- libcurl callbacks (worker thread) ------------------------------------------------

  static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* self = static_cast<Worker*>(user);
    // libcurl's own notes (CURLINFO_TEXT) never reach the sink: they are not the
    // program's words, and they may name the proxy's user.
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN && type != CURLINFO_DATA_IN) {
      return 0;
    }
    self->touch();
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    if (type == CURLINFO_HEADER_OUT) {
      self->traceSent(bytes);
    } else if (type == CURLINFO_HEADER_IN) {
      self->traceReceived(bytes);
    }
    return 0;
  }

  // The lines of a chunk of the trace, without their line ends; an empty line stays.
  static QList<QByteArray> traceLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n')) {
      lines.removeLast();
    }
    for (QByteArray& line : lines) {
      if (line.endsWith('\r')) {
        line.chop(1);
      }
    }
    return lines;
  }

  void traceSent(const QByteArray& bytes) {
    // A request to the proxy: its first line is shown, the rest of it never (among its
    // headers are the proxy's user name and password). libcurl may hand over a request
    // in parts; every part after the first belongs to it until the proxy answers.
    if (bytes.startsWith("CONNECT ")) {
      proxyRequestSent = true;
      proxyAnswering = false;
      tunnelPending = true;
      proxyAnswered = false;
      proxyAskedLogon = false;
      proxyOffersBasic = false;
      post(ReportKind::Response, QString::fromUtf8(traceLines(bytes).value(0).trimmed()));
      return;
    }
    if (proxyRequestSent) {
      return;
    }
    for (QByteArray line : traceLines(bytes)) {
      line = line.trimmed();
      if (line.isEmpty()) {
        continue;
      }
      if (line.left(4).toUpper() == "PASS") {
        line = "PASS";
      }
      lastReply.clear();
      post(ReportKind::Response, QString::fromUtf8(line));
    }
  }

  void traceReceived(const QByteArray& bytes) {
    if (proxyRequestSent) {
      proxyRequestSent = false;
      proxyAnswering = true;
      proxyAnswered = true;
    }
    for (QByteArray line : traceLines(bytes)) {
      line = line.trimmed();
      if (proxyAnswering) {
        if (line.isEmpty()) {
          proxyAnswering = false;  // the end of the proxy's answer: the server's follow
        } else if (line.startsWith("HTTP/")) {
          proxyStatus = line.split(' ').value(1).toLong();
          tunnelPending = proxyStatus < 200 || proxyStatus > 299;
          post(ReportKind::Response, QString::fromUtf8(line));
        } else if (const qsizetype colon = line.indexOf(':');
                   colon > 0 && line.left(colon).trimmed().toLower() == "proxy-authenticate") {
          proxyAskedLogon = true;
          proxyOffersBasic = proxyOffersBasic || ftpkit::offersBasicLogon(line.mid(colon + 1));
        }
        continue;
      }
      if (line.isEmpty()) {
        continue;
      }
      lastReply = line;
      serverSpoke = true;
      post(ReportKind::Response, QString::fromUtf8(line));
    }
  }

  static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto* self = static_cast<Worker*>(user);
    if (self->abandoned) {
      return 1;
    }
    if (self->inactiveTooLong()) {
      return 1;
    }
    const auto now = SteadyClock::now();
    if (self->file != nullptr && downloaded > 0 &&
        now - self->lastProgress > std::chrono::milliseconds(250)) {
      self->lastProgress = now;
      self->post(ReportKind::Progress, QString(), downloaded);
    }
    return 0;
  }

  static size_t onData(char* data, size_t, size_t size, void* user) {
    auto* self = static_cast<Worker*>(user);
    self->touch();
    const qint64 limit = self->file != nullptr ? self->maxFileBytes : kMaxListingBytes;
    if (self->received + static_cast<qint64>(size) > limit) {
      self->tooLarge = true;
      return 0;
    }
    self->received += static_cast<qint64>(size);
    if (self->file != nullptr) {
      if (const int error = writeAll(self->file->handle(), data, size); error != 0) {
        self->copyNotWritten = true;
        self->copyProblem = platform::fileFailureReason(self->file->fileName(),
                                                        platform::FileTask::WriteFile, error);
        return 0;
      }
      return size;
    }
    self->listing.append(data, static_cast<qsizetype>(size));
    return size;
  }

  // Writes straight to the copy's file, not through QFile's buffer, so that a failed
  // write leaves its own error number: 0 when all was written.
  static int writeAll(int descriptor, const char* data, size_t size) {
    while (size > 0) {
      const ssize_t written = ::write(descriptor, data, size);
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        return errno;
      }
      data += written;
      size -= static_cast<size_t>(written);
    }
    return 0;
  }

  static curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* self = static_cast<Worker*>(user);
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD) {
      ++self->connectionsOpened;
      const std::lock_guard lock(self->socketMutex);
      self->sockets.insert(socket);
      if (self->abandoned) {
        ::shutdown(socket, SHUT_RDWR);
      }
    }
    return socket;
  }

  static int onCloseSocket(void* user, curl_socket_t socket) {
    auto* self = static_cast<Worker*>(user);
    const std::lock_guard lock(self->socketMutex);
    self->sockets.erase(socket);
    return ::close(socket);
  }

  // --- Operations (worker thread) ------------------------------------------------------

  bool ensureHandle(const OperationSettings& s) {
    if (multi == nullptr) {
      multi = curl_multi_init();
      if (multi == nullptr) {
        return false;
      }
    }
    if (curl == nullptr) {
      curl = curl_easy_init();
      if (curl == nullptr) {
        return false;
      }
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      // libcurl looks the server's name up on a thread of its own, inside the system's
      // getaddrinfo, which nothing can interrupt. A request ended during the lookup (by
      // Quit, a replaced session or the inactivity time-out) would otherwise wait in
      // curl_multi_remove_handle for the lookup to end, as long as the system's own
      // time-outs allow (tens of seconds where no name server answers), and the
      // session's end, with the program's, would wait as long. Quick exit leaves that
      // thread to finish alone: it holds nothing of the request and frees its own data
      // when the lookup returns.
      curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
      // The data connection goes to the server's own address, whatever PASV names.
      curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
      curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
      curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Worker::onDebug);
      curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Worker::onData);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
      curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Worker::onOpenSocket);
      curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
      curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Worker::onCloseSocket);
      curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    }
    // The program's own choice of proxy, never libcurl's: "" is none, and no_proxy has had
    // its say in that choice. An HTTP proxy tunnels every connection (CONNECT), so that
    // what comes back is the server's own answer, never a web page the proxy made of it.
    const std::optional<ftpkit::Proxy> proxy = proxyOf(s);
    const QByteArray proxySetting = proxy ? proxy->setting : QByteArray("");
    curl_easy_setopt(curl, CURLOPT_PROXY, proxySetting.constData());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL,
                     proxy && ftpkit::isHttpKind(proxy->kind) ? 1L : 0L);
    const QByteArray user = s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // libcurl's own limits back up the inactivity watch of runRequest; they count in
    // whole seconds.
    const long seconds = std::max(1L, static_cast<long>((s.timeoutMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    return true;
  }

  // Runs the request set up on `curl` to its end. libcurl's own blocking run waits up to
  // a second at a time for sockets it does not always watch: the data connection that a
  // passive-mode reply opens is one, so a transfer could stand still for a second after
  // each EPSV. Here the request is driven in short slices instead.
  CURLcode runRequest() {
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
      return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    for (bool finished = false; !finished;) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        break;
      }
      int waiting = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
          code = message->data.result;
          finished = true;
        }
      }
      if (!finished && running == 0) {
        code = CURLE_FAILED_INIT;
        break;
      }
      if (!finished && (abandoned || inactiveTooLong())) {
        code = abandoned ? CURLE_ABORTED_BY_CALLBACK : CURLE_OPERATION_TIMEDOUT;
        break;
      }
      if (!finished) {
        curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
      }
    }
    curl_multi_remove_handle(multi, curl);
    return code;
  }

  using Transfer = ftpkit::RequestEnd::Transfer;

  // One request to the server. True when it ended well; else the error is reported.
  bool perform(const OperationSettings& s, const QByteArray& url, Transfer transfer) {
    if (!ensureHandle(s)) {
      fail(firmware::clientCouldNotStartReason(),
           QStringLiteral("Error: The FTP client could not start."));
      return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, transfer == Transfer::None ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY,
                     transfer == Transfer::Listing && s.nameList ? 1L : 0L);
    // A file whose size the server tells is refused before a byte of it comes.
    maxFileBytes = s.maxFileBytes;
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer == Transfer::File ? maxFileBytes : 0));
    timedOut = false;
    tooLarge = false;
    received = 0;
    copyNotWritten = false;
    copyProblem.clear();
    lastReply.clear();
    serverSpoke = false;
    proxyRequestSent = false;
    proxyAnswering = false;
    proxyStatus = 0;
    tunnelPending = false;
    proxyAnswered = false;
    proxyAskedLogon = false;
    proxyOffersBasic = false;
    connectionsOpened = 0;
    listing.clear();
    touch();
    requestStart = lastActivity;
    lastProgress = lastActivity;
    CURLcode code = runRequest();
    if (code == CURLE_OK) {
      return true;
    }
    if (abandoned) {
      return false;
    }
    if (timedOut) {
      code = CURLE_OPERATION_TIMEDOUT;  // the inactivity watch stopped the request
    }
    const ftpkit::RequestEnd end = requestEnd(code, transfer, s);
    const QString reason = ftpkit::failureReason(end);
    const bool waitedOut = ftpkit::timeOutPassed(end);
    fail(reason, waitedOut ? kTimedOut : traceErrorText(reason));
    if (waitedOut || code == CURLE_LOGIN_DENIED || code == CURLE_COULDNT_CONNECT ||
        code == CURLE_COULDNT_RESOLVE_HOST) {
      closeConnection();
    }
    return false;
  }

  // What the session saw of the request that just ended with `code`.
  ftpkit::RequestEnd requestEnd(CURLcode code, Transfer transfer,
                                const OperationSettings& s) const {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto now = SteadyClock::now();
    ftpkit::RequestEnd end;
    end.code = code;
    end.transfer = transfer;
    end.silentMs = duration_cast<milliseconds>(now - lastActivity).count();
    end.elapsedMs = duration_cast<milliseconds>(now - requestStart).count();
    end.timeoutMs = timeoutMs.load();
    end.reply = lastReply;
    end.serverSpoke = serverSpoke;
    end.received = received;
    curl_off_t expected = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK) {
      end.expected = expected;
    }
    end.tooLarge = tooLarge;
    end.copyNotWritten = copyNotWritten;
    end.copyProblem = copyProblem;
    // libcurl counts the lookup's time from the request's start and records at least a
    // microsecond once the lookup is done, also for a connection used again: nothing
    // recorded means the request ended while the name was still being looked up.
    curl_off_t lookupMicroseconds = 0;
    end.nameLookedUp =
        curl_easy_getinfo(curl, CURLINFO_NAMELOOKUP_TIME_T, &lookupMicroseconds) != CURLE_OK ||
        lookupMicroseconds > 0;
    long connectError = 0;
    if (curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &connectError) == CURLE_OK) {
      end.connectError = connectError;
    }
    end.host = s.host;
    end.server = hostAndPort(s);
    end.proxy = proxyOf(s);
    long connectStatus = 0;
    end.proxyStatus =
        curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &connectStatus) == CURLE_OK &&
                connectStatus != 0
            ? connectStatus
            : proxyStatus;
    // libcurl records the connect time once the connection leads on to the server, through
    // the proxy's tunnel or handshake too, and records none for a connection used again:
    // none recorded for a connection the request opened before the server said anything
    // means the way through the proxy was never opened.
    curl_off_t connectMicroseconds = 0;
    const bool connectionNotThrough =
        connectionsOpened > 0 && !serverSpoke &&
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectMicroseconds) == CURLE_OK &&
        connectMicroseconds == 0;
    end.proxyWayNotOpened = end.proxy.has_value() && (tunnelPending || connectionNotThrough);
    end.proxyAnswered = proxyAnswered;
    end.proxyWantsOtherLogon = proxyAskedLogon && !proxyOffersBasic;
    end.maxFileMiB = maxFileBytes >> 20;
    end.maxListingMiB = kMaxListingBytes >> 20;
    return end;
  }

  // The error text that Trace shows: the reason as a sentence of its own.
  static QString traceErrorText(const QString& reason) {
    return QStringLiteral("Error: ") + reason.left(1).toUpper() + reason.mid(1) + u'.';
  }

  // Ends the operation with an error: the reason in the user's words first, then the
  // error text that Trace shows.
  void fail(const QString& reason, const QString& errorText) {
    post(ReportKind::Reason, reason);
    post(ReportKind::Error, errorText);
  }

  bool requireLogon() {
    if (!loggedOn) {
      fail(firmware::connectionEndedReason(), kNotConnected);
    }
    return loggedOn;
  }

  void logon(const OperationSettings& s) {
    post(ReportKind::Status,
         QStringLiteral("Connecting to %1. Please be patient, this takes a few seconds.")
             .arg(s.hostSetting));
    closeConnection();
    if (!s.hostValid) {
      fail(firmware::notAHostReason(s.hostSetting),
           QStringLiteral("Error: The server host setting is not valid."));
      return;
    }
    if (!reportWay(s)) {
      return;
    }
    if (perform(s, serverUrl(s), Transfer::None)) {
      loggedOn = true;
      post(ReportKind::Successful, QStringLiteral("Connected to Quillmet server."));
    }
  }

  // Says which way the connections go: through the proxy of the environment, or directly
  // although a proxy is set. False, and the logon ended, when the proxy setting cannot be
  // used: the line names its variable, never what it holds.
  bool reportWay(const OperationSettings& s) {
    const ftpkit::ProxyChoice& choice = s.proxy;
    switch (choice.outcome) {
      case ftpkit::ProxyChoice::Outcome::Through:
        post(ReportKind::Status,
             firmware::connectingThroughProxyLine(choice.proxy.server, choice.proxy.variable));
        return true;
      case ftpkit::ProxyChoice::Outcome::Unusable: {
        const QString reason =
            choice.unknownKind.isEmpty()
                ? firmware::proxySettingNotAnAddressReason(choice.variable)
                : firmware::proxyKindUnknownReason(choice.variable, choice.unknownKind);
        fail(reason, traceErrorText(reason));
        return false;
      }
      case ftpkit::ProxyChoice::Outcome::Direct:
        if (!choice.skippedBy.isEmpty()) {
          post(ReportKind::Status,
               firmware::directByNoProxyLine(s.host, choice.skippedBy, choice.skippedVariable));
        }
        return true;
    }
    return true;
  }

  void changeDirectory(const OperationSettings& s) {
    post(ReportKind::Status, QStringLiteral("Changing directory to ") + s.serverDirectory);
    if (requireLogon() && perform(s, directoryUrl(s), Transfer::None)) {
      post(ReportKind::Successful, QStringLiteral("Directory Change Complete."));
    }
  }

  void listDirectory(const OperationSettings& s) {
    post(ReportKind::Status, QStringLiteral("Getting the file list"));
    if (requireLogon() && perform(s, directoryUrl(s), Transfer::Listing)) {
      post(ReportKind::Listing, QString::fromUtf8(listing));
      post(ReportKind::Successful, QStringLiteral("The file list has been transferred."));
    }
    listing.clear();
  }

  void fetchFile(const OperationSettings& s) {
    post(ReportKind::Status, QStringLiteral("Getting file ") + s.fileName);
    if (!requireLogon()) {
      return;
    }
    if (!ftpkit::isPlainFileName(s.fileName)) {
      fail(firmware::notAPlainNameReason(),
           QStringLiteral("Error: The file name is not a plain file name."));
      return;
    }
    if (!QFileInfo(s.localDirectory).isDir()) {
      fail(firmware::folderMissingReason(s.localDirectory),
           QStringLiteral("Error: The local folder does not exist."));
      return;
    }
    // Declared before the copy, so that it ends after the copy is removed.
    const FailuresHeldUntilTheEndOfScope failuresAfterTheCopyIsGone(*this);
    // A hidden name without ".hex": no scan takes an unfinished copy for firmware.
    const QString copyName =
        QDir(s.localDirectory).filePath(QStringLiteral(".rz7-download-XXXXXX"));
    QTemporaryFile copy(copyName);
    if (!copy.open()) {
      const QString why = platform::fileFailureReason(copyName, platform::FileTask::WriteFile);
      fail(why.isEmpty() ? firmware::folderNotWritableReason(s.localDirectory) : why,
           QStringLiteral("Error: The local file could not be made."));
      return;
    }
    if (s.copyNamedWhileArriving) {
      (void)copy.fileName();  // a copy without a name takes its name here
    }
    file = &copy;
    const bool fetched =
        perform(s, directoryUrl(s) + QUrl::toPercentEncoding(s.fileName), Transfer::File);
    file = nullptr;
    if (!fetched) {
      return;
    }
    // On the disk before it can take a firmware file's name, so that a power cut after
    // the rename cannot leave an empty file under that name.
    if (::fsync(copy.handle()) != 0) {
      const int error = errno;
      fail(firmware::copyNotWrittenReason(platform::fileFailureReason(
               copy.fileName(), platform::FileTask::WriteFile, error)),
           QStringLiteral("Error: The local file could not be written."));
      return;
    }
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Where the system lets it, the copy has no name in the folder while it arrives and
    // takes one only here. A folder moved away or removed meanwhile, or closed to
    // writing, leaves it without one: nothing of it is left then, and the folder says
    // why. Where the file system keeps no file without a name, the copy has had its
    // hidden name from the start: a folder moved away or removed takes the copy with it,
    // and another program may have removed it, so its path names nothing here. Either
    // way the file did not arrive in the folder. A copy that went with its folder stays
    // there, out of this program's reach.
    copy.setAutoRemove(false);
    const QString copyPath = copy.fileName();
    copy.close();
    if (copyPath.isEmpty() || !QFileInfo::exists(copyPath)) {
      const QString why =
          copyPath.isEmpty()
              ? platform::fileFailureReason(copyName, platform::FileTask::PutInPlace)
              : platform::fileFailureReason(copyPath, platform::FileTask::PutInPlace, ENOENT);
      fail(why.isEmpty() ? firmware::copyNotWrittenReason({}) : why,
           QStringLiteral("Error: The local file could not be written."));
      return;
    }
    postCopy(copyPath);
    post(ReportKind::Successful, QStringLiteral("File Transfer Complete."));
  }

  void logoff() {
    post(ReportKind::Status, QStringLiteral("Logging off"));
    // Closing the connection sends QUIT when it is still up.
    closeConnection();
    post(ReportKind::Successful, QStringLiteral("Logoff Complete."));
  }
};

FTPSessionClass::FTPSessionClass() : m_worker(std::make_shared<Worker>()) {
  initialiseCurlOnce();
  m_worker->session = this;
  m_worker->thread = std::thread([worker = m_worker] { worker->run(); });
}

FTPSessionClass::~FTPSessionClass() {
  endSession();
  m_worker->wake.notify_one();
  m_worker->thread.join();
}

void FTPSessionClass::endSession() {
  m_worker->session = nullptr;
  {
    const std::lock_guard lock(m_worker->mutex);
    m_worker->stopping = true;
    m_worker->jobs.clear();
  }
  m_worker->abandon();
  m_worker->wake.notify_one();
}

void FTPSessionClass::SetLoginInfo(const QString& host, const QString& user,
                                   const QString& password) {
  m_host = host;
  m_user = user;
  m_password = password;
}

void FTPSessionClass::SetStatusReporting(bool on) {
  if (on && !m_sink) {
    m_sink = std::make_unique<FTPStatusClass>(this);
  }
}

void FTPSessionClass::SetTimeoutSeconds(int seconds) { setTimeoutMilliseconds(seconds * 1000); }

void FTPSessionClass::setTimeoutMilliseconds(int milliseconds) {
  m_timeoutMs = std::max(1, milliseconds);
  m_worker->timeoutMs = m_timeoutMs;
}

void FTPSessionClass::SetServerDirectoryPathName(const QString& path) { m_serverDirectory = path; }

void FTPSessionClass::SetLocalDirectoryPathName(const QString& folder) {
  m_localDirectory = folder;
}

void FTPSessionClass::AddFileName(const QString& name) { m_fileName = name; }

void FTPSessionClass::setFileSizeLimit(qint64 bytes) { m_maxFileBytes = bytes; }

void FTPSessionClass::setCopiesNamedWhileArriving(bool on) { m_copiesNamedWhileArriving = on; }

void FTPSessionClass::start(const char* operation) {
  OperationSettings s;
  s.hostSetting = m_host;
  s.hostValid = ftpkit::parseHostSetting(m_host, &s.host, &s.port);
  s.user = m_user;
  s.password = m_password;
  s.serverDirectory = m_serverDirectory;
  s.localDirectory = m_localDirectory;
  s.fileName = m_fileName;
  s.maxFileBytes = m_maxFileBytes;
  s.copyNamedWhileArriving = m_copiesNamedWhileArriving;
  s.nameList = UseNameList;
  s.timeoutMs = m_timeoutMs;
  const QByteArray which(operation);
  // Every connection of the session goes the way chosen at its logon.
  if (which == "logon") {
    m_proxy = s.hostValid ? ftpkit::chooseProxyFromEnvironment(s.host) : ftpkit::ProxyChoice{};
  }
  s.proxy = m_proxy;
  m_failureReason.clear();
  Worker* worker = m_worker.get();
  m_worker->enqueue([worker, s, which] {
    if (which == "logon") {
      worker->logon(s);
    } else if (which == "cwd") {
      worker->changeDirectory(s);
    } else if (which == "list") {
      worker->listDirectory(s);
    } else if (which == "get") {
      worker->fetchFile(s);
    } else {
      worker->logoff();
    }
  });
}

void FTPSessionClass::Logon() { start("logon"); }

void FTPSessionClass::ChangeDir() { start("cwd"); }

void FTPSessionClass::GetDirList() { start("list"); }

void FTPSessionClass::GetSingleFile() { start("get"); }

void FTPSessionClass::Logoff() { start("logoff"); }

void FTPSessionClass::deliver(ReportKind kind, const QString& text, qint64 number) {
  switch (kind) {
    case ReportKind::Listing:
      DirectoryFileList = text;
      return;
    case ReportKind::Fetched:
      m_fetchedFilePath = text;
      return;
    case ReportKind::Reason:
      m_failureReason = text;
      return;
    default:
      break;
  }
  if (!m_sink) {
    return;
  }
  const bool outer = !m_delivering;
  m_delivering = true;
  switch (kind) {
    case ReportKind::Error:
      m_sink->Error_FTP(text);
      break;
    case ReportKind::Progress:
      m_sink->Progress_FTP(number);
      break;
    case ReportKind::Successful:
      m_sink->Successful_FTP(text);
      break;
    case ReportKind::Response:
      m_sink->Response_FTP(text);
      break;
    case ReportKind::Status:
      m_sink->Status_FTP(text);
      break;
    default:
      break;
  }
  if (outer) {
    m_delivering = false;
  }
}
