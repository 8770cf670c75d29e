// "Copy New Files from Quillmet" through a proxy that the environment names (libcurl
// follows ftp_proxy and all_proxy): a proxy that cannot be reached is named as the proxy,
// never taken for the server. The proxy's name is looked up inside the test program
// (ScriptedNameLookup) and every connection goes to the loopback address.
#include "support/StartupEnvironment.h"

#include "firmware/FTP.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/ScriptedNameLookup.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <ostream>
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

// The proxy settings of the environment, for a test's life: only the one it sets, and no
// host that skips the proxy.
class ProxyEnvironment {
 public:
  ProxyEnvironment(const char* variable, const QByteArray& value) {
    for (const char* name : kProxyVariables) {
      m_saved.append({name, qgetenv(name)});
      m_wasSet.append(qEnvironmentVariableIsSet(name));
      qunsetenv(name);
    }
    qputenv(variable, value);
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

struct ProxyCase {
  const char* what;
  const char* variable;
  // The variable's value and the reason the logon's failure line must end with, for a
  // loopback port where nothing listens.
  std::function<QString(quint16 closedPort)> value;
  std::function<QString(quint16 closedPort)> reason;
};

void PrintTo(const ProxyCase& c, std::ostream* out) { *out << c.what; }

class ThroughAProxy : public ::testing::TestWithParam<ProxyCase> {
 protected:
  ThroughAProxy() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  }
  ~ThroughAProxy() override {
    FTP.reset();
    FTP = FtpModule{};
  }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
};

TEST_P(ThroughAProxy, AFailedLogonNamesTheProxyNotTheServer) {
  const ProxyCase& c = GetParam();
  const quint16 port = closedLoopbackPort();
  ASSERT_NE(port, 0) << "no loopback port to be had";
  const ProxyEnvironment proxy(c.variable, c.value(port).toUtf8());
  // Were the proxy passed by, the logon would be refused by this server instead.
  FTP.m_serverHost = QStringLiteral("127.0.0.1:%1").arg(port);

  window->CopyNewFilesButton()->push();

  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  const QStringList log = logLines(window->StatusField()->text());
  EXPECT_TRUE(log.contains(
      QStringLiteral("Logon to Quillmet FTP server failed: %1.").arg(c.reason(port))))
      << log.join(u'\n').toStdString();
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FromTheEnvironment, ThroughAProxy,
    ::testing::Values(
        ProxyCase{"a proxy whose name cannot be looked up", "ftp_proxy",
                  [](quint16) {
                    return QStringLiteral("http://%1:3128").arg(scripted_lookup::missingHost());
                  },
                  [](quint16) {
                    return QStringLiteral("the name of the proxy %1 could not be looked up")
                        .arg(scripted_lookup::missingHost());
                  }},
        ProxyCase{"a proxy that refuses the connection", "all_proxy",
                  [](quint16 port) { return QStringLiteral("socks5://127.0.0.1:%1").arg(port); },
                  [](quint16 port) {
                    return QStringLiteral("the connection to the proxy 127.0.0.1:%1 was refused")
                        .arg(port);
                  }}));

}  // namespace
