/*
 * Edits padlocks as a tree of rows and sends the outcome to the digital file store. Padlocks are
 * at depth 0, their keys at depth 1 with one picture per right, and the holders of a key below it.
 * Most edits only change rows and mark them modified. onOKClicked then rebuilds the changed
 * padlocks from their rows, sends them, deletes the stored padlocks that no longer have a row, and
 * finally updates the set applied to the folder. Identifier 0 marks a padlock that is not stored
 * yet.
 */
#include "documents/window/PadlockEditorDlg.h"

#include "controls/LegacyItemRef.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/window/GroupListDlg.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/PadlockListViewItem.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <vector>

// onComboBoxActivated compares the chosen entry with these texts, so the combo box must offer
// exactly the same ones.
QString const PadlockEditorDlg::kShowMyPadlocks = QStringLiteral("Show My Padlocks");
QString const PadlockEditorDlg::kShowEditablePadlocks = QStringLiteral("Show Editable Padlocks");
QString const PadlockEditorDlg::kShowAllPadlocks = QStringLiteral("Show All Padlocks");

namespace
{
// These images are both put on holder rows and used by rebuildKeys to recognise them, so the two
// places must share the names.
QString const kEveryoneImage = QStringLiteral("everyone.png");
QString const kDigitalFilesContactImage = QStringLiteral("contactFolder.png");

QString fromXString(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

// Returned by value: a constData() taken directly from the result is valid only until the end of
// that full expression.
QByteArray utf8(QString const& value)
{
  return value.toUtf8();
}

// The padlock behind a row, or null for a null row, a row without an object, and a row whose
// object is of another type, such as a holder's contact summary.
xcptref<Padlock> padlockOf(LegacyListViewItem* row)
{
  auto* const smartRow = dynamic_cast<SmartListViewItem*>(row);
  xcptref<SmartObject> const object = smartRow ? smartRow->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isOfType(Padlock::GetType()))
    return xcptref<Padlock>();
  return xcptref<Padlock>(object);
}

// The shared image of that name, and the row's text: a theme may draw everyone and a group with
// one and the same picture, so the image alone does not tell them apart.
bool isHolderRow(LegacyListViewItem* row, QString const& image, QString const& holderText)
{
  // Equal cache keys mean the same pixmap data, so the row must show the very picture that the
  // factory hands out. Null pixmaps have the key 0, hence the isNull test: otherwise a missing
  // image would match a row with a null picture.
  QPixmap const* const shown = row->pixmap(PadlockListView::kNameColumn);
  return shown && !shown->isNull() && shown->cacheKey() == QtMIMEfactory::GetPixmap(image).cacheKey() &&
         row->text(PadlockListView::kNameColumn) == holderText;
}

// Enters the holder a row names: "Groups: G", "Departments: D" or "Departments: D: G"; a bare
// text is a user the contact centre gave no summary for, listed by its identifier. Throws for a
// text that names nobody, rather than adding an empty entry.
void addNamedHolder(xcptref<PadlockKey> const& key, QString const& holder, QString const& keyLabel)
{
  // "Departments: Sales: Board" splits into three fields. Even an empty text gives one field, so
  // at(0) is valid.
  QStringList const fields = holder.split(PadlockListView::kSeparator);
  QByteArray contact;
  QByteArray group;
  QByteArray department;
  if (fields.at(0) == PadlockListView::kGroupPrefix) {
    // Joined again because a group's own name may hold the separator: "Groups: A: B" names the
    // group "A: B".
    group = utf8(fields.mid(1).join(PadlockListView::kSeparator));
  } else if (fields.at(0) == PadlockListView::kDepartmentPrefix) {
    // value() gives an empty text for a field that is not there, so a bare "Departments" ends in
    // the exception below.
    department = utf8(fields.value(1));
    group = utf8(fields.value(2));
    // "Departments: : G" and "Departments: D: " name no department group.
    if (department.isEmpty() || (fields.size() > 2 && group.isEmpty()))
      department.clear(), group.clear();
  } else if (fields.size() == 1 && !holder.startsWith(PadlockListView::kGroupPrefix) &&
             !holder.startsWith(PadlockListView::kDepartmentPrefix)) {
    // A text of nothing but spaces is empty after trimming and is refused below.
    contact = utf8(holder.trimmed());
  }
  if (contact.isEmpty() && group.isEmpty() && department.isEmpty())
    throw XException(QCoreApplication::translate("PadlockEditorDlg",
                                                 "The holder '%1' of the key '%2' names no contact, group or department.")
                       .arg(holder, keyLabel)
                       .toUtf8()
                       .constData());
  // Parts that do not apply are passed as null. The pointers stay valid for the call because the
  // byte arrays live until the function returns.
  auto orNull = [](QByteArray const& value) { return value.isEmpty() ? nullptr : value.constData(); };
  modify(key)->addEntry(orNull(contact), orNull(group), orNull(department));
}

} // namespace

