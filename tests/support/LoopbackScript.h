#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A test's helper program run by the system's /usr/bin/python3: a server on 127.0.0.1
// that prints its port as the first line of its output.
namespace loopback_script {

// Starts `arguments` (the script first) in `process`; the port it printed, 0 when it did
// not start or printed none in time.
int start(QProcess& process, const QStringList& arguments);
// Ends the program if it still runs.
void stop(QProcess& process);
// What the program wrote to its error output so far, for a test that says why it did not
// start; empty when it wrote nothing.
QString errorOutput(QProcess& process);

// Unsets the proxy variables of the environment, which the downloads follow: a proxy set
// on the machine that runs the tests would take the loopback servers' traffic away from
// loopback. The proxy tests set their own.
void clearProxyEnvironment();

}  // namespace loopback_script
