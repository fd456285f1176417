#pragma once
// A URI list carried in a drag or on the clipboard under a MIME type of the program's own: each
// entry's bytes followed by CR LF, one NUL byte after the last. Entries given as text travel
// escaped byte by byte of their UTF-8 form, as Qt's own URI lists do.
//
// The MIME type belongs to each object: a reader names the type it decodes (the one its
// subclass's canDecode matched), so one kind of list made last never changes how another reads.
#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>

class QtUriDrag : public QMimeData
{
  Q_OBJECT

public:
  static char const* const kUriListType;

  explicit QtUriDrag(char const* mimeType, QList<QByteArray> const& uris = {});
  ~QtUriDrag() override;

  QString mimeType() const { return mType; }
  // Stores the payload of the byte strings as they are.
  virtual void setUris(QList<QByteArray> const& uris);
  // Escapes each text (unicodeUriToUri), then setUris.
  void setUnicodeUris(QStringList const& uris);

  // The payload of the entries, and the entries of a payload: a line runs to the next NUL, CR or
  // LF and a line beginning with "#" is left out; the CRs and LFs after a line are skipped, so
  // only a payload that begins with one gives an empty first entry. Reading stops at a NUL.
  static QByteArray EncodePayload(QList<QByteArray> const& uris);
  static QList<QByteArray> SplitPayload(QByteArray const& payload);

  // "%" and two lower-case hexadecimal digits for every UTF-8 byte but the letters, digits and
  // / - _ . ! ~ * ( ) ' # ; ? : @ & = + $ ,
  static QByteArray unicodeUriToUri(QString const& text);
  // The reverse, up to the first NUL: "%" and the two characters after it become the byte
  // 16 x htod(first) + htod(second) (no check that they are hexadecimal digits); a "%" with fewer
  // than two characters after it is dropped. The bytes are read as UTF-8.
  static QString uriToUnicodeUri(QByteArray const& uri);
  // A decimal digit's value, any other character's lower-case form minus "a" plus 10.
  static unsigned int htod(int ch);

  // Whether the source carries a plain "text/uri-list".
  static bool canDecode(QMimeData const* source);
  // The entries stored under that type; false, uris untouched, when the source has no payload
  // there.
  static bool decode(QMimeData const* source, QList<QByteArray>& uris, QString const& mimeType = kUriListType);
  static bool decodeToUnicodeUris(QMimeData const* source, QStringList& uris, QString const& mimeType = kUriListType);

private:
  QString mType;
};
