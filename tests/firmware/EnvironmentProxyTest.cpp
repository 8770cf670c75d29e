// The proxy the environment names for the FTP session, as libcurl chooses it (with the
// few differences EnvironmentProxy.h lists): which variable counts, how a setting reads,
// and which hosts no_proxy keeps away from it. The choice is the program's own, so that
// every line can name the proxy really used.
#include "firmware/EnvironmentProxy.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using ftpkit::ProxyChoice;
using ftpkit::ProxyKind;
using Outcome = ProxyChoice::Outcome;

ProxyChoice choose(std::initializer_list<std::pair<const char*, const char*>> variables,
                   const QString& host = QStringLiteral("ftp.quillmet.com")) {
  QMap<QByteArray, QByteArray> environment;
  for (const auto& [name, value] : variables) {
    environment.insert(name, value);
  }
  return ftpkit::chooseProxy([&environment](const char* name) { return environment.value(name); },
                             host);
}

TEST(EnvironmentProxy, TheFirstProxyVariableSetCountsInLibcurlsOrder) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> variables;
    const char* variable;  // the one chosen; empty for none
  };
  const Case cases[] = {
      {{}, ""},
      {{{"ALL_PROXY", "a:1"}, {"all_proxy", "b:1"}, {"FTP_PROXY", "c:1"}, {"ftp_proxy", "d:1"}},
       "ftp_proxy"},
      {{{"ALL_PROXY", "a:1"}, {"all_proxy", "b:1"}, {"FTP_PROXY", "c:1"}}, "FTP_PROXY"},
      {{{"ALL_PROXY", "a:1"}, {"all_proxy", "b:1"}}, "all_proxy"},
      {{{"ALL_PROXY", "a:1"}}, "ALL_PROXY"},
      // An empty setting counts as none, as in libcurl; so does one of blanks, which
      // libcurl would take as a setting and fail on.
      {{{"ftp_proxy", ""}, {"FTP_PROXY", "  "}, {"all_proxy", "b:1"}}, "all_proxy"},
      // A proxy for web addresses is not one for ftp://.
      {{{"http_proxy", "a:1"}, {"HTTPS_PROXY", "b:1"}}, ""},
  };
  for (const Case& c : cases) {
    const ProxyChoice choice = choose(c.variables);
    const bool through = *c.variable != '\0';
    EXPECT_EQ(choice.outcome, through ? Outcome::Through : Outcome::Direct) << c.variable;
    EXPECT_EQ(choice.proxy.variable.toStdString(), c.variable);
  }
}

TEST(EnvironmentProxy, ReadsASettingAsLibcurlDoesAndKeepsCredentialsOutOfItsName) {
  struct Case {
    const char* value;
    ProxyKind kind;
    const char* host;
    const char* server;
    bool hasCredentials;
    const char* setting;
  };
  const Case cases[] = {
      // Without a scheme, an HTTP proxy; libcurl's default port for it is 1080.
      {"proxy.example", ProxyKind::Http, "proxy.example", "proxy.example:1080", false,
       "http://proxy.example:1080"},
      {"proxy.example:3128", ProxyKind::Http, "proxy.example", "proxy.example:3128", false,
       "http://proxy.example:3128"},
      {"HTTP://Proxy.Example:3128/", ProxyKind::Http, "Proxy.Example", "Proxy.Example:3128",
       false, "http://Proxy.Example:3128"},
      {"https://proxy.example", ProxyKind::Https, "proxy.example", "proxy.example:443", false,
       "https://proxy.example:443"},
      {"socks://10.1.2.3", ProxyKind::Socks4, "10.1.2.3", "10.1.2.3:1080", false,
       "socks4://10.1.2.3:1080"},
      {"socks4a://10.1.2.3:9050", ProxyKind::Socks4a, "10.1.2.3", "10.1.2.3:9050", false,
       "socks4a://10.1.2.3:9050"},
      {"socks5://[::1]:1080", ProxyKind::Socks5, "::1", "[::1]:1080", false,
       "socks5://[::1]:1080"},
      {"socks5h://proxy.example:", ProxyKind::Socks5h, "proxy.example", "proxy.example:1080",
       false, "socks5h://proxy.example:1080"},
      // Credentials reach libcurl, percent-encoded whatever the setting left as it was,
      // and nothing else.
      {"http://user:secret@127.0.0.1:3128", ProxyKind::Http, "127.0.0.1", "127.0.0.1:3128", true,
       "http://user:secret@127.0.0.1:3128"},
      {"http://dom%5Cuser:p@ss@proxy.example:8080", ProxyKind::Http, "proxy.example",
       "proxy.example:8080", true, "http://dom%5Cuser:p%40ss@proxy.example:8080"},
      // Bytes that are no UTF-8 text (a Latin-1 password) reach the proxy as written.
      {"http://b%E4r:p%FFw%C3%A9@proxy.example:8080", ProxyKind::Http, "proxy.example",
       "proxy.example:8080", true, "http://b%E4r:p%FFw%C3%A9@proxy.example:8080"},
      {"user@proxy.example:8080", ProxyKind::Http, "proxy.example", "proxy.example:8080", true,
       "http://user@proxy.example:8080"},
      // A SOCKS proxy named "localhost" with a path is reached through that local socket.
      {"socks5h://localhost/run/proxy%20one.sock", ProxyKind::Socks5h, "localhost",
       "/run/proxy one.sock", false, "socks5h://localhost/run/proxy%20one.sock"},
  };
  for (const Case& c : cases) {
    const ProxyChoice choice = choose({{"ftp_proxy", c.value}});
    ASSERT_EQ(choice.outcome, Outcome::Through) << c.value;
    EXPECT_EQ(choice.proxy.kind, c.kind) << c.value;
    EXPECT_EQ(choice.proxy.host.toStdString(), c.host) << c.value;
    EXPECT_EQ(choice.proxy.server.toStdString(), c.server) << c.value;
    EXPECT_EQ(choice.proxy.hasCredentials, c.hasCredentials) << c.value;
    EXPECT_EQ(choice.proxy.setting.toStdString(), c.setting) << c.value;
  }
}

