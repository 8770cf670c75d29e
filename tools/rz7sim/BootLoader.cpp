/*
 * Simulates the generator's boot loader as a byte-driven state machine. receive either answers a
 * probe byte or adds the byte to the current 68-byte block. judgeBlock checks each full block,
 * asks faultForThisSend whether a switched-on fault hits this send, and, once the final block
 * comes, has imageChecksumIsRight check the assembled image. The download flag, the partial block,
 * the image keyed by block address and the fault counters all persist between calls, so a block
 * may span chunks.
 */
#include "BootLoader.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace rz7sim {

BootLoader::BootLoader(BootLoaderFaults faults, EventSink events)
    : faults_(faults), events_(std::move(events)) {}

BootLoader::Result BootLoader::receive(std::string_view chunk) {
  Result result;
  for (char c : chunk) {
    // With noEcho set, a "D" is dropped without reply and the loader stays out of download mode.
    if (!downloading_) {
      if (c != 'D') {
        result.reply += '?';
        result.reply += c;
      } else if (!faults_.noEcho) {
        result.reply += 'D';
        downloading_ = true;
        block_.clear();
        image_.clear();
        acceptedBlocks_ = nakSends_ = silentSends_ = loseSends_ = 0;
        events_("download mode");
      }
      continue;
    }
    block_.push_back(static_cast<std::uint8_t>(c));
    if (block_.size() < kBlockBytes) {
      continue;
    }
    result.reply += judgeBlock(result.imageAccepted);
    if (result.imageAccepted) {
      downloading_ = false;
      return result;
    }
  }
  return result;
}

std::string BootLoader::judgeBlock(bool& imageAccepted) {
  // All 68 bytes must sum to 0 modulo 256; the address is bytes 64 to 66, least significant first,
  // so 0x80, 0x08, 0x00 gives 0x0880.
  const unsigned sum = std::accumulate(block_.begin(), block_.end(), 0U);
  const std::uint32_t address = block_[64] | (block_[65] << 8) | (block_[66] << 16);
  const bool isFinal = block_[66] == kFinalBlockMarker;
  // The final block must carry 0x00, 0x08 before its marker, while an ordinary block must start on
  // a 64-byte boundary between kFirstBlockAddress and kLastBlockAddress.
  const bool addressIsRight =
      isFinal ? (block_[64] == 0x00 && block_[65] == 0x08)
              : (address % kDataBytes == 0 && address >= kFirstBlockAddress &&
                 address <= kLastBlockAddress);
  if (sum % 256 != 0 || !addressIsRight) {
    events_("block refused: bad checksum or address");
    block_.clear();
    return std::string(1, kNak);
  }

  // Faults are decided only for blocks that pass these checks, so a refused block uses up no fault
  // send.
  switch (faultForThisSend()) {
    case BlockFault::Nak:
      events_("fault: block " + std::to_string(acceptedBlocks_) + " answered NAK");
      block_.clear();
      return std::string(1, kNak);
    case BlockFault::Silent:
      events_("fault: block " + std::to_string(acceptedBlocks_) + " not answered");
      block_.clear();
      return {};
    case BlockFault::LoseBytes: {
      // As if these bytes had never arrived: the loader still waits for the rest of
      // the block, and the next bytes to come complete it.
      const auto lost = block_.begin() + static_cast<std::ptrdiff_t>(kLostBytesOffset);
      // The block now holds 65 bytes, so exactly 3 more complete it; acceptedBlocks_ does not
      // move.
      block_.erase(lost, lost + static_cast<std::ptrdiff_t>(kLostBytesCount));
      events_("fault: block " + std::to_string(acceptedBlocks_) + " lost " +
              std::to_string(kLostBytesCount) + " bytes");
      return {};
    }
    case BlockFault::None:
      break;
  }

  std::array<std::uint8_t, kDataBytes> data{};
  std::copy_n(block_.begin(), kDataBytes, data.begin());
  block_.clear();
  if (!isFinal) {
    image_[address] = data;
    ++acceptedBlocks_;
    return "A";
  }
  // A wrong image checksum answers NAK without counting the block, so the same final block can be
  // judged again.
  if (!imageChecksumIsRight(data)) {
    events_("final block refused: image checksum wrong");
    return std::string(1, kNak);
  }
  ++acceptedBlocks_;
  events_("final block taken");
  imageAccepted = true;
  return "B";
}

BootLoader::BlockFault BootLoader::faultForThisSend() {
  // acceptedBlocks_ stays put while a block is refused, so the sends of one block are counted:
  // with nakBlock 3 and repeat 2, the first two sends of block 3 get NAK and the third goes
  // through.
  const auto hits = [&](int faultBlock, int& sends) {
    if (faultBlock != acceptedBlocks_ || sends >= faults_.repeat) {
      return false;
    }
    ++sends;
    return true;
  };
  if (hits(faults_.loseBytesBlock, loseSends_)) {
    return BlockFault::LoseBytes;
  }
  if (hits(faults_.silentBlock, silentSends_)) {
    return BlockFault::Silent;
  }
  if (hits(faults_.nakBlock, nakSends_)) {
    return BlockFault::Nak;
  }
  return BlockFault::None;
}

bool BootLoader::imageChecksumIsRight(
    const std::array<std::uint8_t, kDataBytes>& finalData) const {
  // The image as it will stand in flash: the final block's data replaces the first
  // block, which carried a place-holder when it was first sent.
  auto image = image_;
  image[kFirstBlockAddress] = finalData;
  unsigned sum = 0;
  // Every stored block is summed as 32 big-endian 16-bit words, and the total must be 0 modulo
  // 65536.
  for (const auto& [address, data] : image) {
    for (std::size_t k = 0; k < kDataBytes; k += 2) {
      sum += (data[k] << 8) | data[k + 1];
    }
  }
  return sum % 65536 == 0;
}

}  // namespace rz7sim
