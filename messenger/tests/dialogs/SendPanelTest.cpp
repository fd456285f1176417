// The composer over jo's real outbox and folders, delivering to the stand-in post office: the
// renditions of a composed message pinned against Qt 6's rich text, the refusals, the signature
// appended once across a refused send, replies with their after-reply filing, forwards with their
// attachments, the recipient list, the formatting state, the edit commands, and the free-standing
// send windows.
#include "messenger/SendPanel.h"
#include "messenger/SendDlgsHandler.h"
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyIconView.h"
#include "controls/QtComboBox.h"
#include "messenger/ReadPanel.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SignatureDlg.h"
#include "network/PMailAttachment.h"
#include "objects/services/SmartVFS.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace
{
// The messenger page: keeps the numbers of the events posted to it.
class Page : public QWidget
{
public:
  explicit Page(QWidget* parent) : QWidget(parent) { setObjectName(MessengerPageEvent::kPageName); }
  bool event(QEvent* e) override
  {
    // Numbers below QEvent::User belong to Qt, such as those for painting and resizing, and would
    // drown the few the tests count. The event is noted first and then handled as usual.
    if (e->type() >= QEvent::User)
      posted.push_back(int(e->type()));
    return QWidget::event(e);
  }
  // In order of arrival, and growing until a test clears it.
  std::vector<int> posted;
};

// The main window's edit commands, as the panels see them.
class MainWindow : public QMainWindow
{
  Q_OBJECT

public:
  MainWindow() { setObjectName("VeskofficeDlgBase"); }
  // One entry for each call, such as \"copy 0\" for switched off and \"cut 1\" for switched on, so
  // tests can compare the order as well as the values.
  QStringList states;

public slots:
  void enableEditCopy(bool on) { states << QStringLiteral("copy %1").arg(on); }
  void enableEditCut(bool on) { states << QStringLiteral("cut %1").arg(on); }
  void enableEditRedo(bool on) { states << QStringLiteral("redo %1").arg(on); }
  void enableEditUndo(bool on) { states << QStringLiteral("undo %1").arg(on); }

signals:
  // The tests emit these in place of the main window's buttons. They carry no target: whether the
  // message body reacts depends on the focus.
  void copyButtonActivated();
  void cutButtonActivated();
  void pasteButtonActivated();
  void redoButtonActivated();
  void undoButtonActivated();
};

// Makes a std::string, so that comparisons look at the characters and not at pointers. It ends at
// the first zero byte; bodies that may hold one go through decoded().
std::string text(XString const& value)
{
  return value.getConst();
}

// The bytes that a base64 body encodes.
std::string decoded(XString const& base64)
{
  Buffer in;
  in.copyFrom(base64.getConst(), base64.getLength());
  Buffer out;
  out.copyFromBase64(in);
  // The length is given explicitly, so zero bytes inside survive and a byte too many at the end
  // would show up in the comparison.
  return std::string(out.getConst(), out.getCapacity());
}

class SendPanelTest : public ChatTest
{
protected:
  void SetUp() override
  {
    ChatTest::SetUp();
    folder = TestFolder::make("attach");
    // The window owns the page from setCentralWidget() on, and through it the tabs.
    sendPage = new Page(&window);
    window.setCentralWidget(sendPage);
    // The Send tab as the messenger page makes it.
    panel = new SendPanel(nullptr, nullptr, nullptr, false, nullptr, sendPage);
    // Adding the panel to the tabs moves it from the page, its first parent, into the tab widget.
    // The second tab is there to be switched to.
    tabs = new QTabWidget(sendPage);
    (new QVBoxLayout(sendPage))->addWidget(tabs);
    tabs->addTab(panel, "Send");
    tabs->addTab(new QWidget(tabs), "Read");
    // The tab has the big Send button; OK, Cancel and Help belong to the free-standing window,
    // where it is the other way round.
    panel->mOkButton->hide();
    panel->mCancelButton->hide();
    panel->mHelpPushButton->hide();
    panel->mBigSendButton->show();
    window.resize(760, 560);
  }

  void TearDown() override
  {
    if (SendDlgsHandler::IsInitialized()) {
      // Order matters: the windows are told to go, their deferred deletion is carried out by hand
      // because no event loop is running, and then the handler itself is destroyed.
      SendDlgsHandler::Get().removeAllWnd();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      SendDlgsHandler::Destroy();
    }
    // The window would delete the panel only with the fixture, after the base class has taken down
    // what it set up. A deleted child leaves its parent, so it is not deleted twice.
    delete panel;
    ChatTest::TearDown();
  }

  // The store of the outbox, where the tests file messages and look up what became of them.
  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  template <class Value>
  void setOption(SmartPath const& path, Value value)
  {
    // Lives until the end of the function, so the option is set inside a transaction.
    SmartTransaction storing(session);
    session.set(path, value);
  }

  void useSignature(char const* signature)
  {
    setOption(option(MsgrSettingsDlg::kSignature, MsgrSettingsDlg::kUse), true);
    // The cast matters: setOption() deduces the type from its argument, and a bare 0 would be
    // passed on as an int.
    setOption(option(MsgrSettingsDlg::kSignature, SignatureDlg::kType), uint8_t(0));
    setOption(option(MsgrSettingsDlg::kSignature, SignatureDlg::kText), signature);
  }

  // Takes a std::string rather than a C string, so the contents may be empty or hold zero bytes.
  // The full path returned is what chooseFiles() expects.
  std::string writeFile(char const* name, std::string const& bytes)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, bytes);
    return path;
  }

  // The file dialog chooses these files.
  void chooseFiles(std::vector<std::string> const& files)
  {
    // Must be called before the dialog is opened, since the dialog is answered while it runs. The
    // list is captured by copy because the answer is given after this function has returned.
    ModalQuestion::SetDialogAnswerer([files](QDialog& dialog) {
      // Casting to a reference throws if another kind of dialog turns up, so a wrong dialog cannot
      // pass for the file dialog.
      auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
      EXPECT_EQ(fileDialog.objectName(), "file dialog");
      EXPECT_EQ(fileDialog.nameFilters(), QStringList{"All Files (*.*)"});
      QStringList quoted;
      // Several files are chosen as one text of quoted names parted by blanks, as a user would
      // type them into the dialog's name field.
      for (std::string const& file : files)
        quoted << '"' + QString::fromStdString(file) + '"';
      fileDialog.selectFile(quoted.join(' '));
      dialog.done(QDialog::Accepted);
    });
  }

  // Sets three fields and touches nothing else: files attached before stay attached.
  void compose(char const* to, char const* subject, char const* html)
  {
    panel->mToEditableCombo->setEditText(QString::fromUtf8(to));
    panel->mSubjectEdit->setText(QString::fromUtf8(subject));
    panel->mSendBody->setText(QString::fromUtf8(html));
  }

  // A message from `sender` filed at folder~name, with an HTML rendition and the attachments.
  std::string fileMessage(char const* folderName, char const* name, char const* sender, char const* subject,
                          char const* html, std::vector<std::pair<char const*, char const*>> const& attachments = {})
  {
    // Covers both the building of the message and its filing at the end.
    SmartTransaction filing(session);
    xcptref<Message> const message(new Message());
    modify(message)->setSender(sender);
    modify(message)->setRecipient("jo");
    modify(message)->setSubject(subject);
    modify(message)->setMessageType(Message::kStandardMessage);
    // Body 0 starts with the note that an HTML body is attached, just as the bodies of messages
    // sent by the panel do.
    XString plain(Message::kHTMLbodyAttached);
    plain << "plain words";
    modify(message)->setBody(0, plain, "text/plain", nullptr, "7bit");
    PMailAttachments list;
    for (auto const& [file, bytes] : attachments) {
      Buffer content;
      // The length comes from strlen(), so an attachment given here ends at its first zero byte.
      content.copyFrom(bytes, uint32_t(std::strlen(bytes)));
      Buffer encoded;
      content.copyToBase64(encoded, 72);
      list.addAttachment(encoded.getConst(), "application/octet-stream", file, "base64");
    }
    // The HTML rendition goes last, after the files, under the name by which replies and forwards
    // can tell it from an attachment of the sender's.
    list.addAttachment(html, "text/html", Message::kHTMLformatBodyFileName, "7bit");
    modify(message)->setAttachments(list);
    std::string const path = std::string(folderName) + "~" + name;
    EXPECT_TRUE(vfs().addItem(path.c_str(), message, false, true));
    return path;
  }

  // Reads the icons on screen, not panel->attachments(). The two are kept apart, and some tests
  // check both.
  QStringList shownAttachments() const
  {
    QStringList names;
    for (int i = 0; i < panel->mSendAttachmentView->count(); ++i)
      names << panel->mSendAttachmentView->item(i)->text();
    return names;
  }

  std::vector<std::string> askedTexts()
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      texts.push_back(question.caption + "|" + question.text);
    // Emptied with each call, so the next one reports only what was asked since.
    asked.clear();
    return texts;
  }

  std::string folder;
  MainWindow window;
  Page* sendPage = nullptr;
  SendPanel* panel = nullptr;
  QTabWidget* tabs = nullptr;
};
} // namespace

