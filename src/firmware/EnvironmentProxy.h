#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The proxy that the environment names for the FTP session, chosen by the program itself
// as libcurl does, with the differences listed below, so that every line can name the
// proxy the session really goes through and libcurl never reads the environment on its
// own:
//  - the proxy variables, the first one set and not empty: ftp_proxy, FTP_PROXY,
//    all_proxy, ALL_PROXY;
//  - none at all when no_proxy (or, when that is unset or empty, NO_PROXY) names the
//    server: "*" alone names every host; otherwise a list separated by commas or blanks
//    of host names, each matching that host and every host in its domain (a leading or
//    trailing dot ignored, case ignored), and of IP addresses, optionally with a network
//    size ("192.168.0.0/16", "fd00::/8"), which match the server's address when the
//    server setting is one.
// Where libcurl 7.88 reads the environment otherwise:
//  - a value of blanks alone counts as unset (libcurl takes it as a setting, and fails);
//  - blanks around a no_proxy of "*" alone are ignored (libcurl then names no host);
//  - a network size of 0 ("0.0.0.0/0") matches every address (libcurl then matches the
//    whole address);
//  - a proxy setting with an "@" past its address part is no usable setting (libcurl
//    reads what comes before the "/", "?" or "#" as the host and port, which are then
//    most likely the user name and part of the password).
// The proxy's user name and password are kept in `setting` alone, the text handed to
// libcurl: nothing that shows a proxy holds them.
namespace ftpkit {

enum class ProxyKind { Http, Https, Socks4, Socks4a, Socks5, Socks5h };

struct Proxy {
  QString host;      // its name or address, an IPv6 address without brackets
  QString server;    // as the log names it: "host:port", an IPv6 address in brackets
  QString variable;  // the environment variable it was set in
  ProxyKind kind = ProxyKind::Http;
  // The setting gives a user name or a password for the proxy.
  bool hasCredentials = false;
  // For libcurl's CURLOPT_PROXY: the kind, the credentials, the host and the port, each
  // spelled out, so that libcurl guesses nothing and agrees with what the log says.
  QByteArray setting;
};

bool isHttpKind(ProxyKind kind);

// A host and its port as the log names a server or a proxy, and as an address carries
// them: "host:port", an IPv6 address in brackets.
QString shownAddress(const QString& host, int port);

struct ProxyChoice {
  enum class Outcome {
    Direct,    // no proxy: none is set, or no_proxy names the server
    Through,   // through `proxy`
    Unusable,  // `variable` holds a text the program cannot use as a proxy
  };
  Outcome outcome = Outcome::Direct;
  Proxy proxy;
  // Unusable: the variable, and the kind of proxy its setting names when the setting is
  // an address with a kind no proxy has (such as "ftp"); empty when it is no address.
  QString variable;
  QString unknownKind;
  // Direct although a proxy variable is set: the variable that names the server among
  // the hosts reached without a proxy, and the proxy variable it overrules.
  QString skippedBy;
  QString skippedVariable;
};

// The value of an environment variable; empty when it is not set.
using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// The choice for a connection to `serverHost` (a name or an address, an IPv6 address
// without brackets).
ProxyChoice chooseProxy(const EnvironmentLookup& environment, const QString& serverHost);
// The same from the program's own environment.
ProxyChoice chooseProxyFromEnvironment(const QString& serverHost);

// True when the no_proxy list `list` names `host`.
bool noProxyNames(const QByteArray& list, const QString& host);

}  // namespace ftpkit
