/*
 * Drives PropertiesDlg through its own widgets and checks both what it shows and which requests it
 * sends. A test normally calls start(), puts an item in the store, opens the dialog on it and
 * waits until the name field is enabled, the sign that the properties have arrived. open() then
 * clears the recorded requests, so what itemFunctions() lists afterwards comes from the test's own
 * clicks. Questions the dialog raises are collected in asked, and answerWith() sets how they are
 * answered. The dialog may delete itself on closing, so the fixture watches it through a QPointer.
 */
#include "documents/window/tests/ItemDialogTestSupport.h"

#include "controls/QtTextEditControl.h"
#include "documents/window/PropertiesDlg.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gmock/gmock.h>

namespace {

// What an item's properties hold besides its dates and size.
struct ItemState
{
  // The defaults describe an item that nobody holds: dated, filed and annotated, without editor,
  // read lock or undo data. A test names only the flags in which it differs.
  bool editor = false;
  bool undoData = false;
  bool readLock = false;
  bool filer = true;
  bool customData = true;
  bool created = true;
};

class PropertiesDlgTest : public ItemDialogTest
{
protected:
  void TearDown() override
  {
    // The pointer is null if the dialog has already deleted itself, and deleting null does
    // nothing. The dialog goes before the base fixture takes down what it was working with.
    delete dialog.data();
    TransferTest::TearDown();
  }

  // The item at "Audit~<name>" of contact c1, as the store answers its properties.
  void storeItem(char const* name, ItemState const& state = {})
  {
    std::string text;
    {
      SmartTransaction making(session);
      xcptref<SmartObject> const item(new DigitalItem());
      if (state.created)
        modify(item)->setValue(DigitalItem::kCreated, uint32_t(1700000000));
      modify(item)->setValue(DigitalItem::kModified, uint32_t(1700086400));
      modify(item)->setValue(DigitalItem::kSize, uint64_t(1234567));
      // This revision must come back unchanged as the "revision" parameter when the annotations
      // are saved.
      modify(item)->setValue(DigitalItem::kCustomDataRevision, uint32_t(7));
      if (state.filer)
        modify(item)->addChild(DigitalItem::kFiler, personNamed("Ann", "Filer"));
      modify(item)->addChild(DigitalItem::kModifier, personNamed("Mo", "Changer"));
      if (state.editor)
        modify(item)->addChild(DigitalItem::kEditor, personNamed("Ed", "Editor"));
      if (state.readLock)
        modify(item)->addChild(DigitalItem::kReadLock, personNamed("Rae", "Reader"));
      if (state.undoData)
        modify(item)->addChild(DigitalItem::kUndoData, xcptref<SmartObject>(new SmartObject()));
      if (state.customData) {
        // Three annotations are stored so that a test changing one of them can check that the
        // other two are still sent.
        xcptref<SmartObject> const custom(new SmartObject());
        modify(custom)->setValue("Keywords", "audit 2025");
        modify(custom)->setValue("Author", "Grace");
        modify(custom)->setValue("Notes", "first draft");
        modify(item)->addChild(DigitalItem::kCustomData, custom);
      }
      // The item is exported before it is shattered; only the text leaves the transaction, and the
      // store is given that string.
      text = services::exportText(item);
      modify(item)->shatter();
    }
    store.putItem("c1", std::string("Audit~") + name, text);
  }

  // The dialog for the item, shown and loaded.
  void open(char const* name)
  {
    dialog = new PropertiesDlg("c1", (std::string("Audit~") + name).c_str());
    // Closing then posts a deferred delete, which turns the QPointer null; closed() relies on
    // this.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->initAndShow();
    // A failed ASSERT here leaves only open(), not the calling test. The lambda checks the pointer
    // first because the dialog could disappear while events run.
    ASSERT_TRUE(runEventsUntil([&] { return dialog && field("mName")->isEnabled(); }));
    // Drops the requests made by loading, so that tests can compare the whole list of later ones.
    service.clearRequests();
  }

