#pragma once
// The checked-out documents window as the open-file manager and the watches see it: whether it
// exists, and the entry of a copy handed to it. The window registers itself while it exists;
// while it does, local copies live below the documents folder and are checked in from the window
// instead of being saved back by a watch.
#include <QString>

class DigitalFilePath;

class CheckedOutWindow
{
public:
  virtual ~CheckedOutWindow();

  // Lists the item with its local files (one path, or several separated by "\n").
  virtual void addItem(DigitalFilePath const& path, QString const& localFiles) = 0;
  // Opens the member's local checked-out copy of the item; false when there is none.
  virtual bool openCheckedOutCopyOf(DigitalFilePath const& path);

  static bool IsInitialized();
  static CheckedOutWindow& Get();
  // The window that now exists; null when it goes.
  static void Register(CheckedOutWindow* window);
};
