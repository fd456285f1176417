/*
 * Turns lists of entries into one MIME payload and back. Writing runs from text through the
 * percent escapes to the CR LF lines and the closing NUL, then into the mime data under the
 * object's own type; reading takes the steps in reverse from a source that holds the requested
 * type. The static readers use no object state, so they need only the source and the type name.
 */
#include "resources/QtUriDrag.h"

#include <cstdio>
#include <cstring>

char const* const QtUriDrag::kUriListType = "text/uri-list";

QtUriDrag::QtUriDrag(char const* mimeType, QList<QByteArray> const& uris) : mType(QString::fromLatin1(mimeType))
{
  // A virtual call from a constructor reaches this class's setUris, not an override; mType is
  // already set by then.
  setUris(uris);
}

QtUriDrag::~QtUriDrag() = default;

void QtUriDrag::setUris(QList<QByteArray> const& uris)
{
  setData(mType, EncodePayload(uris));
}

void QtUriDrag::setUnicodeUris(QStringList const& uris)
{
  QList<QByteArray> escaped;
  escaped.reserve(uris.size());
  for (QString const& uri : uris)
    escaped.append(unicodeUriToUri(uri));
  setUris(escaped);
}

QByteArray QtUriDrag::EncodePayload(QList<QByteArray> const& uris)
{
  QByteArray payload;
  for (QByteArray const& uri : uris) {
    payload += uri;
    payload += "\r\n";
  }
  // Added even for an empty list, so that payload is one byte long and decode accepts it with no
  // entries.
  payload += '\0';
  return payload;
}

QList<QByteArray> QtUriDrag::SplitPayload(QByteArray const& payload)
{
  QList<QByteArray> lines;
  qsizetype at = 0;
  qsizetype const size = payload.size();
  // Each pass moves on by at least one byte: a line starting at a CR or LF is empty, but the last
  // loop skips that byte.
  while (at < size && payload[at] != '\0') {
    qsizetype end = at;
    while (end < size && payload[end] != '\0' && payload[end] != '\r' && payload[end] != '\n')
      ++end;
    if (payload[at] != '#')
      lines.append(payload.mid(at, end - at));
    at = end;
    while (at < size && (payload[at] == '\r' || payload[at] == '\n'))
      ++at;
  }
  return lines;
}

QByteArray QtUriDrag::unicodeUriToUri(QString const& text)
{
  static char const kept[] = "/-_.!~*()'#;?:@&=+$,";
  QByteArray const utf8 = text.toUtf8();
  QByteArray uri;
  uri.reserve(utf8.size());
  for (char const c : utf8) {
    auto const byte = static_cast<unsigned char>(c);
    // strchr also finds the terminator of the kept characters, so NUL is ruled out first and
    // becomes "%00". A space becomes "%20" and "%" itself "%25".
    bool const plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       (byte != 0 && std::strchr(kept, c) != nullptr);
    if (plain) {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
      uri += escaped;
    }
  }
  return uri;
}

unsigned int QtUriDrag::htod(int ch)
{
  if (ch >= '0' && ch <= '9')
    return static_cast<unsigned int>(ch - '0');
  int const lower = (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch;
  // Unsigned on purpose: only the low eight bits of the sum count, whatever the character.
  return static_cast<unsigned int>(lower) - 'a' + 10u;
}

QString QtUriDrag::uriToUnicodeUri(QByteArray const& uri)
{
  qsizetype const length = qstrnlen(uri.constData(), static_cast<size_t>(uri.size()));
  QByteArray bytes;
  bytes.reserve(length);
  for (qsizetype i = 0; i < length; ++i) {
    char const c = uri[i];
    if (c != '%') {
      bytes += c;
      continue;
    }
    // Too short to be an escape: the "%" goes, what follows it stays.
    if (i + 2 >= length)
      continue;
    auto const high = static_cast<unsigned char>(uri[i + 1]);
    auto const low = static_cast<unsigned char>(uri[i + 2]);
    // "%c3" gives 16 x 12 + 3 = 195; a larger sum is cut to its low eight bits.
    bytes += static_cast<char>(static_cast<unsigned char>(16u * htod(high) + htod(low)));
    i += 2;
  }
  return QString::fromUtf8(bytes);
}

bool QtUriDrag::canDecode(QMimeData const* source)
{
  return source && source->hasFormat(QString::fromLatin1(kUriListType));
}

bool QtUriDrag::decode(QMimeData const* source, QList<QByteArray>& uris, QString const& mimeType)
{
  if (!source)
    return false;
  QByteArray const payload = source->data(mimeType);
  if (payload.isEmpty())
    return false;
  uris = SplitPayload(payload);
  return true;
}

bool QtUriDrag::decodeToUnicodeUris(QMimeData const* source, QStringList& uris, QString const& mimeType)
{
  QList<QByteArray> lines;
  if (!decode(source, lines, mimeType))
    return false;
  // Cleared only once decoding has succeeded, so a failed call leaves the caller's list as it was.
  uris.clear();
  uris.reserve(lines.size());
  for (QByteArray const& line : lines)
    uris.append(uriToUnicodeUri(line));
  return true;
}
