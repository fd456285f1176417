// Received MIME mail taken apart, content decoded, attachments kept in the stored text form, and
// the address helpers.
#include "network/MIMEFilter.h"
#include "network/PMail.h"
#include "network/PMailAttachment.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A message as a mail program sends it: an alternative text and HTML body, then two attachments.
constexpr char const* kReceived =
  "From: ann@example.com\n"
  "Subject: Figures\n"
  "MIME-Version: 1.0\n"
  "Content-Type: multipart/mixed; boundary=\"outer-7\"\n"
  "\n"
  "This is a multi-part message in MIME format.\n"
  "--outer-7\n"
  "Content-Type: multipart/alternative; boundary=\"inner-3\"\n"
  "\n"
  "--inner-3\n"
  "Content-Type: text/plain; charset=UTF-8\n"
  "Content-Transfer-Encoding: Quoted-Printable\n"
  "\n"
  "Total =3D 12\n"
  "--inner-3\n"
  "Content-Type: text/html\n"
  "\n"
  "<p>Total = 12</p>\n"
  "--inner-3--\n"
  "--outer-7\n"
  "Content-Type: application/PDF; name=\"Report.pdf\"\n"
  "Content-Transfer-Encoding: base64\n"
  "Content-Disposition: attachment; filename=\"Report.pdf\"\n"
  "\n"
  "JVBERi0xLjQK\n"
  "--outer-7\n"
  "Content-Type: image/png\n"
  "Content-Transfer-Encoding: BASE64\n"
  "\n"
  "iVBORw0KGgo=\n"
  "--outer-7--\n";

// Copies the characters into a std::string, so EXPECT_EQ compares contents; two char pointers
// would be compared by address.
std::string text(XString const& value)
{
  return value.getConst();
}

TEST(MailParsingTest, ReceivedMessageTakenApart)
{
  // The message declares two boundaries. The first one, from the mail's own header, is returned
  // without its quotes; "inner-3" belongs to part 1.
  EXPECT_EQ(text(PMail::GetBoundary(kReceived)), "outer-7");
  // Part 1 is itself a multipart: its first sub-part speaks for it.
  EXPECT_EQ(text(PMail::GetBodyFromEmail(kReceived)), "Total =3D 12\n--");
  // The parameter "; charset=UTF-8" is cut off, and the encoding below comes back in lower case
  // although the message writes "Quoted-Printable".
  EXPECT_EQ(text(PMail::GetBodyTypeFromEmail(kReceived)), "text/plain");
  EXPECT_EQ(text(PMail::GetBodyEncodingTypeFromEmail(kReceived)), "quoted-printable");
  // Parts count from 1: the alternative body, the PDF, the image. A part runs up to the boundary's
  // name, so the two dashes that introduce the next delimiter stay at its end, here those of
  // "--outer-7--". A number past the last part gives an empty text.
  EXPECT_EQ(text(PMail::GetBodyPart("outer-7", kReceived, 3)),
            "Content-Type: image/png\nContent-Transfer-Encoding: BASE64\n\niVBORw0KGgo=\n--");
  EXPECT_EQ(text(PMail::GetBodyPart("outer-7", kReceived, 4)), "");

  XStringList contents, types, names, encodings;
  // The four lists run in parallel: one index describes one attachment in all of them. Part 1 is
  // the body and is left out, so index 0 is part 2.
  PMail::GetAttachmentsFromEmail(kReceived, contents, types, names, encodings);
  ASSERT_EQ(contents.getLength(), 2u);
  EXPECT_EQ(std::string(contents.getAtIndex(0)), "JVBERi0xLjQK\n--");
  // Type and file name are both lowered: "application/PDF" and "Report.pdf" in the message.
  EXPECT_EQ(std::string(types.getAtIndex(0)), "application/pdf");
  EXPECT_EQ(std::string(names.getAtIndex(0)), "report.pdf");
  EXPECT_EQ(std::string(encodings.getAtIndex(0)), "base64");
  // A type without parameters ends with its line; a part without a name is "unknown".
  EXPECT_EQ(std::string(types.getAtIndex(1)), "image/png");
  EXPECT_EQ(std::string(names.getAtIndex(1)), "unknown");

  // The content is decoded with its "\n--" tail still on; the decoder has to pass over it. The 12
  // characters "JVBERi0xLjQK" give 9 bytes, and the capacity shrinks to those 9, which is why the
  // comparison can take its length from it.
  Buffer pdf;
  pdf.copyString(contents.getAtIndex(0));
  MIMEFilter::ConvertToBinary(pdf, encodings.getAtIndex(0));
  EXPECT_EQ(std::string(pdf.getConst(), pdf.getCapacity()), "%PDF-1.4\n");
}

