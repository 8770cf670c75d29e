#include "firmware/FtpFailureReason.h"

#include "firmware/DownloadTexts.h"

#include <QList>

#include <cctype>
#include <cerrno>

namespace ftpkit {

namespace {

using Transfer = RequestEnd::Transfer;

constexpr qint64 kClockSlackMs = 20;

// Results of an FTP exchange (the client takes no other protocol) that say the server's
// answer did not suit: its reply line tells why.
bool isAnswerResult(CURLcode code) {
  switch (code) {
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_FTP_BAD_FILE_LIST:
      return true;
    default:
      return false;
  }
}

// Results that say a connection could not be made.
bool isConnectResult(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_INTERFACE_FAILED:
      return true;
    default:
      return false;
  }
}

// Results that say the connection ended, or said nothing more, before the request was
// through.
bool isEndedResult(CURLcode code) {
  switch (code) {
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_AGAIN:
      return true;
    default:
      return false;
  }
}

bool isTimeOutResult(CURLcode code) {
  return code == CURLE_OPERATION_TIMEDOUT || code == CURLE_FTP_ACCEPT_TIMEOUT;
}

// A reply of the 4xx or 5xx kind: the server will not do what was asked.
bool isRefusal(const QByteArray& reply) {
  return reply.size() >= 3 && (reply.at(0) == '4' || reply.at(0) == '5') &&
         std::isdigit(static_cast<unsigned char>(reply.at(1))) &&
         std::isdigit(static_cast<unsigned char>(reply.at(2)));
}

// Why a connection could not be made, from the system's error number; empty when the
// number says nothing a user can act on.
QString connectProblem(long error) {
  switch (error) {
    case ETIMEDOUT:
      return firmware::noAnswerToConnectWhy();
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case EADDRNOTAVAIL:
      return firmware::networkCannotReachWhy();
    case EACCES:
    case EPERM:
      return firmware::connectNotAllowedWhy();
    default:
      return {};
  }
}

QString connectionFailure(const RequestEnd& end) {
  const QString proxyHost = end.proxy ? end.proxy->host : QString();
  const QString proxyServer = end.proxy ? end.proxy->server : QString();
  // These two say that a proxy was in the way.
  if (end.code == CURLE_COULDNT_RESOLVE_PROXY) {
    return firmware::proxyNameNotLookedUpReason(proxyHost, {});
  }
  if (end.code == CURLE_PROXY) {
    return firmware::proxyPassedNothingReason(proxyServer);
  }
  if (end.code == CURLE_COULDNT_RESOLVE_HOST) {
    // libcurl ends a lookup with this one result both when the name service says that no
    // such name exists and when it gives no answer before the system's own time-out, and
    // keeps the system's answer to itself: only what is true of both can be said.
    return firmware::nameNotLookedUpReason(end.host, {});
  }
  // Through a proxy, every connection goes to the proxy, the data connection too: one that
  // could not be made after the server spoke could not reach the proxy (a proxy that was
  // reached and would not pass it on has a reason of its own).
  if (end.serverSpoke && !end.proxy) {
    return firmware::dataConnectionFailedReason();
  }
  const QString connectedTo = end.proxy ? firmware::proxyNamed(proxyServer) : end.server;
  if (end.connectError == ECONNREFUSED) {
    return firmware::connectionRefusedReason(connectedTo);
  }
  return firmware::couldNotConnectReason(connectedTo, connectProblem(end.connectError));
}

// Results that say the secure connection, which only an HTTPS proxy makes here, failed.
bool isSecureConnectionResult(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// An HTTP proxy's answer to CONNECT that is no success: the proxy would not pass the
// connection on, whatever result libcurl made of it.
QString proxyRefusal(const RequestEnd& end) {
  QString why;
  if (end.proxyStatus == 407) {
    why = end.proxyWantsOtherLogon   ? firmware::proxyWantsOtherLogonWhy()
          : end.proxy->hasCredentials ? firmware::proxyRefusedCredentialsWhy(end.proxy->variable)
                                      : firmware::proxyWantsCredentialsWhy();
  }
  return firmware::proxyAnsweredReason(end.proxy->server, QString::number(end.proxyStatus), why);
}

// A proxy that did not open the way to the server, and neither refused nor failed to
// connect: it hung up, answered what no such proxy answers, or said nothing at all.
QString proxyWayNotOpened(const RequestEnd& end) {
  if (timeOutPassed(end) && !end.proxyAnswered) {
    return firmware::proxyNoAnswerReason(end.proxy->server,
                                         firmware::secondsText(int(end.timeoutMs)));
  }
  return firmware::proxyPassedNothingReason(end.proxy->server);
}

QString endedEarly(const RequestEnd& end) {
  if (end.transfer == Transfer::None || (end.reply.isEmpty() && end.received == 0)) {
    return firmware::connectionEndedBeforeAnswerReason();
  }
  return firmware::connectionEndedAfterReason(
      QString::number(end.received),
      end.expected >= 0 ? QString::number(end.expected) : QString());
}

}  // namespace

bool timeOutPassed(const RequestEnd& end) {
  // Only a time-out that really passed is told: a silence that long, or a request that
  // went on that long (a server that sends a byte now and then) without the server
  // refusing at its end. libcurl also ends a request with its time-out result at once
  // when a server answers "421" and closes. Its own timers start a little after the
  // session's clock and count in whole milliseconds, hence the slack.
  const qint64 passed = end.timeoutMs - kClockSlackMs;
  return isTimeOutResult(end.code) &&
         (end.silentMs >= passed || (!isRefusal(end.reply) && end.elapsedMs >= passed));
}

QString failureReason(const RequestEnd& end) {
  if (end.proxy && end.proxyStatus != 0 && (end.proxyStatus < 200 || end.proxyStatus > 299)) {
    return proxyRefusal(end);
  }
  if (end.proxy && end.proxy->kind == ProxyKind::Https && isSecureConnectionResult(end.code)) {
    return firmware::proxySecureConnectionFailedReason(end.proxy->server);
  }
  if (end.tooLarge || end.code == CURLE_FILESIZE_EXCEEDED) {
    return end.transfer == Transfer::File
               ? firmware::fileTooLargeReason(QString::number(end.maxFileMiB))
               : firmware::listingTooLargeReason(QString::number(end.maxListingMiB));
  }
  if (end.copyNotWritten) {
    return firmware::copyNotWrittenReason(end.copyProblem);
  }
  // Before the time-out and the ended connection, which would otherwise be told as the
  // server's.
  if (end.proxy && end.proxyWayNotOpened && isEndedResult(end.code)) {
    return proxyWayNotOpened(end);
  }
  if (timeOutPassed(end)) {
    const QString waited = firmware::secondsText(int(end.timeoutMs));
    if (!end.nameLookedUp) {
      // Through a proxy, the name looked up first is the proxy's.
      return end.proxy ? firmware::proxyNameNotLookedUpReason(end.proxy->host, waited)
                       : firmware::nameNotLookedUpReason(end.host, waited);
    }
    return end.transfer == Transfer::None
               ? firmware::noAnswerReason(waited)
               : firmware::timedOutReason(waited, QString::number(end.received));
  }
  // A refusal says best why, whatever result libcurl made of it.
  if (isRefusal(end.reply)) {
    return firmware::serverAnsweredReason(quotableReply(end.reply));
  }
  if (end.code == CURLE_COULDNT_RESOLVE_HOST || isConnectResult(end.code)) {
    return connectionFailure(end);
  }
  if (isAnswerResult(end.code)) {
    return end.reply.isEmpty() ? firmware::unexpectedAnswerReason()
                               : firmware::serverAnsweredReason(quotableReply(end.reply));
  }
  if (isEndedResult(end.code)) {
    return endedEarly(end);
  }
  if (end.code == CURLE_OUT_OF_MEMORY) {
    return firmware::outOfMemoryReason();
  }
  return firmware::clientFailedReason();
}

bool offersBasicLogon(const QByteArray& challenges) {
  // The challenges' elements, split at the commas outside quoted strings: each is a
  // challenge, such as: Basic realm="office", or a further parameter of the one before
  // it, such as: nonce="4d2e".
  QList<QByteArray> elements(1);
  bool quoted = false;
  bool escaped = false;
  for (const char c : challenges) {
    if (escaped) {
      escaped = false;
    } else if (quoted) {
      escaped = c == '\\';
      quoted = c != '"';
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      elements.append(QByteArray());
      continue;
    }
    elements.last() += c;
  }
  // A challenge begins with its scheme; a parameter's name is followed by "=".
  for (const QByteArray& element : elements) {
    const QByteArray text = element.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != ' ' && text.at(end) != '\t' &&
           text.at(end) != '=') {
      ++end;
    }
    const bool parameter = end < text.size() && text.at(end) == '=';
    if (!parameter && text.left(end).compare("basic", Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

QString quotableReply(const QByteArray& reply) {
  QString kept;
  for (const char32_t c : QString::fromUtf8(reply).toUcs4()) {
    if (c == U'\uFFFD') {
      continue;  // bytes that were no text
    }
    if (QChar::isSpace(c)) {
      kept += u' ';
    } else if (QChar::isPrint(c)) {
      kept += QString::fromUcs4(&c, 1);
    }
  }
  kept = kept.simplified();
  if (kept.size() > kMaxQuotedReply) {
    const QString ellipsis = QStringLiteral("...");
    qsizetype cut = kMaxQuotedReply - ellipsis.size();
    if (kept.at(cut).isLowSurrogate()) {
      --cut;  // not half a character
    }
    kept = kept.left(cut) + ellipsis;
  }
  return kept;
}

}  // namespace ftpkit
