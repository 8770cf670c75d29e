#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/SimulatorProcess.h"

// Fixture: a simulator and a real QSerialPort opened on its pseudo-terminal, with the
// blocking exchanges the tests need.
class SimulatorLink : public ::testing::Test {
 protected:
  // How long an answer may take to come; and how long to listen for bytes beyond it.
  static constexpr int kReplyTimeoutMs = 2000;
  static constexpr int kSurplusWaitMs = 15;

  // Starts the simulator with `flags` and opens the port on it.
  bool connect(const QStringList& flags = {});

  void send(const QByteArray& bytes);
  // Writes `request` and reads until `replyLength` bytes have come (or the reply
  // time-out), then listens a moment longer so that surplus bytes show too.
  QByteArray exchange(const QByteArray& request, qsizetype replyLength);
  // Everything that arrives within `ms`.
  QByteArray readFor(int ms);
  // Reads until at least `count` bytes have come or the reply time-out.
  QByteArray readAtLeast(qsizetype count);

  SimulatorProcess sim;
  QSerialPort port;
};
