#pragma once

#include <QString>

class Window1;

// The user's road into a firmware load, from the Firmware tab's "Send Firmware to RZ7".
namespace firmware {

// The message when the folder holds no firmware file to load.
QString missingFirmwareText();

// The Send button: rescans the folder; without a firmware file says so; a file the load
// would refuse is refused at once; otherwise runs the load (LoadMcu) and, after a
// successful one, reads the installed revision again.
// Ends with "Ready" and the button enabled, on every path. A press while a load runs
// (it cannot come from the blocked main window, but code may raise it) does nothing; one
// while another exchange with the generator runs writes only the line that says so.
void sendFirmwareToRZ7(Window1& main);

// Shows the instructions and, after "OK", the load window, both modal and centred over
// the main window 40 pixels below its top. False when the instructions were left
// without "OK"; otherwise whether the load succeeded.
bool loadMcu(Window1& main);

}  // namespace firmware
