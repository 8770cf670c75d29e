#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The frequency-memory editor's commands, its test of a changed memory, and the line that
// names the memories the user typed that are not written.
namespace frequency_memories {

// Asks for all twelve memories in one write; each comes back as an "M" record.
inline constexpr char kReadAllCommand[] =
    "m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;";
// The generator restores its factory memories.
inline constexpr char kFactoryDefaultCommand[] = "Y;";

// One memory as its field shows it, and where its value came from since the window
// opened.
struct MemoryInput {
  QString field;
  // The generator's reply for the memory was shown in this opening, as it came and in
  // its full form: a reply the field does not show as received, or one cut short or
  // lengthened on the line, is no reading.
  bool read = false;
  // The user typed or pasted into the field, and the editor has not yet had the
  // generator's answer to it.
  bool entered = false;
};

// Whether a memory's reply (the text after "M,nn,") is in the generator's full form:
// eleven digits of hertz, blanks around them aside. A digit lost or doubled on the line
// makes another frequency ("0001812000" is 1.812 MHz for 18.12 MHz) that the field
// shows and the editor would write back as if read, over the generator's memory.
bool isFullReply(const QString& hertz);

// The hertz text a field would write: nothing unless it holds a frequency a memory can
// take (above 1.5 MHz and below 1400 MHz).
std::optional<QString> writableHertz(const QString& field);

// Whether a field holds such a frequency and either the memory was read in this opening
// and the frequency differs from the generator's copy, or the user entered it while the
// memory was not read: the copy is then an older reading or a garbled reply, not the
// generator's value, and the user's frequency is the one the window shows. A memory
// neither read nor entered shows no value of the generator's nor of the user's, and is
// never written.
bool countsAsChanged(const MemoryInput& memory, const QString& held);

// Whether the user entered a value into the memory that is never written: its field
// holds no frequency a memory can take.
bool isUnwritten(const MemoryInput& memory);

// The line that names such memories by their band labels ("160", "20"), in the window's
// order: "Not written: memory 20 is out of range or not a number."; empty when there are
// none.
QString unwrittenText(const QStringList& bands);

// "M," + the memory as two digits + "," + 11 hertz digits + ";".
QByteArray writeCommand(int memory, const QString& hertz);

}  // namespace frequency_memories