  QLineEdit* field(char const* name) const { return child<QLineEdit>(dialog, name); }
  QPushButton* button(char const* name) const { return child<QPushButton>(dialog, name); }

  void clickOK()
  {
    button("mOK")->click();
  }

  // Until the dialog has gone.
  bool closed()
  {
    return runEventsUntil([&] {
      // Qt holds deferred deletes back until control returns to a suitable event loop, so they are
      // delivered explicitly on each pass.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    });
  }

  void answerWith(int index)
  {
    // Every question is recorded before it is answered. No standard button is given, so the index
    // alone picks the answer: in these tests 0 goes ahead and 1 backs out. The list is not emptied
    // here, so its size counts all questions of the test so far.
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::NoButton, index, {}};
    });
  }

  QPointer<PropertiesDlg> dialog;
};

TEST_F(PropertiesDlgTest, TheCaptionNamesTheItemAndItsStemIsSelected)
{
  struct Case
  {
    char const* name;
    char const* selected;
  };
  start();
  // The selection ends before the last dot: "v1.2.tar" selects "v1.2", while "README" has no dot
  // and is selected whole.
  for (Case const& test : {Case{"report.doc", "report"}, Case{"README", "README"}, Case{"v1.2.tar", "v1.2"}}) {
    SCOPED_TRACE(test.name);
    storeItem(test.name);
    open(test.name);
    EXPECT_EQ(dialog->windowTitle().toStdString(), std::string("Item Properties for \"") + test.name + "\"");
    EXPECT_EQ(field("mName")->text().toStdString(), test.name);
    EXPECT_EQ(field("mName")->selectedText().toStdString(), test.selected);
    EXPECT_EQ(field("mFiler")->text().toStdString(), "Filer, Ann");
    EXPECT_EQ(field("mModifier")->text().toStdString(), "Changer, Mo");
    EXPECT_FALSE(field("mCreated")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(dialog, "mSize")->text().toStdString(), "Size: 1,234,567 bytes");
    EXPECT_EQ(field("mKeywords")->text().toStdString(), "audit 2025");
    EXPECT_EQ(field("mAuthor")->text().toStdString(), "Grace");
    EXPECT_EQ(dialog->findChild<RovivevuRichTextEditorPanel*>()->getTextField()->toPlainText().toStdString(),
              "first draft");
    if (test.name == std::string("report.doc"))
      saveScreenshot(*dialog, "properties");
    // Deleted directly, without Cancel or OK, before open() overwrites the pointer with the next
    // case's dialog.
    delete dialog.data();
  }
}

TEST_F(PropertiesDlgTest, OKWithoutEditsClosesWithoutARequest)
{
  start();
  storeItem("report.doc");
  open("report.doc");
  clickOK();
  EXPECT_TRUE(closed());
  // The outbox is drained before the requests are counted; otherwise one still waiting there would
  // go unnoticed.
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(itemFunctions().empty());
}

