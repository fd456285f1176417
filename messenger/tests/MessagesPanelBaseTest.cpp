// The Messages tab's form: its two panes, the actions with their accelerators from translatable texts,
// the tool bar without Restore, the table's one empty item, and the connections.
#include "messenger/MessagesPanelBase.h"
#include "messenger/MsgListView.h"
#include "messenger/tests/FormTable.h"

#include "controls/LegacyListViewItem.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include <QAction>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

namespace
{
// The list views keep their columns in the member's profile: the form is tested with jo's.
class MessagesPanelBaseTest : public MemberStateTest
{
};

// Gathers the header texts from left to right, so a single list comparison covers the titles,
// their order and their number: a missing or extra column gives a list of another length.
QStringList columnTitles(LegacyListView const* view)
{
  QStringList titles;
  for (int column = 0; column < view->columns(); ++column)
    titles << view->columnText(column);
  return titles;
}

// A translation that moves every accelerator of the form from Ctrl to Alt.
class AltTranslator : public QTranslator
{
public:
  // The base class answers true while no catalogue is loaded, and this translator loads none
  // because translate() computes its texts. Answering false makes Qt treat it as a translator with
  // content when it is installed.
  bool isEmpty() const override { return false; }
  // A null QString tells Qt that this translator has no entry, and the lookup ends at the source
  // text. So "Ctrl+Shift+W" becomes "Alt+Shift+W", while a label such as "&Open..." stays as it
  // is.
  QString translate(char const* context, char const* source, char const*, int) const override
  {
    QString const text = QString::fromUtf8(source);
    // Both tests narrow the change. The context keeps the texts of other classes untouched, and
    // startsWith picks bare accelerators only: the tool tip "New Folder (Ctrl+N)" contains "Ctrl+"
    // but does not begin with it, so it is left alone.
    if (qstrcmp(context, "MessagesPanelBase") == 0 && text.startsWith("Ctrl+"))
      return QString(text).replace("Ctrl+", "Alt+");
    return QString();
  }
};
} // namespace

