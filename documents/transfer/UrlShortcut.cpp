/*
 * Finds the address with one multi-line pattern; it must be free of blanks, and a line with
 * further words after it does not match.
 */
#include "documents/transfer/UrlShortcut.h"

#include <QRegularExpression>

namespace UrlShortcut
{
QString AddressIn(QByteArray const& text)
{
  static QRegularExpression const line(QStringLiteral("^\\s*URL\\s*=\\s*(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::MultilineOption);
  return line.match(QString::fromUtf8(text)).captured(1);
}
} // namespace UrlShortcut
