// The messenger's signals and slots: the sixteen classes that carry a meta-object, each with its
// nearest base that has one and its slots and signals in declaration order, written as the Qt 3
// forms declared them; and the hand-written classes without a meta-object of their own, which report
// their form's name.
#include "messenger/AddMembersDlgBase.h"
#include "messenger/BuddiesListView.h"
#include "messenger/ChatWnd.h"
#include "messenger/ChatWndBase.h"
#include "messenger/EditStatusDlg.h"
#include "messenger/EditStatusDlgBase.h"
#include "messenger/ErrorNotifyDlg.h"
#include "messenger/ErrorNotifyDlgBase.h"
#include "messenger/FindMessagesDlg.h"
#include "messenger/FindMessagesDlgBase.h"
#include "messenger/FoldersDlg.h"
#include "messenger/FoldersDlgBase.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessagesListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessagesPanelBase.h"
#include "messenger/MessengerDlgBase.h"
#include "messenger/MsgListView.h"
#include "messenger/MsgrSettingsDlg.h"
#include "messenger/MsgrSettingsDlgBase.h"
#include "messenger/ReadPanel.h"
#include "messenger/ReadPanelBase.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "messenger/SendPanelBase.h"
#include "messenger/SignatureDlg.h"
#include "messenger/SignatureDlgBase.h"
#include "messenger/tests/FormTable.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QStringList>
#include <QTranslator>

#include <vector>

namespace
{
// Qt 3's item classes as the project's Qt 3 layer names them.
QByteArray WithQt3Layer(char const* signature)
{
  // Works on a copy and swaps each occurrence, so "msgTableDoubleClicked(QListViewItem*)" becomes
  // "msgTableDoubleClicked(LegacyListViewItem*)". A signature without either class name comes back
  // as it was. Without this step the table's Qt 3 spelling could not match the types the
  // meta-objects carry.
  QByteArray text(signature);
  text.replace("QListViewItem", "LegacyListViewItem");
  text.replace("QIconViewItem", "LegacyIconViewItem");
  return text;
}

// A method as "slot name(args)", "protected slot ...", "signal ...", with the return type in front of
// the name when it is not void; the declared signature is normalized as moc normalizes it.
QString Described(QByteArray const& kind, QByteArray const& returnType, QByteArray const& signature)
{
  // With the kind "slot", the return type "bool" and "event(QEvent*)" the result is "slot bool
  // event(QEvent*)"; with "void" it would be "slot event(QEvent*)".
  QByteArray text = kind + " ";
  if (returnType != "void")
    text += returnType + " ";
  // Normalizing drops blanks and turns const references into plain values: "itemRenamed(const
  // QString&, const QString&)" ends as "itemRenamed(QString,QString)". Expected and actual lists
  // both pass through here, so they can only differ in content, not in spelling.
  return QString::fromLatin1(text + QMetaObject::normalizedSignature(signature.constData()));
}

// Builds the expected side of a comparison, one entry for each signature and in the table's order,
// because the tests compare whole lists and a swapped pair counts as a difference.
QStringList FromTable(char const* kind, std::vector<char const*> const& signatures)
{
  QStringList described;
  for (char const* signature : signatures) {
    // The item classes are renamed before the signature is taken apart, so the positions found
    // below refer to the final text.
    QByteArray declared = WithQt3Layer(signature);
    QByteArray returnType = "void";
    // A blank before the opening parenthesis separates a return type from the name. In "bool
    // event(QEvent*)" the blank is at 4 and the parenthesis at 10, so "bool" is split off. In
    // "loadItemsRequest(QWidget*, const char*, bool)" the first blank is at 26, behind the
    // parenthesis at 16, so the type stays "void". With no blank at all indexOf gives -1, which
    // the first condition rejects.
    if (int const space = declared.indexOf(' '); space > 0 && space < declared.indexOf('(')) {
      // The type has to be taken before the next statement overwrites the text it is cut from.
      returnType = declared.left(space);
      declared = declared.mid(space + 1);
    }
    described << Described(kind, returnType, declared);
  }
  return described;
}

// Builds the actual side from the meta-object, in the same wording as FromTable(). Filtering by
// one method type at a time keeps the declaration order within that type, whichever types come
// before it in the index.
QStringList OwnMethods(QMetaObject const& meta, QMetaMethod::MethodType type)
{
  QStringList described;
  // Indices below methodOffset() belong to the base classes. Starting there leaves only what the
  // class itself declares, including a slot that it declares again although its base has one of
  // the same signature.
  for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
    QMetaMethod const method = meta.method(index);
    if (method.methodType() != type)
      continue;
    QByteArray kind = type == QMetaMethod::Signal ? "signal" : "slot";
    // Access is put in front of slots only. A private slot would read "private slot ...", a
    // wording that no table entry produces, so adding one to a listed class makes the comparison
    // fail.
    if (type == QMetaMethod::Slot && method.access() == QMetaMethod::Protected)
      kind = "protected " + kind;
    else if (type == QMetaMethod::Slot && method.access() == QMetaMethod::Private)
      kind = "private " + kind;
    described << Described(kind, method.typeName(), method.methodSignature());
  }
  return described;
}

