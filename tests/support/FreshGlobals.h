#pragma once

#include "core/Globals.h"
#include "link/RadioState.h"

// Fresh shared state (Globals and the link helpers) for the life of a test, and clean
// again after it. Make it before a main window: the window registers itself there.
class FreshGlobals {
 public:
  FreshGlobals() { reset(); }
  ~FreshGlobals() { reset(); }
  FreshGlobals(const FreshGlobals&) = delete;
  FreshGlobals& operator=(const FreshGlobals&) = delete;

  static void reset() {
    Globals = GlobalState{};
    RadioState = LinkHelpers{};
  }
};
