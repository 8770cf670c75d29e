// A status record shown on the Operate tab's real controls, with level and output
// handlers that write their commands as the Operate tab's do: the record itself must
// write nothing, and the user's next clicks must still send.
#include "core/Globals.h"
#include "link/OperateReplyTargets.h"
#include "link/ReplyParser.h"
#include "platform/NumberText.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"
#include "support/FakeSerialLink.h"
#include "support/FreshGlobals.h"

#include <QByteArray>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class OperateTab : public ::testing::Test {
 protected:
  // Builds the tab's controls on page and wires the level and output handlers to write to link. It
  // then gives OperateReplyTargets a copy of the same control pointers, so the tests and the
  // targets reach the same widgets.
  void SetUp() override {
    Globals.m_TabPanel = MainTab::Operate;
    OperateReplyTargets::Controls controls;
    controls.currentFreq = new platform::TextField(&page);
    controls.enableOutput = new platform::CheckBox(&page);
    for (int i = 0; i < 4; ++i) {
      auto* button = new platform::RadioButton(&page);
      controls.outputLevel[i] = button;
      // As the level handler does: the status flag swallows one Action.
      QObject::connect(button, &platform::RadioButton::action, [this, i] {
        if (Globals.m_processingINFO) {
          Globals.m_processingINFO = false;
          return;
        }
        // Sends the radio's index with two digits, so a click on button 3 writes "L,03;".
        link.write("L," + platform::formatNumber(i, "00").toLatin1() + ";");
      });
    }
    QObject::connect(controls.enableOutput, &platform::CheckBox::action, [this, controls] {
      // This handler has no status-flag guard, so an action raised on the box by a status record
      // would show up as a write.
      link.write(controls.enableOutput->value() ? "O,01;" : "O,00;");
    });
    for (int i = 0; i < 12; ++i) {
      controls.freqMemory[i] = new platform::PushButton(&page);
    }
    this->controls = controls;
    targets = std::make_unique<OperateReplyTargets>(controls);
  }
  // Appends to the shared receive buffer and parses everything it holds through the targets.
  void receive(const QByteArray& bytes) {
    Globals.m_RZ7data += bytes;
    processRZ7data(*targets);
  }

  // Declared first, so the globals are reset before the controls exist and are restored after they
  // are gone.
  FreshGlobals fresh;
  QWidget page;
  FakeSerialLink link;
  OperateReplyTargets::Controls controls;
  std::unique_ptr<OperateReplyTargets> targets;
};

TEST_F(OperateTab, StatusRecordShowsTheStateAndWritesNoCommand) {
  // Level 0 starts selected, so the record's level 3 must also clear it.
  controls.outputLevel[0]->setValueQuietly(true);
  receive("I,00014250000,03,00,01;M,07,00021020000;");
  EXPECT_EQ(controls.currentFreq->value(), "14.250000");
  EXPECT_TRUE(controls.outputLevel[3]->value());
  EXPECT_FALSE(controls.outputLevel[0]->value());
  EXPECT_TRUE(controls.enableOutput->value());
  EXPECT_EQ(controls.freqMemory[7]->text(), "21.020000");

  // A second record moves the level to 1 and turns the output off. Even with both records, link
  // must have seen no write.
  receive("I,00014250000,01,00,00;");
  EXPECT_TRUE(controls.outputLevel[1]->value());
  EXPECT_FALSE(controls.enableOutput->value());
  EXPECT_TRUE(link.writes.isEmpty());
}

// The record leaves no swallowed action pending, so the first click on level 3 writes at once. The
// box was off, so its click writes "O,01;".
TEST_F(OperateTab, UsersClicksAfterAStatusRecordAlwaysSend) {
  receive("I,00014250000,02,00,00;");
  controls.outputLevel[3]->click();
  controls.enableOutput->click();
  EXPECT_EQ(link.written(), "L,03;O,01;");
}

}  // namespace
