#pragma once
// TransferList: the list that drags and the clipboard of the document manager carry. Lists of
// this program begin with a header entry, the source contact's identifier, optionally followed
// by "~" and the kind (DigitalFileTreeView::ClipboardType), then one smart path per entry; lists
// of outside files are "file:" URLs and have no header.
//
// On the toolkit's side a list of this program travels as UTF-8 lines under a private MIME type,
// never as URLs (a URL form would mangle the smart paths); files travel as "text/uri-list". The
// decoder reads the private type first and otherwise only the "file:" URLs of a URI list, so
// that no other program's data names paths to move, copy or share.
#include <QString>
#include <QStringList>

class QByteArray;
class QMimeData;

class TransferList
{
public:
  static char const* const kMimeType;

  // What a paste or a drop does with a list.
  struct Transfer
  {
    QString sourceContact;
    // DigitalFileTreeView::ClipboardType; anything else names no operation.
    int kind = 0;
    QStringList paths;
  };

  // The list is of outside files: its first entry begins with "file:/".
  static bool IsOutside(QStringList const& list);
  // A list of this program under the private type; the caller owns the result.
  static QMimeData* Encode(QStringList const& list);
  // False, with list untouched, when the data hold neither a well-formed private list (a header
  // and at least one path, no empty line, valid UTF-8, a kind of digits when the header has one)
  // nor any local "file:" URL.
  static bool Decode(QMimeData const* data, QStringList& list);
  static bool CanDecode(QMimeData const* data);
  // The two formats' bytes, for the decoder above and for the fuzzer.
  static bool DecodePrivate(QByteArray const& bytes, QStringList& list);
  static bool DecodeUriList(QByteArray const& bytes, QStringList& list);

  // The operation a decoded list asks for at the target folder: outside files are copied from no
  // contact; a header gives the source contact and the kind (a kind that is no number reads as a
  // move); anything taken out of the trash or put into it is moved. False for an empty list.
  static bool Read(QStringList const& list, QString const& target, Transfer& transfer);
  // The header with its kind replaced.
  static QString WithKind(QString const& header, int kind);
};