TEST_F(SendPanelTest, AComposedMessageArrivesWithItsPlainBodyItsAttachmentsInOrderAndItsHTMLLast)
{
  useSignature("<p>-- Jo, Vesk office</p>");
  std::string const notes = "Agenda\nitem one\n";
  // All 256 byte values, zero among them, so a file cut at a zero byte or changed as text on its
  // way would be noticed.
  std::string binary;
  for (int i = 0; i < 256; ++i)
    binary += char(i);
  std::string const first = writeFile("notes.txt", notes);
  std::string const second = writeFile("photo.png", binary);
  window.show();
  EXPECT_EQ(panel->mToEditableCombo->lineEdit()->maxLength(), 200);
  EXPECT_TRUE(panel->mPreferenceCheckBox->isHidden());
  EXPECT_TRUE(panel->mSendAttachmentView->isHidden());

  panel->mToEditableCombo->setEditText("ann");
  panel->mSubjectEdit->setText("Friday meeting");
  panel->mSendBody->setFocus();
  QTest::keyClicks(panel->mSendBody, "Please bring ");
  // Bold is a switch: on before these words and off after them, which leaves just \"the figures\"
  // in bold.
  panel->mBoldButton->trigger();
  QTest::keyClicks(panel->mSendBody, "the figures");
  panel->mBoldButton->trigger();
  QTest::keyClicks(panel->mSendBody, " and the notes.");
  chooseFiles({first, second});
  panel->mAttachButton->trigger();
  EXPECT_EQ(shownAttachments(), (QStringList{"notes.txt", "photo.png"}));
  EXPECT_TRUE(panel->mSendAttachmentView->isVisible());
  // Lets the layout make room for the attachment view before the picture is taken.
  QApplication::processEvents();
  saveScreenshot(window, "SendPanel_composed");

  panel->mBigSendButton->click();
  EXPECT_TRUE(askedTexts().empty());
  // The tab stays, cleared, with the focus on the recipient.
  EXPECT_TRUE(panel->mSubjectEdit->text().isEmpty());
  EXPECT_TRUE(panel->mSendBody->toPlainText().isEmpty());
  EXPECT_EQ(panel->mSendAttachmentView->count(), 0);
  EXPECT_EQ(panel->attachments().getLength(), 0u);

  std::vector<xcptref<Message>> const sent = delivered(1);
  ASSERT_EQ(sent.size(), 1u);
  xcptref<Message> const message = sent[0];
  EXPECT_EQ(text(message->getSender()), "jo");
  EXPECT_EQ(text(message->getRecipient()), "ann");
  EXPECT_EQ(text(message->getSubject()), "Friday meeting");
  EXPECT_EQ(message->getMessageType(), Message::kStandardMessage);
  // Body 0 is the plain text, 1 and 2 are the files in the order chosen, and 3 is the HTML.
  ASSERT_EQ(message->getNumBodies(), 4u);
  // The plain body is the note, the typed text without its formatting, and the signature on a line
  // of its own.
  EXPECT_EQ(text(message->getBody(0)), std::string(Message::kHTMLbodyAttached) +
                                         "Please bring the figures and the notes.\n-- Jo, Vesk office\n");
  EXPECT_EQ(text(message->getBodyType(0)), "text/plain");
  EXPECT_EQ(text(message->getBodyEncoding(0)), "7bit");
  EXPECT_EQ(text(message->getFileNameAt(1)), "notes.txt");
  EXPECT_EQ(text(message->getBodyType(1)), "text/plain");
  EXPECT_EQ(text(message->getBodyEncoding(1)), "base64");
  // The file's bytes and nothing more: a text file gains no terminator on the way.
  EXPECT_EQ(decoded(message->getBody(1)), notes);
  EXPECT_EQ(text(message->getFileNameAt(2)), "photo.png");
  // The bytes are no picture at all, so the type can only have come from the file's name.
  EXPECT_EQ(text(message->getBodyType(2)), "image/png");
  EXPECT_EQ(decoded(message->getBody(2)), binary);
  EXPECT_EQ(text(message->getFileNameAt(3)), "originalMessage.html");
  EXPECT_EQ(text(message->getBodyType(3)), "text/html");
  EXPECT_EQ(text(message->getBodyEncoding(3)), "7bit");
  std::string const html = text(message->getBody(3));
  // Qt writes bold as a font weight of 700 in a span, not as a b tag.
  EXPECT_THAT(html, HasSubstr("font-weight:700;\">the figures</span>"));
  EXPECT_THAT(html, HasSubstr("-- Jo, Vesk office"));
}

