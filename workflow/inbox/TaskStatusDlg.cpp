#include "workflow/inbox/TaskStatusDlg.h"

namespace
{
PTime stopped()
{
  PTime time;
  time.setToTime0();
  return time;
}
} // namespace

PTime TaskStatusDlg::MstartTime = stopped();
