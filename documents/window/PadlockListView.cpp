/*
 * Fills the padlock tree and turns clicks in it into changed cells. copyFromToList adds a row per
 * padlock, each padlock row adds its key rows and each key row its holder rows, so one call builds
 * all three levels. Cells are matched by column title during the fill but by column number on a
 * click, so the titles and the header's column constants must agree. Folder path, applied padlocks
 * and contact summaries are read during the fill and must be set before it. A click swaps a check
 * image and, for a right, flags the padlock row at the top.
 */
#include "documents/window/PadlockListView.h"

#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/PadlockListToolTip.h"
#include "documents/window/PadlockListViewItem.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"

#include <array>

QString const PadlockListView::kGroupPrefix = QStringLiteral("Groups");
QString const PadlockListView::kDepartmentPrefix = QStringLiteral("Departments");
QString const PadlockListView::kSeparator = QStringLiteral(": ");
QString const PadlockListView::kEveryoneText = QStringLiteral("Everyone");
QString const PadlockListView::kDigitalFilesContactText = QStringLiteral("Digital File's Contact");

namespace
{
QString const kApplyTitle = QStringLiteral("Apply");

QString text(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

// The rights columns of a key row, by title, with the right each shows.
struct RightColumn
{
  // Compared with the column's text exactly as written here, so a right under any other title gets
  // no image in key rows.
  char const* title;
  bool (PadlockKey::*granted)() const;
};

std::array<RightColumn, 6> const kRightColumns = {{
  {"Administrative", &PadlockKey::getAdminRights},
  {"Visible", &PadlockKey::getVisibleRights},
  {"Read", &PadlockKey::getReadRights},
  {"Edit", &PadlockKey::getEditRights},
  {"Add", &PadlockKey::getAddRights},
  {"Delete", &PadlockKey::getDeleteRights},
}};

QPixmap checkImage(bool checked)
{
  return checked ? PadlockListView::GetCheckedPixmap() : PadlockListView::GetUnCheckedPixmap();
}

// The texts of one kind of holder of the key.
QStringList entries(xcptref<PadlockKey> const& key, bool (PadlockKey::*list)(XStringList&) const)
{
  XStringList names;
  {
    // Read access lasts only for this inner block; the names are turned into texts after it has
    // ended.
    xcptref<PadlockKey>::ReadAccess const access(key);
    ((*access).*list)(names);
  }
  QStringList texts;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    texts.append(QString::fromUtf8(names.getAtIndex(i)));
  return texts;
}

void forEachChild(xcptref<SmartObject> const& parent, auto&& fn)
{
  // The iterator moves on inside next, so the loop has no step of its own. The parent is
  // dereferenced at once and must not be null.
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();)
    fn(it.next(nullptr));
}
} // namespace

PadlockListView::PadlockListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
  connect(this, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::clicked), this,
          &PadlockListView::onListViewClicked);
  mToolTip = new PadlockListToolTip(this);
}

PadlockListView::~PadlockListView()
{
  // The tip object keeps a pointer to this view, so it goes first, while the view is still whole.
  delete mToolTip;
  if (mContactSummaries)
    modify(mContactSummaries)->shatter();
}

void PadlockListView::setAppliedPadlocks(xcptref<SmartObject> padlocks)
{
  mAppliedPadlocks = std::move(padlocks);
}

void PadlockListView::setContactSummaries(xcptref<SmartObject> summaries)
{
  mContactSummaries = std::move(summaries);
}

void PadlockListView::setFolderPath(QString const& path)
{
  mFolderPath = path;
}

bool PadlockListView::showApplyColumn() const
{
  return !mFolderPath.isNull();
}

int PadlockListView::columnTitled(QString const& title) const
{
  for (int column = 0; column < columns(); ++column)
    if (columnText(column) == title)
      return column;
  return -1;
}

void PadlockListView::copyFromToList(xcptref<SmartObject> padlocks)
{
  clear();
  if (!padlocks)
    return;
  // A second fill keeps the one Apply column.
  if (showApplyColumn() && columnTitled(kApplyTitle) < 0) {
    // The click handler expects Apply at logical column 7, so the name and the six rights must
    // already be columns when this one is added. Moving the section puts it first on screen and
    // leaves its logical number as it was.
    int const apply = addColumn(kApplyTitle);
    header()->moveSection(header()->visualIndex(apply), 0);
  }
  forEachChild(padlocks, [this](xcptref<SmartObject> const& padlock) { addToList(padlock); });
}

