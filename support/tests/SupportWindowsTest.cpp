// The support chat window and send panel over jo's real outbox, delivering to the stand-in post
// office (every message carries the support marker in its request), the support page's form and
// the module's dependency block.
#include "support/SupportChatWnd.h"
#include "support/SupportSendPanel.h"
#include "support/SupportStationDlgBase.h"

#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "controls/QtComboBox.h"
#include "controls/QtTextEditControl.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "network/PMailAttachment.h"
#include "objects/services/SmartVFS.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PLibrary.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// Gives the tests below their shared access to the outbox's file system, a window's transcript and
// the delivered messages.
class SupportWindowsTest : public ChatTest
{
protected:
  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }
  static std::string transcript(ChatWnd* window) { return window->mTranscriptRE->toPlainText().toStdString(); }

  // The messages the post office received, once there are `count` of them; each request carried
  // the marker.
  std::vector<xcptref<Message>> markedDeliveries(size_t count)
  {
    // A missing marker is reported with the request's query and the loop goes on, so one run shows
    // every request that lacks it.
    for (ServiceStandIn::Request const& request : uploads(count))
      EXPECT_EQ(request.param("SupportStationMsg"), "1") << request.query;
    return delivered(count);
  }
};

// Follows one buddy through a first, a repeated and a null message, then a second buddy whose
// window is of the plain messenger kind.
TEST_F(SupportWindowsTest, AcceptChatMakesOneSupportWindowPerBuddyAndReusesAnOpenOne)
{
  ChatWnd* const ann = SupportChatWnd::AcceptChat("jo", "ann", vfs(), "Hello, how can we help?");
  // The cast also gives null for a null window, so this stops the test before ann is used below.
  ASSERT_NE(dynamic_cast<SupportChatWnd*>(ann), nullptr);
  EXPECT_EQ(ann->windowTitle(), "Support Chat [ann]");
  EXPECT_EQ(ChatDlgs::Get().getForMember("ann"), ann);
  EXPECT_TRUE(ann->isVisible());
  EXPECT_TRUE(ann->isSessionActive());
  EXPECT_THAT(transcript(ann), HasSubstr("ann:Hello, how can we help?"));

  // Again for ann: the same window, the message appended; a null message appends nothing.
  EXPECT_EQ(SupportChatWnd::AcceptChat("jo", "ann", vfs(), "Still there?"), ann);
  // Taken after the second message, so the comparison below shows that the null one changed
  // nothing at all, not even an empty line.
  std::string const before = transcript(ann);
  EXPECT_EQ(SupportChatWnd::AcceptChat("jo", "ann", vfs(), nullptr), ann);
  EXPECT_EQ(transcript(ann), before);
  EXPECT_THAT(before, HasSubstr("ann:Still there?"));
  EXPECT_EQ(ChatDlgs::Get().getLength(), 1u);

  // A messenger chat window already open for bob is reused as it is.
  ChatWnd* const bob = ChatWnd::startSession("jo", "bob", vfs(), nullptr);
  EXPECT_EQ(SupportChatWnd::AcceptChat("jo", "bob", vfs(), "support here"), bob);
  // Still null after AcceptChat: bob's window was neither replaced nor turned into a support
  // window.
  EXPECT_EQ(dynamic_cast<SupportChatWnd*>(bob), nullptr);
  EXPECT_EQ(ChatDlgs::Get().getLength(), 2u);
  saveScreenshot(*ann, "support-chat");
}

// Covers a window's life without AcceptChat: an empty send, one real line, then the close and what
// reached the post office.
TEST_F(SupportWindowsTest, LinesGoOutEscapedWithTheMarkerEvenBeforeAcceptanceAndCloseSendsOneEndMessage)
{
  // Made directly, so the test itself enters it in ChatDlgs; it lives on the heap because closing
  // it leads to its deletion.
  auto* const window = new SupportChatWnd("jo", "ann", vfs());
  ChatDlgs::Get().addLast(window);
  window->show();
  EXPECT_FALSE(window->isSessionActive());
  // An empty input sends nothing.
  window->chatSendBtnClicked();
  window->mChatEditRE->setReadOnly(false);
  // Holds each character that matters to escaping, and an entity typed literally, which must not
  // be taken for one already escaped.
  window->mChatEditRE->insertPlainText(QStringLiteral("if a<b && b>c: \"ok\" &amp;"));
  window->chatSendBtnClicked();
  EXPECT_TRUE(window->mChatEditRE->toPlainText().isEmpty());
  // The transcript shows what the member wrote.
  EXPECT_THAT(transcript(window), HasSubstr("jo:if a<b && b>c: \"ok\" &amp;"));
  saveScreenshot(*window, "support-chat-sent");

  QPointer<SupportChatWnd> watched(window);
  window->close();
  EXPECT_EQ(ChatDlgs::Get().getForMember("ann"), nullptr);
  // Deleted after its close event, never inside it.
  EXPECT_FALSE(watched.isNull());
  // Deferred deletions wait for an event loop, which this test doesn't run, so they are delivered
  // by hand; the QPointer turns null once the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());

  // Two messages are expected, the typed line and the end message; one from the empty click would
  // upset the checks by position below.
  std::vector<xcptref<Message>> const sent = markedDeliveries(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->getMessageType(), Message::kChatLine);
  // A chat line travels in the subject. Each ampersand is escaped once, so the typed "&amp;"
  // arrives as "&amp;amp;", while the quotes stay as they are.
  EXPECT_EQ(std::string(sent[0]->getSubject().getConst()), "if a&lt;b &amp;&amp; b&gt;c: \"ok\" &amp;amp;");
  EXPECT_EQ(std::string(sent[0]->getRecipient().getConst()), "ann");
  EXPECT_EQ(sent[1]->getMessageType(), Message::kChatClosed);
  int endMessages = 0;
  for (xcptref<Message> const& message : sent)
    endMessages += message->getMessageType() == Message::kChatClosed;
  EXPECT_EQ(endMessages, 1);
}

