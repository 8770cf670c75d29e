/*
 * Replaces getaddrinfo for the whole process: names ending in ".lookup.test" get scripted
 * failures, and every other name goes to the next getaddrinfo found through dlsym. A hanging
 * lookup counts itself active and blocks on a shared condition variable; a release raises a
 * counter that wakes it, and the releaser then waits for the active count to fall back to zero.
 */
#include "support/ScriptedNameLookup.h"

#include <dlfcn.h>
#include <netdb.h>
#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr char kHangingHost[] = "hangs.lookup.test";
constexpr char kUnansweredHost[] = "unanswered.lookup.test";
constexpr char kMissingHost[] = "missing.lookup.test";
constexpr char kScriptedDomain[] = ".lookup.test";

struct HangingState {
  std::mutex mutex;
  std::condition_variable changed;
  int active = 0;
  // Raised by each release; a lookup ends once it differs from its value at the start.
  unsigned releases = 0;
};

HangingState& state() {
  static HangingState s;
  return s;
}

bool isScripted(const char* name) {
  const size_t length = std::strlen(name);
  // sizeof counts the terminating zero, hence the minus one: "lookup.test" has 11 characters,
  // fewer than the 12 of the domain, so it goes to the system, while "x.LOOKUP.TEST" matches
  // because the comparison ignores case.
  const size_t domain = sizeof kScriptedDomain - 1;
  return length >= domain && strcasecmp(name + length - domain, kScriptedDomain) == 0;
}

int hang() {
  HangingState& s = state();
  std::unique_lock lock(s.mutex);
  // Read before waiting, so that only a release made after this lookup began ends it.
  const unsigned releases = s.releases;
  ++s.active;
  s.changed.notify_all();
  s.changed.wait_for(lock, std::chrono::milliseconds(scripted_lookup::kHangLimitMs),
                     [&s, releases] { return s.releases != releases; });
  --s.active;
  s.changed.notify_all();
  // What the system's lookup gives when no name server answered.
  return EAI_AGAIN;
}

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

GetAddrInfo systemGetAddrInfo() {
  // RTLD_NEXT finds the getaddrinfo that comes after this one in the lookup order; it is looked up
  // once and kept.
  static const auto next = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return next;
}

}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints,
                           addrinfo** result) {
  if (name != nullptr && isScripted(name)) {
    *result = nullptr;
    if (strcasecmp(name, kHangingHost) == 0) {
      return hang();
    }
    if (strcasecmp(name, kUnansweredHost) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(scripted_lookup::kUnansweredMs));
      return EAI_AGAIN;
    }
    return EAI_NONAME;
  }
  const GetAddrInfo next = systemGetAddrInfo();
  return next != nullptr ? next(name, service, hints, result) : EAI_SYSTEM;
}

namespace scripted_lookup {

QString hangingHost() { return QString::fromLatin1(kHangingHost); }

QString unansweredHost() { return QString::fromLatin1(kUnansweredHost); }

QString missingHost() { return QString::fromLatin1(kMissingHost); }

int hangingLookups() {
  const std::lock_guard lock(state().mutex);
  return state().active;
}

bool releaseHangingLookups(int ms) {
  HangingState& s = state();
  std::unique_lock lock(s.mutex);
  ++s.releases;
  s.changed.notify_all();
  return s.changed.wait_for(lock, std::chrono::milliseconds(ms), [&s] { return s.active == 0; });
}

}  // namespace scripted_lookup
