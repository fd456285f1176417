#include "controls/DateValidator.h"

#include "controls/QtDateEdit.h"

#include <climits>

DateValidator::DateValidator(QObject* parent, char const* name)
  : QValidator(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

DateValidator::~DateValidator() = default;

int DateValidator::LeadingNumber(QStringView text)
{
  qsizetype at = 0;
  while (at < text.size() && text[at].isSpace())
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
    negative = text[at++] == u'-';
  long long value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at].unicode() - u'0');
    if (value > INT_MAX) {
      value = INT_MAX + 1LL;
      break;
    }
  }
  if (negative)
    return value > INT_MAX ? INT_MIN : int(-value);
  return value > INT_MAX ? INT_MAX : int(value);
}

QValidator::State DateValidator::validate(QString& input, int& /*position*/) const
{
  QChar const separator = QLatin1Char(QtDateEdit::GetSeparator());
  int separators = 0;
  for (QChar c : input) {
    if (c == separator)
      ++separators;
    else if (!(c >= u'0' && c <= u'9') && c != u'?')
      return Invalid;
  }
  if (separators != 2)
    return Invalid;
  qsizetype const first = input.indexOf(separator);
  qsizetype const second = input.indexOf(separator, first + 1);
  QStringView const text(input);
  int const month = LeadingNumber(text.mid(0, first));
  int const day = LeadingNumber(text.mid(first + 1, second - first - 1));
  int const year = LeadingNumber(text.mid(second + 1));
  if (month > 12 || day > 31 || year > 8000)
    return Invalid;
  if (month < 1 || day < 1)
    return Intermediate;
  return Acceptable;
}