TEST_F(SendPanelTest, TheRenditionsFollowQtsRichText)
{
  struct Case
  {
    char const* html;
    char const* plain;   // after the note line
    char const* kept;    // a part of the HTML rendition
  };
  std::string const longWord(200, 'x');
  // Plain lines are cut at 80: the 200 characters become lines of 80, 80 and 40.
  std::string const longPlain = longWord.substr(0, 80) + "\n" + longWord.substr(80, 80) + "\n" + longWord.substr(160) + "\n";
  std::string const longHtml = "<p>" + longWord + "</p>";
  // Characters of two bytes: a cut falls between them, and the texts go as UTF-8.
  std::string e;
  for (int i = 0; i < 100; ++i)
    e += "\xC3\xA9";
  std::string const accentedHtml = "<p>a" + e + "</p>";
  // The limit counts bytes. The first line has 79, the \"a\" and 39 characters of two bytes,
  // because an 80th byte would split the next character. Then come 80 bytes, and the last 42.
  std::string const accentedPlain = "a" + e.substr(0, 78) + "\n" + e.substr(78, 80) + "\n" + e.substr(158) + "\n";
  // The cases hold bare pointers into the strings above, which must stay alive and unchanged while
  // the loop runs. The long words also appear as the kept part: the HTML is not cut into lines.
  std::vector<Case> const cases{
    {accentedHtml.c_str(), accentedPlain.c_str(), e.c_str()},
    {"", "", "</body></html>"},
    {"<p>first line<br />second line</p>", "first line\nsecond line\n", "first line<br />second line"},
    {longHtml.c_str(), longPlain.c_str(), longWord.c_str()},
    {"<p>caf\xC3\xA9 \xE2\x82\xAC 5</p>", "caf\xC3\xA9 \xE2\x82\xAC 5\n", "caf\xC3\xA9 \xE2\x82\xAC 5"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.html);
    compose("ann", "Pinned \xE2\x80\x93 R\xC3\xA9union", each.html);
    // Builds the message without sending it, so nothing has to be delivered here.
    xcptref<Message> const message = panel->createMessage();
    ASSERT_FALSE(message.isNull());
    EXPECT_EQ(text(message->getSubject()), "Pinned \xE2\x80\x93 R\xC3\xA9union");
    EXPECT_EQ(text(message->getBody(0)), std::string(Message::kHTMLbodyAttached) + each.plain);
    // Nothing is attached and no signature is set, which leaves the plain text and the HTML.
    ASSERT_EQ(message->getNumBodies(), 2u);
    std::string const html = text(message->getBody(1));
    EXPECT_THAT(html, StartsWith("<!DOCTYPE HTML PUBLIC"));
    EXPECT_THAT(html, HasSubstr(each.kept));
    // The body keeps what was typed.
    EXPECT_EQ(panel->mSendBody->toHtml().toStdString().find("</p><p>\n"), std::string::npos);
    // compose() sets only three fields, so whatever else a case has left in the form is removed
    // before the next.
    panel->clearSendPanel();
  }
}

