#pragma once

#include <QString>
#include <QStringList>

// How the program finds its serial port among the system's ports.

// The index of the remembered port in the system's list: the last of the names that
// equal `portName`, letter case ignored; -1 when none does (or the name is empty and no
// port has an empty name).
qint64 rememberedPortIndex(const QStringList& ports, const QString& portName);

// A port named "modem" (letter case ignored; for a device path, its last part) leads to
// a modem, never to the generator: start-up selects it but does not open it.
bool isModemPort(const QString& portName);

// The activity-log line for a port that would not open, with the system's reason.
QString portOpenFailureLine(const QString& portName, const QString& reason);

// The activity-log line for a port whose device went away while open; an empty reason
// leaves the reason out.
QString portLostLine(const QString& portName, const QString& reason);

// The activity-log line for bytes written to a port that the program closed (another port
// chosen, or quitting) before they could go out: "300 bytes written to the serial port
// /dev/ttyUSB0 did not go out before it closed."
QString portClosedUnsentLine(const QString& portName, qint64 bytes);