SmartListViewItem* PadlockListView::addToList(xcptref<SmartObject> object)
{
  if (!object)
    return nullptr;
  xcptref<Padlock> const padlock(object);
  auto* const row = new PadlockListViewItem(this);
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  for (int column = 0; column < columns(); ++column) {
    QString const title = columnText(column);
    if (title == QLatin1String("Name")) {
      row->setText(column, text(padlock->getLabel()));
      QString const colourText = text(padlock->getColor());
      // An empty or unknown colour text becomes an invalid QColor, for which the plain padlock is
      // drawn.
      bool const coloured = !colourText.isEmpty() && QColor::isValidColor(colourText);
      row->setPixmap(column, GetPadlockPixmap(coloured ? QColor(colourText) : QColor()));
    } else if (title == kApplyTitle) {
      // The applied set is consulted only here. Afterwards the image is the state: a click changes
      // the image and leaves mAppliedPadlocks alone.
      row->setPixmap(column, checkImage(IsChild(padlock, mAppliedPadlocks)));
    } else {
      // Any other title doubles as the name of the value to read from the padlock.
      row->setText(column, text(getValue(object, title.toUtf8().constData())));
    }
  }
  // Set before the keys are added, because each key row works out its own read-only state from
  // this row.
  bool const readOnly = padlock->isReadOnly();
  row->setReadOnly(readOnly);
  row->setRenameEnabled(kNameColumn, !readOnly);
  // Others' padlocks are built all the same; the editor's filter shows them.
  if (!(padlock->getOwnerID() == member))
    row->setVisible(false);
  setDataForItem(row, object);
  forEachChild(modify(padlock)->getKeysNoFail(), [&](xcptref<SmartObject> const& key) { addToList(key, row); });
  return row;
}

PadlockListViewItem* PadlockListView::addToList(xcptref<SmartObject> key, SmartListViewItem* padlockRow)
{
  if (!key)
    return nullptr;
  auto* const row = new PadlockListViewItem(padlockRow);
  if (key->isOfType(PadlockKey::GetType())) {
    xcptref<PadlockKey> const padlockKey(key);
    for (int column = 0; column < columns(); ++column) {
      QString const title = columnText(column);
      if (title == QLatin1String("Name")) {
        row->setText(column, text(padlockKey->getLabel()));
        row->setPixmap(column, GetPadlockKeyPixmap());
        continue;
      }
      for (RightColumn const& right : kRightColumns)
        if (title == QLatin1String(right.title))
          row->setPixmap(column, checkImage(((*xcptref<PadlockKey>::ReadAccess(padlockKey)).*right.granted)()));
    }
  }
  auto* const lockRow = dynamic_cast<PadlockListViewItem*>(padlockRow);
  // A key is locked only if its padlock row is read-only and not marked as administered by the
  // member. A parent of another row type leaves the key editable.
  bool const readOnly = lockRow && lockRow->isReadOnly() && !lockRow->isPadlockAdministrator();
  row->setReadOnly(readOnly);
  row->setRenameEnabled(kNameColumn, !readOnly);
  setDataForItem(row, key);
  addMembersToList(key, row);
  return row;
}

SmartListViewItem* PadlockListView::addHolder(SmartListViewItem* keyRow, QString const& holderText,
                                              QPixmap const& image, xcptref<SmartObject> summary)
{
  // A plain SmartListViewItem, so the casts to PadlockListViewItem in the click handler and in
  // getSelectedKeys pass holder rows by.
  auto* const row = new SmartListViewItem(keyRow);
  int const name = columnTitled(QStringLiteral("Name"));
  if (name >= 0) {
    row->setText(name, holderText);
    row->setPixmap(name, image);
  }
  setDataForItem(row, std::move(summary));
  return row;
}

// Adds users first, then groups, departments, department groups, everyone and the digital file's
// contact. The group "North" becomes "Groups: North", while the department group entry "Sales:
// North" becomes "Departments: Sales: North". Only users with a contact summary get an object
// bound to their row, and the tool tip depends on that object.
SmartListViewItem* PadlockListView::addMembersToList(xcptref<SmartObject> object, SmartListViewItem* keyRow)
{
  if (!object || !object->isOfType(PadlockKey::GetType()))
    return nullptr;
  xcptref<PadlockKey> const key(object);
  SmartListViewItem* last = nullptr;

  for (QString const& user : entries(key, &PadlockKey::getUsers)) {
    // Without a matching summary the raw entry is shown with the group image, so the holder still
    // appears in the list.
    xcptref<SmartObject> summary;
    if (mContactSummaries)
      summary = mContactSummaries->getChildWithName(user.toUtf8().constData());
    if (summary && summary->isOfType(ContactSummary::GetType()))
      last = addHolder(keyRow, text(xcptref<ContactSummary>(summary)->getFormattedName()), GetContactPixmap(), summary);
    else
      last = addHolder(keyRow, user, GetGroupPixmap(), xcptref<SmartObject>());
  }
  for (QString const& group : entries(key, &PadlockKey::getGroups))
    last = addHolder(keyRow, kGroupPrefix + kSeparator + group, GetGroupPixmap(), xcptref<SmartObject>());
  for (QString const& department : entries(key, &PadlockKey::getDepartments))
    last = addHolder(keyRow, kDepartmentPrefix + kSeparator + department, GetDepartmentPixmap(), xcptref<SmartObject>());
  // Each entry is "department: group" already.
  for (QString const& group : entries(key, &PadlockKey::getDepartmentGroups))
    last = addHolder(keyRow, kDepartmentPrefix + kSeparator + group, GetGroupPixmap(), xcptref<SmartObject>());
  if (key->isThisKeyForEveryone())
    last = addHolder(keyRow, kEveryoneText, QtMIMEfactory::GetPixmap(QStringLiteral("everyone.png")),
                     xcptref<SmartObject>());
  if (key->isThisKeyForDigitalFilesContact())
    last = addHolder(keyRow, kDigitalFilesContactText, QtMIMEfactory::GetPixmap(QStringLiteral("contactFolder.png")),
                     xcptref<SmartObject>());
  return last;
}