TEST(EnvironmentProxy, ASettingThatIsNoUsableProxyIsNamedByItsVariable) {
  struct Case {
    const char* value;
    const char* unknownKind;  // empty: the setting is no address at all
  };
  const Case cases[] = {
      {"ftp://user:secret@proxy.example:21", "ftp"},
      {"HTTP2://proxy.example", "http2"},
      {"http://", ""},
      {"http://proxy.example:99999", ""},
      {"http://proxy.example:0", ""},
      {"http://proxy.example:31x8", ""},
      {"http://proxy example:3128", ""},
      {"http://[::1:3128", ""},
      {"http://[not-v6]:3128", ""},
      {"http://a:b:c", ""},
      {"1http://proxy.example", ""},
      {"http://proxy.example:3128/\x01", ""},
      {"http://user:pass word@proxy.example:8080", ""},
      // A password with a "/", "?" or "#" left unencoded: read as libcurl reads it, the
      // host and port would be the user name and part of the password.
      {"http://office:1234/5@proxy.example:3128", ""},
      {"office:1234?5@proxy.example:3128", ""},
      {"socks5://office:1234#5@proxy.example:1080", ""},
  };
  for (const Case& c : cases) {
    const ProxyChoice choice = choose({{"all_proxy", c.value}});
    EXPECT_EQ(choice.outcome, Outcome::Unusable) << c.value;
    EXPECT_EQ(choice.variable, QStringLiteral("all_proxy")) << c.value;
    EXPECT_EQ(choice.unknownKind.toStdString(), c.unknownKind) << c.value;
  }
}

TEST(EnvironmentProxy, NoProxyNamesHostsDomainsAndAddresses) {
  struct Case {
    const char* list;
    const char* host;
    bool named;
  };
  const Case cases[] = {
      {"", "ftp.quillmet.com", false},
      {"*", "ftp.quillmet.com", true},
      // Blanks around it too (libcurl would then name no host).
      {" * ", "127.0.0.1", true},
      // "*" is a wildcard only as the whole list, as in libcurl.
      {"localhost,*", "ftp.quillmet.com", false},
      {"ftp.quillmet.com", "ftp.quillmet.com", true},
      {"FTP.Quillmet.COM", "ftp.quillmet.com", true},
      {"quillmet.com", "ftp.quillmet.com", true},
      {".quillmet.com", "ftp.quillmet.com", true},
      {"quillmet.com.", "ftp.quillmet.com.", true},
      {"met.com", "ftp.quillmet.com", false},
      {"ftp.quillmet.com.au", "ftp.quillmet.com", false},
      {"ftp.quillmet.com:21", "ftp.quillmet.com", false},
      {"example.org, localhost  quillmet.com", "ftp.quillmet.com", true},
      {"example.org,,localhost", "ftp.quillmet.com", false},
      // Addresses match addresses, whole or by network; never a name.
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.2", "127.0.0.1", false},
      {"127.0.0.0/8", "127.0.0.1", true},
      {"10.0.0.0/8", "127.0.0.1", false},
      {"127.0.0.1/33", "127.0.0.1", false},
      // A network size of 0 is every address (libcurl would match the whole address).
      {"10.0.0.0/0", "127.0.0.1", true},
      {"0.1", "127.0.0.1", false},
      {"localhost", "127.0.0.1", false},
      {"127.0.0.1", "localhost", false},
      {"::1", "::1", true},
      {"fd00::/8", "fd12:3456::1", true},
      {"fd00::/8", "fe80::1", false},
      {"127.0.0.1", "::1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ftpkit::noProxyNames(c.list, QString::fromLatin1(c.host)), c.named)
        << '"' << c.list << "\" for " << c.host;
  }
}

TEST(EnvironmentProxy, NoProxyKeepsTheServerAwayFromTheProxy) {
  // no_proxy counts before NO_PROXY, also when it does not name the server.
  ProxyChoice choice = choose({{"ftp_proxy", "http://proxy.example:3128"},
                               {"no_proxy", "quillmet.com"},
                               {"NO_PROXY", "example.org"}});
  EXPECT_EQ(choice.outcome, Outcome::Direct);
  EXPECT_EQ(choice.skippedBy, QStringLiteral("no_proxy"));
  EXPECT_EQ(choice.skippedVariable, QStringLiteral("ftp_proxy"));

  choice = choose({{"ftp_proxy", "http://proxy.example:3128"},
                   {"no_proxy", "example.org"},
                   {"NO_PROXY", "quillmet.com"}});
  EXPECT_EQ(choice.outcome, Outcome::Through);

  choice = choose({{"all_proxy", "ftp://bad"}, {"NO_PROXY", "*"}});
  EXPECT_EQ(choice.outcome, Outcome::Direct) << "a setting that is never used fails nothing";
  EXPECT_EQ(choice.skippedBy, QStringLiteral("NO_PROXY"));

  choice = choose({{"no_proxy", "example.org"}});
  EXPECT_EQ(choice.outcome, Outcome::Direct);
  EXPECT_TRUE(choice.skippedBy.isEmpty()) << "no proxy was set for no_proxy to overrule";
}

}  // namespace
