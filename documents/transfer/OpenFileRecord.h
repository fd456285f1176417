#pragma once
// One file of the open-file manager's list "UnsavedFileList" (the copies that programs of the
// desktop have open or changed): five lines, each ended by a line feed: the contact, the program,
// the local copy's path, the time recorded for the copy (Qt's text date) and "1" for a master item,
// "0" otherwise. The list is its records one after the other; the lines after the last whole record
// are no record.
#include <QList>
#include <QString>

struct OpenFileRecord
{
  QString contactID;
  QString program;
  QString localPath;
  QString recorded;
  QString master;

  static OpenFileRecord Make(QString const& contactID, QString const& program, QString const& localPath,
                             QString const& recorded, bool isMaster);

  bool isMaster() const { return master == QLatin1String("1"); }
  // Its five lines.
  QString toText() const;
  bool operator==(OpenFileRecord const& other) const = default;

  // As many records as the text has line feeds divided by five, in their order.
  static QList<OpenFileRecord> Parse(QString const& text);
  static QString Join(QList<OpenFileRecord> const& records);
};
