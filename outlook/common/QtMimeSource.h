#pragma once
#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QStringList>

// A mime source that owns copies of another one's formats and their encoded data, in the other's
// order; copies share the lists.
class QtMimeSource : public QMimeData
{
public:
  QtMimeSource();
  explicit QtMimeSource(QMimeData const* source);
  QtMimeSource(QtMimeSource const& other);
  QtMimeSource& operator=(QtMimeSource const& other);
  ~QtMimeSource() override;

  // The source's formats and data in place of the held ones; none for a null source.
  void copyMimeSource(QMimeData const* source);
  // The i-th format; a null text past the last.
  QString format(int i) const;
  // The data of the first format of exactly that name; empty for a format not held.
  QByteArray encodedData(QString const& format) const;

  QStringList formats() const override;
  bool hasFormat(QString const& mimeType) const override;

protected:
  QVariant retrieveData(QString const& mimeType, QMetaType type) const override;

private:
  QStringList mFormats;
  QList<QByteArray> mData;
};
