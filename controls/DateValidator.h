#pragma once
#include <QValidator>

// The validator of the date entry's text: digits, the date separator and '?' only, exactly two
// separators, a month of at most 12, a day of at most 31 and a year of at most 8000. A month or day
// below 1 (still being typed, or "??") is intermediate. Whether the day exists in its month is left
// to the reading of the date.
class DateValidator : public QValidator
{
  Q_OBJECT

public:
  explicit DateValidator(QObject* parent = nullptr, char const* name = nullptr);
  ~DateValidator() override;

  State validate(QString& input, int& position) const override;

  // The value of the digits that begin `text` (0 when it begins with none), as C's atoi reads them;
  // a value too large for an int reads as INT_MAX (or INT_MIN).
  static int LeadingNumber(QStringView text);
};
