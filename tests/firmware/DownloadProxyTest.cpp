// "Copy New Files from Quillmet" through a proxy that the environment names (ftp_proxy,
// all_proxy, their capital forms; no_proxy): the log says which proxy the connection goes
// through, a proxy that refuses or cannot be reached is named with what it did, and only
// the FTP server's own answers count, never a web page a proxy makes of a request. The
// proxy's user name and password appear in no line, Trace on. Every proxy is a stand-in on
// the loopback address (proxy_test_server.py), and a proxy's name is looked up inside the
// test program (ScriptedNameLookup).
#include "support/StartupEnvironment.h"

#include "HexFiles.h"
#include "core/Globals.h"
#include "firmware/FTP.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/LoopbackFtpServer.h"
#include "support/LoopbackProxy.h"
#include "support/ScriptedNameLookup.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

// A port on the loopback address where nothing listens: one the system hands out, closed
// again at once. 0 when none could be had.
quint16 closedLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) {
    return 0;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  quint16 port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

// The proxy settings of the environment, for a test's life: only those it sets; each
// variable is as it was again afterwards.
class ProxyEnvironment {
 public:
  explicit ProxyEnvironment(const QList<std::pair<const char*, QByteArray>>& settings) {
    for (const char* name : kProxyVariables) {
      m_saved.append({name, qgetenv(name)});
      m_wasSet.append(qEnvironmentVariableIsSet(name));
      qunsetenv(name);
    }
    for (const auto& [name, value] : settings) {
      qputenv(name, value);
    }
  }
  ~ProxyEnvironment() {
    for (qsizetype i = 0; i < m_saved.size(); ++i) {
      if (m_wasSet.at(i)) {
        qputenv(m_saved.at(i).first, m_saved.at(i).second);
      } else {
        qunsetenv(m_saved.at(i).first);
      }
    }
  }
  ProxyEnvironment(const ProxyEnvironment&) = delete;
  ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

 private:
  static constexpr const char* kProxyVariables[] = {"ftp_proxy", "FTP_PROXY", "all_proxy",
                                                    "ALL_PROXY", "no_proxy",  "NO_PROXY"};
  QList<std::pair<const char*, QByteArray>> m_saved;
  QList<bool> m_wasSet;
};

// The proxy credentials the tests set, as written and as an HTTP proxy receives them: no
// log line may hold either.
const QString kProxyUser = QStringLiteral("office");
const QString kProxyPassword = QStringLiteral("s3cret-pw");
const QString kBasicToken = QString::fromLatin1(
    QByteArray("office:s3cret-pw").toBase64());

const QString kMostRecent =
    QStringLiteral("Your folder has the most recent RZ7 firmware files from Quillmet.");

// A download that stalls where no test means it to ends well before the test's own limit.
constexpr int kStalledDownloadTimeoutMs = 30'000;

class ProxyDownload {
 protected:
  ProxyDownload() {
    FTP.m_inactivityTimeoutMs = kStalledDownloadTimeoutMs;
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    Globals.m_Verbose = true;  // Trace on: not even its lines may show the credentials
  }
  ~ProxyDownload() {
    FTP.reset();
    FTP = FtpModule{};
  }

  bool startProxy(const QStringList& options) {
    proxy = std::make_unique<LoopbackProxy>(options);
    EXPECT_TRUE(proxy->isRunning())
        << "the proxy stand-in did not start: " << proxy->startError().toStdString();
    return proxy->isRunning();
  }
  bool startServer(const QStringList& options = {}) {
    server = std::make_unique<LoopbackFtpServer>(options);
    EXPECT_TRUE(server->isRunning())
        << "pyftpdlib did not start (python3-pyftpdlib missing?): "
        << server->startError().toStdString();
    FTP.m_serverHost = server->hostSetting();
    return server->isRunning();
  }
  QStringList log() const { return logLines(window->StatusField()->text()); }
  std::string logText() const { return log().join(u'\n').toStdString(); }
  QStringList localNames() const {
    return QDir(Globals.m_FolderPath).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  void expectNoCredentialsInTheLog() const {
    const QString text = window->StatusField()->text();
    EXPECT_FALSE(text.contains(kProxyUser)) << logText();
    EXPECT_FALSE(text.contains(kProxyPassword)) << logText();
    EXPECT_FALSE(text.contains(kBasicToken)) << logText();
    EXPECT_FALSE(text.contains(QStringLiteral("Proxy-Authorization"), Qt::CaseInsensitive))
        << logText();
  }
  // The line right after "Connecting to <host>...": the way the connection goes.
  QString lineAfterConnecting() const {
    const QStringList lines = log();
    const qsizetype at = lines.indexOf(
        QStringLiteral("Connecting to %1. Please be patient, this takes a few seconds.")
            .arg(FTP.m_serverHost));
    return at >= 0 ? lines.value(at + 1) : QStringLiteral("<no connecting line>");
  }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
  std::unique_ptr<LoopbackProxy> proxy;
  std::unique_ptr<LoopbackFtpServer> server;
};

// --- Proxies that pass nothing on ------------------------------------------------------------

struct RefusalCase {
  const char* what;
  const char* variable;
  // The proxy stand-in's options; none: the proxy is a loopback port where nothing
  // listens, or a name that cannot be looked up.
  QStringList standIn;
  // The variable's value, the proxy as the log names it (empty: the setting is not used
  // as a proxy) and the reason the logon's failure line must end with, for the port of
  // the proxy.
  std::function<QString(int port)> value;
  std::function<QString(int port)> shown;
  std::function<QString(int port)> reason;
  // The session's time-out, shortened for a proxy that says nothing; 0 leaves it.
  int timeoutMs = 0;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

QString credentials() { return kProxyUser + u':' + kProxyPassword + u'@'; }

QString loopbackProxy(int port) { return QStringLiteral("127.0.0.1:%1").arg(port); }

// The session's time-out where the proxy or the server says nothing: the verdict is the
// same whatever it is.
constexpr int kSilenceTimeoutMs = 1000;

class ThroughAProxy : public ProxyDownload, public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ThroughAProxy, ALogonThatTheProxyStopsNamesTheProxyAndWhatItDid) {
  const RefusalCase& c = GetParam();
  int port = closedLoopbackPort();
  if (!c.standIn.isEmpty()) {
    if (!startProxy(c.standIn)) {
      return;
    }
    port = proxy->port();
  }
  ASSERT_NE(port, 0) << "no loopback port to be had";
  const ProxyEnvironment environment({{c.variable, c.value(port).toUtf8()}});
  if (c.timeoutMs > 0) {
    FTP.m_inactivityTimeoutMs = c.timeoutMs;
  }
  // The server's port is closed: a logon that passed the proxy by would fail there, with
  // a reason of its own.
  FTP.m_serverHost = loopbackProxy(closedLoopbackPort());

  window->CopyNewFilesButton()->push();

  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Logon to Quillmet FTP server failed: %1.").arg(c.reason(port))))
      << logText();
  const QString shown = c.shown(port);
  if (!shown.isEmpty()) {
    EXPECT_EQ(lineAfterConnecting(), QStringLiteral("Connecting through the proxy %1 (set in %2).")
                                         .arg(shown, QString::fromLatin1(c.variable)));
  }
  EXPECT_FALSE(lines.contains(QStringLiteral("Connected to Quillmet server."))) << logText();
  EXPECT_FALSE(lines.contains(kMostRecent)) << logText();
  EXPECT_EQ(localNames(), QStringList{});
  expectNoCredentialsInTheLog();
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FromTheEnvironment, ThroughAProxy,
    ::testing::Values(
        RefusalCase{"a proxy whose name cannot be looked up", "ftp_proxy", {},
                    [](int) {
                      return QStringLiteral("http://%1%2:3128")
                          .arg(credentials(), scripted_lookup::missingHost());
                    },
                    [](int) { return scripted_lookup::missingHost() + QStringLiteral(":3128"); },
                    [](int) {
                      return QStringLiteral("the name of the proxy %1 could not be looked up")
                          .arg(scripted_lookup::missingHost());
                    }},
        RefusalCase{"a SOCKS proxy that refuses the connection", "all_proxy", {},
                    [](int port) {
                      return QStringLiteral("socks5://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the connection to the proxy %1 was refused")
                          .arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy that answers everything with 502", "ftp_proxy",
                    {"--answer", "502"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 502").arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy without a scheme that answers everything with 404", "FTP_PROXY",
                    {"--answer", "404"},
                    loopbackProxy,
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 404").arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy that wants a user name and password it was not given", "ALL_PROXY",
                    {"--answer", "407"},
                    [](int port) { return QStringLiteral("http://") + loopbackProxy(port); },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 407 (it asks for a user name "
                                            "and password)")
                          .arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy that does not take the user name and password", "ftp_proxy",
                    {"--tunnel", "--credentials", "office:another-pw"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 407 (it did not accept the "
                                            "user name and password set in ftp_proxy)")
                          .arg(loopbackProxy(port));
                    }},
        // A proxy that takes only logons the program does not give (Kerberos, NTLM):
        // the user name and password were never the fault.
        RefusalCase{"a proxy that wants a kind of logon the program does not offer", "ftp_proxy",
                    {"--answer", "407", "--logon", "Negotiate", "--logon", "NTLM"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 407 (it wants a kind of logon "
                                            "the program does not offer)")
                          .arg(loopbackProxy(port));
                    }},
        // Proxies that stop before the way to the server is open: none of these is the
        // server's failure.
        RefusalCase{"a proxy that hangs up on the request to pass the connection on",
                    "ftp_proxy",
                    {"--hang-up"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 did not pass the connection on to the "
                                            "server")
                          .arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy setting that names a port where something else than a proxy answers",
                    "ftp_proxy",
                    {"--garbage"},
                    loopbackProxy,
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 did not pass the connection on to the "
                                            "server")
                          .arg(loopbackProxy(port));
                    }},
        RefusalCase{"a proxy that takes the connection and never answers", "all_proxy",
                    {"--silent"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 did not answer within 1 s")
                          .arg(loopbackProxy(port));
                    },
                    kSilenceTimeoutMs},
        RefusalCase{"a SOCKS proxy that never answers its handshake", "ftp_proxy",
                    {"--silent"},
                    [](int port) {
                      return QStringLiteral("socks5h://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 did not answer within 1 s")
                          .arg(loopbackProxy(port));
                    },
                    kSilenceTimeoutMs},
        // As most proxies are set up: a folder is answered with a web page of links, a
        // connection to any port but 443 is refused.
        RefusalCase{"a proxy that shows folders as web pages and refuses tunnels", "ftp_proxy",
                    {"--web-folder"},
                    [](int port) {
                      return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    loopbackProxy,
                    [](int port) {
                      return QStringLiteral("the proxy %1 answered 403").arg(loopbackProxy(port));
                    }},
        RefusalCase{"a setting of a kind no proxy has", "ftp_proxy", {},
                    [](int port) {
                      return QStringLiteral("ftp://%1%2").arg(credentials(), loopbackProxy(port));
                    },
                    [](int) { return QString(); },
                    [](int) {
                      return QStringLiteral("the proxy setting ftp_proxy names a kind of proxy "
                                            "the program cannot use (\"ftp\")");
                    }}));

// --- A proxy that tunnels ---------------------------------------------------------------------

class ThroughATunnel : public ProxyDownload, public ::testing::Test {
 protected:
  // The FTP server with a firmware file of a whole window and the release notes, and a
  // tunnelling proxy with `options` in front of it for ftp_proxy, with credentials.
  bool start(const QStringList& options = {}) {
    if (!startServer() ||
        !startProxy(QStringList{"--tunnel", "--credentials", "office:s3cret-pw"} + options)) {
      return false;
    }
    server->addFirmwareFolderFile(QStringLiteral("rz7_0120.hex"), firmware);
    server->addFirmwareFolderFile(QStringLiteral("rz7fwnotes.rtf"), notes);
    return true;
  }
  QByteArray proxySetting() const {
    return QStringLiteral("http://%1%2").arg(credentials(), loopbackProxy(proxy->port())).toUtf8();
  }
  QByteArray local(const QString& name) const {
    QFile file(Globals.m_FolderPath + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  const QByteArray firmware = hexfiles::firmwareFile(hexfiles::checkedWindowImage());
  const QByteArray notes = QByteArrayLiteral("{\\rtf1 the release notes}");
};

TEST_F(ThroughATunnel, CopiesTheFilesByteForByteAndNeverShowsTheProxyCredentials) {
  if (!start()) {
    return;
  }
  const ProxyEnvironment environment({{"ftp_proxy", proxySetting()}});

  window->CopyNewFilesButton()->push();

  EXPECT_EQ(env.notifier.messages, QStringList{});
  EXPECT_EQ(local(QStringLiteral("rz7_0120.hex")), firmware);
  EXPECT_EQ(local(QStringLiteral("rz7fwnotes.rtf")), notes);
  EXPECT_EQ(lineAfterConnecting(),
            QStringLiteral("Connecting through the proxy %1 (set in ftp_proxy).")
                .arg(loopbackProxy(proxy->port())));
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains(QStringLiteral("Connected to Quillmet server."))) << logText();
  // The fetch command still reaches the log's own line when the data connection is a
  // tunnel of its own.
  EXPECT_TRUE(lines.contains(QStringLiteral("Copying files to \"%1\"").arg(Globals.m_FolderPath)))
      << logText();
  EXPECT_TRUE(lines.contains(QStringLiteral("Copied \"rz7_0120.hex\" from Quillmet")))
      << logText();
  EXPECT_TRUE(lines.contains(QStringLiteral("Copied 2 files from Quillmet to \"%1\"")
                                 .arg(Globals.m_FolderPath)))
      << logText();
  // Trace shows the request to the proxy, without its headers.
  EXPECT_TRUE(lines.contains(QStringLiteral("CONNECT %1 HTTP/1.1").arg(server->hostSetting())))
      << logText();
  expectNoCredentialsInTheLog();
  // The control connection and every data connection went through the proxy, each with
  // the credentials.
  const QStringList requests = proxy->requests();
  EXPECT_GE(requests.count(QStringLiteral("AUTH OK")), 3) << requests.join(u'\n').toStdString();
  EXPECT_EQ(requests.count(QStringLiteral("AUTH OK")), requests.size() / 2)
      << requests.join(u'\n').toStdString();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0120.hex")), 1);
}

TEST_F(ThroughATunnel, ProxyCredentialsReachTheProxyByteForByte) {
  // A Latin-1 password with a byte that is no UTF-8 text, and an "@" written encoded. The
  // stand-in takes the last credentials it is given.
  const QString written = QStringLiteral("office:s3cret%FF%40pw");
  if (!start({"--credentials", written})) {
    return;
  }
  const ProxyEnvironment environment(
      {{"ftp_proxy", QStringLiteral("http://%1@%2").arg(written, loopbackProxy(proxy->port()))
                         .toUtf8()}});

  window->CopyNewFilesButton()->push();

  EXPECT_TRUE(log().contains(QStringLiteral("Connected to Quillmet server."))) << logText();
  const QStringList requests = proxy->requests();
  EXPECT_TRUE(requests.contains(QStringLiteral("AUTH OK"))) << requests.join(u'\n').toStdString();
  EXPECT_FALSE(requests.contains(QStringLiteral("AUTH WRONG")))
      << requests.join(u'\n').toStdString();
  EXPECT_EQ(local(QStringLiteral("rz7_0120.hex")), firmware);
  expectNoCredentialsInTheLog();
}

// A proxy that passes the control connection on and then does not pass the data
// connection: the listing fails naming the proxy, never the server.
struct DataTunnelCase {
  const char* what;
  QStringList standIn;  // the tunnelling stand-in's extra options
  const char* reason;   // the failure line's reason, %1 the proxy
};

void PrintTo(const DataTunnelCase& c, std::ostream* out) { *out << c.what; }

class ADataConnectionThroughATunnel : public ThroughATunnel,
                                      public ::testing::WithParamInterface<DataTunnelCase> {};

TEST_P(ADataConnectionThroughATunnel, ThatTheProxyDoesNotPassOnFailsTheListingAndNamesTheProxy) {
  if (!start(GetParam().standIn)) {
    return;
  }
  const ProxyEnvironment environment({{"ftp_proxy", proxySetting()}});

  window->CopyNewFilesButton()->push();

  EXPECT_EQ(env.notifier.messages,
            QStringList{"Error getting directory listing from ftp server."});
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains(QStringLiteral("Connected to Quillmet server."))) << logText();
  EXPECT_TRUE(lines.contains(QStringLiteral("Error getting directory listing from ftp server: ") +
                             QString::fromLatin1(GetParam().reason)
                                 .arg(loopbackProxy(proxy->port()))))
      << logText();
  EXPECT_FALSE(lines.contains(kMostRecent)) << logText();
  EXPECT_EQ(localNames(), QStringList{});
  expectNoCredentialsInTheLog();
}

INSTANTIATE_TEST_SUITE_P(
    ThroughATunnel, ADataConnectionThroughATunnel,
    ::testing::Values(
        // It refuses every tunnel after the first.
        DataTunnelCase{"RefusedByTheProxy", {"--refuse-after", "1"}, "the proxy %1 answered 403."},
        // It stops listening once the first tunnel is open: the data connection, which
        // goes to the proxy too, is refused there, not by the server.
        DataTunnelCase{"TheProxyGoneAfterTheLogon",
                       {"--stop-after", "1"},
                       "the connection to the proxy %1 was refused."}),
    [](const ::testing::TestParamInfo<DataTunnelCase>& info) {
      return std::string(info.param.what);
    });

TEST_F(ThroughATunnel, AServerSilentBehindTheOpenTunnelIsNotTakenForTheProxy) {
  if (!startServer({"--silent"}) ||
      !startProxy({"--tunnel", "--credentials", "office:s3cret-pw"})) {
    return;
  }
  const ProxyEnvironment environment({{"ftp_proxy", proxySetting()}});
  FTP.m_inactivityTimeoutMs = kSilenceTimeoutMs;

  window->CopyNewFilesButton()->push();

  EXPECT_TRUE(log().contains(
      QStringLiteral("Logon to Quillmet FTP server failed: no answer within 1 s.")))
      << logText();
  expectNoCredentialsInTheLog();
}

TEST_F(ThroughATunnel, AServerThatNoProxyNamesIsReachedDirectly) {
  // The proxy would refuse everything: the copy arrives only when it is passed by.
  if (!startServer() || !startProxy({"--answer", "502"})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0120.hex"), firmware);
  const ProxyEnvironment environment(
      {{"all_proxy", proxySetting()}, {"no_proxy", QByteArrayLiteral("example.org, 127.0.0.0/8")}});

  window->CopyNewFilesButton()->push();

  EXPECT_EQ(local(QStringLiteral("rz7_0120.hex")), firmware);
  EXPECT_EQ(lineAfterConnecting(),
            QStringLiteral("Connecting to 127.0.0.1 directly: no_proxy lists it among the hosts "
                           "reached without the proxy set in all_proxy."));
  EXPECT_EQ(proxy->requests(), QStringList{});
}

}  // namespace
