// The main window's opening (the program's start-up) and closing.
#include "mainwindow/Window1.h"

void Window1::Event_Open() {}

void Window1::Event_Close() {}
