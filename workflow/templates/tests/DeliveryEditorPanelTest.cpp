// The delivery message editor over the real widgets: the form as built, the formatting tool bar
// following the text at the cursor, cut, copy and paste through the member's text clipboard
// (between editors and after a restart), a token inserted where the member was typing, and the
// action's attachments.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/DeliveryEditorPanel.h"
#include "workflow/templates/InsertIntoMessageDlg.h"
#include "workflow/templates/TokenTagListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtListView.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartIterator.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the numbers of the custom events it receives.
class Owner : public QWidget
{
public:
  // Notes the event and still hands it to QWidget, so the owner behaves like an ordinary widget.
  // Qt's own events have numbers below QEvent::User and are left out, which lets a test expect an
  // empty list.
  bool event(QEvent* event) override
  {
    if (event->type() >= QEvent::User)
      received << int(event->type());
    return QWidget::event(event);
  }
  // In the order of arrival, duplicates included, so a comparison with a one-entry list also
  // proves that the event came once.
  QList<int> received;
};

// Counts the form's reports.
class CountingForm : public DeliveryEditorPanelBase
{
public:
  void alignTextActionGroupSelected(QAction* action) override { aligned << action; }
  // Keeps the row and the column but not the point, so the tests may pass any position.
  void attachmentViewContextMenuRequested(LegacyListViewItem* item, QPoint const&, int column) override
  {
    menus << qMakePair(item, column);
  }
  QList<QAction*> aligned;
  // The rows are kept as plain pointers and serve for comparison only; they belong to the form's
  // list.
  QList<QPair<LegacyListViewItem*, int>> menus;
};

class DeliveryEditorPanelTest : public TemplatesTest
{
protected:
  void TearDown() override
  {
    // The panel was built on the session and the inbox of the base fixture, so it has to go before
    // the base class tears down.
    panel.reset();
    TemplatesTest::TearDown();
  }

  // A panel for the action in a collection of the task, shown in a window of its own.
  void open(xcptref<Action> action)
  {
    // Covers the whole function, the building of the panel included, and ends when open() returns.
    SmartTransaction making(session);
    owningTask = task("T1");
    actions = modify(owningTask)->getChildWithNameNoFail("Actions", nullptr);
    // A second call builds the new panel before the old one is destroyed, so both exist for a
    // moment. A test that needs the old one gone first has to reset panel itself.
    panel = std::make_unique<DeliveryEditorPanel>(nullptr, &owner, inbox(), nullptr, actions, action);
    panel->show();
    panel->activateWindow();
  }

  // Focus arrives only with the window's activation, which takes events, so the function waits for
  // it. The assertion inside leaves only this function: on a timeout the failure is recorded, but
  // the calling test runs on.
  void focus(QWidget* field)
  {
    // A modal dialog may have taken the window's activation.
    field->window()->activateWindow();
    field->setFocus();
    ASSERT_TRUE(runEventsUntil([&] { return field->hasFocus(); }));
  }

  // Reads what is stored for the member and not the clipboard of the desktop. The result is a
  // std::string, so the text is copied before the temporary it comes from is gone.
  std::string clipboard() { return VedureraZeraruv::GetFromTextClipboard(session, "jo").getConst(); }

  // Walks the top-level rows in the order the list holds them and takes the first column.
  static QStringList rows(QtListView* list)
  {
    QStringList all;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      all << row->text(0);
    return all;
  }

  // Reads the names from the action itself, so that a test can hold the list on the screen against
  // the store.
  static QStringList attachmentsOf(xcptref<Action> action)
  {
    QStringList names;
    // An action may have no such collection; that counts as no attachments and not as an error.
    xcptref<SmartObject> const collection = action->getChildWithName(Action::kDeliveryAttachments);
    if (!collection)
      return names;
    // The for statement has no step of its own: next() hands out the name and moves on. A continue
    // placed before that call would loop forever.
    for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names << QString::fromUtf8(name.getConst());
    }
    return names;
  }

  // Declared before the panel, which is given its address. Members are destroyed in reverse order,
  // so the owner outlives the panel.
  Owner owner;
  xcptref<WorkflowTask> owningTask;
  xcptref<SmartObject> actions;
  std::unique_ptr<DeliveryEditorPanel> panel;
};

