// The transfer lists of the document manager on the toolkit's side: what each form decodes to or
// refuses, and what a paste or drop of a list asks for.
#include "documents/window/TransferList.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string decoded(char const* mimeType, QByteArray const& bytes)
{
  QMimeData data;
  data.setData(QString::fromLatin1(mimeType), bytes);
  QStringList list{"untouched"};
  bool const read = TransferList::Decode(&data, list);
  return (read ? "" : "refused: ") + list.join('|').toStdString();
}

TEST(TransferListTest, EachFormDecodesOnlyWhatItMayCarry)
{
  char const* const own = TransferList::kMimeType;
  struct Case
  {
    char const* type;
    QByteArray bytes;
    std::string expected;
  } const cases[] = {
    {own, "c1~1\nClients~a.doc\nClients~Sub", "c1~1|Clients~a.doc|Clients~Sub"},
    {own, "c1\nTrash~17", "c1|Trash~17"},
    {own, "c&1~2\nA & B~x", "c&1~2|A & B~x"},
    {own, "Clients~a.doc", "refused: untouched"},
    {own, "c1~x\nClients~a.doc", "refused: untouched"},
    {own, "c1~1~2\nClients~a.doc", "refused: untouched"},
    {own, "c1~1\n\nClients~a.doc", "refused: untouched"},
    {own, "c1~1\nClients~a.doc\n", "refused: untouched"},
    {own, QByteArray("c\xff~1\nA"), "refused: untouched"},
    {own, "file:///tmp/a.txt\nfile:///tmp/b.txt", "refused: untouched"},
    {"text/uri-list", "# from the file manager\r\nfile:///tmp/a%20b.txt\r\nfile:///tmp/c.txt\r\n",
     "file:///tmp/a%20b.txt|file:///tmp/c.txt"},
    {"text/uri-list", "http://example.com/a.txt\r\nfile:///tmp/c.txt\r\nfile://elsewhere/d.txt\r\nrelative/e.txt\r\n",
     "file:///tmp/c.txt"},
    {"text/uri-list", "file://///tmp/x.txt\r\nfile://localhost/tmp/y.txt", "file:///tmp/x.txt|file:///tmp/y.txt"},
    {"text/uri-list", "c1~0\r\nClients~a.doc\r\n", "refused: untouched"},
    {"text/plain", "c1~0\nClients~a.doc", "refused: untouched"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(decoded(c.type, c.bytes), c.expected) << c.bytes.toStdString();

  // Bytes of a URI list that are no UTF-8 name no file (a QMimeData made in this process has
  // them mended by Qt already; the clipboard of another program hands them on as they are).
  QStringList none;
  EXPECT_FALSE(TransferList::DecodeUriList(QByteArray("file:///tmp/\xff.txt\r\n"), none));

  // The private form wins over a URI list beside it, and reads back what was written.
  QStringList const list{"c1~0", "Projects~Audit", "Clients~ä ö.doc"};
  std::unique_ptr<QMimeData> const data(TransferList::Encode(list));
  data->setData("text/uri-list", "file:///tmp/a.txt\r\n");
  QStringList read;
  ASSERT_TRUE(TransferList::Decode(data.get(), read));
  EXPECT_EQ(read, list);
  EXPECT_FALSE(data->hasUrls() && data->urls().size() > 1);

  // Thousands of entries come through whole.
  QStringList many{"c1~1"};
  for (int i = 0; i < 5000; ++i)
    many << "Clients~" + QString::number(i) + ".doc";
  std::unique_ptr<QMimeData> const large(TransferList::Encode(many));
  ASSERT_TRUE(TransferList::Decode(large.get(), read));
  EXPECT_EQ(read.size(), 5001);
}

TEST(TransferListTest, AListAsksForTheOperationOfItsHeaderExceptAroundTheTrash)
{
  struct Case
  {
    QStringList list;
    QString target;
    std::string expected; // source contact, kind, paths
  } const cases[] = {
    {{"c1~1", "Clients~a.doc"}, "Archive", "c1 1 Clients~a.doc"},
    {{"c7~2", "Docs~x", "Docs~y"}, "Archive", "c7 2 Docs~x|Docs~y"},
    {{"c1~0", "Clients~a.doc"}, "Archive", "c1 0 Clients~a.doc"},
    {{"c1", "Clients~a.doc"}, "Archive", "c1 0 Clients~a.doc"},
    {{"c1~x", "Clients~a.doc"}, "Archive", "c1 0 Clients~a.doc"},
    {{"c1~7", "Clients~a.doc"}, "Archive", "c1 7 Clients~a.doc"},
    {{"c1~1", "Trash~b3"}, "Archive", "c1 0 Trash~b3"},
    {{"c1~2", "Clients~a.doc"}, "Trash", "c1 0 Clients~a.doc"},
    {{"c1~1", "Trashy~a.doc"}, "Archive", "c1 1 Trashy~a.doc"},
    {{"file:///tmp/a.txt", "file:///tmp/b.txt"}, "Archive", " 1 file:///tmp/a.txt|file:///tmp/b.txt"},
  };
  for (Case const& c : cases) {
    TransferList::Transfer transfer;
    ASSERT_TRUE(TransferList::Read(c.list, c.target, transfer));
    EXPECT_EQ(transfer.sourceContact.toStdString() + " " + std::to_string(transfer.kind) + " " +
                transfer.paths.join('|').toStdString(),
              c.expected);
  }
  TransferList::Transfer nothing;
  EXPECT_FALSE(TransferList::Read({}, "Archive", nothing));
}

} // namespace