// The api remains the caller's, as the destructor deletes only mContactCentre; with a null api OK
// does nothing. A null folder path means that no folder is edited: the title names none and OK
// leaves the applied set alone.
PadlockEditorDlg::PadlockEditorDlg(xcptref<SmartObject> padlocks, DigitalFileAPI* api, xcptref<SmartObject> contacts,
                                   QString const& folderPath, xcptref<SmartObject> appliedPadlocks,
                                   QString const& contactID, QWidget* parent, char const* subjectID, char const* name,
                                   bool modal, Qt::WindowFlags flags)
  : PadlockEditorDlgBase(parent, name, modal, flags)
  , mAppliedPadlocks(std::move(appliedPadlocks))
  , mContactID(contactID)
  , mContactCentre(nullptr)
  , mFolderPath(folderPath)
  , mPadlocks(std::move(padlocks))
  , mSubjectID(subjectID ? subjectID : "")
  , mDigitalFileAPI(api)
{
  // The dialog deletes itself when closed, so it must be created on the heap, and a plain pointer
  // to it is not valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("PadlockEditorDlg"));
  Positioner::Restore(this);

  QString caption = tr("Edit Padlocks");
  // Works on a copy, since the member must keep its tildes for the store: "A~B" is shown as "A/B".
  if (!mFolderPath.isNull())
    caption += QStringLiteral(" on ") + QString(mFolderPath).replace(QLatin1Char('~'), QLatin1Char('/'));
  setWindowTitle(caption);

  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), false);
  mContactCentre = new ContactCentreAPI(db, member.getConst(), password.getConst());
  xcptref<SmartObject> summaries;
  if (contacts)
    summaries = mContactCentre->getContactSummariesFor(contacts);

  // The folder, the applied set and the summaries are handed over before copyFromToList fills the
  // rows, so that they are in place while the rows are made.
  mListView->setFolderPath(mFolderPath);
  mListView->setAppliedPadlocks(mAppliedPadlocks);
  mListView->setContactSummaries(summaries);
  mListView->copyFromToList(mPadlocks);

  // This is the baseline for deletions: at OK an identifier in it without a row is deleted from
  // the store. Every padlock listed here therefore needs a row made from mPadlocks.
  DFileManager::Get().getPadlockIDs(mPadlockIDs);

  // No row has been picked yet; updateCmdUI enables the buttons as the selection allows.
  for (QPushButton* button : {mNewKeyButton, mEveryoneButton, mDigitalFilesContactButton, mListContactsButton,
                              mListDepartmentsGroupsButton, mPadlockColorButton, mDeleteButton})
    button->setEnabled(false);

  // The digit of each shortcut is the column of its right, the same number that the slot passes to
  // onCheck.
  mCheckAdd = makeCheckAction("mCheckAdd", "Ctrl+5", &PadlockEditorDlg::onCheckAdd);
  mCheckAdmin = makeCheckAction("mCheckAdmin", "Ctrl+1", &PadlockEditorDlg::onCheckAdmin);
  mCheckDelete = makeCheckAction("mCheckDelete", "Ctrl+6", &PadlockEditorDlg::onCheckDelete);
  mCheckEdit = makeCheckAction("mCheckEdit", "Ctrl+4", &PadlockEditorDlg::onCheckEdit);
  mCheckRead = makeCheckAction("mCheckRead", "Ctrl+3", &PadlockEditorDlg::onCheckRead);
  mCheckVisible = makeCheckAction("mCheckVisible", "Ctrl+2", &PadlockEditorDlg::onCheckVisible);
}

PadlockEditorDlg::~PadlockEditorDlg()
{
  Positioner::Save(this);
  delete mContactCentre;
}

