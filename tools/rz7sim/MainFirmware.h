#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GeneratorState.h"

namespace rz7sim {

// The main firmware's misbehaviours that the command line can switch on.
struct MainFirmwareFaults {
  int revisionWidth = 4;         // 3: "105", 5: "01050" instead of "0105"
  bool singleSemicolon = false;  // a run of empty commands gets one ";"
  bool modeProbeSilent = false;  // a lone empty command gets nothing
  bool modeProbeExtra = false;   // a lone empty command gets ";X"
  // The reply to the first read command of this text (without its ";", e.g. "Q,01")
  // is lost; empty for none.
  std::string loseReplyTo;
  // The reply to the first command garbleReplyTo (as loseReplyTo) is garbledReply
  // instead, sent as it stands: a reply cut short or mangled on the line. Empty for none.
  std::string garbleReplyTo;
  std::string garbledReply;
};

// The generator's main firmware: reads ";"-ended commands from the byte stream, keeps
// the generator's state, and answers the read commands with fixed-width records.
// Commands may span chunks; the replies to one chunk come back as one text, so
// commands written together are answered in one write.
class MainFirmware {
 public:
  using EventSink = std::function<void(const std::string&)>;

  MainFirmware(std::string revision, MainFirmwareFaults faults, EventSink events);

  std::string receive(std::string_view chunk);

 private:
  using Fields = std::vector<std::string>;
  // A handler returns the reply ("" for a command that is only applied), or "?;" when
  // the fields are out of range or of the wrong form.
  using Handler = std::string (MainFirmware::*)(const Fields&);
  struct Command {
    std::string_view name;
    std::size_t fieldCount;  // the name included
    Handler handler;
  };
  static const std::vector<Command> kCommands;

  std::string answerEmptyCommands(int count) const;
  // The reply to one command, after any fault that loses it.
  std::string answer(const std::string& command);
  std::string applyCommand(const std::string& command);

  std::string readRevision(const Fields&);
  std::string readInformation(const Fields&);
  std::string readStatus(const Fields&);
  std::string readMemory(const Fields&);
  std::string writeMemory(const Fields&);
  std::string restoreMemories(const Fields&);
  std::string recallMemory(const Fields&);
  std::string setFrequency(const Fields&);
  std::string setLevel(const Fields&);
  std::string setOutput(const Fields&);
  std::string startSweep(const Fields&);
  std::string readSweep(const Fields&);
  std::string writeSweep(const Fields&);
  std::string readCalibration(const Fields&);
  std::string writeCalibration(const Fields&);
  std::string readPowerOff(const Fields&);
  std::string writePowerOff(const Fields&);
  std::string readBrightness(const Fields&);
  std::string writeBrightness(const Fields&);

  std::string sweepRecord(int sweep) const;

  std::string revision_;
  MainFirmwareFaults faults_;
  EventSink events_;
  GeneratorState state_;
  std::string pending_;  // bytes of a command whose ";" has not come yet
  bool pendingOverflow_ = false;
  bool replyLost_ = false;  // the reply of loseReplyTo has been lost
  bool replyGarbled_ = false;  // the reply of garbleReplyTo has been replaced
};

}  // namespace rz7sim
