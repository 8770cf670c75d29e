#pragma once

#include <optional>
#include <string>

namespace rz7sim {

// A pseudo-terminal whose slave side is raw. The simulator keeps its own slave
// descriptor open for its whole life, so the master never sees a hang-up when the
// program closes and reopens the port.
struct Pty {
  int master = -1;
  int slave = -1;
  std::string slavePath;
};

// Opens the pair; the master is non-blocking. On failure returns nothing and puts the
// reason in `error`.
std::optional<Pty> openRawPty(std::string& error);

}  // namespace rz7sim
