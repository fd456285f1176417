#include "plugins/creditinfo-common/CreditHistoryRow.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <QDate>

#include <cstdio>
#include <cstring>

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

// A real calendar day as its packed number, 0 for none. The table's dates are read and shown
// without the clock's time-zone conversion, which consults the zone's file on every call: a large
// paste spent a fifth of its time there. Anything else still goes the clock's way.
uint32_t packedDay(int year, int month, int day)
{
  return QDate(year, month, day).isValid() ? uint32_t(year * 10000 + month * 100 + day) : 0;
}

// "MM/DD/YYYY" exactly, as the table writes its dates; 0 for any other text.
uint32_t plainDateOf(char const* text)
{
  auto const digits = [text](int from, int count) {
    int value = 0;
    for (int at = from; at < from + count; ++at)
    {
      if (text[at] < '0' || text[at] > '9')
        return -1;
      value = value * 10 + (text[at] - '0');
    }
    return value;
  };
  if (std::strlen(text) != 10 || text[2] != '/' || text[5] != '/')
    return 0;
  int const month = digits(0, 2);
  int const day = digits(3, 2);
  int const year = digits(6, 4);
  return month < 0 || day < 0 || year < 0 ? 0 : packedDay(year, month, day);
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
  if (packedDay(int(date / 10000), int(date / 100 % 100), int(date % 100)) == date)
  {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u", date / 100 % 100, date % 100, date / 10000);
    return XString(text);
  }
  PTime time;
  time.setDate(date);
  return time.toString("%m/%d/%Y");
}

uint32_t CreditHistoryRow::DateOf(char const* text)
{
  if (uint32_t const plain = plainDateOf(text); plain != 0)
    return isStoredDate(plain) ? plain : 0;
  PTime time;
  time.buildDate(text);
  uint32_t const date = time.getDate();
  return isStoredDate(date) ? date : 0;
}