QAction* PadlockEditorDlg::makeCheckAction(char const* name, char const* accelerator,
                                           void (PadlockEditorDlg::*slot)())
{
  auto* const action = new QAction(this);
  action->setObjectName(QString::fromUtf8(name));
  action->setShortcut(QKeySequence(tr(accelerator)));
  // These actions appear in no menu. Adding them to the dialog is what makes their shortcuts work,
  // and the window context lets them work wherever the focus is within it.
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void PadlockEditorDlg::onCheckAdd()
{
  onCheck(5);
}

void PadlockEditorDlg::onCheckAdmin()
{
  onCheck(1);
}

void PadlockEditorDlg::onCheckDelete()
{
  onCheck(6);
}

void PadlockEditorDlg::onCheckEdit()
{
  onCheck(4);
}

void PadlockEditorDlg::onCheckRead()
{
  onCheck(3);
}

void PadlockEditorDlg::onCheckVisible()
{
  onCheck(2);
}

void PadlockEditorDlg::onCheck(int column)
{
  QList<PadlockListViewItem*> keys;
  mListView->getSelectedKeys(keys);
  // Each key is flipped by its own state, so a mixed selection stays mixed. The picture is the
  // record of the right until OK, when rebuildKeys reads it back through isChecked.
  for (PadlockListViewItem* key : keys) {
    // onOKClicked looks at the padlock row's modified flag only, so an edit that is not marked
    // would never be sent.
    PadlockListView::SetPadlockModified(key, true);
    key->setPixmap(column, key->isChecked(column) ? PadlockListView::GetUnCheckedPixmap()
                                                  : PadlockListView::GetCheckedPixmap());
  }
}

void PadlockEditorDlg::updateCmdUI()
{
  std::vector<LegacyListViewItem*> selected;
  // itemBelow steps through the rows of all depths, not just the padlocks.
  for (LegacyListViewItem* row = mListView->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      selected.push_back(row);

  bool newKey = false;
  bool holders = false;
  bool departments = false;
  bool colour = false;
  bool canDelete = false;
  // A new key or a colour needs exactly one selected row, a writable padlock;
  // selectedWritablePadlock applies the same rule when the button is clicked.
  if (selected.size() == 1) {
    auto* const padlockRow = dynamic_cast<PadlockListViewItem*>(selected.front());
    newKey = colour = padlockRow && padlockRow->depth() == 0 && !padlockRow->isReadOnly();
  }
  if (!selected.empty()) {
    bool readOnly = false;
    bool allKeys = true;
    for (LegacyListViewItem* row : selected) {
      // A padlock answers for itself; otherwise the parent is asked, which is the padlock for a
      // key and the key for a holder. One read-only owner is enough to disable deleting and adding
      // holders.
      auto* const owner = dynamic_cast<PadlockListViewItem*>(row->depth() == 0 ? row : row->parent());
      if (owner && owner->isReadOnly()) {
        readOnly = true;
        break;
      }
      // Holders can only go to keys, so a single padlock or holder row in the selection turns the
      // holder buttons off. Deleting accepts a mixture.
      allKeys = allKeys && row->depth() == 1;
    }
    canDelete = !readOnly;
    holders = departments = !readOnly && allKeys;
  }
  mNewKeyButton->setEnabled(newKey);
  mEveryoneButton->setEnabled(holders);
  mDigitalFilesContactButton->setEnabled(holders);
  mListContactsButton->setEnabled(holders);
  mListDepartmentsGroupsButton->setEnabled(departments);
  mPadlockColorButton->setEnabled(colour);
  mDeleteButton->setEnabled(canDelete);
}

PadlockListViewItem* PadlockEditorDlg::selectedWritablePadlock() const
{
  PadlockListViewItem* found = nullptr;
  int count = 0;
  for (LegacyListViewItem* row = mListView->firstChild(); row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    ++count;
    // A row of another class leaves this null and fails the test below, as do no selection and
    // several selected rows.
    found = dynamic_cast<PadlockListViewItem*>(row);
  }
  if (count != 1 || !found || found->depth() != 0 || found->isReadOnly())
    return nullptr;
  return found;
}

void PadlockEditorDlg::onNewPadlockClicked()
{
  SmartTransaction making(SkillSetManager::GetDB());
  auto* const padlockRow = new PadlockListViewItem(mListView);
  padlockRow->setText(PadlockListView::kNameColumn, tr("New Padlock"));
  xcptref<Padlock> const padlock(new Padlock());
  // With the identifier 0, onOKClicked creates the padlock on the store instead of updating it,
  // and the filter of onComboBoxActivated leaves its row visible.
  modify(padlock)->setPadlockID(0);
  mListView->setDataForItem(padlockRow, xcptref<SmartObject>(padlock));
  padlockRow->setPixmap(PadlockListView::kNameColumn, PadlockListView::GetPadlockPixmap(QColor()));
  padlockRow->setPixmap(PadlockListView::kApplyColumn, PadlockListView::GetUnCheckedPixmap());
  padlockRow->setRenameEnabled(PadlockListView::kNameColumn, true);
  // The new padlock has to be the only selected row for updateCmdUI to offer a new key and a
  // colour.
  mListView->clearSelection();
  mListView->setSelected(padlockRow, true);
  padlockRow->setOpen(true);

  // The first key has every right and the member as its holder, which gives the padlock the
  // administrator that the check at OK asks for.
  auto* const masterKey = new PadlockListViewItem(padlockRow);
  masterKey->setText(PadlockListView::kNameColumn, tr("Master Key"));
  PadlockListView::SetPadlockModified(masterKey, true);
  masterKey->setOpen(true);
  masterKey->setRenameEnabled(PadlockListView::kNameColumn, true);
  masterKey->setPixmap(PadlockListView::kNameColumn, PadlockListView::GetPadlockKeyPixmap());
  for (int column = PadlockListView::kFirstRightColumn; column <= PadlockListView::kLastRightColumn; ++column)
    masterKey->setPixmap(column, PadlockListView::GetCheckedPixmap());
  addMemberAsHolder(masterKey);

  padlockRow->startRename(PadlockListView::kNameColumn);
  updateCmdUI();
}

// Opens no transaction of its own although it creates and changes objects, so the caller must hold
// one. A failure is only reported: the key row stays in the list without a holder.
void PadlockEditorDlg::addMemberAsHolder(SmartListViewItem* keyRow)
{
  try {
    XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), false);
    XString const contactID = mContactCentre->getContactID(member.getConst());
    if (contactID.isEmpty())
      throw XException(tr("The contact of the member %1 is not known.").arg(fromXString(member)).toUtf8().constData());
    xcptref<SmartObject> const contact(mContactCentre->getContact(contactID.getConst()));
    xcptref<SmartObject> const summaries(new SmartObject());
    ContactSummary::CreateSummaryFor(contact, &summaries);
    // The full contact was fetched only for its summary and is broken up here, so the summary has
    // to be made first.
    modify(contact)->shatter();
    SmartIterator first = summaries->getIterToFirstAbstractChild();
    // An empty container gives a null iterator, and next is not called on it; the missing summary
    // is then reported as an unknown contact.
    xcptref<SmartObject> const summary = first.isNull() ? xcptref<SmartObject>() : first.next(nullptr);
    if (!summary || !summary->isOfType(ContactSummary::GetType()))
      throw XException(tr("The contact of the member %1 is not known.").arg(fromXString(member)).toUtf8().constData());
    // The summary goes along with the row because rebuildKeys takes the contact's identifier from
    // it; the name is only for display.
    mListView->addHolder(keyRow, fromXString(xcptref<ContactSummary>(summary)->getFormattedName()), PadlockListView::GetContactPixmap(),
                 summary);
  } catch (XException const& error) {
    showError(tr("Error"), QString::fromUtf8(error.what()));
  }
}

