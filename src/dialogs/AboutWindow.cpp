/*
 * Builds the About dialog from a table of control declarations and wires its two buttons.
 * aboutLayout describes a group box holding six centred labels and an icon canvas, with two
 * buttons on one row below it. The constructor hands that table to a LayoutBuilder, and the
 * accessors fetch each control from the builder by its declared name. The first button opens the
 * licence viewer through a global file name. The second button, or a click on the dialog itself,
 * closes the dialog, while Escape is swallowed.
 */
#include "dialogs/AboutWindow.h"

#include "core/Globals.h"
#include "dialogs/LicenceDocument.h"
#include "dialogs/LicenseView.h"
#include "dialogs/ProgramIcon.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/controls/PushButton.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSize>
#include <QString>

#include <array>

using platform::ControlDecl;
using platform::ControlKind;
using platform::TextAlign;

namespace {

// The group box spans 20 to 378 across, leaving a 20-pixel right margin, and the button row ends
// at 196.
constexpr QSize kContentSize(398, 213);

// Every label is 20 pixels high and centred inside the group box, with a text size of 12 unless
// one is given.
ControlDecl line(const char* name, int left, int top, int width, const char* text,
                 int textSize = 12) {
  ControlDecl decl{ControlKind::Label, name};
  decl.parent = "GroupBox1";
  decl.left = left;
  decl.top = top;
  decl.width = width;
  decl.height = 20;
  decl.text = text;
  decl.textSize = textSize;
  decl.alignment = TextAlign::Centre;
  return decl;
}

// Both buttons share the row at top 176: PushButton1 spans 20 to 202, and PushButton2 spans 292 to
// 378, in line with the group box's right edge.
ControlDecl button(const char* name, int left, int width, const char* caption) {
  ControlDecl decl{ControlKind::PushButton, name};
  decl.left = left;
  decl.top = 176;
  decl.width = width;
  decl.height = 20;
  decl.text = caption;
  return decl;
}

std::array<ControlDecl, 10> aboutLayout() {
  ControlDecl group{ControlKind::GroupBox, "GroupBox1"};
  group.left = 20;
  group.top = 20;
  group.width = 358;
  group.height = 141;
  // The icon stands at the left of the lines, inside the group box.
  ControlDecl canvas{ControlKind::Canvas, "Canvas1"};
  canvas.parent = "GroupBox1";
  canvas.left = 37;
  canvas.top = 34;
  canvas.width = 51;
  canvas.height = 51;
  // The accessors find controls by these names, so a name changed here must change in its accessor
  // too.
  return {group,
          line("StaticText2", 127, 54, 144, ""),
          line("StaticText3", 92, 94, 214, "All rights reserved."),
          line("StaticText4", 68, 74, 262, "Copyright \xC2\xA9 2024-2026 Quillmet"),
          canvas,
          line("StaticText1", 127, 34, 144, "Quillmet RZ7 Utility", 0),
          line("StaticText5", 102, 114, 194, "Built with Qt 6 and libcurl"),
          line("StaticText6", 40, 133, 319, "For the RZ7 RF signal generator"),
          button("PushButton1", 20, 182, "View License Agreement"),
          button("PushButton2", 292, 86, "OK")};
}

}  // namespace

AboutWindow::AboutWindow()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint),
      m_layout(new platform::LayoutBuilder(this, kContentSize)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("About"));
  setModal(false);
  setFixedSize(kContentSize);
  const auto decls = aboutLayout();
  // The controls must exist before the connects and StaticText2_Open below fetch them. The lambda
  // makes the IconCanvas that Canvas1() asks for.
  m_layout->build(decls, [](QWidget* parent) { return new IconCanvas(parent); });

  // "OK" is the default button: Return presses it.
  PushButton2()->setDefault(true);
  connect(PushButton1(), &platform::PushButton::action, this, &AboutWindow::PushButton1_Action);
  connect(PushButton2(), &platform::PushButton::action, this, &AboutWindow::PushButton2_Action);
  StaticText2_Open();
}

QLabel* AboutWindow::label(const char* name) const {
  return m_layout->control<QLabel>(QString::fromLatin1(name));
}
QGroupBox* AboutWindow::GroupBox1() const {
  return m_layout->control<QGroupBox>(QStringLiteral("GroupBox1"));
}
IconCanvas* AboutWindow::Canvas1() const {
  return m_layout->control<IconCanvas>(QStringLiteral("Canvas1"));
}
QLabel* AboutWindow::StaticText1() const { return label("StaticText1"); }
QLabel* AboutWindow::StaticText2() const { return label("StaticText2"); }
QLabel* AboutWindow::StaticText3() const { return label("StaticText3"); }
QLabel* AboutWindow::StaticText4() const { return label("StaticText4"); }
QLabel* AboutWindow::StaticText5() const { return label("StaticText5"); }
QLabel* AboutWindow::StaticText6() const { return label("StaticText6"); }
platform::PushButton* AboutWindow::PushButton1() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton* AboutWindow::PushButton2() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("PushButton2"));
}

// StaticText2 is declared empty and filled here, with adjacent literals pasting "Revision " onto
// the build's version text.
void AboutWindow::StaticText2_Open() {
  // The same version text the main window's title carries.
  StaticText2()->setText(QStringLiteral("Revision " RZ7_VERSION_TEXT));
}

void AboutWindow::PushButton1_Action() {
  // The viewer reads the name while it opens, inside the first access.
  Globals.fileToDisplay = kLicenceFileName;
  LicenseView& viewer = LicenseView::instance();
  if (!viewer.loaded()) {
    // It has told the user; an empty viewer is never shown.
    viewer.close();
    return;
  }
  // The title is set on each opening, and raise and activate bring an already open viewer to the
  // front.
  viewer.setWindowTitle(QStringLiteral("RZ7 Utility License Agreement"));
  viewer.show();
  viewer.raise();
  viewer.activateWindow();
}

void AboutWindow::PushButton2_Action() {
  close();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // No button answers Escape (a dialog would close on it).
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Other keys, Return among them, get the dialog's usual handling, so the default OK button still
  // answers.
  QDialog::keyPressEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes here too.
  m_pressed = true;
  event->accept();
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Only a release that follows a press taken here closes the dialog, so a press begun elsewhere
  // does nothing.
  if (m_pressed) {
    m_pressed = false;
    close();
  }
}

// Makes the About window if none is open and brings it to the front. The window is not modal, so
// the call returns at once.
void showAboutWindow() {
  AboutWindow& about = AboutWindow::instance();
  about.show();
  about.raise();
  about.activateWindow();
}
