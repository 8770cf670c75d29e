#pragma once

namespace platform {

// Whether the menu-shortcut key is held with the key being handled now: Ctrl here,
// Command on a Mac (Qt reports Command as the Control modifier there).
bool isMenuShortcutKeyDown();

}  // namespace platform
