#include "officedata/contacts/ContactText.h"

#include "objects/model/SmartString.h"

namespace {

bool isContinuationByte(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

XString ContactText::Of(SmartString const& string)
{
  XString text;
  string.copyTo(text);
  return text;
}

XString ContactText::Cut(char const* text, uint32_t count)
{
  if (!text)
    return XString();
  uint32_t end = 0;
  for (uint32_t taken = 0; taken < count && text[end]; ++taken) {
    ++end;
    for (int following = 0; following < 3 && isContinuationByte(text[end]); ++following)
      ++end;
  }
  return XString(text).left(end);
}

void ContactText::Store(SmartString& string, char const* text)
{
  if (text && *text)
    string.set(text);
  else
    string.clear();
}
