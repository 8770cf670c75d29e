#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QTabBar;

namespace platform {

// A tab panel whose pages share the panel's coordinates: a control on a page is placed
// as if on the panel itself, so window coordinates map to a page by the panel's own
// offset alone. The tab bar lies over the pages' top edge. Change is raised when the
// user picks another tab and whenever code sets the value, even to the tab shown.
class TabPanel : public QWidget {
  Q_OBJECT

 public:
  TabPanel(const QStringList& captions, QWidget* parent = nullptr);

  // The shown tab, counted from 0.
  int value() const;
  // Shows a tab; a value outside the tabs shows the first one.
  void setValue(int index);
  int count() const;
  // The container of a page (counted from 0), covering the whole panel.
  QWidget* page(int index) const;
  QTabBar* tabBar() const { return m_bar; }

 Q_SIGNALS:
  void change();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPage(int index);

  QTabBar* m_bar;
  QList<QWidget*> m_pages;
  bool m_quiet = false;
};

}  // namespace platform
