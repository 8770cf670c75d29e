#pragma once

// What every fuzz target shares: a check that holds in every build type, and the
// application object the program's code expects to find.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Stops the run with the failed condition and its place; libFuzzer then saves the input.
#define FUZZ_CHECK(condition)                                        \
  do {                                                               \
    if (!(condition)) {                                              \
      fuzzsupport::fail(#condition, __FILE__, __LINE__, QString());  \
    }                                                                \
  } while (false)

// The same, with a text that tells what differed.
#define FUZZ_CHECK_EQUAL(actual, expected)                                          \
  do {                                                                              \
    if (!((actual) == (expected))) {                                                \
      fuzzsupport::fail(#actual " == " #expected, __FILE__, __LINE__,               \
                        fuzzsupport::describe(actual) + QStringLiteral(" <> ") +    \
                            fuzzsupport::describe(expected));                       \
    }                                                                               \
  } while (false)

namespace fuzzsupport {

[[noreturn]] void fail(const char* condition, const char* file, int line, const QString& detail);

QString describe(const QString& text);
QString describe(const QByteArray& bytes);
QString describe(const QStringList& texts);
QString describe(qint64 number);

// Makes the one application object (offscreen widgets) on first use.
void ensureApplication();

// The fuzzer's input as bytes.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzsupport
