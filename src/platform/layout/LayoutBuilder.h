#pragma once

#include "platform/layout/ControlDecl.h"
#include "platform/layout/ControlRegistry.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <span>

class QWidget;

namespace platform {

class TabPanel;

// Turns a window's layout declarations into widgets on the window's content area and
// keeps them where their anchors say while the content area is resized.
//
// Controls are made in declaration order, so one declared later lies above one declared
// earlier. A control in a group box is a child of the box (a disabled box disables it);
// a control on a page is a child of that page of the window's tab panel, the one
// declared outside the pages. Declared rectangles are window coordinates and are mapped
// into the holder's own coordinates here.
class LayoutBuilder : public QObject {
  Q_OBJECT

 public:
  // `content` is the window's content area; `designSize` the content size that the
  // declared rectangles are made for.
  LayoutBuilder(QWidget* content, const QSize& designSize);

  // Makes a canvas's widget under the given parent: the window's own drawing.
  using CanvasMaker = std::function<QWidget*(QWidget* parent)>;

  // Makes the controls in order; a holder must be declared before what it holds.
  // Canvases come from `makeCanvas` when given, else they are blank.
  void build(std::span<const ControlDecl> decls, const CanvasMaker& makeCanvas = {});
  // Chains the keyboard (Tab) order through the named controls, in the order given.
  void setKeyboardOrder(std::span<const ControlRef> order);

  QWidget* find(const QString& name, int index = -1) const { return m_registry.find(name, index); }
  template <typename Control>
  Control* control(const QString& name, int index = -1) const {
    return qobject_cast<Control*>(find(name, index));
  }
  const ControlRegistry& registry() const { return m_registry; }
  // Where the control stands now, in window coordinates; an empty rectangle if unknown.
  QRect windowRect(const QString& name, int index = -1) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add(const ControlDecl& decl, const CanvasMaker& makeCanvas);
  // The entry at a place in the creation order.
  const ControlEntry& entryAt(int position) const;
  // Places every control for the content area's present size, holders first.
  void followContentSize();

  QWidget* m_content;
  QSize m_designSize;
  ControlRegistry m_registry;
  int m_tabPanelEntry = -1;
};

}  // namespace platform
