#pragma once
#include "utility/Buffer.h"

// Writes the style sheet of a table page.
class WebTable
{
public:
  WebTable();
  virtual ~WebTable();

  // Replaces the style sheet; the fifth text is not used.
  void setTableStyle(char* textColor, char* backgroundColor, char* titleColor,
                     char* headerBackgroundColor, char* fifth, char* linkColor, char* visitedColor,
                     char* hoverColor, short linkFontSize, short rowFontSize);
  // out becomes a copy of the style sheet.
  void getStyleHTML(Buffer& out);

private:
  Buffer style;
};