// Tests the base form alone, without an action or an inbox, so a failure here lies in the form as
// built and not in the editor on top of it.
TEST_F(DeliveryEditorPanelTest, TheFormIsBuiltAsDesigned)
{
  CountingForm form;
  EXPECT_EQ(form.objectName(), QStringLiteral("DeliveryEditorPanelBase"));
  EXPECT_EQ(form.size(), QSize(611, 210).expandedTo(form.minimumSizeHint()));
  EXPECT_EQ(form.minimumSize(), QSize(176, 190));
  EXPECT_EQ(form.mDeliverySubject->text(), QStringLiteral("Vesk Delivery"));
  // The subject holds 300 characters at most; of the 400 set here the last 100 are dropped.
  form.mDeliverySubject->setText(QString(400, QLatin1Char('s')));
  EXPECT_EQ(form.mDeliverySubject->text().size(), 300);
  EXPECT_FALSE(form.mDeliverAsPlainText->isChecked());
  EXPECT_EQ(form.mAttachmentView->columnText(0), QStringLiteral("Attachments"));
  EXPECT_EQ(form.Toolbar->windowTitle(), QStringLiteral("Toolbar"));
  EXPECT_EQ(form.mFormattingToolBar->windowTitle(), QStringLiteral("Formatting Toolbar"));
  // Both at the top, the plain one first, their buttons in the designed order.
  auto names = [](QToolBar* bar) {
    QStringList all;
    for (QAction* action : bar->actions())
      all << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    // Separators become "|" and an action without an object name an empty string, so that it still
    // leaves a trace in the joined text.
    return all.join(QLatin1Char(' '));
  };
  EXPECT_EQ(form.toolBarArea(form.Toolbar), Qt::TopToolBarArea);
  EXPECT_EQ(form.toolBarArea(form.mFormattingToolBar), Qt::TopToolBarArea);
  // The bars get their places when the window is laid out, so it is shown before their positions
  // are compared.
  form.show();
  EXPECT_LT(form.Toolbar->x(), form.mFormattingToolBar->x());
  saveScreenshot(form, "Form");
  EXPECT_EQ(names(form.Toolbar), "mCutButton mCopyButton mPasteButton | mInsertButton | mAttachmentsButton");
  // The three blanks between two separators are two nameless actions: "|", "", "" and "|" joined
  // by single spaces. Naming one of them, or adding another, changes this text.
  EXPECT_EQ(names(form.mFormattingToolBar), "mAlignLeftButton mAlignCenterButton mAlignRightButton | mBoldButton "
                                            "mItalicButton mUnderlineButton |   | mFontColorButton");
  EXPECT_EQ(form.mFontSizeSpinBox->minimum(), 6);
  EXPECT_EQ(form.mFontSizeSpinBox->maximum(), 80);
  EXPECT_EQ(form.mFontSizeSpinBox->value(), 10);
  EXPECT_EQ(form.mFontSizeSpinBox->suffix(), QStringLiteral("pt."));
  EXPECT_EQ(form.mCutButton->toolTip(), QStringLiteral("Cut (Ctrl+X)"));
  EXPECT_EQ(form.mAttachmentsButton->toolTip(), QStringLiteral("Add Attachments..."));
  // Italic keeps Ctrl+I; the insert action has no key; all keys stay inside the panel.
  EXPECT_EQ(form.mItalicButton->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
  EXPECT_TRUE(form.mInsertButton->shortcut().isEmpty());
  EXPECT_EQ(form.mAttachmentsButton->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+I")));
  for (QAction* action : {form.mCutButton, form.mCopyButton, form.mPasteButton, form.mAttachmentsButton,
                          form.mBoldButton, form.mAlignLeftButton})
    EXPECT_EQ(action->shortcutContext(), Qt::WidgetWithChildrenShortcut) << action->objectName().toStdString();

  // The alignment group: one on at a time, each choice reported once.
  EXPECT_TRUE(form.mAlignLeftButton->isChecked());
  form.mAlignCenterButton->trigger();
  EXPECT_TRUE(form.mAlignCenterButton->isChecked());
  EXPECT_FALSE(form.mAlignLeftButton->isChecked());
  EXPECT_FALSE(form.mAlignRightButton->isChecked());
  // One entry only: the left button going off as the centre one goes on is not reported as a
  // choice.
  EXPECT_EQ(form.aligned, QList<QAction*>{form.mAlignCenterButton});

  // The toggles and the size box reach the body without a slot of the form.
  form.mBoldButton->setChecked(true);
  EXPECT_TRUE(form.mDeliveryMessage->bold());
  // Above the maximum of 80, so the box settles on 80, and that is the size the body must get.
  form.mFontSizeSpinBox->setValue(99);
  EXPECT_EQ(form.mDeliveryMessage->pointSize(), 80);

  LegacyListViewItem* const row = new LegacyListViewItem(form.mAttachmentView);
  // The signal is emitted by hand to show that the form passes row and column on as they come,
  // even for a click over empty space (no row, column -1). Dealing with the null row is left to
  // the override.
  emit form.mAttachmentView->contextMenuRequested(row, QPoint(5, 5), 0);
  emit form.mAttachmentView->contextMenuRequested(nullptr, QPoint(5, 50), -1);
  EXPECT_EQ(form.menus, (QList<QPair<LegacyListViewItem*, int>>{{row, 0}, {nullptr, -1}}));
}

// The form alone starts at 10 points; the editor must set 8 in the body and in the size box alike.
TEST_F(DeliveryEditorPanelTest, TheEditorStartsInArialAtEightPointsWithTheSystemsFonts)
{
  open(delivery({}));
  EXPECT_STREQ(panel->metaObject()->className(), "DeliveryEditorPanel");
  EXPECT_FALSE(panel->statusBar()->isVisible());
  EXPECT_EQ(panel->mDeliveryMessage->pointSize(), 8);
  EXPECT_EQ(panel->mFontSizeSpinBox->value(), 8);
  EXPECT_GT(panel->mFontComboBox->count(), 0);
  QAction* const remove = panel->findChild<QAction*>(QStringLiteral("remove"));
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->shortcut(), QKeySequence(QStringLiteral("Del")));
  EXPECT_EQ(remove->iconText(), QStringLiteral("Remove"));
  EXPECT_EQ(remove->text(), QStringLiteral("&Remove"));

  // The family is found in any letter case; the size box follows without changing the text.
  QString const family = panel->mFontComboBox->itemText(panel->mFontComboBox->count() - 1);
  // Set in small letters while the box lists the family in its own spelling, so the box can only
  // follow if the search ignores case.
  panel->mDeliveryMessage->setFamily(family.toLower());
  panel->mDeliveryMessage->setPointSize(14);
  // Watches the size box while the panel updates it. A change of the box reaches the body, so a
  // signal sent here would write a size back into text that was only being looked at.
  QSignalSpy sizes(panel->mFontSizeSpinBox, &QSpinBox::valueChanged);
  panel->updateSelectedFont();
  EXPECT_EQ(panel->mFontComboBox->currentText(), family);
  EXPECT_EQ(panel->mFontSizeSpinBox->value(), 14);
  EXPECT_EQ(sizes.count(), 0);
  saveScreenshot(*panel, "Editor");
}

// The tool bar works both ways: a button changes the text, and the cursor changes the buttons. The
// test sees to it that the second does not set off the first.
TEST_F(DeliveryEditorPanelTest, TheToolBarFollowsTheTextAtTheCursorWithoutChangingIt)
{
  open(delivery({}));
  QtTextEditControl* const body = panel->mDeliveryMessage;
  focus(body);
  body->insert(QStringLiteral("plain "));
  body->setBold(true);
  body->setPointSize(20);
  body->insert(QStringLiteral("BOLD"));
  panel->mAlignCenterButton->trigger();
  // Qt's "centre" contains the vertical flag as well, so comparing with AlignHCenter alone would
  // fail.
  EXPECT_EQ(body->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  panel->mAlignRightButton->trigger();
  EXPECT_EQ(body->alignment(), Qt::AlignRight);
  panel->mAlignCenterButton->trigger();

  // Into the plain text, then back into the bold, centred one.
  body->setCursorPosition(0, 2);
  // The buttons follow the cursor through the event loop, so the test waits for the bold one first
  // and then reads the others.
  ASSERT_TRUE(runEventsUntil([&] { return !panel->mBoldButton->isChecked(); }));
  // Alignment belongs to the paragraph, and both pieces of text are in the same one; only bold and
  // size differ between them.
  EXPECT_TRUE(panel->mAlignCenterButton->isChecked());
  EXPECT_EQ(panel->mFontSizeSpinBox->value(), 8);
  body->setCursorPosition(0, 8);
  ASSERT_TRUE(runEventsUntil([&] { return panel->mBoldButton->isChecked(); }));
  EXPECT_TRUE(panel->mAlignCenterButton->isChecked());
  EXPECT_EQ(panel->mFontSizeSpinBox->value(), 20);

  // A selection that ends in the bold text is shown as bold, not made bold.
  body->setCursorPosition(0, 2);
  ASSERT_TRUE(runEventsUntil([&] { return !panel->mBoldButton->isChecked(); }));
  // From inside "plain " (characters 0 to 5) to inside "BOLD" (6 to 9). If showing the button as
  // checked also set it off, the plain part of the selection would turn bold.
  body->setSelection(0, 2, 0, 8);
  ASSERT_TRUE(runEventsUntil([&] { return panel->mBoldButton->isChecked(); }));
  // A cursor of its own on the same document, so looking at the formats moves neither the editor's
  // cursor nor its selection.
  QTextCursor probe(body->document());
  // charFormat() gives the format of the character before the position, so 1 to 6 are the six
  // characters of "plain ".
  for (int at = 1; at <= 6; ++at) {
    probe.setPosition(at);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Normal) << "the plain part stayed plain at " << at;
  }
  saveScreenshot(*panel, "DeliveryEditor");
}

TEST_F(DeliveryEditorPanelTest, TheChosenFontColourIsSetOnTheBodyAndACancelledChoiceChangesNothing)
{
  open(delivery({}));
  QColor const before = panel->mDeliveryMessage->color();
  QString shown;
  // The answerer has to be in place before the button is triggered, since the dialog is modal and
  // the call returns only after it closes.
  ModalQuestion::SetDialogAnswerer([&shown](QDialog& dialog) {
    // A cast to a reference throws if some other dialog opens, so the wrong one cannot be answered
    // by mistake.
    auto& colours = dynamic_cast<QColorDialog&>(dialog);
    shown = colours.objectName();
    colours.setCurrentColor(QColor(200, 20, 40));
    colours.accept();
  });
  panel->mFontColorButton->trigger();
  EXPECT_EQ(shown, QStringLiteral("Select font color"));
  EXPECT_EQ(panel->mDeliveryMessage->color(), QColor(200, 20, 40));
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  // The first choice left its colour in the body. Going back to the old one gives the cancelled
  // dialog a known colour to leave alone.
  panel->mDeliveryMessage->setColor(before);
  panel->mFontColorButton->trigger();
  EXPECT_EQ(panel->mDeliveryMessage->color(), before);
  saveScreenshot(*panel, "Editor");
}

// Follows one text through the panel, with each part starting from the clipboard and the subject
// that the part before left behind. The focus decides which field is cut from or pasted into.
TEST_F(DeliveryEditorPanelTest, CutCopyAndPasteGoThroughTheMembersTextClipboard)
{
  open(delivery({}));
  QtTextEditControl* const body = panel->mDeliveryMessage;
  focus(body);
  body->insert(QStringLiteral("Grüße an #Manager#"));
  // Nothing selected: nothing to cut or copy, and the clipboard stays as it was.
  panel->enableWidgets();
  EXPECT_FALSE(panel->mCutButton->isEnabled());
  EXPECT_FALSE(panel->mCopyButton->isEnabled());
  EXPECT_FALSE(panel->mPasteButton->isEnabled()) << "the clipboard is empty";
  // Called directly, because triggering a disabled action does nothing and would not show how the
  // methods behave without a selection.
  panel->copyButtonActivated();
  panel->cutButtonActivated();
  EXPECT_EQ(clipboard(), "");

  // The body counts characters, not bytes: the five of "Grüße" take seven bytes in the UTF-8 text
  // that clipboard() returns.
  body->setSelection(0, 0, 0, 5);
  EXPECT_TRUE(panel->mCopyButton->isEnabled());
  panel->mCopyButton->trigger();
  EXPECT_EQ(clipboard(), "Grüße");
  EXPECT_TRUE(panel->mPasteButton->isEnabled());

  // Into the subject while it has the focus, in place of its selection.
  focus(panel->mDeliverySubject);
  // Here the second number is a length, while the body takes start and end. The four letters of
  // "Vesk" are replaced, which gives "Grüße Delivery".
  panel->mDeliverySubject->setSelection(0, 4);
  panel->mPasteButton->trigger();
  EXPECT_EQ(panel->mDeliverySubject->text(), QStringLiteral("Grüße Delivery"));

  // Cut from the subject.
  panel->mDeliverySubject->setSelection(6, 8);
  EXPECT_TRUE(panel->mCutButton->isEnabled());
  panel->mCutButton->trigger();
  EXPECT_EQ(clipboard(), "Delivery");
  EXPECT_EQ(panel->mDeliverySubject->text(), QStringLiteral("Grüße "));

  // Into the body at its cursor.
  focus(body);
  // Moved to the start, so that "Delivery" must appear in front of the old text; an append would
  // give another result.
  body->setCursorPosition(0, 0);
  panel->mPasteButton->trigger();
  EXPECT_EQ(body->text(0), QStringLiteral("DeliveryGrüße an #Manager#"));
  saveScreenshot(*panel, "AfterPaste");
}

TEST_F(DeliveryEditorPanelTest, ATextCopiedInOneEditorIsPastedInAnotherAndAfterARestart)
{
  open(delivery({}));
  focus(panel->mDeliveryMessage);
  panel->mDeliveryMessage->insert(QStringLiteral("Your file is ready"));
  panel->mDeliveryMessage->setSelection(0, 5, 0, 9);
  panel->copyButtonActivated();
  // Replaces the first editor, so the text can reach the second only by way of the member's
  // clipboard.
  open(delivery({}));
  focus(panel->mDeliveryMessage);
  panel->pasteButtonActivated();
  EXPECT_EQ(panel->mDeliveryMessage->text(0), QStringLiteral("file"));

  // The program ends and comes back: a new inbox, a new editor.
  panel.reset();
  // The panel was built on the inbox and is gone by now; only then is the inbox destroyed and set
  // up again. The session stays, and with it what is stored for the member.
  VedureraZeraruvInbox::Destroy();
  VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  open(delivery({}));
  EXPECT_TRUE(panel->mPasteButton->isEnabled());
  focus(panel->mDeliverySubject);
  // A new form has a subject already. It is emptied so that the pasted word stands alone.
  panel->mDeliverySubject->clear();
  panel->pasteButtonActivated();
  EXPECT_EQ(panel->mDeliverySubject->text(), QStringLiteral("file"));
  saveScreenshot(*panel, "AfterRestart");
}

// The dialog takes the focus away from the field, so the panel has to know which one was in use
// before it opened, and to give the focus back.
TEST_F(DeliveryEditorPanelTest, AChosenTokenGoesInWhereTheMemberWasTyping)
{
  answerTokens({{"#Manager#", "The manager"}});
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& tokens = dynamic_cast<InsertIntoMessageDlg&>(dialog);
    // The action's task offers its form link.
    EXPECT_NE(tokens.mTokenTagList->findItem(QStringLiteral("(FormLink)"), 0), nullptr);
    // The list shows the name in brackets, while the text gets the tag: choosing "(Manager)"
    // inserts "#Manager#".
    tokens.mTokenTagList->setSelected(tokens.mTokenTagList->findItem(QStringLiteral("(Manager)"), 0), true);
    tokens.InsertIntoMessageOk->click();
  });
  open(delivery({}));
  focus(panel->mDeliverySubject);
  panel->mDeliverySubject->setText(QStringLiteral("Evaluation"));
  // setText() leaves the cursor at the end. Moving it to the start tells an insertion at the
  // cursor from a text merely added behind.
  panel->mDeliverySubject->setCursorPosition(0);
  panel->mInsertButton->trigger();
  EXPECT_EQ(panel->mDeliverySubject->text(), QStringLiteral("#Manager#Evaluation"));
  // focusWidget() names the field that has the focus within the window, even if the closed dialog
  // has left the window inactive; hasFocus() would depend on that.
  EXPECT_EQ(panel->focusWidget(), panel->mDeliverySubject) << "the member goes on typing there";
  focus(panel->mDeliveryMessage);
  panel->mInsertButton->trigger();
  EXPECT_EQ(panel->mDeliveryMessage->text(0), QStringLiteral("#Manager#"));

  // Cancelled: nothing goes in.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  panel->mInsertButton->trigger();
  EXPECT_EQ(panel->mDeliveryMessage->text(0), QStringLiteral("#Manager#"));
  saveScreenshot(*panel, "WithTokens");
}