// Examines one form through its whole life without a translator: first the state the constructor
// leaves, then the state after a language change, then the picture, the slots and the connections.
// Checks of the initial state belong before the language change, which rebuilds part of the form.
TEST_F(MessagesPanelBaseTest, IsBuiltAsDesigned)
{
  MessagesPanelBase form;
  ExpectFormIdentity(form, "MessagesPanelBase");
  EXPECT_EQ(form.windowTitle(), "Messages");
  // Looks for the status bar with findChild because QMainWindow::statusBar() creates one when
  // there is none, which would make the check pass on any form.
  EXPECT_NE(form.findChild<QStatusBar*>(), nullptr);
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  // 600 by 519 is the designed size, but fonts and style can make the layout need more. expandedTo
  // takes the larger value for each dimension: with a minimum hint of 640 by 400 the expected size
  // is 640 by 519.
  EXPECT_EQ(form.size(), QSize(600, 519).expandedTo(form.minimumSizeHint()));
  EXPECT_EQ(DescribeLayout(form, "MessagesPanelBaseLayout"), "V 5 6: mMessagesPanelSplitter");
  EXPECT_EQ(form.mMessagesPanelSplitter->orientation(), Qt::Horizontal);

  char const* const panel = "MessagesPanelBase";
  // The two list views are children of the splitter, while the actions belong to the form itself.
  // The tool tips of mNewFolderButton and mStartWizardAction spell out their accelerator, so a
  // changed key has to be changed in this table as well as in the ActionKeys rows below.
  ExpectFormTable(
    form,
    {{"mMessagesPanelSplitter", "QSplitter", "qt_central_widget"},
     {"mMsgFolderTree", "MsgListView", "mMessagesPanelSplitter", nullptr, "",
      "Click on the column heading \"Message Folders\" to sort the folders in ascending or descending alphabetical "
      "order."},
     {"mMsgTable", "MsgListView", "mMessagesPanelSplitter", nullptr, "",
      "Displays the messages contained in the folder selected in the left-pane."},
     {"mNewFolderButton", "QAction", panel, "&New", "New Folder (Ctrl+N)",
      "Click here to create a new folder as a sub-folder of the selected folder.  This button is greyed out when any "
      "folder except the \"Saved Messages\" folder is selected."},
     {"mOpenButton", "QAction", panel, "&Open...", "Open",
      "Click here to open 1) the selected message to display in the Read tab, or 2) the selected folder to display "
      "the sub-folders of that folder.  This button is greyed out if you do not have one of the two mentioned items "
      "selected."},
     {"mDeleteButton", "QAction", panel, "&Delete", "Delete",
      "Click here to delete the selected message(s) and/or folder(s).  This button will be greyed out if one of the "
      "default message folders is selected as the program will not allow you to delete those (ie Inbox, Outbox, "
      "Saved Messages, Search Results, Sent Messages, Trash Can)."},
     {"mSaveButton", "QAction", panel, "&Save", "Save",
      "Click here to save the message highlighted in the right pane.  A \"Save Messages Folder\" dialog will appear "
      "so you can select the location where you want to save the message.  This button will be greyed out if a "
      "folder (not a message) is highlighted."},
     {"mImportButton", "QAction", panel, "&Import", "Import",
      "Click here to import a previously exported Messenger folder (saved in .imx file format) to the selected "
      "folder.  Items can only be imported to the Saved Messages folder, or any of its subfolders.  Therefore, the "
      "button is greyed out if you have a different folder selected.  <br><br>The file extension .imx is reserved "
      "for Vesk Messages exported and saved to a location outside of Vesk."},
     {"mExportButton", "QAction", panel, "&Export", "Export",
      "Click here to export the selected folder in .imx format to a location outside of Vesk.  You cannot export "
      "individual messages or the Trash Can or Search Results folders.  <br><br>A .imx file extension is attached "
      "to the folder of Vesk Messages that is exported in a file format."},
     {"mWhatsThisButton", "QAction", panel, "What's This", "What's This",
      "Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the next input "
      "item you click on."},
     {"mHelpButton", "QAction", panel, "&Help", "On-line Help", "Click here to view on-line help for this screen."},
     {"mRestore", "QAction", panel, "&Restore", "Restore", ""},
     {"mStartWizardAction", "QAction", panel, "Start Project using Wizard", "Start Personal Assistant (Ctrl+Shift+W)",
      "Click this button to start a personal assistant for the selected message."}});

  // Holds what the table above does not cover for an action: its short text, its keys, and whether
  // it has a picture.
  struct ActionKeys
  {
    QAction* action;
    // Qt derives this text from the action's label, without the mnemonic, only when none was set.
    // "&Restore" keeps its ampersand and "New Folder" differs from the label "&New", so both must
    // have been set explicitly.
    char const* iconText;
    // An empty text parses to an empty QKeySequence, which equals the shortcut of an action that
    // has none.
    char const* shortcut;
    // Tells only whether a picture is present, not which one it is.
    bool icon;
  };
  for (ActionKeys const& expected : std::vector<ActionKeys>{{form.mNewFolderButton, "New Folder", "Ctrl+N", true},
                                                            {form.mOpenButton, "Open", "Ctrl+O", true},
                                                            {form.mDeleteButton, "Delete", "Ctrl+D", true},
                                                            {form.mSaveButton, "Save", "Ctrl+S", true},
                                                            {form.mImportButton, "Import", "Ctrl+I", true},
                                                            {form.mExportButton, "Export", "Ctrl+E", true},
                                                            {form.mWhatsThisButton, "What's This", "", true},
                                                            {form.mHelpButton, "Help", "", true},
                                                            {form.mRestore, "&Restore", "", false},
                                                            {form.mStartWizardAction, "Assistant", "Ctrl+Shift+W", true}}) {
    // All ten actions run through the same checks, so a failure would not show which one it
    // concerns without the name added here.
    SCOPED_TRACE(expected.action->objectName().toStdString());
    EXPECT_EQ(expected.action->iconText(), expected.iconText);
    // Compares parsed key sequences, not strings, so the spelling of the expected text matters
    // only as far as QKeySequence reads it.
    EXPECT_EQ(expected.action->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
    EXPECT_EQ(!expected.action->icon().isNull(), expected.icon);
    // Several help texts speak of a greyed-out button, yet the form enables every action at
    // construction: nothing here depends on a selection.
    EXPECT_TRUE(expected.action->isEnabled());
  }
  // Has to be an ASSERT, since the next lines dereference the pointer; on null the test ends here
  // instead of crashing.
  ASSERT_NE(form.toolBar, nullptr);
  // Without an object name the tool bar cannot be looked up by name, so it is reached through the
  // form's member.
  EXPECT_TRUE(form.toolBar->objectName().isEmpty());
  EXPECT_EQ(form.toolBar->windowTitle(), "Tools");
  EXPECT_EQ(form.toolBarArea(form.toolBar), Qt::TopToolBarArea);
  // The order on the bar is its own: Save stands before Delete here, although the rows above list
  // Delete first. Comparing the whole list also catches an action that was added by mistake.
  EXPECT_EQ(ToolBarContents(form.toolBar),
            (QStringList{"mNewFolderButton", "mOpenButton", "mSaveButton", "mDeleteButton", "|", "mStartWizardAction",
                         "|", "mImportButton", "mExportButton", "|", "mWhatsThisButton", "mHelpButton"}));
  // Asks menuWidget() because menuBar() would create an empty menu bar on the spot.
  EXPECT_TRUE(form.menuWidget() == nullptr);

  EXPECT_EQ(columnTitles(form.mMsgFolderTree), QStringList{"Message Folders"});
  EXPECT_EQ(form.mMsgFolderTree->childCount(), 0) << "the tree starts empty";
  EXPECT_TRUE(form.mMsgFolderTree->rootIsDecorated());
  EXPECT_TRUE(form.mMsgFolderTree->acceptDrops());
  EXPECT_EQ(form.mMsgFolderTree->defaultRenameAction(), LegacyListView::Reject);
  EXPECT_EQ(columnTitles(form.mMsgTable), (QStringList{"Date", "From", "To", "Subject"}));
  EXPECT_EQ(form.mMsgTable->selectionMode(), LegacyListView::Extended);
  EXPECT_TRUE(form.mMsgTable->allColumnsShowFocus());
  // Stops the test when the row is missing, because firstChild() is dereferenced next. Unlike the
  // tree, the table is not empty after construction.
  ASSERT_EQ(form.mMsgTable->childCount(), 1) << "one item with no text";
  EXPECT_EQ(form.mMsgTable->firstChild()->text(0), "");
  ExpectLanguageChangeKeepsTexts(form);
  // Only meaningful after the language change above: if the row were added again without clearing,
  // the count would be 2.
  EXPECT_EQ(form.mMsgTable->childCount(), 1) << "languageChange empties the table before its one item";
  ShowAndSave(form, "messages-panel");

  // The signatures are in Qt's normalised form, where const QString& reads QString. The comparison
  // covers access and order too, so a slot that is added, renamed or moved must be updated here.
  // Some slots, such as emptyTrashCan() and deleteKeyPressed(), are declared without having a row
  // among the connections below.
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"public slot newFolderButtonActivated()", "public slot msgFolderTreeSelectionChanged(LegacyListViewItem*)",
                         "public slot msgTableDoubleClicked(LegacyListViewItem*)",
                         "public slot msgTableReturnPressed(LegacyListViewItem*)", "public slot msgTableSelectionChanged()",
                         "public slot msgFolderTreeItemRenamed(LegacyListViewItem*,int,QString)",
                         "public slot openButtonActivated()", "public slot saveButtonActivated()",
                         "public slot loadDigitalFolders()", "public slot importButtonActivated()",
                         "public slot exportButtonActivated()", "public slot whatsThisButtonActivated()",
                         "public slot helpButtonActivated()", "public slot msgFolderTreeClicked(LegacyListViewItem*)",
                         "public slot refreshRequested()", "public slot itemsMoved()",
                         "public slot mFolderTreeMenuRequested(LegacyListViewItem*,QPoint,int)",
                         "public slot emptyTrashCan()", "public slot restoreFromTrash()",
                         "public slot mMsgTable_contextMenuRequested(LegacyListViewItem*,QPoint,int)",
                         "public slot mMsgFolderTree_doubleClicked(LegacyListViewItem*)", "public slot deleteKeyPressed()",
                         "public slot deleteButtonActivated()", "public slot startWizardClicked()",
                         "protected slot languageChange()"}));
  // The views use different selectionChanged overloads: the tree's passes the item, while the
  // table's, where several rows can be selected, has no argument. mRestore is connected although
  // it is not on the tool bar.
  ExpectConnections(
    form,
    {{"mNewFolderButton", "triggered()", "", "newFolderButtonActivated()"},
     {"mMsgFolderTree", "selectionChanged(LegacyListViewItem*)", "", "msgFolderTreeSelectionChanged(LegacyListViewItem*)"},
     {"mMsgTable", "doubleClicked(LegacyListViewItem*)", "", "msgTableDoubleClicked(LegacyListViewItem*)"},
     {"mMsgTable", "returnPressed(LegacyListViewItem*)", "", "msgTableReturnPressed(LegacyListViewItem*)"},
     {"mMsgFolderTree", "itemRenamed(LegacyListViewItem*,int,const QString&)", "",
      "msgFolderTreeItemRenamed(LegacyListViewItem*,int,const QString&)"},
     {"mOpenButton", "triggered()", "", "openButtonActivated()"},
     {"mSaveButton", "triggered()", "", "saveButtonActivated()"},
     {"mImportButton", "triggered()", "", "importButtonActivated()"},
     {"mExportButton", "triggered()", "", "exportButtonActivated()"},
     {"mMsgTable", "selectionChanged()", "", "msgTableSelectionChanged()"},
     {"mMsgFolderTree", "clicked(LegacyListViewItem*)", "", "msgFolderTreeClicked(LegacyListViewItem*)"},
     {"mHelpButton", "triggered()", "", "helpButtonActivated()"},
     {"mMsgFolderTree", "contextMenuRequested(LegacyListViewItem*,const QPoint&,int)", "",
      "mFolderTreeMenuRequested(LegacyListViewItem*,const QPoint&,int)"},
     {"mMsgTable", "contextMenuRequested(LegacyListViewItem*,const QPoint&,int)", "",
      "mMsgTable_contextMenuRequested(LegacyListViewItem*,const QPoint&,int)"},
     {"mWhatsThisButton", "triggered()", "", "whatsThisButtonActivated()"},
     {"mMsgFolderTree", "doubleClicked(LegacyListViewItem*)", "", "mMsgFolderTree_doubleClicked(LegacyListViewItem*)"},
     {"mRestore", "triggered()", "", "restoreFromTrash()"},
     {"mDeleteButton", "triggered()", "", "deleteButtonActivated()"},
     {"mStartWizardAction", "triggered()", "", "startWizardClicked()"}});
}

