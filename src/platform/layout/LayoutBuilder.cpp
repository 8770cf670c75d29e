/*
 * Builds a window's controls from their declarations and keeps them in place as the content area
 * is resized. build adds each declaration in order, recording its holder, and then places every
 * control. An event filter on the content area places them all again on each resize. A group box
 * must be declared before the controls it holds, and the tab panel before any control on a page.
 */
#include "platform/layout/LayoutBuilder.h"

#include "platform/controls/TabPanel.h"
#include "platform/layout/AnchoredRect.h"
#include "platform/layout/ControlFactory.h"

#include <QEvent>
#include <QPoint>
#include <QWidget>

namespace platform {

LayoutBuilder::LayoutBuilder(QWidget* content, const QSize& designSize)
    : QObject(content), m_content(content), m_designSize(designSize) {
  // The builder is a child of the content area, so it lives exactly as long as the widget it
  // watches.
  m_content->installEventFilter(this);
}

void LayoutBuilder::build(std::span<const ControlDecl> decls, const CanvasMaker& makeCanvas) {
  for (const ControlDecl& decl : decls) {
    add(decl, makeCanvas);
  }
  followContentSize();
}

void LayoutBuilder::add(const ControlDecl& decl, const CanvasMaker& makeCanvas) {
  ControlEntry entry;
  entry.decl = decl;
  QWidget* parent = m_content;
  if (decl.parent[0] != '\0') {
    // The control's geometry is later made relative to this group box's window rectangle.
    entry.holder = m_registry.position(QString::fromUtf8(decl.parent));
    Q_ASSERT_X(entry.holder >= 0, "LayoutBuilder", "a holder must be declared first");
    parent = entryAt(entry.holder).widget;
  } else if (decl.page > 0) {
    Q_ASSERT_X(m_tabPanelEntry >= 0, "LayoutBuilder", "a page needs the tab panel first");
    entry.holder = m_tabPanelEntry;
    // Pages are counted from 1 in the declaration and from 0 on the panel, so page 2 is page(1).
    parent = static_cast<TabPanel*>(entryAt(entry.holder).widget)->page(decl.page - 1);
  }
  QWidget* made =
      decl.kind == ControlKind::Canvas && makeCanvas ? makeCanvas(parent) : nullptr;
  entry.widget = makeControl(decl, parent, m_content->font(), made);
  // A control made later lies above the ones made before it.
  entry.widget->raise();
  const int position = m_registry.add(entry);
  // Only the first tab panel outside any page serves the pages.
  if (decl.kind == ControlKind::TabPanel && decl.page == 0 && m_tabPanelEntry < 0) {
    m_tabPanelEntry = position;
  }
}

void LayoutBuilder::setKeyboardOrder(std::span<const ControlRef> order) {
  QWidget* previous = nullptr;
  for (const ControlRef& ref : order) {
    QWidget* next = find(QString::fromUtf8(ref.name), ref.index);
    Q_ASSERT_X(next != nullptr, "LayoutBuilder", "keyboard order names an unknown control");
    // An unknown control is skipped, and the order continues from the last control that was found.
    if (previous != nullptr && next != nullptr) {
      QWidget::setTabOrder(previous, next);
    }
    if (next != nullptr) {
      previous = next;
    }
  }
}

QRect LayoutBuilder::windowRect(const QString& name, int index) const {
  const int at = m_registry.position(name, index);
  // Gives an empty rectangle for an unknown control; otherwise, where the control stands after the
  // latest resize.
  return at < 0 ? QRect() : entryAt(at).windowRect;
}

const ControlEntry& LayoutBuilder::entryAt(int position) const {
  return m_registry.entries().at(static_cast<size_t>(position));
}

bool LayoutBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_content && event->type() == QEvent::Resize) {
    followContentSize();
  }
  // The resize is never consumed, so the content area still handles it as usual.
  return QObject::eventFilter(watched, event);
}

void LayoutBuilder::followContentSize() {
  const QSize growth = m_content->size() - m_designSize;
  // Creation order puts every holder before what it holds, so its new place is known.
  for (ControlEntry& entry : m_registry.entries()) {
    // With a design width of 400 and a content width of 460, growth is 60. A control at x 300
    // anchored Right alone moves to window x 360; inside a group box now at window x 350, it is
    // placed at x 10.
    entry.windowRect = anchoredRect(entry.decl.rect(), entry.decl.anchors, growth);
    const QPoint origin =
        entry.holder < 0 ? QPoint(0, 0) : entryAt(entry.holder).windowRect.topLeft();
    entry.widget->setGeometry(entry.windowRect.translated(-origin));
  }
}

}  // namespace platform
