// Tab switching and the Port tab.
#include "mainwindow/Window1.h"

void Window1::TabPanel1_Change() {}

void Window1::SerialPortMenu_Change() {}

void Window1::SerialPortMenu_Close() {}

void Window1::RefreshPortButton_Action() {}

void Window1::TestCommunicationsButton_Action() {}
