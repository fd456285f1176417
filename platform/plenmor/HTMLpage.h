#pragma once

// The page breaks of generated HTML reports. A report carries kPageBreak between its pages, alone on
// a line; for printing and saving, each such line becomes kPageBreakForPrint and the report is put
// after kPageBreakStyleSheet, whose rule makes the printable form start a new page.
class HTMLpage
{
public:
  HTMLpage() = delete;

  static char const* const kPageBreak;
  static char const* const kPageBreakForPrint;
  static char const* const kPageBreakStyleSheet;
};