// Records the context of every text asked for.
class ContextRecorder : public QTranslator
{
public:
  // The null string tells Qt that this translator has no translation. Qt then goes on to any other
  // translator and finally to the source text, so the texts on screen stay unchanged while the
  // recorder is installed.
  QString translate(char const* context, char const* sourceText, char const*, int) const override
  {
    // Only the text "probe" leaves a trace. Texts that widgets ask for in the meantime cannot
    // overwrite the context that trContext() is waiting for.
    if (QByteArray(sourceText) == "probe")
      lastContext = QString::fromLatin1(context);
    return QString();
  }
  // A QTranslator that has loaded nothing reports itself empty. This one answers from translate()
  // without loading anything, so it has to say otherwise to count as a filled translator.
  bool isEmpty() const override { return false; }
  // Mutable because translate() is const in QTranslator and still has to store what it saw.
  mutable QString lastContext;
};

using TrFunction = QString (*)(char const*, char const*, int);

// What one class is expected to report. The pointers lead to static objects and string literals,
// so a row owns nothing but its three lists.
struct MetaRow
{
  QMetaObject const* meta;
  char const* className;
  // The class name that superClass() must report. This is the next class up with a meta-object, so
  // a base in between without one would not appear here.
  char const* base;
  // The class's own static tr(). Its context is checked apart from className(), since the two are
  // reached by different paths.
  TrFunction tr;
  // Public and protected slots are kept apart because the test gives them different wording. It
  // joins them with the public ones first, so a listed class has to declare its protected slots
  // after its public ones.
  std::vector<char const*> publicSlots;
  std::vector<char const*> protectedSlots;
  // Qt's keyword macros take the plain word "signals", so a member cannot bear that name where
  // they are in force.
  std::vector<char const*> signalList;
};

