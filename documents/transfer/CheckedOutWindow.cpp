/*
 * Holds one pointer, not owned, to the window registered last; Get throws while it is null, and a
 * window being destroyed clears it only if it is still the registered one.
 */
#include "documents/transfer/CheckedOutWindow.h"

#include "utility/XException.h"

namespace
{
CheckedOutWindow* current = nullptr;
}

CheckedOutWindow::~CheckedOutWindow()
{
  if (current == this)
    current = nullptr;
}

bool CheckedOutWindow::openCheckedOutCopyOf(DigitalFilePath const&)
{
  return false;
}

bool CheckedOutWindow::IsInitialized()
{
  return current != nullptr;
}

CheckedOutWindow& CheckedOutWindow::Get()
{
  if (!current)
    throw XException("The checked-out documents window does not exist.");
  return *current;
}

void CheckedOutWindow::Register(CheckedOutWindow* window)
{
  current = window;
}
