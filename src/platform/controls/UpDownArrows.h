#pragma once

#include <QWidget>

class QToolButton;

namespace platform {

// A pair of small arrows, up over down. Each fires on press and again and again while
// it is held; neither takes the keyboard focus.
class UpDownArrows : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownArrows(QWidget* parent = nullptr);

  QToolButton* upButton() const { return m_up; }
  QToolButton* downButton() const { return m_down; }

 Q_SIGNALS:
  void up();
  void down();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* m_up;
  QToolButton* m_down;
};

}  // namespace platform