// The signature is switched on from the start, so a refused send that left it in the body would
// show in the message sent at the end.
TEST_F(SendPanelTest, ARefusedSendQueuesNothingAndTheNextOneCarriesTheSignatureOnce)
{
  useSignature("<p>-- Jo</p>");
  struct Case
  {
    char const* to;
    char const* subject;
    char const* shown;
  };
  // The first case lacks both and is told about the subject, so the subject is checked before the
  // recipient. A recipient of blanks counts as none.
  for (Case const& each : std::vector<Case>{{"", "", "You have not specified a subject/message."},
                                            {"", "Budget", "You have not specified a recipient."},
                                            {"ann", "", "You have not specified a subject/message."},
                                            {"   ", "Budget", "You have not specified a recipient."}}) {
    compose(each.to, each.subject, "<p>The budget is attached.</p>");
    panel->sendButtonActivated();
    // Exactly one question for each refusal; askedTexts() also clears the list for the next round.
    EXPECT_EQ(askedTexts(), std::vector<std::string>{std::string("Invalid Message Contents|") + each.shown});
    // The form keeps its content; the HTML rendition left the list again.
    EXPECT_EQ(panel->mSendBody->toPlainText(), "The budget is attached.");
    EXPECT_EQ(panel->attachments().getLength(), 0u);
  }
  compose("ann", "Budget", "<p>The budget is attached.</p>");
  panel->mSendButton->trigger();
  std::vector<xcptref<Message>> const sent = delivered(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(text(sent[0]->getBody(0)), std::string(Message::kHTMLbodyAttached) + "The budget is attached.\n-- Jo\n");
  std::string const html = text(sent[0]->getBody(1));
  // The first and the last place found agree only if the signature does not occur a second time.
  EXPECT_EQ(html.find("-- Jo"), html.rfind("-- Jo"));
  // The four refused sends never got as far as the post office.
  EXPECT_EQ(postOffice.service().requestsFor("putMessage").size(), 1u);
}

TEST_F(SendPanelTest, RepliesAreFiledBySenderAndAChangedRecipientLeavesTheAnsweredMessage)
{
  // With the value 1 an answered message is moved to the folder named after its sender under Saved
  // Messages.
  setOption(option(Outbox::kAfterReply), uint8_t(1));
  std::string const first = fileMessage(Messenger::kInbox, "20261201100000", "ann", "Lunch", "<p>Lunch at one?</p>");
  std::string const second = fileMessage(Messenger::kInbox, "20261202100000", "ann", "Re: Lunch", "<p>Or two?</p>");
  std::string const third = fileMessage(Messenger::kInbox, "20261203100000", "bob", "Report", "<p>Report</p>");
  std::string const odd = fileMessage(Messenger::kInbox, "20261204100000", "eve~Inbox", "Path", "<p>x</p>");

  for (std::string const& path : {first, second}) {
    XString answered(path.c_str());
    panel->setToForwardReply(answered, false);
    EXPECT_EQ(panel->mToEditableCombo->currentText(), "ann");
    EXPECT_THAT(panel->mSendBody->toPlainText().toStdString(), HasSubstr("--------- Original Message -----------"));
    EXPECT_THAT(panel->mSendBody->toPlainText().toStdString(), testing::AnyOf(HasSubstr("Lunch at one?"), HasSubstr("Or two?")));
    // Replaces the quoted original. The reply still counts as one, because what ties it to the
    // answered message is the recipient, not the text.
    panel->mSendBody->setText("<p>Fine.</p>");
    EXPECT_TRUE(panel->commitMessage());
  }
  // Moved, not copied: both are gone from the inbox and turn up under the sender's name below.
  EXPECT_FALSE(vfs().isItemExist(first.c_str()));
  EXPECT_FALSE(vfs().isItemExist(second.c_str()));
  EXPECT_EQ(vfs().getItemNames("Saved Messages~ann").getConst(), std::string("20261201100000,20261202100000"));
  // The page gets its events through the queue, which has to be emptied by hand in a test.
  QCoreApplication::sendPostedEvents(sendPage);
  // One refresh for each message that was filed.
  EXPECT_EQ(sendPage->posted, (std::vector<int>{MessengerPageEvent::RefreshViews, MessengerPageEvent::RefreshViews}));

  // A changed recipient: the answered message stays, and the reply state is spent.
  XString answered(third.c_str());
  panel->setToForwardReply(answered, false);
  EXPECT_EQ(panel->mSubjectEdit->text(), "Re: Report");
  // The answer to bob now goes to ann, so it is no longer treated as a reply to his message.
  panel->mToEditableCombo->setEditText("ann");
  EXPECT_TRUE(panel->commitMessage());
  EXPECT_TRUE(vfs().isItemExist(third.c_str()));
  // Writing to bob again does not bring the reply back: his message stays in the inbox after this
  // one too.
  compose("bob", "Again", "<p>x</p>");
  EXPECT_TRUE(panel->commitMessage());
  EXPECT_TRUE(vfs().isItemExist(third.c_str()));

  // A sender whose name holds the separator names one folder, not a path.
  XString strange(odd.c_str());
  panel->setToForwardReply(strange, false);
  EXPECT_TRUE(panel->commitMessage());
  // The separator in the name becomes an underscore. Taken as it is, eve~Inbox would have meant a
  // folder Inbox inside a folder eve, which the next check shows to hold nothing.
  EXPECT_EQ(vfs().getItemNames("Saved Messages~eve_Inbox").getConst(), std::string("20261204100000"));
  EXPECT_EQ(vfs().getItemNames("Saved Messages~eve").getConst(), std::string());

  std::vector<xcptref<Message>> const sent = delivered(5);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(text(sent[0]->getSubject()), "Re: Lunch");
  // The prefix is put in front even of a subject that already has one.
  EXPECT_EQ(text(sent[1]->getSubject()), "Re: Re: Lunch");
  EXPECT_EQ(sent[1]->getMessageType(), Message::kStandardMessage);
}

TEST_F(SendPanelTest, AReplyReadsNoFileThatTheAnsweredMessagesBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const body = untouched.backgroundsPage(TestFolder::make("named"));
  XString answered(fileMessage(Messenger::kInbox, "20261201100000", "ann", "Backgrounds", body.c_str()).c_str());
  panel->setToForwardReply(answered, false);
  // Proves that the page was really loaded into the reply; an empty body would have opened no
  // files either.
  EXPECT_THAT(panel->mSendBody->toPlainText().toStdString(), HasSubstr("cell"));
  EXPECT_TRUE(panel->commitMessage());
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// 0 deletes the answered message, 2 leaves it, and so does 7, which shows that an unknown value
// loses nothing. The value 1, filing, is tested with the replies above.
TEST_F(SendPanelTest, TheAfterReplyOptionDeletesOrLeavesTheAnsweredMessage)
{
  for (auto [choice, kept] : std::vector<std::pair<uint8_t, bool>>{{0, false}, {2, true}, {7, true}}) {
    setOption(option(Outbox::kAfterReply), choice);
    // The digit completes the name, 20261201100000 for the choice 0, so each round has a message
    // of its own.
    std::string const path = fileMessage(Messenger::kInbox, ("2026120110000" + std::to_string(choice)).c_str(), "ann",
                                         "Question", "<p>?</p>");
    XString answered(path.c_str());
    panel->setToForwardReply(answered, false);
    // The page keeps its list from round to round, and the count below is for this reply alone.
    sendPage->posted.clear();
    EXPECT_TRUE(panel->commitMessage());
    EXPECT_EQ(vfs().isItemExist(path.c_str()), kept) << int(choice);
    QCoreApplication::sendPostedEvents(sendPage);
    // The views are refreshed when the message has gone, and left alone when it stays.
    EXPECT_EQ(sendPage->posted.size(), kept ? 0u : 1u) << int(choice);
  }
  // Deleted for good, not into the Trash Can.
  XStringList binned;
  vfs().getRecycleBin()->getChildNames(binned);
  EXPECT_EQ(binned.getLength(), 0u);
}

TEST_F(SendPanelTest, AForwardCarriesTheAttachmentsWithoutTheOldHTMLRendition)
{
  // Markup with a script and with tags left open, so the quoting has to cope with HTML that is not
  // well formed.
  std::string const path =
    fileMessage(Messenger::kInbox, "20261201100000", "ann", "Plans", "<p>The <script>alert(1)</script><b>plans<table>",
                {{"plan.pdf", "%PDF-1.4 plan"}, {"site.jpg", "\xFF\xD8\xFF jpeg"}});
  XString forwarded(path.c_str());
  panel->setToForwardReply(forwarded, true);
  EXPECT_TRUE(panel->mToEditableCombo->currentText().isEmpty());
  EXPECT_EQ(panel->mSubjectEdit->text(), "Fwd: Plans");
  // The stored message has a third attachment, its HTML rendition, which is not taken over.
  EXPECT_EQ(shownAttachments(), (QStringList{"plan.pdf", "site.jpg"}));
  window.show();
  saveScreenshot(window, "SendPanel_forward");

  panel->mToEditableCombo->setEditText("bob");
  EXPECT_TRUE(panel->commitMessage());
  EXPECT_TRUE(vfs().isItemExist(path.c_str()));
  std::vector<xcptref<Message>> const sent = delivered(1);
  ASSERT_EQ(sent.size(), 1u);
  // The plain text, the two files and a new HTML rendition; a fifth body would mean that the old
  // one had come along.
  ASSERT_EQ(sent[0]->getNumBodies(), 4u);
  EXPECT_EQ(text(sent[0]->getSubject()), "Fwd: Plans");
  EXPECT_EQ(text(sent[0]->getFileNameAt(1)), "plan.pdf");
  // The attachment was stored as base64 and is sent so that decoding it once gives the file's
  // bytes.
  EXPECT_EQ(decoded(sent[0]->getBody(1)), "%PDF-1.4 plan");
  EXPECT_EQ(text(sent[0]->getFileNameAt(2)), "site.jpg");
  EXPECT_EQ(text(sent[0]->getFileNameAt(3)), "originalMessage.html");
  EXPECT_THAT(text(sent[0]->getBody(3)), HasSubstr("Original Message"));

  // A path that names no message changes nothing.
  compose("ann", "Kept", "<p>kept</p>");
  // Both ways of filling the form are tried with the same path, and the subject set just before
  // has to survive them.
  XString missing("Inbox~nothing");
  panel->setToForwardReply(missing, false);
  panel->setToSendMessage(missing);
  EXPECT_EQ(panel->mSubjectEdit->text(), "Kept");
}

TEST_F(SendPanelTest, SendingAgainFillsTheFormFromTheStoredMessage)
{
  std::string const path = fileMessage(Outbox::kOutbox, "20261201100000", "jo", "Undelivered", "<p>x</p>",
                                       {{"a.txt", "a"}});
  {
    SmartTransaction changing(session);
    // fileMessage() writes \"jo\" as the recipient, so the stored message is changed afterwards to
    // get a list of two names.
    modify(xcptref<Message>(xcptref<SmartObject>(vfs().getItem(path.c_str()))))->setRecipient("ann, bob");
  }
  XString again(path.c_str());
  panel->setToSendMessage(again);
  EXPECT_EQ(panel->mToEditableCombo->currentText(), "ann, bob");
  EXPECT_EQ(panel->mSubjectEdit->text(), "Undelivered");
  // The form is filled from the plain body with its note line, not from the HTML, whose text is
  // \"x\".
  EXPECT_EQ(panel->mSendBody->toPlainText().toStdString(),
            std::string(Message::kHTMLbodyAttached) + "plain words");
  // As with a forward, the HTML rendition is not shown among the attachments.
  EXPECT_EQ(shownAttachments(), QStringList{"a.txt"});
}

TEST_F(SendPanelTest, AnUnreadableFileLeavesTheFilesBeforeItAttachedAndShown)
{
  std::string const good = writeFile("good.txt", "fine");
  // A folder opens, and cannot be read.
  std::string const unreadable = folder + "/folder.txt";
  // The folder gets a name like a file's, so nothing gives it away before the reading fails.
  std::filesystem::create_directory(unreadable);
  std::string const empty = writeFile("empty.dat", "");
  chooseFiles({good, unreadable, empty});
  EXPECT_THROW(
    {
      try {
        panel->attachButtonActivated();
      } catch (XException const& error) {
        // The message must name the file that failed. The exception is then thrown again, since
        // EXPECT_THROW has to see it.
        EXPECT_THAT(error.what(), HasSubstr("folder.txt"));
        throw;
      }
    },
    XException);
  // The files are taken in order: the one before the failure stays, and the empty one after it was
  // not reached.
  EXPECT_EQ(shownAttachments(), QStringList{"good.txt"});
  // The window is not shown in this test, so isVisible() would be false in any case; isHidden()
  // tells whether the view itself was hidden.
  EXPECT_FALSE(panel->mSendAttachmentView->isHidden());

  // An empty file is an attachment of no bytes.
  chooseFiles({empty});
  panel->attachButtonActivated();
  EXPECT_EQ(shownAttachments(), (QStringList{"good.txt", "empty.dat"}));
}

TEST_F(SendPanelTest, TheAttachmentMenuIsMadeOnceAndDeletesTheChosenAttachment)
{
  chooseFiles({writeFile("a.txt", "a"), writeFile("b.txt", "b"), writeFile("c.txt", "c")});
  panel->attachButtonActivated();
  window.show();
  // Without an item selected before, delete does nothing.
  panel->attachmentDelete();
  EXPECT_EQ(shownAttachments().size(), 3);

  LegacyIconViewItem* const middle = panel->mSendAttachmentView->item(1);
  panel->mSendAttachmentView->setCurrentItem(middle);
  // Called directly with the item and a place on the screen, as a right click on the icon would
  // do.
  panel->sendAttachmentViewContextMenuRequested(middle, window.mapToGlobal(QPoint(40, 40)));
  auto* const menu = panel->findChild<QMenu*>("attachmentMenu");
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (QAction* action : menu->actions())
    entries << action->text() + " " + action->shortcut().toString();
  EXPECT_EQ(entries, (QStringList{"&Open Ctrl+O", "&Delete Ctrl+D"}));
  // Triggers the second entry, Delete, which works on the current item, b.txt.
  menu->actions()[1]->trigger();
  menu->hide();
  EXPECT_EQ(shownAttachments(), (QStringList{"a.txt", "c.txt"}));
  // The list behind the view must have lost the same entry as the view, or the deleted file would
  // still be sent.
  ASSERT_EQ(panel->attachments().getLength(), 2u);
  EXPECT_STREQ(static_cast<PMailAttachment*>(panel->attachments().getFirst())->getFileName(), "a.txt");

  // No item, as for a click on the empty part of the view. The menu made before is used again, so
  // one is found at the end.
  panel->sendAttachmentViewContextMenuRequested(nullptr, window.mapToGlobal(QPoint(40, 40)));
  menu->hide();
  EXPECT_EQ(panel->findChildren<QMenu*>("attachmentMenu").size(), 1);
}

TEST_F(SendPanelTest, AnAttachmentOpensFromAPrivateCopyWithTheDesktopsProgram)
{
  FakeDesktop desktop;
  NamedPipe& opened = desktop.opened;
  chooseFiles({writeFile("agenda.txt", "Agenda"), writeFile("budget.txt", "Budget")});
  panel->attachButtonActivated();
  window.show();

  LegacyIconViewItem* const second = panel->mSendAttachmentView->item(1);
  panel->mSendAttachmentView->setCurrentItem(second);
  panel->mSendAttachmentView_doubleClicked(second);
  // What comes through the pipe is the path that the desktop's program was given.
  std::string const copy = opened.readAll();
  // The second file's contents, so it was the clicked attachment that was opened and not simply
  // the first.
  EXPECT_EQ(TestFolder::readFile(copy), "Budget");
  // The copy keeps the extension, by which a desktop commonly chooses the program.
  EXPECT_STREQ(FileFP::FindExtension(copy.c_str()), "txt");
  // The attachment stays as it was.
  EXPECT_EQ(shownAttachments(), (QStringList{"agenda.txt", "budget.txt"}));
  EXPECT_TRUE(askedTexts().empty());
  ReadPanel::RemoveAttachmentCopies();
  EXPECT_FALSE(TestFolder::exists(copy));
}

TEST_F(SendPanelTest, TheRecipientListJoinsAliasesAndBuddiesWithTheBuddysSpelling)
{
  addAlias("Team", "ann,bob");
  addAlias("bob", "bob");
  addBuddy("Bob", BuddyStatus::kOnline);
  addBuddy("ann", BuddyStatus::kNotConnected);
  addBuddy("Zed", BuddyStatus::kNotConnected);
  panel->mToEditableCombo->setEditText("half-typed");
  panel->updateToList();
  QStringList entries;
  for (int i = 0; i < panel->mToEditableCombo->count(); ++i)
    entries << panel->mToEditableCombo->itemText(i);
  // bob the alias and Bob the buddy become one entry, spelled as the buddy is. The order ignores
  // case: with it, Bob would stand before ann.
  EXPECT_EQ(entries, (QStringList{"ann", "Bob", "Team", "Zed"}));
  // Filling the list again must not wipe out a name that is being typed.
  EXPECT_EQ(panel->mToEditableCombo->currentText(), "half-typed");
}

TEST_F(SendPanelTest, TheFormattingStateFollowsTheBodyOnceItHasSettled)
{
  window.show();
  // Widgets get the keyboard focus only in the active window.
  QApplication::setActiveWindow(&window);
  // In the first paragraph \"plain \" takes the places 0 to 5 and \"bold\" 6 to 9, so the
  // selection from 6 to 10 is bold throughout.
  panel->mSendBody->setText("<p>plain <b>bold</b></p><p align=\"right\">right</p>");
  panel->mSendBody->setFocus();
  struct Case
  {
    int paragraph;
    int from;
    int to;
    bool bold;
    QAction* alignment;
  };
  for (Case const& each : std::vector<Case>{{0, 6, 10, true, panel->mAlignLeftButton},
                                            {1, 0, 2, false, panel->mAlignRightButton},
                                            {0, 1, 3, false, panel->mAlignLeftButton}}) {
    panel->mSendBody->setSelection(each.paragraph, each.from, each.paragraph, each.to);
    // The buttons follow by way of an event posted to the panel; delivering that one kind runs the
    // update without waiting for the event loop.
    QCoreApplication::sendPostedEvents(panel, SendPanel::kFontSpecsEvent);
    EXPECT_EQ(panel->mBoldButton->isChecked(), each.bold) << each.paragraph << each.from;
    EXPECT_TRUE(each.alignment->isChecked()) << each.paragraph << each.from;
  }
  // Centre is set as 0x44 and read back by its bits.
  panel->mAlignCenterButton->trigger();
  EXPECT_EQ(int(panel->mSendBody->alignment()), SendPanel::kAlignCenter);
  // Marks the wrong button on purpose, so the right mark below can only come from reading the
  // alignment back.
  panel->mAlignLeftButton->setChecked(true);
  QCoreApplication::postEvent(panel, new LegacyCustomEvent(SendPanel::kFontSpecsEvent));
  QCoreApplication::sendPostedEvents(panel, SendPanel::kFontSpecsEvent);
  EXPECT_TRUE(panel->mAlignCenterButton->isChecked());

  // Following a selection of mixed weights leaves the weights as they are.
  panel->mSendBody->setSelection(0, 0, 0, 10);
  QCoreApplication::sendPostedEvents(panel, SendPanel::kFontSpecsEvent);
  EXPECT_THAT(panel->mSendBody->toHtml().toStdString(), HasSubstr(">bold</span>"));
  EXPECT_THAT(panel->mSendBody->toPlainText().toStdString(), StartsWith("plain bold"));

  // The size box follows without setting the size back; the colour comes from the colour dialog.
  EXPECT_EQ(panel->mFontSizeSpinBox->value(), panel->mSendBody->pointSize());
  // Set before the button is triggered, because the colour dialog opens and closes within that
  // call.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& colours = dynamic_cast<QColorDialog&>(dialog);
    EXPECT_EQ(colours.objectName(), "Select font color");
    colours.setCurrentColor(QColor(200, 0, 0));
    dialog.accept();
  });
  panel->mFontColorButton->trigger();
  EXPECT_EQ(panel->mSendBody->color(), QColor(200, 0, 0));
}

