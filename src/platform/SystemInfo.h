#pragma once

#include <QString>

namespace platform {

// What the operating system says about itself. Tests put in a system of their own.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // The kernel's type in lower case: "linux", "darwin", "winnt", "freebsd", ...
  virtual QString kernelType() const = 0;
  // The kernel's release text, such as "6.1.0-18-amd64".
  virtual QString kernelVersion() const = 0;
  // The version of the system as a product, such as "14.2.1" for macOS 14.2.1.
  virtual QString productVersion() const = 0;
};

// The running system, as Qt reads it.
class QtSystemInfo : public SystemInfo {
 public:
  QString kernelType() const override;
  QString kernelVersion() const override;
  QString productVersion() const override;
};

// The running system unless a test has put in a replacement; nullptr puts it back.
SystemInfo& systemInfo();
void setSystemInfo(SystemInfo* replacement);

}  // namespace platform