// The table is built on the first call and handed out by reference, so every caller reads the same
// rows and they stay valid until the program ends.
std::vector<MetaRow> const& SixteenClasses()
{
  // The order inside each list is part of the expectation. Names have to be spelled exactly as the
  // classes declare them: the signal deleteKeyPresed() is the member that MsgListView has, and a
  // different spelling here would fail its row. SendPanel repeats many slots of SendPanelBase
  // because it declares them again, and its own section of the meta-object lists them a second
  // time.
  static std::vector<MetaRow> const rows{
    {&AddMembersDlgBase::staticMetaObject, "AddMembersDlgBase", "QDialog", &AddMembersDlgBase::tr,
     {"cancelButtonClicked()", "helpButtonClicked()", "okButtonClicked()"}, {"languageChange()"}, {}},
    {&ChatWndBase::staticMetaObject, "ChatWndBase", "QMainWindow", &ChatWndBase::tr,
     {"chatSendBtnClicked()", "cutActivated()", "chatTileCascade()", "chatTileVertically()", "chatTileHorizontally()",
      "copyActivated()", "pasteActivated()", "historySelChanged()", "editorSelChange()", "chatSaveChat()",
      "mWhatsThisButton_activated()", "mHelpButton_activated()"},
     {"languageChange()"}, {}},
    {&EditStatusDlgBase::staticMetaObject, "EditStatusDlgBase", "QDialog", &EditStatusDlgBase::tr,
     {"statusCancelBtnClicked()", "statusHelpBtnClicked()", "statusOKBtnClicked()", "statusComboActivated(int)",
      "hourComboActivated(int)", "minuteComboActivated(int)", "amPmComboActivated(int)", "dateComboActivated(int)",
      "monthComboActivated(int)", "yearComboActivated(int)", "radio15minutesClicked()", "radio30minutesClicked()",
      "radio45minutesClicked()", "radio60minutesClicked()", "radio90minutesClicked()", "radio120minutesClicked()",
      "radio180minutesClicked()", "radioTomorrowClicked()"},
     {"languageChange()"}, {}},
    {&ErrorNotifyDlgBase::staticMetaObject, "ErrorNotifyDlgBase", "QDialog", &ErrorNotifyDlgBase::tr,
     {"btnTakeOutbox()", "btnClose()"}, {"languageChange()"}, {}},
    {&FindMessagesDlgBase::staticMetaObject, "FindMessagesDlgBase", "QDialog", &FindMessagesDlgBase::tr,
     {"OnEndDateChange()", "OnAllFolders()", "OnBetween()", "OnBodyClick()", "OnByDate()", "OnClose()",
      "OnContainingTextCheck()", "OnEitherClick()", "OnFolderSearch()", "OnInTheLast()", "OnNumericChange()",
      "OnPeriodChange()", "OnRecipientChange()", "OnRecipientCheck()", "OnReplaceLastResults()", "OnSearchButton()",
      "OnSenderChange()", "OnSenderCheck()", "OnStartDateChange()", "OnSubjectClick()", "OnHelpButton()"},
     {"languageChange()"}, {}},
    {&FoldersDlgBase::staticMetaObject, "FoldersDlgBase", "QDialog", &FoldersDlgBase::tr,
     {"addDigitalItemRequest(const QString&)", "deleteFolderButtonClicked()", "exportFolderButtonClicked()",
      "folderSelectionChanged(const QString&)", "importFolderButtonClicked()",
      "itemRenamed(const QString&, const QString&)", "loadItemsRequest(QWidget*, const char*, bool)",
      "newFolderButtonClicked()", "saveButtonClicked()", "OnHelpButton()"},
     {"languageChange()"}, {"QtReloadFolders()"}},
    {&MessagesPanelBase::staticMetaObject, "MessagesPanelBase", "QMainWindow", &MessagesPanelBase::tr,
     {"newFolderButtonActivated()", "msgFolderTreeSelectionChanged(QListViewItem*)",
      "msgTableDoubleClicked(QListViewItem*)", "msgTableReturnPressed(QListViewItem*)", "msgTableSelectionChanged()",
      "msgFolderTreeItemRenamed(QListViewItem*, int, const QString&)", "openButtonActivated()",
      "saveButtonActivated()", "loadDigitalFolders()", "importButtonActivated()", "exportButtonActivated()",
      "whatsThisButtonActivated()", "helpButtonActivated()", "msgFolderTreeClicked(QListViewItem*)",
      "refreshRequested()", "itemsMoved()", "mFolderTreeMenuRequested(QListViewItem*, const QPoint&, int)",
      "emptyTrashCan()", "restoreFromTrash()", "mMsgTable_contextMenuRequested(QListViewItem*, const QPoint&, int)",
      "mMsgFolderTree_doubleClicked(QListViewItem*)", "deleteKeyPressed()", "deleteButtonActivated()",
      "startWizardClicked()"},
     {"languageChange()"}, {}},
    {&MessengerDlgBase::staticMetaObject, "MessengerDlgBase", "QWidget", &MessengerDlgBase::tr,
     {"currentTabChanged(QWidget*)", "quickSendButtonClicked()", "chatOrSendButtonToggled(bool)",
      "setAliasButtonClicked()", "deleteAliasButtonClicked()", "aliasListSelectionChanged(QListViewItem*)",
      "aliasMembersMultiLineButtonClicked()", "aliasMembersEditReturnPressed()", "aliasNameEditReturnPressed()",
      "aliasNameEditTextChanged(const QString&)", "aliasMembersEditTextChanged(const QString&)",
      "aliasListClicked(QListViewItem*)", "requestButtonClicked()", "statusButtonClicked()",
      "changeMyStatusButtonClicked()", "inOutChatButtonClicked()", "inOutSendButtonClicked()",
      "inOutStatusButtonClicked()", "inOutListSelectionChanged()", "inOutListDoubleClicked(QListViewItem*)",
      "inOutListContextMenuRequested(QListViewItem*, const QPoint&, int)", "aliasHelpClicked()",
      "aliasWhatsThisClicked()", "inOutWhatsThisClicked()", "inOutHelpClicked()", "FindMessages()",
      "onManageFolders()", "onUpdateYourStatus()", "onViewFriendStatus()", "onMemberProfile()", "enableMessenger()",
      "editSettings()", "allowRedraw()", "preventRedraw()", "composeMessage()"},
     {"languageChange()"}, {}},
    {&MsgrSettingsDlgBase::staticMetaObject, "MsgrSettingsDlgBase", "QDialog", &MsgrSettingsDlgBase::tr,
     {"changeSignatureButtonClicked()", "emailPushButtonClicked()", "helpButtonClicked()",
      "manageContactsPushButtonClicked()", "newMsgAnimationClicked()", "okButtonClicked()", "popUpClicked()",
      "signatureClicked()", "storeDeletedClicked()", "enableOutgoingEmailWidgets(bool)",
      "serverRequiresAuthentication(bool)"},
     {"languageChange()"}, {}},
    {&ReadPanelBase::staticMetaObject, "ReadPanelBase", "QMainWindow", &ReadPanelBase::tr,
     {"chatButtonClicked()", "forwardButtonClicked()", "nextButtonClicked()", "prevButtonClicked()",
      "printButtonClicked()", "readAttachmentViewContextMenuRequested(QIconViewItem*, const QPoint&)",
      "readAttachmentViewDoubleClicked(QIconViewItem*)", "readDeleteButtonClicked()", "replyButtonClicked()",
      "attachmentOpen()", "attachmentSave()", "saveButtonActivated()", "folderSelected()", "loadFoldersReq()",
      "copySelectedToClipboard()", "copyAvailableReadBody(bool)", "mWhatsThisButton_activated()",
      "mHelpButton_activated()", "openLink(const QString&)", "startWizardClicked()"},
     {"languageChange()"},
     {"enableEditRedo(bool)", "enableEditCut(bool)", "enableEditCopy(bool)", "enableEditUndo(bool)"}},
    {&SendPanelBase::staticMetaObject, "SendPanelBase", "QMainWindow", &SendPanelBase::tr,
     {"attachButtonActivated()", "clearButtonActivated()", "helpButtonActivated()",
      "sendAttachmentViewContextMenuRequested(QIconViewItem*, const QPoint&)", "sendButtonActivated()",
      "whatsThisButtonActivated()", "okButtonClicked()", "cancelButtonClicked()", "helpPushButtonClicked()",
      "attachmentOpen()", "mSendAttachmentView_doubleClicked(QIconViewItem*)", "attachmentDelete()",
      "copySendPanelAvailable(bool)", "copySelectedToClipboard()", "cutToClipboard()", "undoEditing()",
      "pasteFromClipboard()", "undoSendPanelAvailable(bool)", "redoSendPanelAvailable(bool)", "redoButtonActivated()",
      "changeAlignment(QAction*)", "alignmentChanged(int)", "updateFontSpecs()", "changeFontColor()"},
     {"languageChange()"},
     {"enableEditRedo(bool)", "enableEditCut(bool)", "enableEditCopy(bool)", "enableEditUndo(bool)"}},
    {&SignatureDlgBase::staticMetaObject, "SignatureDlgBase", "QDialog", &SignatureDlgBase::tr,
     {"browseButtonClicked()", "helpButtonClicked()", "okButtonClicked()", "radioTextClicked()",
      "radioFileClicked()"},
     {"languageChange()"}, {}},
    {&BuddiesListView::staticMetaObject, "BuddiesListView", "QtListView", &BuddiesListView::tr,
     {"onDoubleClickItem(QListViewItem*)"}, {}, {"composeMessage()"}},
    {&RovivevuRichTextEditControl::staticMetaObject, "RovivevuRichTextEditControl", "QtTextEditControl",
     &RovivevuRichTextEditControl::tr, {"openLink(const QString&)"}, {}, {"linkClicked(const QString&)"}},
    {&MsgListView::staticMetaObject, "MsgListView", "VesklistView", &MsgListView::tr, {}, {"openFolder()"},
     {"deleteKeyPresed()", "itemsMoved()", "needRefresh()"}},
    {&SendPanel::staticMetaObject, "SendPanel", "SendPanelBase", &SendPanel::tr,
     {"attachButtonActivated()", "cancelButtonClicked()", "changeAlignment(QAction*)", "changeFontColor()",
      "clearButtonActivated()", "bool event(QEvent*)", "helpButtonActivated()", "helpPushButtonClicked()",
      "okButtonClicked()", "sendAttachmentViewContextMenuRequested(QIconViewItem*, const QPoint&)",
      "sendButtonActivated()", "copySendPanelAvailable(bool)", "redoSendPanelAvailable(bool)",
      "undoSendPanelAvailable(bool)", "copySelectedToClipboard()", "cutToClipboard()", "undoEditing()",
      "pasteFromClipboard()", "redoButtonActivated()", "mSendAttachmentView_doubleClicked(QIconViewItem*)",
      "attachmentOpen()", "attachmentDelete()", "updateFontSpecs()", "show()"},
     {}, {}}};
  return rows;
}