void PadlockEditorDlg::onNewKeyClicked()
{
  PadlockListViewItem* const padlockRow = selectedWritablePadlock();
  if (!padlockRow)
    return;
  auto* const key = new PadlockListViewItem(padlockRow);
  key->setText(PadlockListView::kNameColumn, tr("New Key"));
  PadlockListView::SetPadlockModified(key, true);
  key->setPixmap(PadlockListView::kNameColumn, PadlockListView::GetPadlockKeyPixmap());
  // Unlike the master key of a new padlock, an added key starts with no rights and no holder.
  for (int column = PadlockListView::kFirstRightColumn; column <= PadlockListView::kLastRightColumn; ++column)
    key->setPixmap(column, PadlockListView::GetUnCheckedPixmap());
  key->setRenameEnabled(PadlockListView::kNameColumn, true);
  // The selection moves from the padlock to its new key, so that holders picked next go to that
  // key.
  mListView->setSelected(padlockRow, false);
  mListView->setSelected(key, true);
  padlockRow->setOpen(true);
  key->startRename(PadlockListView::kNameColumn);
}

// A null summary is meant for holders that are known by their text, or by text and image, from
// which rebuildKeys later tells who they are. Without a selected key nothing happens.
void PadlockEditorDlg::addHolderToSelectedKeys(QString const& holderText, QPixmap const& image,
                                               xcptref<SmartObject> summary)
{
  QList<PadlockListViewItem*> keys;
  mListView->getSelectedKeys(keys);
  for (PadlockListViewItem* key : keys) {
    mListView->addHolder(key, holderText, image, summary);
    PadlockListView::SetPadlockModified(key, true);
    key->setOpen(true);
  }
}

