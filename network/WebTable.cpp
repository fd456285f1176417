#include "network/WebTable.h"

namespace {

char const* orEmpty(char const* text)
{
  return text ? text : "";
}

} // namespace

WebTable::WebTable() = default;

WebTable::~WebTable() = default;

void WebTable::setTableStyle(char* textColor, char* backgroundColor, char* titleColor,
                             char* headerBackgroundColor, char*, char* linkColor,
                             char* visitedColor, char* hoverColor, short linkFontSize,
                             short rowFontSize)
{
  int16_t const linkSize = linkFontSize;
  int16_t const rowSize = rowFontSize;
  style.setCapacity(0);
  style << "<STYLE>\"BODY {font:10pt; font-family:Verdana, Arial; color:" << orEmpty(textColor)
        << "\n; background-color:" << orEmpty(backgroundColor) << ";}\"\n"
        << "DIV {margin:5}\n"
        << "\".Title {font:bold 14pt Arial; width:100%; margin-top:1em;\ncolor:" << orEmpty(titleColor)
        << "}\"\n"
        << "\".Header {font:bold 14pt Arial; margin-top:1em; color:e42217}\"\n"
        << "TD {font:8pt Arial}"
        << "\".Header {font:8pt; font-family:Verdana, Arial;\nfont-weight:bold; color:White; "
           "background-color:"
        << orEmpty(headerBackgroundColor) << "; boarder:1}\"\n"
        << "\".Row {font:" << rowSize
        << "pt; font-family:Verdana, Arial;\nfont-weight:normal; color:Black; "
           "background-color:ffeecc; boarder:1}\"\n"
        << "A:link {font:" << linkSize
        << "pt; font-family:Verdana, Arial;\nfont-weight:normal; Text-decoration:none; color:"
        << orEmpty(linkColor) << "}\nA:visited  {font:" << linkSize
        << "pt; font-family:Verdana, Arial;\nfont-weight:normal; Text-decoration:none;  color:"
        << orEmpty(visitedColor) << "}\nA:hover {font:" << linkSize
        << "pt; font-family:Verdana, Arial;\nfont-weight:normal; Text-decoration:underline; color:"
        << orEmpty(hoverColor) << "}\nH1 {font:12pt; font-family:Verdana, Arial; font-weight:bold;\n"
        << "text-align:center; color:" << orEmpty(textColor) << "; margin-top:1em}\n</STYLE>\n";
}

void WebTable::getStyleHTML(Buffer& out)
{
  out.copyFrom(style);
}