// Each of the hand-written classes without a meta-object of its own, with the class that reports for it.
struct BorrowedRow
{
  // Used only to name the row in a failure message. What the class reports is held in the last
  // member.
  char const* className;
  // Name lookup on a class without a meta-object finds the inherited static member.
  // &ChatWnd::staticMetaObject is therefore the address of the object that belongs to ChatWndBase.
  QMetaObject const* meta;
  // Found through the base class in the same way, so its context is the base's name too.
  TrFunction tr;
  // Expected both as the class name in the meta-object and as the translation context.
  char const* reported;
};

// Giving one of these classes a meta-object of its own changes its translation context, so
// translations filed under the form's name would no longer be found for texts it asks for itself.
// The row then fails, and the class belongs in the other table.
std::vector<BorrowedRow> const& BorrowingClasses()
{
  // Nine rows are windows that report their form. The last two are list views without a form,
  // which report the list class they build on.
  static std::vector<BorrowedRow> const rows{
    {"ChatWnd", &ChatWnd::staticMetaObject, &ChatWnd::tr, "ChatWndBase"},
    {"EditStatusDlg", &EditStatusDlg::staticMetaObject, &EditStatusDlg::tr, "EditStatusDlgBase"},
    {"ErrorNotifyDlg", &ErrorNotifyDlg::staticMetaObject, &ErrorNotifyDlg::tr, "ErrorNotifyDlgBase"},
    {"FindMessagesDlg", &FindMessagesDlg::staticMetaObject, &FindMessagesDlg::tr, "FindMessagesDlgBase"},
    {"FoldersDlg", &FoldersDlg::staticMetaObject, &FoldersDlg::tr, "FoldersDlgBase"},
    {"MessagesPanel", &MessagesPanel::staticMetaObject, &MessagesPanel::tr, "MessagesPanelBase"},
    {"MsgrSettingsDlg", &MsgrSettingsDlg::staticMetaObject, &MsgrSettingsDlg::tr, "MsgrSettingsDlgBase"},
    {"ReadPanel", &ReadPanel::staticMetaObject, &ReadPanel::tr, "ReadPanelBase"},
    {"SignatureDlg", &SignatureDlg::staticMetaObject, &SignatureDlg::tr, "SignatureDlgBase"},
    {"FoldersListView", &FoldersListView::staticMetaObject, &FoldersListView::tr, "QtListView"},
    {"MessagesListView", &MessagesListView::staticMetaObject, &MessagesListView::tr, "VesklistView"}};
  return rows;
}