TEST(MailParsingTest, MessagesWithoutPartsOrCutShortGiveWhatTheyHold)
{
  char const* const plain = "Subject: hi\n\nJust text.\n";
  // Without a multipart header there is nothing to cut at, so the whole message comes back as the
  // body, header lines included. Type and encoding fall back to the defaults text/plain and 7bit.
  EXPECT_EQ(text(PMail::GetBodyFromEmail(plain)), plain);
  EXPECT_EQ(text(PMail::GetBodyTypeFromEmail(plain)), "text/plain");
  EXPECT_EQ(text(PMail::GetBodyEncodingTypeFromEmail(plain)), "7bit");
  XStringList contents, types, names, encodings;
  PMail::GetAttachmentsFromEmail(plain, contents, types, names, encodings);
  EXPECT_EQ(contents.getLength(), 0u);

  // Cut inside the second attachment: the complete parts before it are kept.
  std::string const received(kReceived);
  // The image part keeps its header lines here but loses its content and the closing delimiter, so
  // it does not count as an attachment. The lists were still empty after the plain message, so the
  // one entry comes from this call.
  std::string const cut = received.substr(0, received.find("iVBORw0"));
  PMail::GetAttachmentsFromEmail(cut.c_str(), contents, types, names, encodings);
  EXPECT_EQ(contents.getLength(), 1u);
  EXPECT_EQ(std::string(names.getAtIndex(0)), "report.pdf");

  // Cut before part 1 ends.
  std::string const headerOnly = received.substr(0, received.find("--outer-7\nContent-Type: multipart"));
  EXPECT_THROW(PMail::GetBodyFromEmail(headerOnly.c_str()), XException);
  EXPECT_EQ(text(PMail::GetBodyTypeFromEmail(headerOnly.c_str())), "text/plain");
  // A quote that is not closed gives no boundary at all, not the rest of the line.
  EXPECT_EQ(text(PMail::GetBoundary("Content-Type: multipart/mixed; boundary=\"unclosed\n")), "");
  // Header lines without a blank line after them mean that the body has not begun, so it is empty.
  EXPECT_EQ(text(PMail::GetBodyFromPart("Content-Type: text/plain\n")), "");
  // A part without header lines begins with its blank line.
  EXPECT_EQ(text(PMail::GetBodyFromPart("\nbody\n\nmore")), "body\n\nmore");
  // The header part ends with the line feed of its last line; the blank separator line is not
  // included. With no header lines, that separator is all there is.
  EXPECT_EQ(text(PMail::GetBodyHeaderFromPart("\nbody")), "\n");
  EXPECT_EQ(text(PMail::GetBodyHeaderFromPart("Content-Type: text/plain\n\nbody")), "Content-Type: text/plain\n");
}

TEST(MailParsingTest, QuotedPrintableDecoding)
{
  struct Case
  {
    std::string encoded;
    std::string decoded;
  };
  // Traced for the first row: "=3D" becomes "=", "=" before a line end is a soft break and
  // vanishes with it, and "=ZZ" is no hex pair, so just its "=" is dropped. Lower-case hex digits
  // count too, and an escape cut off by the end of the data loses its "=" in the same way.
  Case const cases[] = {
    {"a=3Db=\nc=ZZ", "a=bcZZ"},
    {"caf=c3=A9", "caf\xc3\xa9"},
    {"ends with =", "ends with "},
    {"ends with =4", "ends with 4"},
    {"=\n=\n", ""},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.encoded);
    XString data(each.encoded.c_str());
    // Quoted-printable is decoded in place without changing the capacity, unlike base64. The
    // result is therefore read up to its terminator and not by its size.
    uint32_t const size = data.getCapacity();
    MIMEFilter::ConvertToBinary(data, "Quoted-Printable");
    EXPECT_EQ(std::string(data.getConst()), each.decoded);
    EXPECT_EQ(data.getCapacity(), size);
  }
  // A buffer without a terminator is decoded within its size.
  Buffer raw;
  // The three bytes end in the middle of an escape: looking for a second hex digit would read past
  // the buffer.
  raw.copyFrom("x=4", 3);
  MIMEFilter::ConvertFromQuotedPrintable(raw);
  EXPECT_EQ(std::string(raw.getConst(), 2), "x4");
}