TEST_F(SendPanelTest, TheEditCommandsReachTheBodyAndTheMainWindowHearsTheStates)
{
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  // Qt shows the panel as the current tab: the states and the focus come with it.
  tabs->setCurrentIndex(1);
  window.states.clear();
  tabs->setCurrentWidget(panel);
  EXPECT_EQ(window.states, (QStringList{"copy 0", "cut 0", "redo 0", "undo 0"}));
  EXPECT_TRUE(panel->mToEditableCombo->hasFocus() || panel->mToEditableCombo->lineEdit()->hasFocus());

  panel->mSendBody->setFocus();
  panel->mSendBody->setText("<p>copy me</p>");
  panel->mSendBody->selectAll();
  // Cleared after selecting, so the states checked below were heard while copying.
  window.states.clear();
  emit window.copyButtonActivated();
  EXPECT_EQ(QApplication::clipboard()->text(), "copy me");
  EXPECT_THAT(window.states.join(',').toStdString(), HasSubstr("copy 1,cut 1"));
  emit window.cutButtonActivated();
  EXPECT_TRUE(panel->mSendBody->toPlainText().isEmpty());
  emit window.undoButtonActivated();
  // Undo brings back the text that was cut, and redo cuts it again, so the paste that follows goes
  // into an empty body.
  EXPECT_EQ(panel->mSendBody->toPlainText(), "copy me");
  emit window.redoButtonActivated();
  EXPECT_TRUE(panel->mSendBody->toPlainText().isEmpty());
  emit window.pasteButtonActivated();
  // The text comes from the clipboard, where the copy and the cut have both put it.
  EXPECT_EQ(panel->mSendBody->toPlainText(), "copy me");

  // Without the focus the commands leave the body alone.
  panel->mSubjectEdit->setFocus();
  emit window.cutButtonActivated();
  EXPECT_EQ(panel->mSendBody->toPlainText(), "copy me");

  window.states.clear();
  tabs->setCurrentIndex(1);
  // Leaving the tab switches all four commands off, so the main window does not offer them for a
  // body that is out of sight.
  EXPECT_EQ(window.states, (QStringList{"copy 0", "cut 0", "redo 0", "undo 0"}));
}