void PadlockListView::getSelectedKeys(QList<PadlockListViewItem*>& out) const
{
  // Rows are appended to out, which is not cleared first, so a caller wanting only this selection
  // passes an empty list.
  for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
    if (row->depth() != 1 || !row->isSelected())
      continue;
    auto* const key = dynamic_cast<PadlockListViewItem*>(row);
    if (!key)
      continue;
    // Keys gathered before this point stay in out. With A, B and C selected in that order and B
    // read-only, the result is A alone.
    if (key->isReadOnly())
      return;
    out.append(key);
  }
}

void PadlockListView::onListViewClicked(LegacyListViewItem*, QPoint const& globalPos, int column)
{
  auto* const row = dynamic_cast<PadlockListViewItem*>(itemAt(viewport()->mapFromGlobal(globalPos)));
  if (!row)
    return;
  // Depth and column must fit together: column 3 passes on a key row (depth 1, between 1 and 6)
  // but does nothing on a padlock row, where only column 7 counts.
  bool const rightOfKey = row->depth() == 1 && column >= kFirstRightColumn && column <= kLastRightColumn;
  bool const applyOfPadlock = row->depth() == 0 && column == kApplyColumn;
  if (!rightOfKey && !applyOfPadlock)
    return;
  // Apply skips this test, so a read-only padlock can still be applied or taken off.
  if (rightOfKey && row->isReadOnly() && !row->isPadlockAdministrator()) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Read Only"),
                       tr("This padlock is read only. You don't have rights to change it"));
    return;
  }
  // The new state is the opposite of the image now shown, so a cell without an image counts as off
  // and becomes checked.
  row->setPixmap(column, checkImage(!row->isChecked(column)));
  // Apply belongs to the folder, not to the padlock.
  if (column != kApplyColumn)
    SetPadlockModified(row, true);
}

bool PadlockListView::HaveSamePadlocks(xcptref<SmartObject> a, xcptref<SmartObject> b)
{
  // A null collection and an empty one count as different.
  if (!a || !b)
    return !a && !b;
  // With equal counts, searching b for the children of a is enough, provided no padlock occurs
  // twice in a: {12, 15} against {12, 18} fails at 15.
  if (a->getNumChildren() != b->getNumChildren())
    return false;
  for (SmartIterator it = a->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    // An applied set names its padlocks by identifier with empty children: those count by name.
    bool const found = child && child->isOfType(Padlock::GetType()) ? IsChild(xcptref<Padlock>(child), b)
                                                                      : bool(b->getChildWithName(name.getConst()));
    if (!found)
      return false;
  }
  return true;
}

bool PadlockListView::IsChild(xcptref<Padlock> padlock, xcptref<SmartObject> collection)
{
  // A null applied set thus leaves every Apply cell unchecked.
  if (!collection || !padlock)
    return false;
  XString const id(padlock->getPadlockID(), false);
  return bool(collection->getChildWithName(id.getConst()));
}

bool PadlockListView::HasAdminRight(QString const& padlockID, MeatRack* rights)
{
  DigitalFolderRights const* const entry = Padlock::GetPadlockRights(padlockID.toUtf8().constData(), rights);
  // A padlock without a rights entry counts as not administered.
  return entry && entry->getAdminRights();
}

LegacyListViewItem* PadlockListView::FindSelectedAncient(LegacyListViewItem* row)
{
  // The search starts at the parent, so the row's own selection is ignored; a null or top-level
  // row gives null.
  for (LegacyListViewItem* ancestor = row ? row->parent() : nullptr; ancestor; ancestor = ancestor->parent())
    if (ancestor->isSelected())
      return ancestor;
  return nullptr;
}

void PadlockListView::SetPadlockModified(SmartListViewItem* row, bool modified)
{
  // Climbs from a holder or key to the row without a parent. A null row, or a top row of another
  // type, changes nothing.
  LegacyListViewItem* top = row;
  while (top && top->parent())
    top = top->parent();
  if (auto* const padlockRow = dynamic_cast<PadlockListViewItem*>(top))
    padlockRow->setModified(modified);
}
