#pragma once
#include "platform/activex/AxControlRegistry.h"

// The PDF document control as its users know it: its class identifier and the control module that
// makes it (libVeskPdfControl.so).
struct PdfControlClass
{
  static constexpr char const* kClassId = "{259f258b-e594-45d4-a908-c434a31c2c90}";
  static constexpr char const* kModule = "VeskPdfControl";

  static void Install() { AxControlRegistry::Install(QString::fromLatin1(kClassId), QString::fromLatin1(kModule)); }
};