TEST(MailParsingTest, QuotedPrintableEncodingKeepsLinesShortAndDecodesBack)
{
  // One column short of the 72 at which the encoder breaks a line, so a three-character escape no
  // longer fits.
  std::string const x71(71, 'x');
  struct Case
  {
    std::string text;
    std::string encoded;
  };
  // Blanks and tabs before a line end are escaped because mail transport may strip them; the blank
  // inside a line stays as it is. A lone "\n" goes out as "\r\n". In the 100 character row the
  // break comes after 72 characters, with the "=" as the 73rd.
  Case const cases[] = {
    {"caf\xc3\xa9 = 3", "caf=C3=A9 =3D 3"},
    {"blank at the end \r\ntab\t\nlast ", "blank at the end=20\r\ntab=09\r\nlast=20"},
    {"\x01\x7f.", "=01=7F."},
    {std::string(100, 'x'), std::string(72, 'x') + "=\r\n" + std::string(28, 'x')},
    // An escaped byte is never cut by a soft line break.
    {x71 + "\xc3\xa9", x71 + "=\r\n=C3=A9"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.text);
    XString const encoded = MIMEFilter::ConvertToQuotedPrintable(each.text.c_str());
    EXPECT_EQ(text(encoded), each.encoded);
    // The receiving side has "\n" line ends.
    XString received(encoded);
    received.replace("\r\n", "\n");
    MIMEFilter::ConvertToBinary(received, "quoted-printable");
    // Encoding turns both kinds of line end into CRLF, so the difference is lost on the way. The
    // original is brought to "\n" as well before the two are compared.
    XString written(each.text.c_str());
    written.replace("\r\n", "\n");
    EXPECT_EQ(std::string(received.getConst()), text(written));
  }
}

TEST(MailParsingTest, OtherEncodingsStayAsTheyAre)
{
  for (char const* encoding : {"7bit", "8bit", "binary", ""}) {
    // The text would turn into "a=b" if it were taken for quoted-printable, so a wrong choice of
    // decoder shows.
    XString data("a=3Db");
    MIMEFilter::ConvertToBinary(data, encoding);
    EXPECT_EQ(text(data), "a=3Db") << encoding;
  }
}

TEST(MailParsingTest, OnlyWellFormedBase64IsDecodable)
{
  struct Case
  {
    char const* data;
    char const* encoding;
    bool decodable;
  };
  // Line ends are skipped and the padding may be missing, but if present it must be complete and
  // last: "aGVsbA" and "aGVsbA==" pass, "aGVsbA=" does not. "aGVsb" leaves one character over,
  // whose 6 bits make no byte. Data under another encoding passes unchecked, and so does null.
  for (Case const& c : std::initializer_list<Case>{{"", "base64", true},
                                                   {"aGVsbG8=", "BASE64", true},
                                                   {"aGVs\r\nbG8h\r\n", "base64", true},
                                                   {"aGVsbA", "base64", true},
                                                   {"aGVsbA==", "base64", true},
                                                   {"aGVsbA=", "base64", false},
                                                   {"aGVsb", "base64", false},
                                                   {"aGVs*G8h", "base64", false},
                                                   {"aG==VsbA", "base64", false},
                                                   {"aGVsbA===", "base64", false},
                                                   {"not base64 at all!", "7bit", true},
                                                   {"=ZZ", "quoted-printable", true},
                                                   {nullptr, "base64", true}}) {
    EXPECT_EQ(MIMEFilter::IsDecodable(c.data, c.encoding), c.decodable) << (c.data ? c.data : "(null)");
  }
}

