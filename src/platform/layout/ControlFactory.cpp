/*
 * Turns a control declaration into a widget in two steps. makeWidget picks the widget class by
 * kind and sets what only that kind has (captions, alignment, scroll bars, typing limit).
 * makeControl then gives that widget, or one the caller made, the settings every kind shares:
 * object name, tip, font, colour, focus behaviour, and enabled and visible state. controlFont
 * works out the font so that each control carries an explicit size of its own.
 */
#include "platform/layout/ControlFactory.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QTextEdit>
#include <QWidget>

namespace platform {
namespace {

// Default and Left both give left alignment. Only a horizontal flag is returned, and each caller
// adds the vertical one it needs.
Qt::Alignment horizontalAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Centre:
      return Qt::AlignHCenter;
    case TextAlign::Right:
      return Qt::AlignRight;
    case TextAlign::Default:
    case TextAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

QWidget* makeWidget(const ControlDecl& decl, QWidget* parent) {
  const QString text = QString::fromUtf8(decl.text);
  switch (decl.kind) {
    case ControlKind::TabPanel:
      // All the tab captions come as one text, so "General\rAdvanced" makes two pages.
      return new TabPanel(text.split(u'\r'), parent);
    case ControlKind::Label: {
      auto* label = new QLabel(text, parent);
      // A multi-line label wraps and starts at the top of its box; a single-line label is centred
      // vertically in its box.
      label->setAlignment(horizontalAlignment(decl.alignment) |
                          (decl.multiLine ? Qt::AlignTop : Qt::AlignVCenter));
      label->setWordWrap(decl.multiLine);
      return label;
    }
    case ControlKind::PopupMenu:
      return new PopupMenu(parent);
    case ControlKind::CheckBox: {
      auto* box = new CheckBox(parent);
      box->setText(text);
      return box;
    }
    case ControlKind::TextField: {
      auto* field = new TextField(parent);
      field->setText(text);
      field->setAlignment(horizontalAlignment(decl.alignment) | Qt::AlignVCenter);
      // The declared maxLength is passed on unchanged; in the declaration, 0 stands for no limit.
      field->setTypingLimit(decl.maxLength);
      return field;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::PushButton: {
      auto* button = new PushButton(parent);
      button->setText(text);
      return button;
    }
    case ControlKind::TextArea: {
      auto* area = new TextArea(parent);
      area->setText(text);
      // Each scroll bar is either shown when needed or never shown, so a declared bar still stays
      // hidden while the text fits.
      area->setVerticalScrollBarPolicy(decl.verticalScrollBar ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
      area->setHorizontalScrollBarPolicy(decl.horizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
      // A horizontal scroll bar means long lines run on instead of wrapping.
      area->setLineWrapMode(decl.horizontalScrollBar ? QTextEdit::NoWrap
                                                     : QTextEdit::WidgetWidth);
      return area;
    }
    case ControlKind::UpDownArrows:
      return new UpDownArrows(parent);
    case ControlKind::RadioButton: {
      auto* button = new RadioButton(parent);
      button->setText(text);
      return button;
    }
    case ControlKind::Canvas: {
      // A canvas the window did not make itself is a blank widget that never takes keyboard focus.
      auto* canvas = new QWidget(parent);
      canvas->setFocusPolicy(Qt::NoFocus);
      return canvas;
    }
  }
  // Reached only for a value outside the listed kinds.
  return nullptr;
}

void applyColour(QWidget* widget, ControlKind kind, QRgb colour) {
  // Black is the declared default, so it leaves the widget's palette and the platform's own text
  // colour untouched.
  if (colour == kBlack) {
    return;
  }
  // Text fields and text areas draw their text in the Text role; labels, buttons and boxes use
  // WindowText.
  const QPalette::ColorRole role =
      (kind == ControlKind::TextField || kind == ControlKind::TextArea) ? QPalette::Text
                                                                        : QPalette::WindowText;
  // Only the active and inactive looks: a disabled control keeps its greyed text.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, QColor::fromRgb(colour));
  palette.setColor(QPalette::Inactive, role, QColor::fromRgb(colour));
  widget->setPalette(palette);
}

void applyFocus(QWidget* widget, const ControlDecl& decl) {
  if (!decl.focusRing) {
    // This attribute only changes the look on macOS.
    widget->setAttribute(Qt::WA_MacShowFocusRect, false);
  }
  // Only a widget that would take Tab focus is changed, and it keeps click focus so it can still
  // be clicked into. Widgets that take no focus stay that way.
  if (!decl.tabStop && (widget->focusPolicy() & Qt::TabFocus) != 0) {
    widget->setFocusPolicy(Qt::ClickFocus);
  }
}

// A text area that the layout disables must still hand its keys and contextual clicks
// to its handlers, and a disabled Qt widget receives neither. It stays enabled and
// read-only and only looks disabled: the background of a disabled field.
void lookDisabled(QWidget* area) {
  QPalette palette = area->palette();
  const QColor greyed = palette.color(QPalette::Disabled, QPalette::Base);
  palette.setColor(QPalette::Active, QPalette::Base, greyed);
  palette.setColor(QPalette::Inactive, QPalette::Base, greyed);
  area->setPalette(palette);
}

void applyState(QWidget* widget, const ControlDecl& decl) {
  if (!decl.enabled) {
    if (decl.kind == ControlKind::TextArea) {
      lookDisabled(widget);
    } else {
      widget->setEnabled(false);
    }
  }
  // Visibility is set for every control, whether it is declared visible or hidden.
  widget->setVisible(decl.visible);
}

}  // namespace

QFont controlFont(const ControlDecl& decl, const QFont& standardFont) {
  QFont font = standardFont;
  // A textSize of 11 gives an 11-pixel font. With 0, the standard font's own size is copied, in
  // pixels if it was given in pixels and otherwise in points, so the size is always set explicitly
  // on the control.
  if (decl.textSize > 0) {
    font.setPixelSize(decl.textSize);
  } else if (standardFont.pixelSize() > 0) {
    font.setPixelSize(standardFont.pixelSize());
  } else {
    font.setPointSizeF(standardFont.pointSizeF());
  }
  font.setBold(decl.bold);
  return font;
}

QWidget* makeControl(const ControlDecl& decl, QWidget* parent, const QFont& standardFont,
                     QWidget* made) {
  // When the window has made the widget, makeWidget is not called; the window's widget gets the
  // same settings instead.
  QWidget* widget = made != nullptr ? made : makeWidget(decl, parent);
  widget->setObjectName(QString::fromUtf8(decl.name));
  widget->setToolTip(QString::fromUtf8(decl.helpTag));
  widget->setFont(controlFont(decl, standardFont));
  applyColour(widget, decl.kind, decl.colour);
  applyFocus(widget, decl);
  applyState(widget, decl);
  return widget;
}

}  // namespace platform
