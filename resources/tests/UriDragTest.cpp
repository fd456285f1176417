// The URI lists of the resource manager's drags: byte-exact payloads, escaping both ways, the
// readers of each kind, the clipboard, and payloads from other programs.
#include "resources/QtResourceDrag.h"
#include "resources/QtTaskDrag.h"
#include "resources/QtUriDrag.h"

#include "tests/support/WidgetTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace
{
// Goes through QMimeData's own data() under the drag's own type, so the bytes compared are those a
// drop target would get.
QByteArray payloadOf(QtUriDrag const& drag)
{
  return drag.data(drag.mimeType());
}
} // namespace

TEST(UriDrag, PayloadIsEntriesWithCrLfAndOneNul)
{
  QtResourceDrag drag;
  drag.setUnicodeUris({QStringLiteral("1"), QStringLiteral("0~Sales~~smith")});
  // The length is given because a constructor without it stops at the first NUL and would lose the
  // final byte. The 20 bytes are "1" with CR LF (3), the 14 characters of the second entry with CR
  // LF (16), and the one NUL that closes the list.
  QByteArray const expected("\x31\x0D\x0A\x30\x7E\x53\x61\x6C\x65\x73\x7E\x7E\x73\x6D\x69\x74\x68\x0D\x0A\x00", 20);
  EXPECT_EQ(payloadOf(drag), expected);
  EXPECT_EQ(drag.formats(), QStringList{QStringLiteral("text/resource-list")});

  QStringList entries;
  ASSERT_TRUE(QtResourceDrag::decodeToUnicodeUris(&drag, entries));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("1"), QStringLiteral("0~Sales~~smith")}));

  // A list without entries is still one NUL, and decoding it succeeds: `entries` holds two strings
  // from above and must come back emptied.
  QtTaskDrag empty;
  EXPECT_EQ(payloadOf(empty), QByteArray(1, '\0'));
  EXPECT_EQ(empty.formats(), QStringList{QStringLiteral("text/task-list")});
  ASSERT_TRUE(QtTaskDrag::decodeToUnicodeUris(&empty, entries));
  EXPECT_TRUE(entries.isEmpty());
}

TEST(UriDrag, SplitsLinesSkippingCommentsAndSeparators)
{
  struct Case
  {
    QByteArray payload;
    QList<QByteArray> lines;
  };
  // A line ends at the first CR or LF, and the further breaks right behind it are skipped, so
  // "a\n\n\rb" gives no empty line between a and b. A break at the very start has no line before
  // it and does give one empty entry.
  Case const cases[] = {
    {QByteArray("\r\nfirst\r\n\0", 10), {"", "first"}},
    {QByteArray("# note\r\n12\r\n#x\r\n13\r\n\0", 22), {"12", "13"}},
    {QByteArray("a\n\n\rb\rc"), {"a", "b", "c"}},  // no NUL: read to the end
    {QByteArray("a\r\n\0b\r\n", 7), {"a"}},        // reading stops at a NUL
    {QByteArray("\0", 1), {}},
  };
  // Failures print the payload as hex, since as plain text it would be cut at its first NUL.
  for (Case const& c : cases)
    EXPECT_EQ(QtUriDrag::SplitPayload(c.payload), c.lines) << c.payload.toHex().constData();
}

TEST(UriDrag, EscapesUtf8BytesAndComesBackUnchanged)
{
  EXPECT_EQ(QtUriDrag::unicodeUriToUri(QStringLiteral("3~Sales~Team A~")), QByteArray("3~Sales~Team%20A~"));
  EXPECT_EQ(QtUriDrag::unicodeUriToUri(QStringLiteral("/-_.!~*()'#;?:@&=+$,")), QByteArray("/-_.!~*()'#;?:@&=+$,"));
  // The hex digits are written in lower case; a reader takes both cases, as "%4A%4a" below shows.
  EXPECT_EQ(QtUriDrag::unicodeUriToUri(QStringLiteral("%\"<>\\")), QByteArray("%25%22%3c%3e%5c"));
  QString const accented = QStringLiteral("0~Verkäufe~~Müller-Çelik 東京");
  QByteArray const escaped = QtUriDrag::unicodeUriToUri(accented);
  // Escaping works on UTF-8 bytes, not characters: "ä" becomes the two escapes %c3%a4. Only the
  // start is compared here; the rest is covered by the way back.
  EXPECT_TRUE(escaped.startsWith("0~Verk%c3%a4ufe~~M%c3%bcller-%c3%87elik%20%e6%9d%b1"));
  EXPECT_EQ(QtUriDrag::uriToUnicodeUri(escaped), accented);
}

