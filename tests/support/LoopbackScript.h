#pragma once

#include <QProcess>
#include <QStringList>

// A test's helper program run by the system's /usr/bin/python3: a server on 127.0.0.1
// that prints its port as the first line of its output.
namespace loopback_script {

// Starts `arguments` (the script first) in `process`; the port it printed, 0 when it did
// not start or printed none in time.
int start(QProcess& process, const QStringList& arguments);
// Ends the program if it still runs.
void stop(QProcess& process);

}  // namespace loopback_script
