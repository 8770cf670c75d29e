/*
 * Draws a tab-widget frame under a QTabBar and stacks one full-size page per caption. Selecting a
 * tab, from the bar or through setValue, shows only that page. m_quiet lets setValue raise Change
 * itself, once.
 */
#include "platform/controls/TabPanel.h"

#include <QPainter>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <utility>

namespace platform {

TabPanel::TabPanel(const QStringList& captions, QWidget* parent)
    : QWidget(parent), m_bar(new QTabBar(this)) {
  for (const QString& caption : captions) {
    m_bar->addTab(caption);
    auto* page = new QWidget(this);
    // Pages are named "page0", "page1" and so on, in caption order.
    page->setObjectName(QStringLiteral("page%1").arg(m_pages.size()));
    m_pages.append(page);
  }
  // The frame drawn in paintEvent stands in for the bar's own base line.
  m_bar->setDrawBase(false);
  // Giving the panel the keyboard focus gives it to its tabs.
  setFocusProxy(m_bar);
  m_bar->setExpanding(false);
  // Pages are made after the bar and would stack over it; raising keeps the tabs on top.
  m_bar->raise();
  // Shown before the connection exists, so making the panel raises no Change.
  showPage(0);
  connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
    showPage(index);
    if (!m_quiet) {
      Q_EMIT change();
    }
  });
}

int TabPanel::value() const {
  return m_bar->currentIndex();
}

void TabPanel::setValue(int index) {
  // With 3 tabs, both -1 and 3 show tab 0.
  if (index < 0 || index >= count()) {
    index = 0;
  }
  m_quiet = true;
  m_bar->setCurrentIndex(index);
  m_quiet = false;
  // If the tab was already current, the bar raises nothing, so the page is shown here as well.
  showPage(index);
  Q_EMIT change();
}

int TabPanel::count() const {
  return static_cast<int>(m_pages.size());
}

QWidget* TabPanel::page(int index) const {
  return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

void TabPanel::showPage(int index) {
  for (int i = 0; i < m_pages.size(); ++i) {
    m_pages.at(i)->setVisible(i == index);
  }
  m_bar->raise();
}

void TabPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize barSize = m_bar->sizeHint();
  // Centres the bar: a 400-pixel panel and a 150-pixel bar give x = 125.
  m_bar->setGeometry((width() - barSize.width()) / 2, 0, barSize.width(), barSize.height());
  for (QWidget* page : std::as_const(m_pages)) {
    // Every page covers the whole panel, which keeps page and panel coordinates the same.
    page->setGeometry(rect());
  }
}

void TabPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  const int barHeight = m_bar->sizeHint().height();
  // The frame's top edge runs through the middle of the bar, so the tabs sit astride it.
  frame.rect = rect().adjusted(0, barHeight / 2, 0, 0);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = m_bar->sizeHint();
  frame.tabBarRect = m_bar->geometry();
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace platform