TEST_F(SendPanelTest, WorkInProgressIsWhatIsLeftAfterTrimming)
{
  EXPECT_FALSE(panel->isNewMessageInProgress());
  // Blanks alone in any of the three fields are not work worth keeping.
  compose("   ", "  ", "<p>   </p>");
  EXPECT_FALSE(panel->isNewMessageInProgress());
  // Each field is filled alone in turn: one of them is enough.
  for (auto [to, subject, body] : std::vector<std::tuple<char const*, char const*, char const*>>{
         {"ann", "", ""}, {"", "Hi", ""}, {"", "", "<p> x </p>"}}) {
    compose(to, subject, body);
    EXPECT_TRUE(panel->isNewMessageInProgress()) << to << subject << body;
  }
}

TEST_F(SendPanelTest, FreeStandingWindowsRememberTheirPreferenceAndGoWhenClosed)
{
  EXPECT_FALSE(SendDlgsHandler::IsInitialized());
  // The handler exists only from here on; TearDown() removes it again if a test has made it.
  SendDlgsHandler::InitializePrimary(session);
  SendDlgsHandler& windows = SendDlgsHandler::Get();
  char const* const preference = "Send the site instructions";
  char const* const instructions = "<p>Your private site: <a href=\"https://example.org/ann\">example.org/ann</a></p>";
  windows.createSendWindow("jo", "ann", "Your site", instructions, true, preference);
  ASSERT_EQ(windows.getLength(), 1u);
  // A callback that returns true stops at a window and gets it back. The QPointer turns null when
  // that window is deleted, which the test relies on further down.
  QPointer<SendPanel> const shown(static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; })));
  ASSERT_FALSE(shown.isNull());
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(shown->mPreferenceCheckBox->isVisible());
  EXPECT_EQ(shown->mPreferenceCheckBox->text(), preference);
  EXPECT_TRUE(shown->mPreferenceCheckBox->isChecked());
  EXPECT_EQ(shown->mToEditableCombo->currentText(), "ann");
  EXPECT_EQ(shown->mSubjectEdit->text(), "Your site");
  EXPECT_TRUE(shown->mSendBody->hasSelectedText());
  // The opposite of the tab: here OK and Cancel do the work.
  EXPECT_TRUE(shown->mBigSendButton->isHidden());
  saveScreenshot(*shown, "SendPanel_window");

  // The box is read when the window is finished with OK, so it has to be changed before the click.
  shown->mPreferenceCheckBox->setChecked(false);
  shown->mOkButton->click();
  // A closed window is deleted later, by an event; only when that has run is the pointer null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(windows.getLength(), 0u);
  // The default is true, so false can only be a stored value.
  EXPECT_FALSE(session.getBoolean(option(preference), true));

  windows.createSendWindow("jo", "ann", "Your site", instructions, false, preference);
  auto* const again = static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; }));
  EXPECT_FALSE(again->mPreferenceCheckBox->isChecked());
  // Opened with false and the box unchecked, the window leaves out the instructions although they
  // were passed.
  EXPECT_TRUE(again->mSendBody->toPlainText().isEmpty());

  // A hidden window is forgotten by the next one; Cancel closes without sending.
  again->hide();
  windows.createSendWindow("jo", "bob", "Hello", nullptr, false, nullptr);
  EXPECT_EQ(windows.getLength(), 1u);
  // The handler has forgotten the hidden window, and `again` is the pointer left to it, so the
  // test deletes it itself.
  delete again;
  auto* const last = static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; }));
  // Without a preference there is nothing to remember, and the box does not appear.
  EXPECT_TRUE(last->mPreferenceCheckBox->isHidden());
  last->mCancelButton->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windows.getLength(), 0u);

  // Of the three windows only the first was finished with OK, so one message is all that goes out.
  std::vector<xcptref<Message>> const sent = delivered(1);
  ASSERT_EQ(sent.size(), 1u);
  // In the plain text a link is reduced to its label.
  EXPECT_THAT(text(sent[0]->getBody(0)), HasSubstr("Your private site: example.org/ann"));
  EXPECT_EQ(postOffice.service().requestsFor("putMessage").size(), 1u);
}

#include "SendPanelTest.moc"
