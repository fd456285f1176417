#include "plugins/creditinfo-common/CreditHistoryRow.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

namespace
{
bool isStoredDate(uint32_t date)
{
  return date >= CreditHistoryRow::kFirstStoredDate && date <= CreditHistoryRow::kLastStoredDate;
}

// The value between double quotes, each quote inside doubled.
XString quotedText(xcptref<SmartObject> const& entry, char const* key)
{
  XString value = entry->getXString(key, "");
  value.replace("\"", "\"\"");
  XString quoted("\"");
  quoted << value << "\"";
  return quoted;
}

bool booleanOf(char const* text)
{
  // The object model's rule: its false words and the empty text are false, any other text true.
  SmartData value(true);
  return value.convertFromStringToBooleanValue(text) ? value.getBoolean() : true;
}
} // namespace

XString CreditHistoryRow::Export(xcptref<SmartObject> entry, std::span<CreditHistoryField const> fields)
{
  XString row;
  for (CreditHistoryField const& field : fields)
  {
    if (&field != &fields.front())
      row << ",";
    row << (field.kind == CreditHistoryField::kDate ? DateText(entry, field.key) : quotedText(entry, field.key));
  }
  return row;
}

xcptref<SmartObject> CreditHistoryRow::Import(char const* row, std::span<CreditHistoryField const> fields)
{
  XStringList texts;
  texts.parseArguments(row, ',', true);
  xcptref<SmartObject> entry(new SmartObject());
  xcptref<SmartObject>::WriteAccess filling(entry);
  uint32_t remaining = texts.getLength();
  MeatIter it = texts.getFirstHook();
  for (CreditHistoryField const& field : fields)
  {
    if (remaining-- == 0)
      break;
    char const* text = texts.getNext(it);
    switch (field.kind)
    {
    case CreditHistoryField::kDate:
      filling->setValue(field.key, DateOf(text));
      break;
    case CreditHistoryField::kBoolean:
      filling->setValue(field.key, booleanOf(text));
      break;
    case CreditHistoryField::kText:
      filling->setValue(field.key, text);
      break;
    }
  }
  return entry;
}

XString CreditHistoryRow::DateText(xcptref<SmartObject> entry, char const* key)
{
  uint32_t const date = entry->getUint32(key, 0);
  if (!isStoredDate(date))
    return XString(kNoDateText);
  PTime time;
  time.setDate(date);
  return time.toString("%m/%d/%Y");
}

uint32_t CreditHistoryRow::DateOf(char const* text)
{
  PTime time;
  time.buildDate(text);
  uint32_t const date = time.getDate();
  return isStoredDate(date) ? date : 0;
}
