#pragma once

#include <QString>

// Name lookups that tests script, with no name service involved: a test program that
// links this file has its own getaddrinfo in front of the system's, which every caller
// in the process reaches (libcurl's resolver thread too). Names under ".lookup.test"
// never leave the process:
//  - hangingHost() is looked up for as long as a name service that does not answer
//    would take: until releaseHangingLookups(), or kHangLimitMs at most, and then it
//    fails as the system's lookup fails when no name server answered;
//  - unansweredHost() is looked up for kUnansweredMs and then fails the same way, as the
//    system's lookup does when its own time-out for a silent name server runs out
//    (5 s and more), long before the FTP session's;
//  - every other name under ".lookup.test" is not found at once.
// Every name outside ".lookup.test" goes to the system's getaddrinfo unchanged.
namespace scripted_lookup {

// The longest a hanging lookup holds its caller: a program that waits for the lookup
// to end waits this long, far longer than any test allows it.
constexpr int kHangLimitMs = 10'000;

constexpr int kUnansweredMs = 300;

QString hangingHost();
QString unansweredHost();
QString missingHost();

// Lookups of hangingHost() that have begun and not yet returned.
int hangingLookups();
// Ends every hanging lookup now and waits until each has returned to its caller; false
// when one had not returned within `ms`.
bool releaseHangingLookups(int ms);

// Ends the hanging lookups when it goes, so that no lookup of one test outlives it.
class ReleaseAtEnd {
 public:
  ReleaseAtEnd() = default;
  ~ReleaseAtEnd() { releaseHangingLookups(kHangLimitMs); }
  ReleaseAtEnd(const ReleaseAtEnd&) = delete;
  ReleaseAtEnd& operator=(const ReleaseAtEnd&) = delete;
};

}  // namespace scripted_lookup
