#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <functional>

// Answers of a generator on the scripted serial port, write by write.
namespace generator_scripts {

using Responder = std::function<QByteArray(const QByteArray&)>;

// The main firmware: both probes answered with semicolons, "V;" with the given reply.
inline Responder mainFirmware(QByteArray revisionReply = "V,0105;",
                              QByteArray speedProbeReply = ";;",
                              QByteArray modeProbeReply = ";") {
  return [=](const QByteArray& written) -> QByteArray {
    if (written == ";;") {
      return speedProbeReply;
    }
    if (written == ";") {
      return modeProbeReply;
    }
    if (written == "V;") {
      return revisionReply;
    }
    return "?;";
  };
}

// The boot loader answers every byte with "?" and that byte.
inline QByteArray bootLoaderAnswer(const QByteArray& written) {
  QByteArray reply;
  for (const char c : written) {
    reply += '?';
    reply += c;
  }
  return reply;
}

inline QByteArray silence(const QByteArray&) { return {}; }

}  // namespace generator_scripts
