#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rz7sim {

// The boot loader's misbehaviours that the command line can switch on. A block fault
// hits the first `repeat` sends of block K, where block K is the block the program
// sends after K blocks have been accepted in this download session (counted from 0).
struct BootLoaderFaults {
  bool noEcho = false;
  int nakBlock = -1;
  int silentBlock = -1;
  int loseBytesBlock = -1;
  int repeat = 1;
};

// The generator's boot loader. Out of download mode it answers every byte b but "D"
// with "?" and b, which the program's probes take for the boot loader. "D" is echoed
// and starts a download session, in which every byte is a block byte: at each 68th
// byte the block is judged and answered "A" (an ordinary block taken), "B" (the final
// block taken and the image's checksum word right) or kNak. Fill characters are
// nothing special: they complete a broken block, whose answer shows the program the
// loader is at a block boundary again.
class BootLoader {
 public:
  static constexpr std::size_t kBlockBytes = 68;
  static constexpr std::size_t kDataBytes = 64;
  static constexpr char kNak = 'N';
  static constexpr std::uint32_t kFirstBlockAddress = 0x0800;
  static constexpr std::uint32_t kLastBlockAddress = 0x7D80;  // its bytes end at 0x7DBF
  static constexpr std::uint8_t kFinalBlockMarker = 2;         // in byte 66
  static constexpr std::size_t kLostBytesOffset = 32;          // where a lost-bytes fault
  static constexpr std::size_t kLostBytesCount = 3;            // drops its bytes

  using EventSink = std::function<void(const std::string&)>;

  BootLoader(BootLoaderFaults faults, EventSink events);

  struct Result {
    std::string reply;
    bool imageAccepted = false;  // the final block was answered "B"; later bytes of the
                                 // chunk were not looked at
  };
  Result receive(std::string_view chunk);

 private:
  enum class BlockFault { None, Nak, Silent, LoseBytes };

  std::string judgeBlock(bool& imageAccepted);
  BlockFault faultForThisSend();
  bool imageChecksumIsRight(const std::array<std::uint8_t, kDataBytes>& finalData) const;

  BootLoaderFaults faults_;
  EventSink events_;
  bool downloading_ = false;
  std::vector<std::uint8_t> block_;
  std::map<std::uint32_t, std::array<std::uint8_t, kDataBytes>> image_;
  int acceptedBlocks_ = 0;
  int nakSends_ = 0;
  int silentSends_ = 0;
  int loseSends_ = 0;
};

}  // namespace rz7sim
