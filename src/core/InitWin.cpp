/*
 * Builds the fixed-size splash dialog, whose title bar has only a close button and which holds one
 * centred black label, and makes it visible at the end of construction.
 */
#include "core/InitWin.h"

#include "mainwindow/ProgramWindows.h"

#include <QLabel>

initWin::initWin()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint),
      m_staticText1(new QLabel(QStringLiteral("Initializing..."), this)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("RZ7 Utility"));
  setFixedSize(249, 64);

  m_staticText1->setObjectName(QStringLiteral("StaticText1"));
  // The 10-pixel left inset plus the 219-pixel width leaves a 20-pixel right margin in the
  // 249-pixel window.
  m_staticText1->setGeometry(10, 15, 219, 29);
  m_staticText1->setAlignment(Qt::AlignCenter);
  m_staticText1->setStyleSheet(QStringLiteral("color: black;"));
  m_staticText1->setTextInteractionFlags(Qt::NoTextInteraction);

  setVisible(true);
}
