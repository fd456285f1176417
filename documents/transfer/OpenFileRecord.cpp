/*
 * Turns records into the line-feed separated text of the list and back; nothing is escaped, so no
 * field may itself contain a line feed, or the fields after it shift by a line.
 */
#include "documents/transfer/OpenFileRecord.h"

#include <QStringList>

OpenFileRecord OpenFileRecord::Make(QString const& contactID, QString const& program, QString const& localPath,
                                    QString const& recorded, bool isMaster)
{
  return {contactID, program, localPath, recorded, isMaster ? QStringLiteral("1") : QStringLiteral("0")};
}

QString OpenFileRecord::toText() const
{
  return contactID + u'\n' + program + u'\n' + localPath + u'\n' + recorded + u'\n' + master + u'\n';
}

QList<OpenFileRecord> OpenFileRecord::Parse(QString const& text)
{
  QStringList const lines = text.split(u'\n');
  // Line feeds are counted, not parts: with 12 of them split gives 13 parts, but 12 / 5 = 2
  // records use only parts 0 to 9.
  qsizetype const count = text.count(u'\n') / 5;
  QList<OpenFileRecord> records;
  records.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    qsizetype const at = i * 5;
    records.append({lines[at], lines[at + 1], lines[at + 2], lines[at + 3], lines[at + 4]});
  }
  return records;
}

QString OpenFileRecord::Join(QList<OpenFileRecord> const& records)
{
  QString text;
  for (OpenFileRecord const& record : records)
    text += record.toText();
  return text;
}
