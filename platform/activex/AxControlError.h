#pragma once
#include <QString>

// What a control throws when a call fails; the container reports it through its exception signal.
struct AxControlError
{
  int code = 0;
  QString source;
  QString description;
  QString helpFile;
};
