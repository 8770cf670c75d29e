/*
 * Sets the label's text and shows the label only while that text is non-empty.
 */
#include "editors/UnwrittenLine.h"

#include <QLabel>
#include <QString>

namespace unwritten_line {

void show(QLabel* line, const QString& why) {
  line->setText(why);
  line->setVisible(!why.isEmpty());
}

}  // namespace unwritten_line