TEST_F(PropertiesDlgTest, TheRenameGoesFirstAndTheAnnotationsFollowUnderTheNewName)
{
  struct Case
  {
    char const* label;
    char const* newName;   // null: the name stays
    char const* keywords;  // null: the keywords stay
    std::vector<std::string> functions;
    std::string customDataPath;  // the "digitalFilePath" of the annotations' request
  };
  // Null and empty differ here: null leaves a field alone, while "" clears the keywords and so
  // still counts as an edit. In the "both" case the annotations must be addressed to final.doc,
  // because by then the rename has been carried out.
  std::vector<Case> const cases = {
    {"keywords only", nullptr, "tax", {"updateCustomData"}, "c1:Audit~report.doc"},
    {"name only", "Bericht über.doc", nullptr, {"renameDigitalItem"}, ""},
    {"both", "final.doc", "Steuer über", {"renameDigitalItem", "updateCustomData"}, "c1:Audit~final.doc"},
    {"cleared keywords", nullptr, "", {"updateCustomData"}, "c1:Audit~report.doc"},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.label);
    storeItem("report.doc");
    open("report.doc");
    if (test.newName) {
      field("mName")->setText(QString::fromUtf8(test.newName));
      // QLineEdit::setText() resets the modified flag, so the flag is set after the text to make
      // the change look typed.
      field("mName")->setModified(true);
    }
    if (test.keywords) {
      field("mKeywords")->setText(QString::fromUtf8(test.keywords));
      field("mKeywords")->setModified(true);
    }
    clickOK();
    // The button can still be read here because the deletion waits for events to run. It must be
    // off already, so that a second click cannot send the requests again.
    EXPECT_FALSE(button("mOK")->isEnabled());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitForEmptyOutbox());
    std::vector<Sent> const sent = itemRequests();
    EXPECT_EQ(itemFunctions(), test.functions);
    for (Sent const& each : sent) {
      if (each.function == "renameDigitalItem") {
        EXPECT_EQ(each.request.param("oldPath"), "Audit~report.doc");
        EXPECT_EQ(each.request.param("newPath"), std::string("Audit~") + test.newName);
        // Shows that the rename took effect in the store, beyond merely having been requested.
        EXPECT_FALSE(store.item("c1", std::string("Audit~") + test.newName).empty());
      } else {
        EXPECT_EQ(each.request.param("digitalFilePath"), test.customDataPath);
        EXPECT_EQ(each.request.param("revision"), "7");
        EXPECT_THAT(each.request.body, testing::HasSubstr("Grace"));
        EXPECT_THAT(each.request.body, testing::HasSubstr("first draft"));
        // Tests the first character, so "" takes the other branch: a cleared annotation is left
        // out of the body altogether instead of being sent empty. The table's cases that expect
        // updateCustomData all give keywords that are not null.
        if (*test.keywords)
          EXPECT_THAT(each.request.body, testing::HasSubstr(test.keywords));
        else
          EXPECT_THAT(each.request.body, testing::Not(testing::HasSubstr("Keywords")));
      }
    }
    service.clearRequests();
  }
}

TEST_F(PropertiesDlgTest, TheStatusLineSaysWhoHoldsTheItem)
{
  struct Case
  {
    char const* label;
    ItemState state;
    std::string line;
    bool abortEnabled;
  };
  // The cases fix the precedence. A read lock wins over the editor, so Rae is named although Ed is
  // set; undo data turns "edited" into "updated" and names the editor, or the filer when there is
  // no editor. Abort is enabled in each case but the free one.
  std::vector<Case> const cases = {
    {"free", {}, "This item is not being edited.", false},
    {"edited", {.editor = true}, "This item is being edited by Editor, Ed", true},
    {"opened", {.editor = true, .readLock = true}, "This item is being opened by Reader, Rae", true},
    {"updated", {.editor = true, .undoData = true}, "This item is being updated by Editor, Ed", true},
    {"updated by the filer", {.undoData = true}, "This item is being updated by Filer, Ann", true},
  };
  start();
  for (Case const& test : cases) {
    SCOPED_TRACE(test.label);
    storeItem("report.doc", test.state);
    open("report.doc");
    EXPECT_EQ(field("mEditor")->text().toStdString(), test.line);
    EXPECT_EQ(button("mAbort")->isEnabled(), test.abortEnabled);
    delete dialog.data();
  }
}

