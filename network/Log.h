#pragma once
#include "utility/XString.h"

// The one log of the system: text collected with << and written as one line
// "[date,time] text" through the console log when flushed or destroyed. No levels.
class Log : public XString
{
public:
  Log();
  Log(Log const& other);
  Log& operator=(Log const& other);
  // Writes the line when text is waiting.
  ~Log() override;

  // Text, a char as a character, any other integer as a decimal number.
  template <typename T>
    requires requires(XString& s, T const& v) { s << v; }
  Log& operator<<(T const& v)
  {
    XString::operator<<(v);
    return *this;
  }

  // Writes the line "[%Y-%m-%d,%H:%M:%S] text" and empties the text.
  void flush();

  // Appends the log to the file at path from now on, and what the programs started from then on
  // print; throws XException when it cannot be opened.
  static void SetLogFile(char const* path);
};
