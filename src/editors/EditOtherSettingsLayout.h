#pragma once

#include "platform/layout/ControlDecl.h"

#include <span>

// The other-settings editor's controls in creation order, and its keyboard order.
namespace othersettingslayout {

std::span<const platform::ControlDecl> controls();
std::span<const platform::ControlRef> keyboardOrder();

}  // namespace othersettingslayout