void PadlockEditorDlg::onListContactsClicked()
{
  auto* const selector = new ContactSelectorDlg(this, false);
  connect(selector, &ContactSelectorDlg::contactSelected, this, &PadlockEditorDlg::onContactSelected);
  // The selector may be deleted while its event loop runs. The guard is null in that case, and
  // deleting null does nothing. The contacts arrive through the signal, not from the result of
  // Run.
  QPointer<ContactSelectorDlg> const guard(selector);
  ModalQuestion::Run(selector);
  delete guard.data();
}

void PadlockEditorDlg::onContactSelected(SmartRef const& contacts)
{
  if (!contacts)
    return;
  for (SmartIterator it = contacts->getIterToFirstAbstractChild(); !it.isNull();) {
    // next also advances the iterator, so skipping an object of another type cannot stall the
    // loop.
    xcptref<SmartObject> const summary = it.next(nullptr);
    if (!summary || !summary->isOfType(ContactSummary::GetType()))
      continue;
    addHolderToSelectedKeys(fromXString(xcptref<ContactSummary>(summary)->getFormattedName()),
                            PadlockListView::GetContactPixmap(), summary);
  }
}

void PadlockEditorDlg::onListDepartmentsGroupsClicked()
{
  auto* const groups = new GroupListDlg(this);
  connect(groups, &GroupListDlg::groupSelected, this, &PadlockEditorDlg::onGroupSelected);
  QPointer<GroupListDlg> const guard(groups);
  ModalQuestion::Run(groups);
  delete guard.data();
}

void PadlockEditorDlg::onGroupSelected(QStringList const& paths)
{
  for (QString const& path : paths) {
    // Two separators mean a group within a department, as in "Departments: Sales: Board", while
    // "Departments: Sales" has one and gets the department picture. The choice affects the picture
    // only, since addNamedHolder goes by the text.
    bool const group = path.count(PadlockListView::kSeparator) == 2 || path.startsWith(PadlockListView::kGroupPrefix);
    addHolderToSelectedKeys(path, group ? PadlockListView::GetGroupPixmap() : PadlockListView::GetDepartmentPixmap(),
                            xcptref<SmartObject>());
  }
}

void PadlockEditorDlg::onAddEveryoneClicked()
{
  addHolderToSelectedKeys(PadlockListView::kEveryoneText, QtMIMEfactory::GetPixmap(kEveryoneImage),
                          xcptref<SmartObject>());
}

void PadlockEditorDlg::onAddDigitalFilesContactClicked()
{
  addHolderToSelectedKeys(PadlockListView::kDigitalFilesContactText,
                          QtMIMEfactory::GetPixmap(kDigitalFilesContactImage), xcptref<SmartObject>());
}

void PadlockEditorDlg::onPadlockColorClicked()
{
  PadlockListViewItem* const padlockRow = selectedWritablePadlock();
  // padlockOf gives null for a null row too, so the one test below covers both cases.
  xcptref<Padlock> padlock = padlockOf(padlockRow);
  if (!padlock)
    return;
  QString const current = fromXString(padlock->getColor());
  auto* const chooser = new QColorDialog(current.isEmpty() ? QColor(Qt::gray) : QColor(current), this);
  chooser->setObjectName(QStringLiteral("Select padlock color"));
  QPointer<QColorDialog> const guard(chooser);
  int const result = ModalQuestion::Run(chooser);
  // If the chooser was deleted during the question, this dialog, its parent, may be gone as well,
  // so no member may be touched any more.
  if (!guard)
    return;
  QColor const chosen = chooser->selectedColor();
  delete chooser;
  if (result != QDialog::Accepted || !chosen.isValid())
    return;
  padlockRow->setPixmap(PadlockListView::kNameColumn, PadlockListView::GetPadlockPixmap(chosen));
  // The colour is written to the padlock at once, because rebuilding from the rows does not read
  // it; for a new padlock onOKClicked copies it from there. The transaction is opened only after
  // the chooser has closed, so none is held while waiting for the member.
  SmartTransaction writing(SkillSetManager::GetDB());
  modify(padlock)->setColor(chosen.name().toUtf8().constData());
  PadlockListView::SetPadlockModified(padlockRow, true);
}