TEST_F(PropertiesDlgTest, AbortAsksThenDropsTheLockAndReloads)
{
  start();
  storeItem("report.doc", {.editor = true});
  open("report.doc");

  // Declining must leave everything as it was: no request goes out and Abort stays enabled.
  answerWith(1);
  button("mAbort")->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Confirm abort...");
  EXPECT_THAT(asked[0].text, testing::HasSubstr("Are you sure that you want to proceed?"));
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(itemFunctions().empty());
  EXPECT_TRUE(button("mAbort")->isEnabled());

  answerWith(0);
  // An unsaved edit that the reload must overwrite; the field reads "audit 2025" again at the end.
  field("mKeywords")->setText("scribbled");
  button("mAbort")->click();
  EXPECT_FALSE(button("mAbort")->isEnabled());
  // Both requests are awaited, since the reload is a second one after the abort. The events
  // processed next let its answer reach the fields before they are checked.
  ASSERT_TRUE(runEventsUntil([&] { return itemFunctions().size() == 2 && waitForEmptyOutbox(); }));
  QApplication::processEvents();
  EXPECT_EQ(itemFunctions(), (std::vector<std::string>{"abortItemLock", "getProperties"}));
  EXPECT_EQ(itemRequests()[0].request.param("path"), "c1:Audit~report.doc");
  EXPECT_TRUE(button("mAbort")->isEnabled());
  EXPECT_EQ(field("mKeywords")->text().toStdString(), "audit 2025");
}

TEST_F(PropertiesDlgTest, CancelAsksOnlyWhenSomethingWasEdited)
{
  start();
  storeItem("report.doc");
  open("report.doc");
  field("mSummary")->setText("changed");
  field("mSummary")->setModified(true);

  answerWith(1);
  button("mCancel")->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Discard Changes?");
  // Delivers any deletion the click may have posted, so a pointer that is still set proves the
  // dialog stayed open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(dialog.isNull());

  answerWith(0);
  button("mCancel")->click();
  EXPECT_TRUE(closed());
  // One question for each click on Cancel, the declined one included.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(itemFunctions().empty());
}

TEST_F(PropertiesDlgTest, ADialogClosedWhileLoadingAsksNothingAndHearsNothing)
{
  // The session stays offline until goOnline(), which keeps the dialog in its loading state.
  // open() is no use here, since it waits for the name field to be enabled.
  start(false);
  storeItem("report.doc");
  dialog = new PropertiesDlg("c1", "Audit~report.doc");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->initAndShow();
  EXPECT_FALSE(field("mName")->isEnabled());
  EXPECT_FALSE(button("mOK")->isEnabled());
  EXPECT_TRUE(button("mCancel")->isEnabled());
  EXPECT_EQ(field("mName")->text().toStdString(), "syncing with server");
  QApplication::processEvents();
  saveScreenshot(*dialog, "loading");
  button("mCancel")->click();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(asked.empty());

  // The cancelled request is never carried out, and nothing reaches the freed dialog.
  goOnline();
  // With the connection up, the outbox gets its chance to send; a request that had survived the
  // cancel would now show in itemFunctions().
  Outbox::Get().queueMessages();
  EXPECT_TRUE(waitForEmptyOutbox());
  QApplication::processEvents();
  EXPECT_TRUE(itemFunctions().empty());
}

TEST_F(PropertiesDlgTest, ARefusedRenameIsShownAndOKWorksAgain)
{
  start();
  storeItem("report.doc");
  // Occupies the target name, which makes the service refuse the rename with 409.
  storeItem("taken.doc");
  open("report.doc");
  field("mName")->setText("taken.doc");
  field("mName")->setModified(true);
  clickOK();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_THAT(asked[0].text, testing::HasSubstr("409"));
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(button("mOK")->isEnabled());
  // The refused name stays in the field, so the user can correct it instead of typing it anew.
  EXPECT_EQ(field("mName")->text().toStdString(), "taken.doc");
  EXPECT_EQ(itemFunctions(), std::vector<std::string>{"renameDigitalItem"});
}

