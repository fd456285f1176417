#include "network/PMail.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartString.h"
#include "session/Message.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/PTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using MessageStoreTest = SessionDatabaseTest;

xcptref<Message> newMessage()
{
  return xcptref<Message>(new Message());
}

// A fixed zone and time format for the texts that show times.
class FixedTimeFormat : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    savedFormat = PTime::MtimeFormat;
    PTime::MtimeFormat = "%Y-%m-%d %H:%M";
  }
  void TearDown() override
  {
    PTime::MtimeFormat = savedFormat;
    ::unsetenv("TZ");
    ::tzset();
  }

  XString savedFormat;
};

using MessageTest = FixedTimeFormat;

// 19 January 2007 12:34:56 UTC.
constexpr uint32_t kSent = 1169210096;

xcptref<Message> mailWith(std::vector<std::vector<char const*>> const& attachments)
{
  xcptref<Message> const mail = newMessage();
  modify(mail)->setBody(0, "Hello", "text/plain", nullptr, "7bit");
  uint32_t i = 1;
  for (auto const& a : attachments)
    modify(mail)->setBody(i++, a[0], a[1], a[2], a.size() > 3 ? a[3] : "base64");
  return mail;
}

std::vector<std::string> listed(XStringList const& list)
{
  std::vector<std::string> items;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    items.emplace_back(list.getNext(it));
  return items;
}

} // namespace

TEST_F(MessageTest, ValuesReadAsTheirDefaultsUntilSet)
{
  xcptref<Message> const message = newMessage();
  EXPECT_EQ(message->getSendStatus(), "Waiting To Be Sent");
  EXPECT_EQ(message->getMessageType(), Message::kStandardMessage);
  EXPECT_EQ(message->getSubject(), "");
  EXPECT_EQ(message->getSender(), "");
  EXPECT_FALSE(message->isOld());
  EXPECT_EQ(message->getNumBodies(), 0u);
  EXPECT_EQ(message->getBody(0), "");

  modify(message)->setRecipient("bob");
  modify(message)->setSender("ann");
  modify(message)->setSubject("Lunch");
  modify(message)->setSendStatus("200 OK");
  modify(message)->markAsOld();
  modify(message)->setAppendToURL("&x=1");
  modify(message)->setColumn("Location", "Inbox");
  EXPECT_EQ(message->getRecipient(), "bob");
  EXPECT_EQ(message->getSender(), "ann");
  EXPECT_EQ(message->getSendStatus(), "200 OK");
  EXPECT_TRUE(message->isOld());
  EXPECT_EQ(message->getXString("AppendToURL"), "&x=1");
  EXPECT_EQ(message->getLocation(), "Inbox");
  EXPECT_EQ(smartFailure([] { newMessage()->getLocation(); }).second, "NULL SmartRef read dereference");

  struct Kind
  {
    Message::MessageType type;
    bool standard;
    bool chat;
  };
  for (Kind const k : {Kind{Message::MessageType(1), true, false}, Kind{Message::MessageType(2), true, false},
                       Kind{Message::MessageType(3), false, true}, Kind{Message::MessageType(4), false, true},
                       Kind{Message::MessageType(5), false, true}, Kind{Message::MessageType(6), false, false},
                       Kind{Message::MessageType(7), false, true}, Kind{Message::MessageType(8), false, false},
                       Kind{Message::MessageType(9), false, false}, Kind{Message::MessageType(10), false, false}}) {
    modify(message)->setMessageType(k.type);
    EXPECT_EQ(message->getMessageType(), k.type);
    EXPECT_EQ(message->isStandardMessage(), k.standard) << int(k.type);
    EXPECT_EQ(message->isPartOfChatSession(), k.chat) << int(k.type);
  }
}

TEST_F(MessageTest, TheSendingTimeComesFromTheValueOrFromTheName)
{
  // The name stands for the time while "DateTimeSent" is not set.
  for (char const* name : {"20070119123456_2", "20070119123456"}) {
    xcptref<Message> const named = newMessage();
    modify(named)->setName(name);
    EXPECT_EQ(named->getDateTimeSent().getUTC(), kSent) << name;
  }
  xcptref<Message> const message = newMessage();
  modify(message)->setName("20070119123456");
  modify(message)->setValue(Message::kDateTimeSent, uint32_t(kSent + 60));
  EXPECT_EQ(message->getDateTimeSent().getUTC(), kSent + 60);
  EXPECT_EQ(message->getTimeString("%H:%M:%S"), "12:35:56");
  EXPECT_EQ(message->getTimeString(nullptr), "01/19/07 12:35 PM");

  PTime from;
  from.setUTC(kSent + 60);
  PTime to;
  to.setUTC(kSent + 61);
  EXPECT_TRUE(message->isInDateRange(from, to));
  from.setUTC(kSent + 61);
  to.setUTC(kSent + 120);
  EXPECT_FALSE(message->isInDateRange(from, to));

  // A name that is no time gives the unset time, never an error.
  for (char const* name : {"", "draft", "2007_x", "2007011912_3"}) {
    xcptref<Message> const other = newMessage();
    if (*name)
      modify(other)->setName(name);
    EXPECT_TRUE(other->getDateTimeSent().isTimeSetTo0()) << name;
  }
}