TEST(MailParsingTest, AttachmentsKeepTheirFieldsInTheStoredForm)
{
  std::string const path = TestFolder::make("attachments") + "/mail.txt";
  PMail mail;
  mail.addTextAttachment("plain words", "text/plain", "words.txt");
  // Just the path is kept: the test creates no such file, and the content read back further down
  // is empty.
  mail.addAttachmentFromFile("/tmp/report.pdf", "application/pdf", "report.pdf");
  PMailAttachments& written = mail.getAttachments();
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 1, false));
    EXPECT_TRUE(written.write("Attachments", out));
    // A line of another kind behind the list. Reading must stop there and leave it as the current
    // line for whoever reads next.
    out.write("After", int32_t(1));
    out.close();
  }
  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  PMailAttachments read;
  EXPECT_EQ(read.read(in), PInOut::kOK);
  EXPECT_TRUE(in.isCmd("After"));
  ASSERT_EQ(read.getLength(), 2u);

  // An attachment is found by name and type together; the right name with another type gives null,
  // as the lookups at the end show.
  PMailAttachment* const words = read.findAttachment("words.txt", "text/plain");
  ASSERT_NE(words, nullptr);
  // Not stored: the encoding.
  EXPECT_EQ(std::string(words->getEncoding()), "");
  Buffer decoded;
  // The text was handed over plain, but its stored content is base64.
  decoded.copyFromBase64(XString(words->getContent()));
  // Only the text's own bytes, no terminating zero.
  EXPECT_EQ(std::string(decoded.getConst(), decoded.getCapacity()), "plain words");

  PMailAttachment* const report = read.findAttachment("report.pdf", "application/pdf");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(std::string(report->getFilePath()), "/tmp/report.pdf");
  EXPECT_EQ(std::string(report->getContent()), "");
  EXPECT_EQ(read.findAttachment("report.pdf", "text/plain"), nullptr);
  EXPECT_EQ(read.findAttachment("missing.txt", "text/plain"), nullptr);

  mail.reset();
  EXPECT_EQ(mail.getAttachments().getLength(), 0u);
}

TEST(MailParsingTest, AttachmentEntriesInAnyOrderEndAtAForeignLine)
{
  std::string const path = TestFolder::make("attachment") + "/one.txt";
  // Written by hand instead of by write(), with the type ahead of the name and no file path entry.
  // "Next" is no attachment entry, so it ends the reading without an error and stays current.
  TestFolder::writeFile(path, "Version 1\nPMailAttachment\n AttachmentType image/png\n AttachmentFileName a.png\n"
                              " AttachmentContent iVBORw0KGgo=\nNext 1\n");
  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  PMailAttachment attachment;
  EXPECT_EQ(attachment.read(in), PInOut::kOK);
  EXPECT_TRUE(in.isCmd("Next"));
  EXPECT_TRUE(attachment.hasType("image/png"));
  EXPECT_TRUE(attachment.hasFileName("a.png"));
  EXPECT_EQ(std::string(attachment.getContent()), "iVBORw0KGgo=");
}

TEST(MailParsingTest, AddressHelpers)
{
  // The check is a loose one: an "@" and a dot somewhere are enough. "a.b@c" passes with its dot
  // in front of the "@", while "jo@example" fails for having none.
  EXPECT_TRUE(PMail::IsEmailAddress("jo@example.com"));
  EXPECT_TRUE(PMail::IsEmailAddress("a.b@c"));
  EXPECT_FALSE(PMail::IsEmailAddress("jo@example"));
  EXPECT_FALSE(PMail::IsEmailAddress("jo.example.com"));

  // Filled beforehand, so that a call that writes nothing can be told from one that writes an
  // empty text. Either pointer may be null when that half is not wanted.
  XString user("kept"), domain("kept");
  EXPECT_TRUE(PMail::SplitAddress("jo@example.com", &user, &domain));
  EXPECT_EQ(text(user), "jo");
  EXPECT_EQ(text(domain), "example.com");
  EXPECT_TRUE(PMail::SplitAddress("ann@example.org", nullptr, &domain));
  EXPECT_EQ(text(domain), "example.org");
  // Exactly one "@" is required. On a refusal the output keeps its old value, so callers must look
  // at the result before using it.
  for (char const* bad : {"jo", "a@b@c", ""}) {
    XString untouched("kept");
    EXPECT_FALSE(PMail::SplitAddress(bad, &untouched, nullptr)) << bad;
    EXPECT_EQ(text(untouched), "kept");
  }
}

} // namespace
