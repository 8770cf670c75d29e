#pragma once

namespace platform {

// Whether the menu-shortcut key (Ctrl, as Qt reports it) is held with the key being
// handled now.
bool isMenuShortcutKeyDown();

}  // namespace platform
