#include "firmware/EnvironmentProxy.h"

#include <QList>
#include <QtGlobal>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>

namespace ftpkit {

namespace {

struct KnownKind {
  const char* scheme;  // as a setting may write it, in small letters
  ProxyKind kind;
  const char* settingScheme;  // as the program hands it to libcurl
};

// The kinds of proxy libcurl takes, as a setting names them and as the program hands them
// on.
constexpr KnownKind kKnownKinds[] = {
    {"http", ProxyKind::Http, "http"},          {"https", ProxyKind::Https, "https"},
    {"socks", ProxyKind::Socks4, "socks4"},     {"socks4", ProxyKind::Socks4, "socks4"},
    {"socks4a", ProxyKind::Socks4a, "socks4a"}, {"socks5", ProxyKind::Socks5, "socks5"},
    {"socks5h", ProxyKind::Socks5h, "socks5h"},
};
// libcurl's port for a proxy whose setting names none.
constexpr int kDefaultProxyPort = 1080;
constexpr int kDefaultHttpsProxyPort = 443;

// The variables that name a proxy for an ftp:// address, in the order they count.
constexpr std::array<const char*, 4> kProxyVariables = {"ftp_proxy", "FTP_PROXY", "all_proxy",
                                                        "ALL_PROXY"};
constexpr std::array<const char*, 2> kNoProxyVariables = {"no_proxy", "NO_PROXY"};

bool isSchemeText(const QByteArray& text) {
  if (text.isEmpty() || !std::isalpha(static_cast<unsigned char>(text.at(0)))) {
    return false;
  }
  return std::all_of(text.cbegin(), text.cend(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

bool isHostNameText(const QByteArray& text) {
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

// Printable ASCII without blanks: what a user name, a password or a path of a proxy
// address may hold as written (anything else is written percent-encoded).
bool isUrlPartText(const QByteArray& text) {
  return std::all_of(text.cbegin(), text.cend(), [](char c) { return c > 0x20 && c < 0x7f; });
}

template <int Family, int Bytes>
std::optional<std::array<unsigned char, Bytes>> addressBytes(const QByteArray& text) {
  std::array<unsigned char, Bytes> bytes{};
  if (::inet_pton(Family, text.constData(), bytes.data()) != 1) {
    return std::nullopt;
  }
  return bytes;
}

// `address` lies in the network `network` of `bits` leading bits.
template <std::size_t Bytes>
bool inNetwork(const std::array<unsigned char, Bytes>& address,
               const std::array<unsigned char, Bytes>& network, int bits) {
  for (std::size_t i = 0; i < Bytes && bits > 0; ++i, bits -= 8) {
    const unsigned mask = bits >= 8 ? 0xffu : (0xffu << (8 - bits)) & 0xffu;
    if (((address[i] ^ network[i]) & mask) != 0) {
      return false;
    }
  }
  return true;
}

// An IP address in the no_proxy list, "address" or "address/bits", against the server's.
template <int Family, int Bytes>
bool addressMatches(const QByteArray& token, const std::array<unsigned char, Bytes>& address) {
  constexpr int kAllBits = Bytes * 8;
  QByteArray network = token;
  int bits = kAllBits;
  if (const qsizetype slash = token.indexOf('/'); slash >= 0) {
    bool ok = false;
    bits = token.mid(slash + 1).toInt(&ok);
    if (!ok || bits < 0 || bits > kAllBits) {
      return false;
    }
    network = token.left(slash);
  }
  const auto networkBytes = addressBytes<Family, Bytes>(network);
  return networkBytes && inNetwork(address, *networkBytes, bits);
}

bool nameMatches(QByteArray token, const QByteArray& name) {
  if (token.endsWith('.')) {
    token.chop(1);
  }
  if (token.startsWith('.')) {
    token.remove(0, 1);
  }
  if (token.isEmpty() || token.size() > name.size()) {
    return false;
  }
  if (token.size() == name.size()) {
    return token.compare(name, Qt::CaseInsensitive) == 0;
  }
  const qsizetype start = name.size() - token.size();
  return name.at(start - 1) == '.' && name.mid(start).compare(token, Qt::CaseInsensitive) == 0;
}

QByteArray firstSet(const EnvironmentLookup& environment, const char* const* names,
                    std::size_t count, QString* variable) {
  for (std::size_t i = 0; i < count; ++i) {
    const QByteArray value = environment(names[i]).trimmed();
    if (!value.isEmpty()) {
      *variable = QString::fromLatin1(names[i]);
      return value;
    }
  }
  return {};
}

// Re-encodes a user name or password as an address's part: nothing in it can then end
// the part early, whatever the setting left unencoded. The bytes stay as they were, text
// or not: a password in Latin-1 reaches the proxy as written.
QByteArray reencoded(const QByteArray& part) {
  return QByteArray::fromPercentEncoding(part).toPercentEncoding();
}

// Reads a proxy setting as libcurl does: "[scheme://][user[:password]@]host[:port][/...]",
// HTTP when the scheme is left out. Fills `choice` with the proxy or says why it cannot.
void readSetting(const QByteArray& text, ProxyChoice* choice) {
  choice->outcome = ProxyChoice::Outcome::Unusable;
  QByteArray scheme = QByteArrayLiteral("http");
  QByteArray rest = text;
  if (const qsizetype mark = text.indexOf("://"); mark >= 0) {
    scheme = text.left(mark).toLower();
    rest = text.mid(mark + 3);
    if (!isSchemeText(scheme)) {
      return;
    }
  }
  qsizetype authorityEnd = rest.size();
  for (const char end : {'/', '?', '#'}) {
    if (const qsizetype at = rest.indexOf(end); at >= 0) {
      authorityEnd = std::min(authorityEnd, at);
    }
  }
  const QByteArray authority = rest.left(authorityEnd);
  const QByteArray path = rest.mid(authorityEnd);
  // An "@" past the address part is most likely a password with a "/", "?" or "#" left
  // unencoded: read as libcurl reads it, the user name and part of the password would be
  // taken for the proxy's host and port, and shown as such.
  if (path.contains('@')) {
    return;
  }
  const qsizetype at = authority.lastIndexOf('@');
  const QByteArray userInfo = at >= 0 ? authority.left(at) : QByteArray();
  const QByteArray hostPort = authority.mid(at + 1);
  if (!isUrlPartText(userInfo) || !isUrlPartText(path)) {
    return;
  }

  QByteArray host;
  QByteArray portText;
  bool hasPort = false;
  if (hostPort.startsWith('[')) {
    const qsizetype close = hostPort.indexOf(']');
    if (close < 0) {
      return;
    }
    host = hostPort.mid(1, close - 1);
    const QByteArray after = hostPort.mid(close + 1);
    if (!after.isEmpty() && !after.startsWith(':')) {
      return;
    }
    hasPort = !after.isEmpty();
    portText = after.mid(1);
    if (!addressBytes<AF_INET6, 16>(host)) {
      return;
    }
  } else {
    const QList<QByteArray> parts = hostPort.split(':');
    if (parts.size() > 2 || !isHostNameText(parts.at(0))) {
      return;
    }
    host = parts.at(0);
    hasPort = parts.size() == 2;
    portText = hasPort ? parts.at(1) : QByteArray();
  }

  const KnownKind* kind = nullptr;
  for (const KnownKind& known : kKnownKinds) {
    if (scheme == known.scheme) {
      kind = &known;
    }
  }
  if (kind == nullptr) {
    choice->unknownKind = QString::fromLatin1(scheme);
    return;
  }
  int port = kind->kind == ProxyKind::Https ? kDefaultHttpsProxyPort : kDefaultProxyPort;
  // libcurl takes "host:" for the default port.
  if (hasPort && !portText.isEmpty()) {
    const bool digitsOnly = std::all_of(portText.cbegin(), portText.cend(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
    bool ok = false;
    port = portText.toInt(&ok);
    if (!digitsOnly || !ok || port < 1 || port > 65535) {
      return;
    }
  }

  Proxy& proxy = choice->proxy;
  proxy.host = QString::fromLatin1(host);
  proxy.server = shownAddress(proxy.host, port);
  proxy.variable = choice->variable;
  proxy.kind = kind->kind;
  proxy.hasCredentials = !userInfo.isEmpty();
  QByteArray credentials;
  if (proxy.hasCredentials) {
    const qsizetype colon = userInfo.indexOf(':');
    credentials = reencoded(userInfo.left(colon < 0 ? userInfo.size() : colon));
    if (colon >= 0) {
      credentials += ':' + reencoded(userInfo.mid(colon + 1));
    }
    credentials += '@';
  }
  const QByteArray lead = QByteArray(kind->settingScheme) + "://" + credentials;
  // libcurl reaches a SOCKS proxy named "localhost" with a path through that local socket.
  qsizetype socketPathEnd = path.size();
  for (const char end : {'?', '#'}) {
    if (const qsizetype at = path.indexOf(end); at >= 0) {
      socketPathEnd = std::min(socketPathEnd, at);
    }
  }
  const QByteArray socketPath = path.left(socketPathEnd);
  const bool socks = !isHttpKind(kind->kind);
  if (socks && host.compare("localhost", Qt::CaseInsensitive) == 0 && socketPath.size() > 1) {
    proxy.server = QString::fromUtf8(QByteArray::fromPercentEncoding(socketPath));
    proxy.setting = lead + "localhost" + socketPath;
  } else {
    const QByteArray shownHost = host.contains(':') ? '[' + host + ']' : host;
    proxy.setting = lead + shownHost + ':' + QByteArray::number(port);
  }
  choice->outcome = ProxyChoice::Outcome::Through;
}

}  // namespace

QString shownAddress(const QString& host, int port) {
  const QString shown = host.contains(u':') ? u'[' + host + u']' : host;
  return shown + u':' + QString::number(port);
}

bool isHttpKind(ProxyKind kind) { return kind == ProxyKind::Http || kind == ProxyKind::Https; }

bool noProxyNames(const QByteArray& list, const QString& host) {
  const QByteArray text = list.trimmed();
  if (text == "*") {
    return true;
  }
  QByteArray name = host.toLatin1();
  const auto v4 = addressBytes<AF_INET, 4>(name);
  const auto v6 = v4 ? std::nullopt : addressBytes<AF_INET6, 16>(name);
  if (!v4 && !v6 && name.endsWith('.')) {
    name.chop(1);
  }
  QByteArray separated = text;
  separated.replace('\t', ',').replace(' ', ',');
  for (const QByteArray& token : separated.split(',')) {
    if (token.isEmpty()) {
      continue;
    }
    const bool match = v4   ? addressMatches<AF_INET, 4>(token, *v4)
                       : v6 ? addressMatches<AF_INET6, 16>(token, *v6)
                            : nameMatches(token, name);
    if (match) {
      return true;
    }
  }
  return false;
}

ProxyChoice chooseProxy(const EnvironmentLookup& environment, const QString& serverHost) {
  ProxyChoice choice;
  QString variable;
  const QByteArray setting =
      firstSet(environment, kProxyVariables.data(), kProxyVariables.size(), &variable);
  if (setting.isEmpty()) {
    return choice;
  }
  QString noProxyVariable;
  const QByteArray noProxy =
      firstSet(environment, kNoProxyVariables.data(), kNoProxyVariables.size(), &noProxyVariable);
  if (noProxyNames(noProxy, serverHost)) {
    choice.skippedBy = noProxyVariable;
    choice.skippedVariable = variable;
    return choice;
  }
  choice.variable = variable;
  readSetting(setting, &choice);
  return choice;
}

ProxyChoice chooseProxyFromEnvironment(const QString& serverHost) {
  return chooseProxy([](const char* name) { return qgetenv(name); }, serverHost);
}

}  // namespace ftpkit