TEST_F(MessageTest, BodiesAreElementsOfTheirKeys)
{
  xcptref<Message> const message = newMessage();
  modify(message)->setColumn("Location", "Inbox");
  modify(message)->setBody(0, "Some Text here", "Text/PLAIN", nullptr, "7BIT");
  modify(message)->setBody(1, "PGI+", "Image/PNG", "pic.png", "Base64");
  EXPECT_EQ(message->getXString("Body_0"), "Some Text here");
  EXPECT_EQ(message->getXString("BodyType_0"), "text/plain");
  EXPECT_EQ(message->getXString("BodyEncoding_1"), "base64");
  EXPECT_EQ(message->getXString("FileName_1"), "pic.png");
  EXPECT_FALSE(message->hasChild("FileName_0"));
  EXPECT_EQ(message->getNumBodies(), 2u);
  EXPECT_TRUE(message->hasBody(1));
  EXPECT_FALSE(message->hasBody(2));
  EXPECT_TRUE(message->isBodyOfType(1, "image/png"));
  EXPECT_TRUE(Message::IsBodyTypeText("text/html"));
  EXPECT_FALSE(Message::IsBodyTypeText("image/png"));
  EXPECT_FALSE(Message::IsBodyTypeText(nullptr));

  XString text;
  EXPECT_TRUE(message->getBodyText(text));
  EXPECT_EQ(text, "Some Text here");
  SmartString shared;
  message->shareBodyText(shared);
  Buffer sharedText;
  shared.copyTo(sharedText);
  EXPECT_STREQ(sharedText.getConst(), "Some Text here");
  modify(message)->setSubject("lunch on friday");
  EXPECT_TRUE(message->isStringInSubject("FRIDAY"));
  EXPECT_TRUE(message->isStringInBody("TEXT"));
  EXPECT_FALSE(message->isStringInBody("absent"));

  xcptref<Message> const html = newMessage();
  modify(html)->setBody(0, "<b>x</b>", "text/html", nullptr, "");
  EXPECT_FALSE(html->getBodyText(text));
}

TEST_F(MessageTest, AttachmentsAndTheHTMLCopy)
{
  xcptref<Message> const plain = mailWith({});
  EXPECT_EQ(plain->hasAnHTMLbody(), -1);
  EXPECT_EQ(plain->getHTMLbody(), "");

  xcptref<Message> const mail = mailWith({{"QUJD", "text/plain", "a.txt"},
                                          {"PGI+", "text/html", "originalMessage.html"},
                                          {"REVG", "image/png", "c.png"}});
  EXPECT_EQ(mail->getNumAttachments(false), 2u);
  EXPECT_EQ(mail->getNumAttachments(true), 3u);
  EXPECT_EQ(mail->hasAnHTMLbody(), 2);
  EXPECT_EQ(mail->getHTMLbody(), "PGI+");
  EXPECT_EQ(listed(mail->getAttachmentFileNameList()),
            (std::vector<std::string>{"a.txt", "originalMessage.html", "c.png"}));
  EXPECT_EQ(listed(mail->getAttachmentTypeList()), (std::vector<std::string>{"text/plain", "text/html", "image/png"}));

  // Two HTML copies: the highest one counts.
  xcptref<Message> const twice = mailWith({{"PGE+", "text/html", "originalMessage.html"},
                                           {"PGI+", "text/html", "originalMessage.html"}});
  EXPECT_EQ(twice->hasAnHTMLbody(), 2);

  // The copy is left out only when body 0 says that it is one.
  PMailAttachments all;
  mail->getAttachments(all, true);
  EXPECT_EQ(all.getLength(), 3u);
  modify(mail)->setBody(0, (std::string(Message::kHTMLbodyAttached) + "Hello").c_str(), "text/plain", nullptr, "");
  PMailAttachments skipped;
  EXPECT_TRUE(mail->getAttachments(skipped, true));
  ASSERT_EQ(skipped.getLength(), 2u);
  auto const* first = static_cast<PMailAttachment const*>(skipped.getFirst());
  EXPECT_STREQ(first->getFileName(), "a.txt");
  EXPECT_STREQ(first->getContent(), "QUJD");
  EXPECT_STREQ(first->getType(), "text/plain");
  EXPECT_STREQ(first->getEncoding(), "base64");

  xcptref<Message> const copy = newMessage();
  modify(copy)->setAttachments(skipped);
  EXPECT_EQ(copy->getFileNameAt(2), "c.png");
  EXPECT_EQ(copy->getBody(2), "REVG");

  PMail out("localhost", "25");
  mail->copyAttachmentsTo(out);
  EXPECT_EQ(out.getHtmlBody(), "PGI+");
  std::vector<std::string> names;
  MeatIter it = out.getAttachments().getFirstHook();
  while (PIOobject* item = out.getAttachments().getNext(it))
    names.emplace_back(static_cast<PMailAttachment*>(item)->getFileName());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.png"}));
}

