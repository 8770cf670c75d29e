/*
 * Checks two port-name helpers: rememberedPortIndex, which finds a saved name in the system's port
 * list, and isModemPort. The lookup ignores letter case and returns the last match, so
 * "/dev/ttyacm0" gives 2, not 0, among "/dev/ttyACM0", "/dev/ttyS1" and "/DEV/TTYACM0". It gives
 * -1 for no match, an empty name or an empty list. A modem is a name whose last component is
 * exactly "modem" in any case, so "modem2", "/dev/modem/" and "/dev/cu.usbmodem1" are not.
 */
#include "link/PortChoice.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RememberedCase {
  QStringList ports;
  const char* name;
  qint64 index;
};

// Lets a failing case print its name and its port list instead of raw bytes.
void PrintTo(const RememberedCase& c, std::ostream* out) {
  *out << c.name << " among " << c.ports.join(u' ').toStdString();
}

class RememberedPortTest : public ::testing::TestWithParam<RememberedCase> {};

TEST_P(RememberedPortTest, FindsTheLastPortOfThatNameIgnoringCase) {
  const RememberedCase& c = GetParam();
  EXPECT_EQ(rememberedPortIndex(c.ports, QString::fromLatin1(c.name)), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, RememberedPortTest,
    ::testing::Values(RememberedCase{{"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyUSB0", 1},
                      RememberedCase{{"/dev/ttyS0", "/dev/ttyUSB0"}, "/DEV/TTYUSB0", 1},
                      RememberedCase{{"/dev/ttyACM0", "/dev/ttyS1", "/DEV/TTYACM0"}, "/dev/ttyacm0", 2},
                      RememberedCase{{"/dev/ttyS0"}, "/dev/ttyUSB9", -1},
                      RememberedCase{{"/dev/ttyS0"}, "", -1},
                      RememberedCase{{}, "/dev/ttyS0", -1}));

TEST(PortChoice, AModemIsKnownByItsNameInAnyLetterCase) {
  for (const char* name : {"modem", "MODEM", "Modem", "/dev/modem", "/dev/cu/MODEM"}) {
    EXPECT_TRUE(isModemPort(QString::fromLatin1(name))) << name;
  }
  for (const char* name : {"/dev/ttyUSB0", "modem2", "/dev/modem/", "", "/dev/cu.usbmodem1"}) {
    EXPECT_FALSE(isModemPort(QString::fromLatin1(name))) << name;
  }
}

}  // namespace
