/*
 * Serves each platform service through a Slot that returns a test's replacement when one is set
 * and otherwise the system's own service. Each getter and setter pair forwards to one file-local
 * Slot, so the program and its tests share a single choice per service. A replacement is held only
 * as a pointer and is used from the next get() on.
 */
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/ContextMenu.h"
#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "platform/SerialLink.h"

namespace platform {
namespace {

// Each Interface and SystemService pair is its own class, so each of the six slots below has its
// own system service.
template <typename Interface, typename SystemService>
class Slot {
 public:
  Interface& get() {
    if (m_replacement != nullptr) {
      return *m_replacement;
    }
    // Built on the first get() that finds no replacement; a test that sets its replacement before
    // any access never makes the system service.
    static SystemService system;
    return system;
  }
  void set(Interface* replacement) { m_replacement = replacement; }

 private:
  Interface* m_replacement = nullptr;
};

// One slot per service; the setters below change only their own.
Slot<Clock, SystemClock> g_clock;
Slot<Notifier, SystemNotifier> g_notifier;
Slot<Desktop, SystemDesktop> g_desktop;
Slot<PortLister, SystemPortLister> g_portLister;
Slot<MouseButtonProbe, SystemMouseButtonProbe> g_mouseButtonProbe;
Slot<ContextMenuChooser, SystemContextMenuChooser> g_contextMenuChooser;

}  // namespace

Clock& clock() { return g_clock.get(); }
Notifier& notifier() { return g_notifier.get(); }
Desktop& desktop() { return g_desktop.get(); }
PortLister& portLister() { return g_portLister.get(); }
MouseButtonProbe& mouseButtonProbe() { return g_mouseButtonProbe.get(); }
ContextMenuChooser& contextMenuChooser() { return g_contextMenuChooser.get(); }

void setClock(Clock* replacement) { g_clock.set(replacement); }
void setNotifier(Notifier* replacement) { g_notifier.set(replacement); }
void setDesktop(Desktop* replacement) { g_desktop.set(replacement); }
void setPortLister(PortLister* replacement) { g_portLister.set(replacement); }
void setMouseButtonProbe(MouseButtonProbe* replacement) { g_mouseButtonProbe.set(replacement); }
void setContextMenuChooser(ContextMenuChooser* replacement) {
  g_contextMenuChooser.set(replacement);
}

}  // namespace platform