void PadlockEditorDlg::onDeleteClicked()
{
  // Held across the question, whose event loop may draw the list again.
  std::vector<LegacyItemRef> doomed;
  for (LegacyListViewItem* row = mListView->firstChild(); row; row = row->itemBelow()) {
    // A row below a selected one is deleted along with it and must not be listed a second time.
    if (!row->isSelected() || PadlockListView::FindSelectedAncient(row))
      continue;
    auto* const owner = dynamic_cast<PadlockListViewItem*>(row->parent());
    auto* const padlockRow = row->depth() == 0 ? dynamic_cast<PadlockListViewItem*>(row) : nullptr;
    // One read-only padlock in the selection drops the whole deletion, before anything is asked or
    // removed.
    if ((owner && owner->isReadOnly()) || (padlockRow && padlockRow->isReadOnly()))
      return;
    doomed.push_back(row);
  }
  if (doomed.empty())
    return;
  // The answer is the index of the button, so 0 is Yes.
  if (ModalQuestion::Box(QMessageBox::Information, this, tr("Confirm Delete Dialog"),
                         tr("Are you sure you want to delete the selected item(s)?"), tr("&Yes"), tr("&No")) != 0)
    return;
  for (LegacyItemRef const& held : doomed) {
    LegacyListViewItem* const row = held.get();
    // The reference is empty when the row has vanished during the question.
    if (!row)
      continue;
    // The mark has to be set while the row still hangs in the tree and can lead to its padlock. A
    // deleted padlock needs none: its missing identifier is what getDeletedPadlockIDs finds.
    if (row->depth() > 0)
      PadlockListView::SetPadlockModified(dynamic_cast<SmartListViewItem*>(row), true);
    delete row;
  }
  updateCmdUI();
}

void PadlockEditorDlg::onComboBoxActivated(QString const& choice)
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), false);
  for (LegacyListViewItem* row = mListView->firstChild(); row; row = row->nextSibling()) {
    auto* const padlockRow = dynamic_cast<PadlockListViewItem*>(row);
    xcptref<Padlock> const padlock = padlockOf(row);
    // A padlock that is not stored yet stays visible under every choice.
    if (!padlockRow || !padlock || padlock->getPadlockID() == 0)
      continue;
    // A choice that is neither of the two below shows all the padlocks.
    bool shown = true;
    if (choice == kShowMyPadlocks)
      shown = padlock->getOwnerID() == member;
    else if (choice == kShowEditablePadlocks)
      shown = !padlockRow->isReadOnly();
    // A hidden padlock must not stay selected, or the buttons would apply to a row that the member
    // does not see.
    if (!shown)
      mListView->setSelected(row, false);
    // Hidden rows remain siblings in the list, so onOKClicked still meets them and does not take
    // them for deleted.
    row->setVisible(shown);
  }
  updateCmdUI();
}

void PadlockEditorDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "editPadlocks.html");
}

void PadlockEditorDlg::onCancelClicked()
{
  reject();
}

void PadlockEditorDlg::showError(QString const& caption, QString const& message)
{
  ModalQuestion::Box(QMessageBox::Critical, this, caption, message);
}

