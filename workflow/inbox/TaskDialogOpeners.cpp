/*
 * Holds the one shared table of openers, made on first use.
 */
#include "workflow/inbox/TaskDialogOpeners.h"

TaskDialogOpeners& TaskDialogOpeners::Get()
{
  static TaskDialogOpeners openers;
  return openers;
}