TEST(UriDrag, UnescapesWithoutCheckingDigits)
{
  struct Case
  {
    QByteArray uri;
    QString text;
  };
  // A "%" takes the next two characters whatever they are; with fewer than two left, only the "%"
  // goes and the rest stays as text. In the last case the text already ends at the NUL, so "%2" is
  // too short and leaves "2".
  Case const cases[] = {
    {"Team%20A", QStringLiteral("Team A")},
    {"%4", QStringLiteral("4")},          // too short: the "%" is dropped
    {"ab%", QStringLiteral("ab")},
    {"%zz", QStringLiteral("S")},        // 16 x 35 + 35 = 595, eight bits 83
    {"%4A%4a", QStringLiteral("JJ")},
    {QByteArray("x%2\0zz", 6), QStringLiteral("x2")},  // the NUL ends the text
  };
  for (Case const& c : cases)
    EXPECT_EQ(QtUriDrag::uriToUnicodeUri(c.uri), c.text) << c.uri.constData();
  EXPECT_EQ(QtUriDrag::htod('7'), 7u);
  EXPECT_EQ(QtUriDrag::htod('F'), 15u);
  // Letters count on past F: z is the 26th letter, so 10 + 25 = 35.
  EXPECT_EQ(QtUriDrag::htod('z'), 35u);
  // Invalid UTF-8 decodes to replacement characters, never to a crash.
  EXPECT_FALSE(QtUriDrag::uriToUnicodeUri("%ff%fe").isEmpty());
}

// Each reader reads its own kind: a task list made after a resource list changes nothing for the
// resource list, and the plain reader keeps the plain "text/uri-list".
TEST(UriDrag, EachKindReadsUnderItsOwnType)
{
  QtResourceDrag resources;
  resources.setUnicodeUris({QStringLiteral("1"), QStringLiteral("3~Sales~Team A~")});
  QtTaskDrag tasks;
  tasks.setUnicodeUris({QStringLiteral("41"), QStringLiteral("42")});

  EXPECT_TRUE(QtResourceDrag::canDecode(&resources));
  EXPECT_FALSE(QtTaskDrag::canDecode(&resources));
  EXPECT_TRUE(QtTaskDrag::canDecode(&tasks));
  EXPECT_FALSE(QtUriDrag::canDecode(&tasks));
  EXPECT_FALSE(QtUriDrag::canDecode(&resources));

  // Filled beforehand to show that a successful read replaces the list instead of appending to it.
  QStringList entries{QStringLiteral("kept")};
  ASSERT_TRUE(QtResourceDrag::decodeToUnicodeUris(&resources, entries));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("1"), QStringLiteral("3~Sales~Team A~")}));
  ASSERT_TRUE(QtTaskDrag::decodeToUnicodeUris(&tasks, entries));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("41"), QStringLiteral("42")}));

  // A reader of another kind, or an empty payload, leaves the list as it was.
  QStringList untouched{QStringLiteral("kept")};
  EXPECT_FALSE(QtTaskDrag::decodeToUnicodeUris(&resources, untouched));
  QMimeData empty;
  // Zero bytes under the right type are refused, unlike the single NUL of an empty list, which
  // reads as no entries.
  empty.setData(QStringLiteral("text/task-list"), QByteArray());
  EXPECT_FALSE(QtTaskDrag::decodeToUnicodeUris(&empty, untouched));
  EXPECT_FALSE(QtUriDrag::decodeToUnicodeUris(nullptr, untouched));
  EXPECT_EQ(untouched, QStringList{QStringLiteral("kept")});

  QtUriDrag plain(QtUriDrag::kUriListType, {"file:///tmp/a"});
  EXPECT_TRUE(QtUriDrag::canDecode(&plain));
  ASSERT_TRUE(QtUriDrag::decodeToUnicodeUris(&plain, entries));
  EXPECT_EQ(entries, QStringList{QStringLiteral("file:///tmp/a")});
}

