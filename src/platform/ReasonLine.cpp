/*
 * Puts a reason in its line and hides the line when empty.
 */
#include "platform/ReasonLine.h"

#include <QLabel>
#include <QString>

namespace platform::reason_line {

void show(QLabel* line, const QString& why) {
  line->setText(why);
  // An empty reason clears the text as well as hiding the line.
  line->setVisible(!why.isEmpty());
}

}  // namespace platform::reason_line
