#pragma once

#include <QRect>
#include <QString>

namespace platform::help {

// What the help viewer is told before it opens.
struct HelpSettings {
  // The viewer takes a size and place of its own choosing; `placement` is used only
  // when this is false.
  bool autoSet = true;
  QRect placement{80, 80, 900, 600};
  // Font of the lists and fields; the second family stands in when the first is absent.
  QString fontName;
  QString altFont;
  int fontSize = 11;
  bool useFullTextSearch = true;
  bool showSearchHighlights = true;
  bool showPrintButton = true;
  // The folder of the pages, the contents and the index; the home page's file name in
  // it; the window's title.
  QString helpFolder;
  QString homePage;
  QString helpTitle;
};

}  // namespace platform::help
