#pragma once
// A ".url" document: an Internet shortcut, whose line "URL=" names the address it opens. Documents
// come from other members.
#include <QByteArray>
#include <QString>

namespace UrlShortcut
{
// The address of the shortcut's first "URL=" line (any letter case, blanks around it allowed);
// empty when it has none.
QString AddressIn(QByteArray const& text);
} // namespace UrlShortcut
