#pragma once

namespace platform {

class Clock;
class ContextMenuChooser;
class Desktop;
class MouseButtonProbe;
class Notifier;
class PortLister;

// The platform services the whole program shares. Each getter gives the system's own
// service unless a test has put in a replacement.
Clock& clock();
Notifier& notifier();
Desktop& desktop();
PortLister& portLister();
MouseButtonProbe& mouseButtonProbe();
ContextMenuChooser& contextMenuChooser();

// Replacements; nullptr puts the system's service back. The caller keeps ownership.
void setClock(Clock* replacement);
void setNotifier(Notifier* replacement);
void setDesktop(Desktop* replacement);
void setPortLister(PortLister* replacement);
void setMouseButtonProbe(MouseButtonProbe* replacement);
void setContextMenuChooser(ContextMenuChooser* replacement);

}  // namespace platform
