#pragma once
// A ".ICI" calendar subscription file, as an invitation carries it: three lines, the calendar,
// its owner and the member invited, in UTF-8. Files come from other members' mails.
#include <QtGlobal>

class XStringList;

namespace CalendarSubscriptionFile
{
// A subscription file is three short lines; anything larger is not one.
inline constexpr qint64 kMaxFileSize = 64 * 1024;

// lines gets the file's calendar, owner and recipient; false for a file that is no subscription.
bool Read(char const* path, XStringList& lines);
} // namespace CalendarSubscriptionFile
