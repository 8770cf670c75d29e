#include "mainwindow/FrequencyField.h"

#include "mainwindow/OperateCommands.h"
#include "platform/NumberText.h"

#include <QStringView>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The one unit the field takes after its number, as its box names it.
const QString kUnit = QStringLiteral("MHz");

qsizetype skipBlanks(const QString& text, qsizetype i) {
  while (i < text.size() && platform::isBlank(text.at(i))) {
    ++i;
  }
  return i;
}

// Whether what follows the number at `end` leaves it the field's one number: blanks, or
// blanks, the unit and blanks. The unit stands apart from the number, so "3.5MHz" is one
// word that is no number, as it always was.
bool onlyBlanksOrUnitFrom(const QString& text, qsizetype end) {
  const qsizetype unitStart = skipBlanks(text, end);
  if (unitStart == text.size()) {
    return true;
  }
  if (unitStart == end) {
    return false;
  }
  qsizetype unitEnd = text.size();
  while (unitEnd > unitStart && platform::isBlank(text.at(unitEnd - 1))) {
    --unitEnd;
  }
  return QStringView(text).sliced(unitStart, unitEnd - unitStart).compare(
             kUnit, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::variant<FieldNumber, UnsentFrequency> readFieldNumber(const QString& fieldText) {
  const QString typed = fieldText.trimmed();
  if (typed.isEmpty()) {
    return UnsentFrequency{{}, FrequencyFault::kEmpty, true};
  }
  const std::optional<platform::NumberAtStart> number = platform::numberAtStart(fieldText);
  if (!number || !onlyBlanksOrUnitFrom(fieldText, number->end)) {
    return UnsentFrequency{typed, FrequencyFault::kNotANumber, true};
  }
  return FieldNumber{number->value, fieldText.left(number->end).trimmed()};
}

FrequencyFieldReading judgedFieldNumber(const FieldNumber& number) {
  if (const std::optional<FrequencyFault> fault = frequencyFault(number.mhz)) {
    return UnsentFrequency{number.typed, *fault, true};
  }
  // In range, so the rounded hertz fit the command's eleven digits.
  return FrequencyToSend{frequencyCommand(std::llround(number.mhz * 1'000'000.0)),
                         number.typed};
}

FrequencyFieldReading readFrequencyField(const QString& fieldText) {
  std::variant<FieldNumber, UnsentFrequency> number = readFieldNumber(fieldText);
  if (auto* unsent = std::get_if<UnsentFrequency>(&number)) {
    return std::move(*unsent);
  }
  return judgedFieldNumber(std::get<FieldNumber>(number));
}