TEST_F(MessageTest, TheHeaderBlockByteForByte)
{
  xcptref<Message> const message = newMessage();
  modify(message)->setRecipient("bob");
  modify(message)->setSender("Ann <ann@example.com>");
  modify(message)->setSubject("Q&A \"today\"");
  modify(message)->setValue(Message::kDateTimeSent, kSent);
  EXPECT_EQ(std::string(message->getSummary(true).getConst()),
            "To:       bob\n"
            "From:     Ann <ann@example.com>\n"
            "Subject:  Q&A \"today\"\n"
            "Date:     2007-01-19 12:34\n\n\n");
  EXPECT_EQ(std::string(message->getSummary(false).getConst()),
            "<TABLE>\n"
            "<TR><TD WIDTH=80><b>To:       </b></TD><TD>bob\n</TD></TR>\n"
            "<TR><TD WIDTH=80><b>From:     </b></TD><TD>Ann &lt;ann@example.com&gt;\n</TD></TR>\n"
            "<TR><TD WIDTH=80><b>Subject:  </b></TD><TD>Q&amp;A &quot;today&quot;\n</TD></TR>\n"
            "<TR><TD WIDTH=80><b>Date:     </b></TD><TD>2007-01-19 12:34\n\n\n</TD></TR>\n"
            "</TABLE>\n");
}

TEST_F(MessageTest, TheViewerTextByteForByte)
{
  xcptref<Message> const message = newMessage();
  modify(message)->setRecipient("bob");
  modify(message)->setValue(Message::kDateTimeSent, kSent);
  std::string const longLine = std::string(60, 'a') + " " + std::string(39, 'b');
  modify(message)->setBody(0, (longLine + "\nx < y <IMG src=a>").c_str(), "text/plain", nullptr, "7bit");
  std::string const plainHeader = message->getSummary(true).getConst();
  std::string const htmlHeader = message->getSummary(false).getConst();

  EXPECT_EQ(std::string(message->getAsHTML(true, false).getConst()),
            htmlHeader + "<HR><TABLE BORDER=1><TR><TD><PRE>\n" + std::string(60, 'a') + "\n" +
                std::string(39, 'b') + "\nx &lt; y &lt;IMG src=a&gt;\n\n</PRE></TD></TR></TABLE>\n");
  EXPECT_EQ(std::string(message->getAsHTML(false, true).getConst()), plainHeader + std::string(60, 'a') + "\n" +
                                                                         std::string(39, 'b') + "\nx < y <!MG src=a>\n\n");

  // An HTML body and a body of another type after it: the HTML passes, image tags made inert.
  modify(message)->setBody(1, "PHA+PGltZyBzcmM9eD48L3A+", "text/html", "page.html", "base64");
  modify(message)->setBody(2, "AAEC", "image/png", "p.png", "base64");
  EXPECT_EQ(std::string(message->getAsHTML(false, false).getConst()),
            htmlHeader + "<HR><TABLE BORDER=0><TR><TD><PRE>\n" + std::string(60, 'a') + "\n" +
                std::string(39, 'b') + "\nx &lt; y &lt;IMG src=a&gt;\n\n</PRE></TD></TR></TABLE>\n" +
                "<HR><TABLE BORDER=0><TR><TD>\n<p><!mg src=x></p>\n</TD></TR></TABLE>\n");
}

