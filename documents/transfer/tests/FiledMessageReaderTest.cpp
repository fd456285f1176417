// A message filed in a contact's digital file, opened through the transfer dialog: fetched from the
// store's stand-in by the real outbox worker and shown in the messenger's one-message window.
#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/ReadBodyBrowser.h"
#include "messenger/ReadPanel.h"
#include "officedata/documents/DigitalMessage.h"
#include "session/Message.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QPointer>

namespace
{
class FiledMessageReaderTest : public TransferTest
{
protected:
  void TearDown() override
  {
    // A failing test leaves through an ASSERT with its windows still open, so they are deleted
    // here, before the base fixture is taken down. topLevelWidgets() returns a list of its own,
    // which the deletions do not change.
    for (QWidget* const widget : QApplication::topLevelWidgets())
      if (dynamic_cast<ReadPanel*>(widget) || dynamic_cast<DigitalItemAccessDlg*>(widget))
        delete widget;
    TransferTest::TearDown();
  }

  // Files a message item at Mail~Inbox~<name>; without a subject the item holds no message.
  void fileMessage(char const* name, char const* subject)
  {
    SmartTransaction filing(session);
    xcptref<DigitalMessage> const item(new DigitalMessage());
    modify(item)->setValue(DigitalItem::kMIMEtype, DigitalMessage::kMIMEdigitalMessage);
    // The MIME type is set in both cases, so an item without a message is still opened as one and
    // reaches the reader's error.
    if (subject) {
      xcptref<Message> const message(new Message());
      modify(message)->setSender("ann");
      modify(message)->setRecipient("jo");
      modify(message)->setSubject(subject);
      modify(message)->setBody(0, "The figures are attached.", "text/plain", nullptr, "7bit");
      modify(message)->setValue(Message::kDateTimeSent, uint32_t(1797000000));
      modify(item)->addChild(DigitalMessage::kMessage, xcptref<SmartObject>(message));
    }
    XString text;
    item->exportTo(text);
    store.putItem("c1", std::string("Mail~Inbox~") + name, text.getConst());
    modify(item)->shatter();
  }

  // Opens the filed message as a window of the digital file does, from its row: the row shows
  // the subject, the item is stored under its own name.
  QPointer<DigitalItemAccessDlg> open(char const* name, char const* shownAs, QString& result)
  {
    xcptref<SmartObject> item;
    {
      SmartTransaction listing(session);
      item = xcptref<SmartObject>(new DigitalMessage());
      // The row's item carries the stored name and the path the shown subject; the fetch must use
      // the former, while result is built from the latter.
      modify(item)->setName(name);
      modify(item)->setValue(DigitalItem::kMIMEtype, DigitalMessage::kMIMEdigitalMessage);
    }
    DigitalFilePath path("c1", "Mail~Inbox", shownAs);
    DigitalItemAccessDlg::OpenFile(nullptr, item, path, result, nullptr, false, true, "", "");
    // A QPointer turns null when the dialog is deleted, which is what gone() looks for; a plain
    // pointer would dangle.
    QPointer<DigitalItemAccessDlg> dialog;
    for (QWidget* const widget : QApplication::topLevelWidgets())
      if (auto* const shown = dynamic_cast<DigitalItemAccessDlg*>(widget))
        dialog = shown;
    return dialog;
  }

  static ReadPanel* reader()
  {
    // A hidden panel does not count, so waiting for reader() means waiting until the message is on
    // screen.
    for (QWidget* const widget : QApplication::topLevelWidgets())
      if (auto* const panel = dynamic_cast<ReadPanel*>(widget); panel && panel->isVisible())
        return panel;
    return nullptr;
  }

  template <class Window>
  static bool gone(QPointer<Window> const& widget)
  {
    // Widgets closed with deleteLater() live on until their DeferredDelete event is handled, so it
    // is delivered here before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return widget.isNull();
  }
};
} // namespace

TEST_F(FiledMessageReaderTest, AFiledMessageOpensInTheOneMessageWindow)
{
  fileMessage("m 1.msg", "Quarterly figures");
  start();
  QString result;
  QPointer<DigitalItemAccessDlg> const dialog = open("m 1.msg", "Quarterly figures", result);
  ASSERT_TRUE(dialog);
  // The fetch runs in the outbox, so the window appears only while events are handled. If it does
  // not, the failure prints the text of the first recorded prompt, if there is one.
  ASSERT_TRUE(runEventsUntil([] { return reader() != nullptr; })) << (asked.empty() ? "" : asked[0].text);
  EXPECT_TRUE(asked.empty());
  // The query has the item's name with its space as "+", not the subject, and no lockForEdit.
  EXPECT_EQ(storeQueries(), std::vector<std::string>{"&function=getDigitalItem&contactID=c1&path=Mail%7EInbox%7Em+1.msg"})
      << "fetched under the item's own name, unlocked";
  QPointer<QWidget> const window = reader();
  EXPECT_EQ(window->windowTitle(), "E-mail: Quarterly figures");
  EXPECT_EQ(static_cast<ReadPanel*>(window.data())->mReadBody->toPlainText().contains("The figures are attached."), true);
  EXPECT_EQ(result, "Mail~Inbox~Quarterly figures");
  EXPECT_TRUE(gone(dialog)) << "the transfer dialog closes once the message shows";
  saveScreenshot(*window, "FiledMessage-read");
  window->close();
  EXPECT_TRUE(gone(window)) << "the window goes when it is closed";
  EXPECT_TRUE(waitForEmptyOutbox());
}

TEST_F(FiledMessageReaderTest, AnItemWithoutItsMessageSaysSoAndClosesTheDialog)
{
  fileMessage("empty.msg", nullptr);
  start();
  QString result;
  QPointer<DigitalItemAccessDlg> const dialog = open("empty.msg", "empty", result);
  ASSERT_TRUE(dialog);
  // The item is fetched without trouble here; the error arises when its missing message is to be
  // shown, and the dialog must close then too.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "The filed item holds no message.");
  EXPECT_EQ(reader(), nullptr);
  EXPECT_TRUE(gone(dialog));
  EXPECT_TRUE(waitForEmptyOutbox());
}
