#pragma once

#include "platform/layout/ControlDecl.h"

#include <span>

// The sweep-memory editor's controls in creation order, and its keyboard order.
namespace sweepmemorieslayout {

std::span<const platform::ControlDecl> controls();
std::span<const platform::ControlRef> keyboardOrder();

}  // namespace sweepmemorieslayout
