#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The frequency-memory editor's commands and its test of a changed memory.
namespace frequency_memories {

// Asks for all twelve memories in one write; each comes back as an "M" record.
inline constexpr char kReadAllCommand[] =
    "m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;";
// The generator restores its factory memories.
inline constexpr char kFactoryDefaultCommand[] = "Y;";

// The hertz text a field would write: nothing unless it holds a frequency a memory can
// take (above 1.5 MHz and below 1400 MHz).
std::optional<QString> writableHertz(const QString& field);

// Whether a field holds such a frequency and it differs from the generator's copy.
bool countsAsChanged(const QString& field, const QString& held);

// "M," + the memory as two digits + "," + 11 hertz digits + ";".
QByteArray writeCommand(int memory, const QString& hertz);

}  // namespace frequency_memories