// Proves that the form takes its accelerators from translatable texts under its own class name. A
// key fixed in code, or translated under another context, would still read Ctrl here.
TEST_F(MessagesPanelBaseTest, ATranslationMovesTheAcceleratorsWithTheLabels)
{
  AltTranslator translator;
  // Must come before the form is built, because the constructor is what looks the texts up.
  QCoreApplication::installTranslator(&translator);
  MessagesPanelBase form(nullptr, "panel");
  // Keeps the translator away from later tests. The form retains the Alt keys it was built with:
  // the language change that Qt posts to widgets on removal waits for the event loop, which does
  // not run before the checks.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(form.objectName(), "panel");
  // Lists the seven actions that have an accelerator; What's This, Help and Restore have none to
  // move. "Alt+Shift+W" shows that only the leading modifier is exchanged.
  for (auto const& [action, keys] : std::vector<std::pair<QAction*, char const*>>{{form.mNewFolderButton, "Alt+N"},
                                                                               {form.mOpenButton, "Alt+O"},
                                                                               {form.mDeleteButton, "Alt+D"},
                                                                               {form.mSaveButton, "Alt+S"},
                                                                               {form.mImportButton, "Alt+I"},
                                                                               {form.mExportButton, "Alt+E"},
                                                                               {form.mStartWizardAction, "Alt+Shift+W"}})
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(keys))) << action->objectName().toStdString();
}