// Keeps a recorder installed for the length of one test, so that a class's tr() can be asked
// directly which context it uses, with no translation file involved.
class MessengerMetaObjectTest : public FormTest
{
protected:
  // The member is already constructed when this body runs. Qt asks the translator installed last
  // first, so the recorder sees the probe before any other translator could answer it.
  MessengerMetaObjectTest() { QCoreApplication::installTranslator(&recorder); }
  // Runs before the member is destroyed, so the application does not keep a pointer to a recorder
  // that is gone.
  ~MessengerMetaObjectTest() override { QCoreApplication::removeTranslator(&recorder); }

  // The translation context that the class's tr() asks for.
  QString trContext(TrFunction tr)
  {
    // Cleared first so that a tr() which never reaches the recorder gives an empty string, not the
    // name left over from the row before.
    recorder.lastContext.clear();
    // The text must be the very word the recorder looks for. The other arguments mean no
    // disambiguation and no number, and the returned text is of no interest.
    tr("probe", nullptr, -1);
    return recorder.lastContext;
  }

  ContextRecorder recorder;
};
} // namespace

TEST_F(MessengerMetaObjectTest, TheSixteenClassesDeclareTheirSlotsAndSignalsInOrderAndNothingElse)
{
  // Guards the loop: a row lost from the table would otherwise shorten the test without any
  // failure.
  ASSERT_EQ(SixteenClasses().size(), 16u);
  for (MetaRow const& row : SixteenClasses()) {
    // Adds the class name to each failure inside this turn of the loop, since the checks
    // themselves are the same for every row.
    SCOPED_TRACE(row.className);
    QMetaObject const& meta = *row.meta;
    EXPECT_STREQ(meta.className(), row.className);
    // An assertion and not an expectation, because the next line dereferences the pointer. A
    // failure here ends the whole test, not just this row.
    ASSERT_NE(meta.superClass(), nullptr);
    EXPECT_STREQ(meta.superClass()->className(), row.base);
    EXPECT_EQ(trContext(row.tr), QString::fromLatin1(row.className));

    // Both parts go into one list, since the meta-object holds the class's slots in a single
    // sequence whatever their access. For AddMembersDlgBase that is three public slots followed by
    // "protected slot languageChange()".
    QStringList slotList = FromTable("slot", row.publicSlots);
    slotList += FromTable("protected slot", row.protectedSlots);
    EXPECT_EQ(OwnMethods(meta, QMetaMethod::Slot), slotList);
    EXPECT_EQ(OwnMethods(meta, QMetaMethod::Signal), FromTable("signal", row.signalList));
    // Methods that are neither signal nor slot, such as those marked Q_INVOKABLE, must not exist
    // in these classes.
    EXPECT_EQ(OwnMethods(meta, QMetaMethod::Method), QStringList());
    // The offset is the number inherited and the count includes the class's own. If the bases
    // bring 5, both are 5, and one property declared here would make the count 6. The next two
    // checks work the same way for enumerators and class infos.
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
    EXPECT_EQ(meta.enumeratorCount(), meta.enumeratorOffset());
    EXPECT_EQ(meta.classInfoCount(), meta.classInfoOffset());
  }
}

TEST_F(MessengerMetaObjectTest, TheOtherMessengerClassesReportTheirNearestBaseWithAMetaObject)
{
  // Both ways of learning the name are checked for each class: through the meta-object and through
  // the context of tr(). A class that borrows has to give its base's name in both.
  for (BorrowedRow const& row : BorrowingClasses()) {
    SCOPED_TRACE(row.className);
    EXPECT_STREQ(row.meta->className(), row.reported);
    EXPECT_EQ(trContext(row.tr), QString::fromLatin1(row.reported));
  }
}