TEST_F(PropertiesDlgTest, PropertiesThatCannotBeShownSayWhyAndLeaveTheDialogClosedToEdits)
{
  start();
  storeItem("undated.doc", {.filer = false, .customData = false, .created = false});
  dialog = new PropertiesDlg("c1", "Audit~undated.doc");
  // Without the delete-on-close attribute the dialog belongs to the test, which deletes it below.
  // The wait is for the message, because the name field is never enabled for this item.
  dialog->initAndShow();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  // In words, never the path of the value it lacks.
  EXPECT_EQ(asked[0].caption, "Cannot Show the Properties");
  EXPECT_EQ(asked[0].text, "The service's answer does not give the item's creation time.");
  EXPECT_EQ(field("mName")->text().toStdString(), "The properties could not be read.");
  EXPECT_FALSE(field("mName")->isEnabled());
  EXPECT_FALSE(button("mOK")->isEnabled());
  delete dialog.data();

  // Annotations of another kind show as text; a missing filer leaves its field empty.
  {
    // Built by hand because storeItem() writes the keywords as a string and always adds a
    // modifier. Here Keywords is the number 42, which must appear as "42".
    SmartTransaction making(session);
    xcptref<SmartObject> const item(new DigitalItem());
    modify(item)->setValue(DigitalItem::kCreated, uint32_t(1));
    modify(item)->setValue(DigitalItem::kModified, uint32_t(2));
    modify(item)->setValue(DigitalItem::kSize, uint64_t(5));
    xcptref<SmartObject> const custom(new SmartObject());
    modify(custom)->setValue("Keywords", uint32_t(42));
    modify(item)->addChild(DigitalItem::kCustomData, custom);
    store.putItem("c1", "Audit~odd.doc", services::exportText(item));
    modify(item)->shatter();
  }
  open("odd.doc");
  EXPECT_EQ(field("mKeywords")->text().toStdString(), "42");
  EXPECT_TRUE(field("mFiler")->text().isEmpty());
  EXPECT_EQ(child<QLabel>(dialog, "mSize")->text().toStdString(), "Size: 5 bytes");
}

// A folder's properties are answered as an item's are, its times and the size of what it holds,
// and its fields take what is typed; its annotations are sent as an item's.
TEST_F(PropertiesDlgTest, AFoldersPropertiesAreShownAndItsFieldsTakeWhatIsTyped)
{
  start();
  // The folder "Audit" comes into being through the item stored below it, and as this is its only
  // item, the folder's size equals the item's 1,234,567 bytes.
  storeItem("report.doc");
  // Returns the outcome instead of asserting, so that the caller can add the text of any question
  // raised to the failure message.
  auto const openFolder = [this] {
    dialog = new PropertiesDlg("c1", "Audit");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->initAndShow();
    return runEventsUntil([&] { return dialog && field("mName")->isEnabled(); });
  };
  ASSERT_TRUE(openFolder()) << (asked.empty() ? std::string() : asked[0].text);
  EXPECT_EQ(field("mName")->text().toStdString(), "Audit");
  EXPECT_FALSE(field("mCreated")->text().isEmpty());
  EXPECT_EQ(child<QLabel>(dialog, "mSize")->text().toStdString(), "Size: 1,234,567 bytes");
  for (char const* typed : {"mName", "mSummary", "mSubject", "mAuthor", "mKeywords"})
    EXPECT_TRUE(field(typed)->isEnabled() && !field(typed)->isReadOnly() && field(typed)->focusPolicy() != Qt::NoFocus) << typed;
  // openFolder() does not clear the requests as open() does, so the loading request is dropped
  // here.
  service.clearRequests();
  field("mSummary")->setText("The year's audit");
  field("mSummary")->setModified(true);
  clickOK();
  ASSERT_TRUE(closed());
  // The message is evaluated only when the check fails, that is when asked has an entry, so the
  // index is valid.
  EXPECT_TRUE(asked.empty()) << asked[0].text;
  EXPECT_EQ(itemFunctions(), std::vector<std::string>{"updateCustomData"});
}

} // namespace
