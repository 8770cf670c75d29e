#pragma once

#include <optional>
#include <string>

namespace rz7sim {

// Everything the command line sets. Every fault is off unless its flag is given.
struct Options {
  bool bootLoader = false;
  std::string revision = "0105";
  std::string loadedRevision;  // empty: the same as `revision`
  int revisionWidth = 4;
  int restartDelayMs = 500;

  bool silent = false;
  bool singleSemicolon = false;
  bool modeProbeSilent = false;
  bool modeProbeExtra = false;
  bool splitReplies = false;
  bool pace9600 = false;
  int replyDelayMs = 0;
  std::string loseReplyTo;  // empty: no reply is lost
  // The first command garbleReplyTo is answered with garbledReply instead of its reply;
  // empty: none is.
  std::string garbleReplyTo;
  std::string garbledReply;

  int nakBlock = -1;  // -1: no such fault
  int silentBlock = -1;
  int loseBytesBlock = -1;
  int faultRepeat = 1;
  bool noEcho = false;
  bool noRestart = false;

  std::string logPath;
};

// Reads the command line. On a mistake returns nothing and puts the reason in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

const char* usageText();

}  // namespace rz7sim