// Sends twice from one panel, first refused and then accepted, so that leftovers of the refused
// send would show in the delivered message.
TEST_F(SupportWindowsTest, TheSendPanelSendsThePlainBodyAfterTheNoticeWithTheHtmlAttachedOnce)
{
  SupportSendPanel panel("support", "Printer", "", false, "");
  EXPECT_EQ(panel.windowTitle(), "Support Send [support]");
  EXPECT_EQ(panel.mToEditableCombo->currentText(), "support");
  EXPECT_EQ(panel.mSubjectEdit->text(), "Printer");
  panel.show();

  // No subject: refused, nothing queued, the panel keeps what was written and no attachment.
  panel.mSubjectEdit->clear();
  panel.mSendBody->setText(QStringLiteral("<p>It <b>jams</b> &amp; beeps</p>"));
  panel.sendButtonActivated();
  // Stops here unless exactly one dialog was asked, since the next line reads the first entry.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Invalid Message Contents");
  // The HTML was attached before the message was refused, so zero shows that the refusal path
  // removed it.
  EXPECT_EQ(panel.attachments().getLength(), 0u);
  EXPECT_EQ(panel.mToEditableCombo->currentText(), "support");

  // Only the subject is filled in again: the second send relies on the recipient and body that the
  // refused one left in place.
  panel.mSubjectEdit->setText(QStringLiteral("Printer"));
  saveScreenshot(panel, "support-send-composed");
  panel.sendButtonActivated();
  EXPECT_TRUE(panel.mSubjectEdit->text().isEmpty());
  EXPECT_EQ(panel.attachments().getLength(), 0u);
  // A widget has focus only while its window is active, which a test run can't count on, so an
  // inactive panel passes too.
  EXPECT_TRUE(panel.mToEditableCombo->hasFocus() || !panel.isActiveWindow());
  saveScreenshot(panel, "support-send");

  std::vector<xcptref<Message>> const sent = markedDeliveries(1);
  ASSERT_EQ(sent.size(), 1u);
  xcptref<Message> const message = sent[0];
  EXPECT_EQ(std::string(message->getRecipient().getConst()), "support");
  EXPECT_EQ(std::string(message->getSubject().getConst()), "Printer");
  // The plain body follows the notice with nothing between them; the bold tags are gone and
  // "&amp;" has become "&".
  EXPECT_EQ(std::string(message->getBody(0).getConst()), std::string(Message::kHTMLbodyAttached) + "It jams & beeps");
  PMailAttachments attached;
  ASSERT_TRUE(message->getAttachments(attached, false));
  std::vector<std::string> names;
  std::string html;
  // getNext moves the iterator on, so the loop header has no step of its own.
  for (MeatIter at = attached.getFirstHook(); !at.isNull();) {
    auto const* const attachment = static_cast<PMailAttachment const*>(attached.getNext(at));
    names.push_back(attachment->getFileName());
    // Keeps the last attachment's content, which is the only one's once the check of the names
    // below holds.
    html = attachment->getContent();
  }
  EXPECT_THAT(names, ElementsAre("originalMessage.html"));
  // Qt writes bold as a styled span, so the match starts at the weight and ignores any style
  // before it; the ampersand is still escaped here.
  EXPECT_THAT(html, HasSubstr("font-weight:700;\">jams</span> &amp; beeps"));
}

// Checks the form as constructed, before any host has filled its frame.
TEST(SupportStationDlgBaseTest, AnEmptyPageWithOneMembersTabAtTheBottom)
{
  ensureWidgetApplication();
  SupportStationDlgBase form;
  EXPECT_EQ(form.objectName(), "SupportStationDlgBase");
  EXPECT_EQ(form.windowTitle(), "SupportStation");
  EXPECT_FALSE(form.windowIcon().isNull());
  // At least, not exactly, because the constructor grows the size to the minimum size hint.
  EXPECT_GE(form.width(), 600);
  EXPECT_GE(form.height(), 480);
  EXPECT_EQ(form.mMemberTab->geometry(), QRect(30, 50, 520, 380));
  EXPECT_EQ(form.mMemberTab->tabPosition(), QTabWidget::South);
  ASSERT_EQ(form.mMemberTab->count(), 1);
  EXPECT_EQ(form.mMemberTab->widget(0), form.members_tab);
  EXPECT_EQ(form.mMemberTab->tabText(0), "members");
  EXPECT_EQ(form.mMemberFrame->parentWidget(), form.members_tab);
  EXPECT_EQ(form.mMemberFrame->geometry(), QRect(9, 9, 500, 340));
  EXPECT_EQ(form.mMemberFrame->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(form.mMemberFrame->frameShadow(), QFrame::Raised);
  // A given name replaces the default one checked above.
  EXPECT_EQ(SupportStationDlgBase(nullptr, "page").objectName(), "page");
  form.show();
  saveScreenshot(form, "support-station");
}

// Reads the built module as raw bytes and looks for the dependency block in it, without loading
// the module.
TEST(CrumlinModuleTest, TheModuleNamesItsDependenciesInOrderWithoutATrailingLineFeed)
{
  std::ifstream file(Crumlin_PATH, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that can't
  // be opened gives an empty string, which fails at the search for the marker.
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The comparison runs to the first NUL byte, so a line feed or a further name after "Pendrith"
  // would fail it.
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Velmoor\nDorwick\nPendrith");
  // Searching from one byte past the first hit finds a second block if there is one.
  EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);
}
} // namespace
