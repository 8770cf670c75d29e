#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace platform {

// `text` as it fits, wrapped at word boundaries, in a box of `box` pixels in `font`:
// whole when it fits, else with characters from its middle left out and "…" in their
// place. More of the end is kept than of the start, since the end of a path names the
// folder itself.
QString textFittingBox(const QString& text, const QFont& font, QSize box);

}  // namespace platform
