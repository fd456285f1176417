#pragma once
// DragOutData: what a drag of the document views carries. Besides the program's own transfer
// list it offers "text/uri-list", so that a drop on the desktop's file manager copies the
// documents and folders dragged. The files are made only when a target asks for that format:
// then each entry is fetched from the store, blocking, into a fresh folder of the user's own
// (mode 0700) below the temporary folder. Drops inside the program read the transfer list and
// never ask for the files.
#include <QMimeData>
#include <QStringList>

#ifndef Q_MOC_RUN
#include "officedata/documents/DigitalFilePath.h"
#endif

#include <vector>

class DragOutData : public QMimeData
{
public:
  struct Entry
  {
    // A document's path has an item name; a folder's has none.
    DigitalFilePath path;
    // The name the file or folder gets; made safe when fetched.
    QString name;
  };

  DragOutData(QStringList const& transferList, std::vector<Entry> entries);
  ~DragOutData() override;

  QStringList formats() const override;

  // The folder the last fetch wrote into; empty before one.
  QString folder() const { return mFolder; }

protected:
  QVariant retrieveData(QString const& mimeType, QMetaType type) const override;

private:
  // Writes the entries into a new folder; the "file:" URIs of those written, one a line. A
  // failure is reported once the drop is over, and the entries written before it are kept.
  QByteArray fetch() const;

  std::vector<Entry> mEntries;
  mutable bool mFetched = false;
  mutable QByteArray mUriList;
  mutable QString mFolder;
};
