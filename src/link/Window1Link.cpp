// The main window's receive road, reply parser and status output.
#include "mainwindow/Window1.h"

void Window1::Serial1_DataAvailable() {}

void Window1::processRZ7data() {}

void Window1::SetStatus() {}

void Window1::UpdateTimeStamp() {}

void Window1::MyMsgBox(const QString& /*text*/) {}

void Window1::GetOSRevision() {}