TEST(UriDrag, SplitsResourceEntries)
{
  // The fields are kind, department, group and member, split at "~"; the double "~" is an empty
  // group, which keeps the member in fourth place.
  auto const member = QtResourceDrag::SplitEntry(QStringLiteral("0~Sales~~smith"));
  EXPECT_EQ(member.kind, 0);
  EXPECT_EQ(member.department, QStringLiteral("Sales"));
  EXPECT_TRUE(member.group.isEmpty());
  EXPECT_EQ(member.member, QStringLiteral("smith"));
  auto const group = QtResourceDrag::SplitEntry(QStringLiteral("3~Sales~Team A~"));
  EXPECT_EQ(group.kind, 3);
  EXPECT_EQ(group.group, QStringLiteral("Team A"));
  // Fields missing, kinds out of range or not numbers.
  auto const bare = QtResourceDrag::SplitEntry(QStringLiteral("7"));
  EXPECT_EQ(bare.kind, 7);
  EXPECT_TRUE(bare.department.isEmpty() && bare.member.isEmpty());
  EXPECT_EQ(QtResourceDrag::SplitEntry(QStringLiteral("x~a")).kind, 0);
  // Too large even for 64 bits, so the conversion fails and the kind falls back to 0. That is also
  // the kind of the member entry above, so 0 alone does not tell the two apart.
  EXPECT_EQ(QtResourceDrag::SplitEntry(QStringLiteral("99999999999999999999~a")).kind, 0);
  // The kind comes from the second entry: a lone first entry gives 0, and with "3~S~G~" behind it
  // the result is 3, not the leading 1.
  EXPECT_EQ(QtResourceDrag::SourceKind({QStringLiteral("1")}), 0);
  EXPECT_EQ(QtResourceDrag::SourceKind({QStringLiteral("1"), QStringLiteral("3~S~G~")}), 3);
}

TEST(UriDrag, TravelsOnTheClipboard)
{
  // The clipboard belongs to the GUI application object, which must exist before it is used.
  ensureWidgetApplication();
  // Not deleted here: setMimeData() hands the drag over to the clipboard.
  auto* const drag = new QtResourceDrag();
  drag->setUnicodeUris({QStringLiteral("0"), QStringLiteral("0~Tax~~bob")});
  QGuiApplication::clipboard()->setMimeData(drag);
  QMimeData const* const pasted = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(QtResourceDrag::canDecode(pasted));
  QStringList entries;
  ASSERT_TRUE(QtResourceDrag::decodeToUnicodeUris(pasted, entries));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("0"), QStringLiteral("0~Tax~~bob")}));
  // `pasted` belongs to the clipboard and must not be used after this.
  QGuiApplication::clipboard()->clear();
}

TEST(UriDrag, TakesLargeForeignPayloads)
{
  QByteArray payload;
  for (int i = 0; i < 10000; ++i)
    payload += QByteArray::number(i) + "\r\n";
  // A plain QMimeData, as the readers go by type and bytes and not by the class of the object.
  QMimeData foreign;
  foreign.setData(QStringLiteral("text/task-list"), payload);  // no NUL at the end
  QStringList entries;
  ASSERT_TRUE(QtTaskDrag::decodeToUnicodeUris(&foreign, entries));
  // The last CR LF ends entry 9999 and starts no further one, so the count is exactly 10000.
  ASSERT_EQ(entries.size(), 10000);
  EXPECT_EQ(entries.last(), QStringLiteral("9999"));
}