// Needs an open transaction and a target without keys, either new or just emptied, since the keys
// made here are added to those it has.
void PadlockEditorDlg::rebuildKeys(xcptref<Padlock>& target, LegacyListViewItem* padlockRow)
{
  for (LegacyListViewItem* keyItem = padlockRow->firstChild(); keyItem; keyItem = keyItem->nextSibling()) {
    auto* const keyRow = dynamic_cast<PadlockListViewItem*>(keyItem);
    if (!keyRow)
      continue;
    xcptref<PadlockKey> const key = modify(target)->newKey();
    modify(key)->setLabel(XString(utf8(keyRow->text(PadlockListView::kNameColumn)).constData()));
    // The arguments do not follow the columns: after admin (1), visible (2) and read (3) comes a
    // right without a column, fixed at false, then delete (6), add (5) and edit (4).
    modify(key)->setRights(keyRow->isChecked(1), keyRow->isChecked(2), keyRow->isChecked(3), false,
                           keyRow->isChecked(6), keyRow->isChecked(5), keyRow->isChecked(4));
    for (LegacyListViewItem* holder = keyRow->firstChild(); holder; holder = holder->nextSibling()) {
      auto* const holderRow = dynamic_cast<SmartListViewItem*>(holder);
      xcptref<SmartObject> const summary = holderRow ? holderRow->getObjectRef() : xcptref<SmartObject>();
      QString const holderText = holder->text(PadlockListView::kNameColumn);
      // The object is asked first, so a contact whose name happens to equal one of the special
      // texts is still entered by its identifier.
      if (summary && summary->isOfType(ContactSummary::GetType())) {
        modify(key)->addEntry(xcptref<ContactSummary>(summary)->getContactID().getConst(), nullptr, nullptr);
      } else if (isHolderRow(holder, kEveryoneImage, PadlockListView::kEveryoneText)) {
        modify(key)->giveThisKeyToEveryone(true);
      } else if (isHolderRow(holder, kDigitalFilesContactImage, PadlockListView::kDigitalFilesContactText)) {
        modify(key)->giveThisKeyToDigitalFilesContact(true);
      } else {
        // Throws for a text that names nobody; onOKClicked catches it and refuses the whole
        // change.
        addNamedHolder(key, holderText, keyRow->text(PadlockListView::kNameColumn));
      }
    }
  }
}

void PadlockEditorDlg::onOKClicked()
{
  if (!mDigitalFileAPI)
    return;
  // The padlocks to send with their rows, and the padlocks ticked in Apply. The applied set is
  // named after the sends, so that a padlock made here is applied under the store's identifier.
  struct Change
  {
    xcptref<Padlock> target;
    SmartListViewItem* row;
  };
  std::vector<Change> changes;
  std::vector<xcptref<Padlock>> applied;
  QList<unsigned long> present;
  // Stays null as long as nothing is refused; the test after the rebuilding relies on that.
  QString refusal;
  QString refusalCaption;
  {
    // All the padlocks are rebuilt and checked before the first is sent, so one refusal holds back
    // every change. The transaction ends with this block, ahead of the calls to the store.
    SmartTransaction rebuilding(SkillSetManager::GetDB());
    try {
      for (LegacyListViewItem* row = mListView->firstChild(); row; row = row->nextSibling()) {
        auto* const padlockRow = dynamic_cast<PadlockListViewItem*>(row);
        xcptref<Padlock> const padlock = padlockOf(row);
        if (!padlockRow || !padlock)
          continue;
        QByteArray const label = utf8(row->text(PadlockListView::kNameColumn));
        // Every stored padlock with a row counts as present, changed or not; one left out here
        // would be deleted further down.
        if (padlock->getPadlockID() != 0)
          present.append(padlock->getPadlockID());
        xcptref<Padlock> target = padlock;
        bool changed = false;
        if (padlock->getPadlockID() == 0) {
          // The store's interface makes the object to be sent, while the row keeps its local
          // padlock until takeStoredIdentifier replaces it. Should the sending fail, the row still
          // has the identifier 0 and the next OK creates the padlock again.
          target = mDigitalFileAPI->createPadlock();
          modify(target)->setLabel(label.constData());
          modify(target)->setColor(padlock->getColor().getConst());
          changed = true;
        } else if (padlockRow->isModified()) {
          modify(target)->setLabel(label.constData());
          // The keys are made anew from the rows rather than compared one by one, so the old ones
          // must go first.
          modify(target)->deleteAllKeys();
          changed = true;
        }
        // Comes before the test for changes, because an unchanged padlock that is ticked belongs
        // to the applied set as well.
        if (mListView->showApplyColumn() && padlockRow->isChecked(PadlockListView::kApplyColumn))
          applied.push_back(target);
        if (!changed)
          continue;
        rebuildKeys(target, row);
        // Only meaningful after rebuildKeys, since the administrator is found among the keys.
        if (!target->validate()) {
          refusalCaption = tr("Update Padlock");
          refusal = tr("Cannot update padlock '") + fromXString(target->getLabel()) +
                    tr("'. Padlock must have at least one administrator.");
          break;
        }
        changes.push_back({target, padlockRow});
      }
    } catch (XException const& error) {
      // A holder the key refuses (named twice, or naming nobody).
      refusalCaption = tr("Error");
      refusal = QString::fromUtf8(error.what());
    }
  }
  if (!refusal.isNull()) {
    // Nothing has been sent.
    showError(refusalCaption, refusal);
    return;
  }

  bool failed = false;
  for (Change& change : changes) {
    // Each padlock has its own try: a failure is shown, the others are still sent, and the steps
    // after the loop run too.
    try {
      uint32_t const id = mDigitalFileAPI->updatePadlock(change.target);
      if (change.target->getPadlockID() == 0 && id != 0)
        takeStoredIdentifier(change.target, change.row, id, present);
    } catch (XException const& error) {
      showError(tr("Error"), QString::fromUtf8(error.what()));
      failed = true;
    }
  }

  // Must follow the sends, by which time takeStoredIdentifier has added the padlocks made here to
  // the present ones.
  if (!deletePadlocks(present))
    failed = true;

  if (!mFolderPath.isNull() && !updateFolderPadlocks(applied))
    failed = true;

  // After any failure the dialog stays open with its rows, so that OK can be tried again.
  if (!failed)
    accept();
}

