#pragma once

// Tells which family of operating system the program runs on. The families are those of Windows;
// every other system, this one among them, is "other".
class OSutil
{
public:
  enum OStype
  {
    kOther = 0,
    // Windows 95, 98 and Me.
    kWindows9x = 1,
    // Windows NT before version 6.
    kWindowsNT = 2,
    // Windows of major version 6 or later.
    kWindowsVistaOrLater = 3
  };

  OSutil() = default;
  OSutil(OSutil const&) = default;
  OSutil& operator=(OSutil const&) = default;
  virtual ~OSutil();

  void setOS() { os = GetOS(); }

  static OStype GetOS();

private:
  OStype os = kOther;
};
