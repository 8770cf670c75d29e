/*
 * Builds the non-modal licence viewer: a read-only text area filling most of the window and a
 * Close button, laid out from a declaration table. Each time the window opens, eventOpen sets the
 * title and loads the help-folder document that Globals.fileToDisplay names. On failure it shows a
 * message box and leaves m_loaded false for the opener to check.
 */
#include "dialogs/LicenseView.h"

#include "core/Globals.h"
#include "dialogs/LicenceDocument.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/Notifier.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QSize>

#include <array>

using platform::ControlDecl;
using platform::ControlKind;

namespace {

constexpr QSize kContentSize(765, 503);

// The text area has all anchors, so it grows with the window; Close at left 655 with width 80 ends
// at 735, 30 pixels short of the 765-wide content area.
std::array<ControlDecl, 2> viewerLayout() {
  ControlDecl text{ControlKind::TextArea, "TextArea1"};
  text.left = 13;
  text.top = 14;
  text.width = 739;
  text.height = 438;
  text.anchors = platform::kAnchorAll;
  text.tabStop = false;
  text.focusRing = false;
  ControlDecl close{ControlKind::PushButton, "PushButton1"};
  close.left = 655;
  close.top = 464;
  close.width = 80;
  close.height = 20;
  close.anchors = platform::kAnchorLeftTop;
  close.text = "Close";
  return {text, close};
}

}  // namespace

LicenseView::LicenseView()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint),
      m_layout(new platform::LayoutBuilder(this, kContentSize)) {
  joinProgram(*this);
  // Not modal: the window is shown and the caller goes on.
  setModal(false);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(kContentSize);
  const auto decls = viewerLayout();
  m_layout->build(decls);
  TextArea1()->setReadOnly(true);
  TextArea1()->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
  // "Close" answers Escape: a dialog takes Escape as reject, which closes it.
  connect(PushButton1(), &platform::PushButton::action, this, &LicenseView::PushButton1_Action);
}

platform::TextArea* LicenseView::TextArea1() const {
  return m_layout->control<platform::TextArea>(QStringLiteral("TextArea1"));
}
platform::PushButton* LicenseView::PushButton1() const {
  return m_layout->control<platform::PushButton>(QStringLiteral("PushButton1"));
}

void LicenseView::eventOpen() {
  setWindowTitle(QStringLiteral("RZ7 License Agreement"));
  // Loaded on every open, so a changed Globals.fileToDisplay is picked up the next time; a failed
  // load leaves the text area as it was.
  m_loaded = loadHelpFolderDocument(Globals.fileToDisplay, *TextArea1());
  if (!m_loaded) {
    platform::notifier().messageBox(QStringLiteral("ERROR: File not found! (") +
                                    Globals.fileToDisplay + u')');
  }
}

void LicenseView::PushButton1_Action() {
  close();
}