TEST_F(MessageTest, AMailWithItsHTMLCopyShowsTheCopyAlone)
{
  xcptref<Message> const mail = mailWith({{"QUJD", "text/plain", "a.txt"},
                                          {"PEltZyBzcmM9eT48Yj5IaTwvYj4=", "text/html", "originalMessage.html"}});
  // Without the marker every text and HTML body is shown in turn.
  std::string const header = mail->getSummary(false).getConst();
  EXPECT_EQ(std::string(mail->getAsHTML(false, false).getConst()),
            header + "<HR><TABLE BORDER=0><TR><TD><PRE>\nHello\n\n</PRE></TD></TR></TABLE>\n" +
                "<HR><TABLE BORDER=0><TR><TD><PRE>\nABC\n\n</PRE></TD></TR></TABLE>\n" +
                "<HR><TABLE BORDER=0><TR><TD>\n<!mg src=y><b>Hi</b>\n</TD></TR></TABLE>\n");
  modify(mail)->setBody(0, (std::string(Message::kHTMLbodyAttached) + "Hi").c_str(), "text/plain", nullptr, "");
  EXPECT_EQ(std::string(mail->getAsHTML(true, false).getConst()), header + "<!mg src=y><b>Hi</b>");
}

TEST_F(MessageTest, TheSummaryCarriesTheHeadersAndTheFirstBody)
{
  xcptref<Message> const message = mailWith({{"QUJD", "text/plain", "a.txt"}});
  modify(message)->setRecipient("bob");
  modify(message)->setSender("ann");
  modify(message)->setSubject("s");
  modify(message)->setMessageType(Message::kChatLine);
  modify(message)->setValue("FileName_0", "body.txt");
  xcptref<Message> summary = message->summarize();
  EXPECT_TRUE(summary->isOfType("Message"));
  EXPECT_EQ(summary->getRecipient(), "bob");
  EXPECT_EQ(summary->getSender(), "ann");
  EXPECT_EQ(summary->getSubject(), "s");
  EXPECT_EQ(summary->getBody(0), "Hello");
  EXPECT_EQ(summary->getBodyEncoding(0), "7bit");
  EXPECT_EQ(summary->getFileNameAt(0), "body.txt");
  EXPECT_EQ(summary->getMessageType(), Message::kChatLine);
  EXPECT_EQ(summary->getXString(Message::kSendStatus), "Waiting To Be Sent");
  EXPECT_FALSE(summary->hasChild(Message::kDateTimeSent));
  EXPECT_EQ(summary->getNumBodies(), 1u);

  modify(message)->setValue(Message::kDateTimeSent, kSent);
  summary = message->summarize();
  EXPECT_EQ(summary->getUint32(Message::kDateTimeSent), kSent);
}

TEST_F(MessageTest, PlainMessagesAreDispatchedToTheMessengersCallback)
{
  static int delivered = 0;
  static void const* argument = nullptr;
  CallBack out;
  newMessage()->getDispatcher(out, reinterpret_cast<Dispatch*>(&delivered));
  out.execute(); // the empty callback does nothing
  Message::MdeliverInstantMessageFn.setCallBack(
      [](void const* a) {
        ++delivered;
        argument = a;
      },
      nullptr);
  newMessage()->getDispatcher(out, reinterpret_cast<Dispatch*>(&delivered));
  out.execute();
  Message::MdeliverInstantMessageFn.nullify();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(argument, &delivered);
}

TEST_F(MessageStoreTest, AStoredMessageKeepsItsValuesAndTheLastOneIsFound)
{
  EXPECT_EQ(Message::GetLastMessage(nullptr), "");
  session.set("Outbox", xcptref<SmartObject>(new SmartObject()));
  xcptref<SmartObject> const folder = session.getObject("Outbox");
  EXPECT_EQ(Message::GetLastMessage(folder), "");
  for (char const* name : {"20070119123456", "20070119123456_2", "20061231000000"}) {
    xcptref<Message> const message(new Message());
    modify(message)->setSubject(name);
    modify(message)->setBody(0, "text", "text/plain", nullptr, "7bit");
    modify(folder)->addChild(name, message);
  }
  EXPECT_EQ(Message::GetLastMessage(folder), "20070119123456_2");

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<Message> const stored = reader.getObject("Outbox~20070119123456_2");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->isOfType("Message"));
  EXPECT_TRUE(stored->isDerivedFrom("SmartVFSItem"));
  EXPECT_EQ(stored->getSubject(), "20070119123456_2");
  EXPECT_EQ(stored->getNumBodies(), 1u);
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(stored->getDateTimeSent().getUTC(), kSent);
  ::unsetenv("TZ");
  ::tzset();
}
