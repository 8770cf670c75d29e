// The Operate and Configuration tabs' actions.
#include "mainwindow/Window1.h"

void Window1::FreqMemory_Action(qint64 /*index*/) {}

void Window1::Edit_Action() {}

void Window1::UpDownArrows1_Up() {}

void Window1::UpDownArrows1_Down() {}

void Window1::StepSize_TextChange() {}

void Window1::OutputLevel_Action(qint64 /*index*/) {}

void Window1::EnableOutput_Action() {}

void Window1::Sweep1_Action() {}

void Window1::Sweep2_Action() {}

void Window1::Sweep21_Action() {}

void Window1::Info_Action() {}

void Window1::EditFrequencyMemories_Action() {}

void Window1::EditSweepMemories_Action() {}

void Window1::EditOtherSettings_Action() {}

void Window1::MouseUpTimer_Action() {}
