/*
 * Turns the simulator's command line into an Options value or an error text. Flags without a value
 * set a bool through a table of pointers. Options with a value run a checking lambda that stores
 * the text, or the number parsed from it, into the same Options. A value comes after "=" in the
 * same argument or as the next argument. After the loop an empty loaded revision takes the main
 * revision, so the two options may come in either order.
 */
#include "Options.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <system_error>

namespace rz7sim {

namespace {

bool isRevision(const std::string& text) {
  // Exactly four decimal digits, as "0105"; no sign or space.
  if (text.size() != 4) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  // -1 marks a character that is not a hex digit.
  return -1;
}

// A reply given on the command line, with "\xHH" for any byte (a NUL, a soft hyphen
// 0xAD, a no-break space 0xA0, which a command line cannot carry or a test's text would
// encode otherwise) and "\\" for a backslash. False for any other backslash.
bool unescapeReply(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // A doubled backslash gives one backslash.
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
      continue;
    }
    // An escape needs "x" and two more characters, so a trailing "\x4" or a lone "\" fails, while
    // "\x3B" gives the byte 0x3B.
    if (i + 3 >= text.size() || text[i + 1] != 'x') {
      return false;
    }
    const int high = hexDigit(text[i + 2]);
    const int low = hexDigit(text[i + 3]);
    if (high < 0 || low < 0) {
      return false;
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return true;
}

bool readNumber(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading "+" or space, fails on empty text and reports a value too big for
  // int; the whole text must be read, and a negative such as "-1" is refused.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0;
}

}  // namespace

const char* usageText() {
  return "usage: rz7sim [options]\n"
         "  --boot-loader            start in the boot loader instead of the main firmware\n"
         "  --revision MMmm          main firmware revision (default 0105)\n"
         "  --loaded-revision MMmm   revision after a firmware load (default: --revision)\n"
         "  --revision-width 3|4|5   width of the revision field in the V reply (default 4)\n"
         "  --restart-delay-ms N     silence between the final block and the restart (500)\n"
         "  --silent                 answer nothing at all\n"
         "  --single-semicolon       answer the speed probe \";;\" with one \";\"\n"
         "  --mode-probe-silent      answer the speed probe, not the mode probe \";\"\n"
         "  --mode-probe-extra       answer the mode probe with \";X\" in one write\n"
         "  --split-replies          write every reply in pieces of 3 bytes, 4 ms apart\n"
         "  --pace-9600              send about one byte per 1.04 ms\n"
         "  --reply-delay-ms N       write every reply N ms after the read that asks for it\n"
         "  --lose-reply CMD         lose the reply to the first command CMD (\"Q,01\")\n"
         "  --garble-reply CMD=TEXT  answer the first command CMD with TEXT, sent as given\n"
         "                           (\\xHH any byte, \\\\ a backslash)\n"
         "  --nak-block K            answer block K with the NAK character \"N\"\n"
         "  --silent-block K         answer block K with nothing\n"
         "  --lose-bytes-block K     lose 3 bytes inside block K\n"
         "  --fault-repeat N         sends of block K that the block fault hits (default 1)\n"
         "  --no-echo                ignore \"D\": no echo, no download mode\n"
         "  --no-restart             stay in the boot loader after the final block\n"
         "  --log FILE               transcript of every byte received and sent\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  // The pointers reach into the local options, which is returned by value once parsing ends.
  const std::map<std::string, bool*> switches = {
      {"--boot-loader", &options.bootLoader},
      {"--silent", &options.silent},
      {"--single-semicolon", &options.singleSemicolon},
      {"--mode-probe-silent", &options.modeProbeSilent},
      {"--mode-probe-extra", &options.modeProbeExtra},
      {"--split-replies", &options.splitReplies},
      {"--pace-9600", &options.pace9600},
      {"--no-echo", &options.noEcho},
      {"--no-restart", &options.noRestart},
  };
  // Each valued option checks its text and stores it; false means the value is wrong.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--revision",
       [&](const std::string& v) { options.revision = v; return isRevision(v); }},
      {"--loaded-revision",
       [&](const std::string& v) { options.loadedRevision = v; return isRevision(v); }},
      {"--revision-width",
       [&](const std::string& v) {
         // A width that parses but lies outside 3 to 5 is refused.
         return readNumber(v, options.revisionWidth) && options.revisionWidth >= 3 &&
                options.revisionWidth <= 5;
       }},
      {"--restart-delay-ms",
       [&](const std::string& v) { return readNumber(v, options.restartDelayMs); }},
      {"--reply-delay-ms",
       [&](const std::string& v) { return readNumber(v, options.replyDelayMs); }},
      {"--lose-reply",
       [&](const std::string& v) {
         options.loseReplyTo = v;
         // The text is compared with whole commands, which never hold the ";" that ends them.
         return !v.empty() && v.find(';') == std::string::npos;
       }},
      {"--garble-reply",
       [&](const std::string& v) {
         // Splits at the first "=", so the command cannot hold one but the reply can: "V=V,01"
         // answers V with "V,01" and no ";".
         const auto equals = v.find('=');
         if (equals == std::string::npos) {
           return false;
         }
         options.garbleReplyTo = v.substr(0, equals);
         return unescapeReply(v.substr(equals + 1), options.garbledReply) &&
                !options.garbleReplyTo.empty() &&
                options.garbleReplyTo.find(';') == std::string::npos &&
                !options.garbledReply.empty();
       }},
      {"--nak-block", [&](const std::string& v) { return readNumber(v, options.nakBlock); }},
      {"--silent-block",
       [&](const std::string& v) { return readNumber(v, options.silentBlock); }},
      {"--lose-bytes-block",
       [&](const std::string& v) { return readNumber(v, options.loseBytesBlock); }},
      {"--fault-repeat",
       [&](const std::string& v) { return readNumber(v, options.faultRepeat); }},
      {"--log",
       [&](const std::string& v) { options.logPath = v; return !v.empty(); }},
  };

  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    // "--name=value" is split here. A switch given a value this way is skipped by the switch
    // lookup and, not being a valued option, is reported as unknown.
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (auto found = switches.find(name); found != switches.end() && !value) {
      *found->second = true;
      continue;
    }
    auto found = valued.find(name);
    if (found == valued.end()) {
      // The message shows the whole argument, "=value" included.
      error = "unknown option " + std::string(argv[i]);
      return std::nullopt;
    }
    // Without "=", the next argument is the value whatever it looks like, so "--log --silent" logs
    // to a file named "--silent".
    if (!value) {
      if (i + 1 >= argc) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    // A later occurrence overwrites an earlier one, and the first bad value stops parsing.
    if (!found->second(*value)) {
      error = "bad value \"" + *value + "\" for " + name;
      return std::nullopt;
    }
  }
  if (options.loadedRevision.empty()) {
    options.loadedRevision = options.revision;
  }
  return options;
}

}  // namespace rz7sim
