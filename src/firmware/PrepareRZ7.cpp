/*
 * Builds the modal dialog that lists the steps for starting the generator's boot loader by hand.
 * The constructor lays out a group box holding the step text, with two buttons below it. Each
 * button's action signal goes to a handler: OK sets the shared OK flag and accepts, and Cancel
 * rejects. The text comes from instructions(), whose carriage returns are turned into line breaks
 * for the label.
 */
#include "firmware/PrepareRZ7.h"

#include "core/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/controls/PushButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QStringList>

// Every widget is created with the dialog or the group box as its Qt parent, so it is deleted with
// the window.
PrepareRZ7::PrepareRZ7()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint),
      m_groupBox1(new QGroupBox(this)),
      m_staticText1(new QLabel(m_groupBox1)),
      m_pushButton1(new platform::PushButton(this)),
      m_pushButton2(new platform::PushButton(this)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("Prepare RZ7 to Receive Firmware"));
  setFixedSize(kWidth, kHeight);
  setModal(true);

  m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // The group box is placed in window coordinates, and the label inside it is placed relative to
  // the box.
  m_groupBox1->setGeometry(12, 14, 476, 242);

  // Placed in window coordinates (20, 40), inside the group box.
  m_staticText1->setObjectName(QStringLiteral("StaticText1"));
  // Worked through, the label sits at (8, 26) within the box, so it keeps its intended spot at
  // (20, 40) in the window.
  m_staticText1->setGeometry(20 - 12, 40 - 14, 460, 205);
  // The steps are separated by carriage returns, which a label does not break at.
  m_staticText1->setText(instructions().replace(u'\r', u'\n'));
  // The label is fixed at 460 pixels wide, and word wrap lets the longer steps break inside that
  // width.
  m_staticText1->setWordWrap(true);
  m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_staticText1->setStyleSheet(QStringLiteral("color: black;"));
  m_staticText1->setTextInteractionFlags(Qt::NoTextInteraction);
  m_staticText1->setAutoFillBackground(true);

  // OK is not the default button: Return presses neither.
  m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
  m_pushButton1->setText(QStringLiteral("OK"));
  // The buttons sit at y 275, below the group box, which ends at 14 + 242 = 256, and inside the
  // 317-pixel height.
  m_pushButton1->setGeometry(288, 275, 90, 20);
  m_pushButton1->setAutoDefault(false);
  m_pushButton1->setDefault(false);

  // Cancel is the cancel button: the dialog answers Escape by closing.
  m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
  m_pushButton2->setText(QStringLiteral("Cancel"));
  m_pushButton2->setGeometry(398, 275, 90, 20);
  m_pushButton2->setAutoDefault(false);
  m_pushButton2->setDefault(false);

  connect(m_pushButton1, &platform::PushButton::action, this, &PrepareRZ7::PushButton1_Action);
  connect(m_pushButton2, &platform::PushButton::action, this, &PrepareRZ7::PushButton2_Action);
}

QString PrepareRZ7::instructions() {
  return QStringList{
      QStringLiteral("Turn the RZ7 off"),
      QStringLiteral("Press and hold the RZ7 power button for 10 seconds"),
      QStringLiteral("Release the power button"),
      QStringLiteral(
          "The RZ7 flashes the 0 dBm LED slowly to indicate that it is ready to receive firmware"),
      QStringLiteral("Click 'OK' below to begin sending firmware"),
      QStringLiteral("The RZ7 flashes the 0 dBm LED as firmware is received."),
  }.join(QStringLiteral("\r\r"));
}

void PrepareRZ7::PushButton1_Action() {
  // The flag is set before accept() so that a caller reading it after the dialog returns sees it.
  // This file never clears it.
  Globals.m_okpressed = true;
  accept();
}

void PrepareRZ7::PushButton2_Action() {
  // The flag is left untouched here, so a caller has to have reset it beforehand to tell Cancel
  // apart from OK.
  reject();
}
