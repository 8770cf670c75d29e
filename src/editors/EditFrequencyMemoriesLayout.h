#pragma once

#include "platform/layout/ControlDecl.h"

#include <span>

// The frequency-memory editor's controls in creation order, and its keyboard order.
namespace freqmemorieslayout {

std::span<const platform::ControlDecl> controls();
std::span<const platform::ControlRef> keyboardOrder();

}  // namespace freqmemorieslayout