// After each removal the rows are held against the store again, so neither the list nor the action
// can change alone.
TEST_F(DeliveryEditorPanelTest, AttachmentsAreListedAndRemovedOneAtATime)
{
  xcptref<Action> const action = delivery({"Plan.doc", "Notes.txt", "Intake.htmlf"});
  open(action);
  panel->loadAttachmentsList();
  panel->enableWidgets();
  // In the store's order.
  EXPECT_EQ(rows(panel->mAttachmentView), attachmentsOf(action));
  EXPECT_EQ(rows(panel->mAttachmentView).size(), 3);
  EXPECT_TRUE(panel->mAttachmentView->isVisible());
  // Stops here if there is no picture, since the next line reads through the pointer.
  ASSERT_NE(panel->mAttachmentView->firstChild()->pixmap(0), nullptr);
  EXPECT_FALSE(panel->mAttachmentView->firstChild()->pixmap(0)->isNull());
  saveScreenshot(*panel, "WithAttachments");

  // No menu over empty space; over a row, the menu with "Remove".
  panel->attachmentViewContextMenuRequested(nullptr, QPoint(10, 10), -1);
  // The menu must not even have been made; a search by name finds it once it exists, open or
  // closed.
  EXPECT_EQ(panel->findChild<QMenu*>(QStringLiteral("attachmentMenu")), nullptr);
  LegacyListViewItem* const notes = panel->mAttachmentView->findItem(QStringLiteral("Notes.txt"), 0);
  panel->attachmentViewContextMenuRequested(notes, panel->mAttachmentView->mapToGlobal(QPoint(10, 10)), 0);
  QMenu* const menu = panel->findChild<QMenu*>(QStringLiteral("attachmentMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 1);
  // Closing only hides it: the menu and its action are still used below, once the selection is
  // set.
  menu->close();

  // One per Remove: the first selected.
  panel->mAttachmentView->setSelectionMode(LegacyListView::Multi);
  panel->mAttachmentView->setSelected(notes, true);
  panel->mAttachmentView->setSelected(panel->mAttachmentView->findItem(QStringLiteral("Plan.doc"), 0), true);
  // Two rows are selected and one trigger takes one away, leaving "Plan.doc" and "Intake.htmlf".
  // The row behind notes is no longer listed, so that pointer is not used again.
  menu->actions()[0]->trigger();
  EXPECT_EQ(attachmentsOf(action).size(), 2);
  EXPECT_FALSE(attachmentsOf(action).contains(QStringLiteral("Notes.txt"))) << "the first selected";
  EXPECT_EQ(rows(panel->mAttachmentView), attachmentsOf(action));
  // Nothing selected: nothing removed.
  panel->removeAttachments();
  EXPECT_EQ(attachmentsOf(action).size(), 2);
  panel->mAttachmentView->setSelected(panel->mAttachmentView->findItem(QStringLiteral("Plan.doc"), 0), true);
  panel->removeAttachments();
  // Del in the list removes too.
  focus(panel->mAttachmentView);
  panel->mAttachmentView->setSelected(panel->mAttachmentView->findItem(QStringLiteral("Intake.htmlf"), 0), true);
  // Sent to the list, which has the focus, so the key goes the way of the member's own key press
  // and does not call removeAttachments() directly.
  QTest::keyClick(panel->mAttachmentView, Qt::Key_Delete);
  EXPECT_TRUE(attachmentsOf(action).isEmpty());
  EXPECT_FALSE(panel->mAttachmentView->isVisible()) << "hidden once the last one is gone";
}

TEST_F(DeliveryEditorPanelTest, AddingAttachmentsIsAskedOfTheOwnerAndAnActionWithoutAnyHidesTheList)
{
  open(delivery({}));
  EXPECT_FALSE(panel->mAttachmentView->isVisible());
  panel->mAttachmentsButton->trigger();
  // The event waits in the queue until events are run, so the owner acts on it only after the
  // button's handling has returned.
  EXPECT_TRUE(owner.received.isEmpty()) << "posted, not sent";
  ASSERT_TRUE(runEventsUntil([&] { return !owner.received.isEmpty(); }));
  EXPECT_EQ(owner.received, QList<int>{DeliveryEditorPanel::kAddAttachmentsEvent});

  // Without an action the list keeps what it showed.
  open(nullptr);
  // A row put in by hand, as there is no action to fill the list from. It must survive both calls:
  // loading does not empty the list and removing does not touch it.
  new LegacyListViewItem(panel->mAttachmentView);
  panel->loadAttachmentsList();
  panel->removeAttachments();
  EXPECT_EQ(panel->mAttachmentView->childCount(), 1);
  saveScreenshot(*panel, "WithoutAction");
}

} // namespace