void PadlockEditorDlg::takeStoredIdentifier(xcptref<Padlock>& padlock, SmartListViewItem* row, uint32_t id,
                                            QList<unsigned long>& present)
{
  // The row keeps the stored padlock, so that a second OK after a failure updates it rather than
  // making it again, and deleting the row deletes it on the store.
  SmartTransaction naming(SkillSetManager::GetDB());
  modify(padlock)->setPadlockID(id);
  mListView->setDataForItem(row, xcptref<SmartObject>(padlock));
  // Both lists need the new identifier: mPadlockIDs, so that deleting the row later is noticed,
  // and present, so that this same OK does not delete the padlock it has just stored.
  mPadlockIDs.addLast(XString(id, false).getConst());
  present.append(id);
}

bool PadlockEditorDlg::updateFolderPadlocks(std::vector<xcptref<Padlock>> const& applied)
{
  // Applying "0" would name no padlock: one the store gave no identifier is refused.
  for (xcptref<Padlock> const& padlock : applied)
    if (padlock->getPadlockID() == 0) {
      showError(tr("Error"), tr("Cannot apply padlock '%1': the store gave it no identifier.")
                               .arg(fromXString(padlock->getLabel())));
      return false;
    }
  xcptref<SmartObject> appliedSet;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    appliedSet = xcptref<SmartObject>(new SmartObject());
    // The set has one child for each padlock, named by its identifier, with an empty object as the
    // value.
    for (xcptref<Padlock> const& padlock : applied)
      modify(appliedSet)->addChild(XString(padlock->getPadlockID(), false).getConst(),
                                   xcptref<SmartObject>(new SmartObject()));
  }
  bool sent = true;
  // An unchanged set counts as success: nothing is sent and no signal is emitted.
  if (!PadlockListView::HaveSamePadlocks(appliedSet, mAppliedPadlocks)) {
    try {
      mDigitalFileAPI->updateFolderPadlocks(utf8(mContactID).constData(), utf8(mFolderPath).constData(), appliedSet);
      emit appliedPadlocksChanged(fromXString(mSubjectID));
    } catch (XException const& error) {
      showError(tr("Error"), QString::fromUtf8(error.what()));
      sent = false;
    }
  }
  // Reached after a failed update as well, since the exception is caught above; the set was made
  // for this call only.
  SmartTransaction releasing(SkillSetManager::GetDB());
  modify(appliedSet)->shatter();
  return sent;
}

void PadlockEditorDlg::getDeletedPadlockIDs(XStringList& deleted, QList<unsigned long>& present)
{
  for (uint32_t i = 0; i < mPadlockIDs.getLength(); ++i) {
    char const* const id = mPadlockIDs.getAtIndex(i);
    // Compared as numbers, not as texts: with "3", "7" and "9" in the baseline and 3 and 9
    // present, "7" is the one to delete.
    if (!present.contains(QByteArray(id).toULong()))
      deleted.addLast(id);
  }
}

bool PadlockEditorDlg::deletePadlocks(QList<unsigned long>& present)
{
  XStringList deleted;
  getDeletedPadlockIDs(deleted, present);
  bool allDeleted = true;
  for (uint32_t i = 0; i < deleted.getLength(); ++i) {
    // A deletion that fails is reported and does not stop the rest; the result tells onOKClicked
    // to keep the dialog open.
    try {
      mDigitalFileAPI->deletePadlock(QByteArray(deleted.getAtIndex(i)).toULong());
    } catch (XException const& error) {
      showError(tr("Error"), QString::fromUtf8(error.what()));
      allDeleted = false;
    }
  }
  return allDeleted;
}
