#pragma once

#include "platform/SystemInfo.h"
#include "support/FakeServices.h"

#include <QString>

// A system of the test's choosing; by default a Linux whose kernel release carries a
// build suffix.
class FakeSystemInfo : public platform::SystemInfo {
 public:
  QString kernelType() const override { return kernel; }
  QString kernelVersion() const override { return kernelRelease; }
  QString productVersion() const override { return product; }

  QString kernel = QStringLiteral("linux");
  QString kernelRelease = QStringLiteral("6.18.44-fc-v1607");
  QString product = QStringLiteral("12");
};

using ScopedSystemInfo = ScopedService<platform::SystemInfo, platform::setSystemInfo>;
