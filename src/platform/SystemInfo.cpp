/*
 * Gives the running system's kernel and product version as Qt reports them, unless a replacement
 * has been set.
 */
#include "platform/SystemInfo.h"

#include <QSysInfo>

namespace platform {
namespace {

SystemInfo* s_replacement = nullptr;

}  // namespace

QString QtSystemInfo::kernelType() const { return QSysInfo::kernelType(); }

QString QtSystemInfo::kernelVersion() const { return QSysInfo::kernelVersion(); }

QString QtSystemInfo::productVersion() const { return QSysInfo::productVersion(); }

SystemInfo& systemInfo() {
  // Made on the first call even while a replacement is set.
  static QtSystemInfo system;
  return s_replacement != nullptr ? *s_replacement : system;
}

void setSystemInfo(SystemInfo* replacement) { s_replacement = replacement; }

}  // namespace platform
