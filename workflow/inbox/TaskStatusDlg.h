#pragma once
// The status dialog's share of the member's work: the work timer, the time the member said he
// started working (Start Work in the inbox); zero while it is stopped. The status dialogs and the
// time spent dialog fill their worked-from range from it and start it again after an OK.
#include "utility/PTime.h"

class TaskStatusDlg
{
public:
  static PTime MstartTime;
};
