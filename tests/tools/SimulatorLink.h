#pragma once

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"

// Fixture: a simulator and a real serial port opened on its pseudo-terminal, with the
// blocking exchanges the tests need. A reply is read once the simulator has answered
// everything sent: it is whole, and nothing more will come, however slowly the
// simulator runs.
class SimulatorLink : public ::testing::Test {
 protected:
  // Starts the simulator with `flags` and opens the port on it.
  bool connect(const QStringList& flags = {});

  void send(const QByteArray& bytes);
  // Everything the simulator has sent since the last reply, once it has answered all
  // that was sent to it; empty when it answered nothing.
  QByteArray reply();
  // Writes `request` and returns the reply.
  QByteArray exchange(const QByteArray& request);
  // Reads until `count` bytes have come, without waiting for the simulator to be idle:
  // for what it sends before it restarts by itself.
  QByteArray readSoon(qsizetype count);

  SimulatorProcess sim;
  SimulatorPort port;

 private:
  // Tells when the simulator has answered; one for each start, as each has its own
  // transcript.
  std::optional<SimulatorClock> m_answered;
};
