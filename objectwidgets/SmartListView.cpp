#include "objectwidgets/SmartListView.h"

#include "controls/LegacyHeader.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartCheckListItem.h"
#include "objectwidgets/SmartListViewItem.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <QApplication>

#include <vector>

char const* const SmartListView::kLocation = "Location";

namespace
{

XString utf8Of(QString const& text)
{
  return XString(text.toUtf8().constData());
}

} // namespace

SmartListView::SmartListView(QWidget* parent, char const* name) : QtListView(parent, name)
{
}

SmartListView::~SmartListView() = default;

XString SmartListView::NameOf(xcptref<SmartObject> const& object)
{
  XString name;
  object->getName(name);
  return name;
}

SmartListViewItem* SmartListView::AsSmartRow(LegacyListViewItem* row)
{
  return row && row->rtti() == SmartListViewItem::kRTTIid ? static_cast<SmartListViewItem*>(row) : nullptr;
}

LegacyListViewItem* SmartListView::firstRow() const
{
  LegacyListViewItem* row = firstChild();
  while (row && !row->isVisible())
    row = row->nextSibling();
  return row;
}

XString SmartListView::NameOfRow(LegacyListViewItem const* row)
{
  if (!row)
    return XString();
  if (row->rtti() == SmartListViewItem::kRTTIid)
    return static_cast<SmartListViewItem const*>(row)->getSmartName();
  xcptref<SmartObject> const object = ObjectOf(row);
  return object ? NameOf(object) : XString();
}

xcptref<SmartObject> SmartListView::ObjectOf(LegacyListViewItem const* row)
{
  if (!row)
    return nullptr;
  if (row->rtti() == SmartListViewItem::kRTTIid)
    return static_cast<SmartListViewItem const*>(row)->getObjectRef();
  if (auto const* check = dynamic_cast<SmartCheckListItem const*>(row))
    return check->getObjectRef();
  return nullptr;
}

SmartListViewItem* SmartListView::addFirst(char const*)
{
  return new SmartListViewItem(this);
}

SmartListViewItem* SmartListView::addLast(char const*)
{
  // After the last top-level item (of whatever kind), or first in an empty view.
  LegacyListViewItem* last = firstChild();
  while (last && last->nextSibling())
    last = last->nextSibling();
  auto* row = new SmartListViewItem(this, nullptr);
  if (last)
    row->moveItem(last);
  return row;
}

SmartListViewItem* SmartListView::addToList(xcptref<SmartObject> object)
{
  int const count = columns();
  if (count <= 0)
    return nullptr;
  std::vector<XString> values;
  for (int column = 0; column < count; ++column)
    values.push_back(getValue(object, getSafeColumnTitle(static_cast<unsigned char>(column))));
  auto* row = new SmartListViewItem(this, nullptr);
  for (int column = 0; column < count; ++column)
    row->setText(column, QString::fromUtf8(values[size_t(column)].getConst()));
  setDataForItem(row, object);
  return row;
}

SmartListViewItem* SmartListView::addToList(xcptref<SmartObject> object, QPixmap const& pixmap)
{
  SmartListViewItem* row = addToList(std::move(object));
  if (row)
    row->setPixmap(header()->mapToSection(0), pixmap);
  return row;
}

void SmartListView::copyFromToList(xcptref<SmartObject> parent, QPixmap const& pixmap)
{
  clear();
  if (!parent)
    return;
  Fill const filling(*this);
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (pixmap.isNull())
      addToList(child);
    else
      addToList(child, pixmap);
  }
}

void SmartListView::clear()
{
  // In one reset of the view: taken out one by one, each row going would move the current row onto
  // the next and lay the rows out again.
  LegacyListView::clear();
}

void SmartListView::updateChildWithSmartObject(xcptref<SmartObject> object, SmartListViewItem* parent)
{
  if (SmartListViewItem* child = findChildWithSmartName(NameOf(object), parent))
    SmartListViewItem::UpdateItem(child, object);
}

void SmartListView::showSyncingWithServer()
{
  clear();
  auto* row = new SmartListViewItem(this);
  row->setText(0, QString::fromUtf8(ServerComm::kSyncingWithServer));
  setEnabled(false);
}

bool SmartListView::isSyncingWithServer() const
{
  LegacyListViewItem* const first = firstChild();
  return first && first->text(0) == QString::fromUtf8(ServerComm::kSyncingWithServer);
}

void SmartListView::setDataForItem(SmartListViewItem* row, xcptref<SmartObject> object)
{
  row->setObjectRef(std::move(object));
}

void SmartListView::setDataForItem(SmartCheckListItem* row, xcptref<SmartObject> object)
{
  row->setObjectRef(std::move(object));
}

XString SmartListView::getValue(xcptref<SmartObject> object, char const* key) const
{
  return object->getXString(key, "");
}

XString SmartListView::getSafeColumnTitle(unsigned char column) const
{
  XString title = utf8Of(columnText(column));
  getSafeValue(title);
  return title;
}

void SmartListView::getSafeValue(XString& text)
{
  Stringer::Strip(' ', text);
  Stringer::Strip('/', text);
}

SmartListViewItem* SmartListView::getItemWithSmartObject(xcptref<SmartObject> object) const
{
  if (!object)
    return nullptr;
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow())
    if (ObjectOf(row) == object)
      return AsSmartRow(row);
  return nullptr;
}

SmartListViewItem* SmartListView::getItemWithSmartName(char const* name) const
{
  XString const wanted(name ? name : "");
  for (LegacyListViewItem* row = firstChild(); row; row = SmartListViewItem::NextInTree(row)) {
    // A row without an object has no name; one whose object has the empty name matches it.
    XString const rowName = NameOfRow(row);
    if (rowName == wanted.getConst() && (!rowName.isEmpty() || ObjectOf(row)))
      return AsSmartRow(row);
  }
  return nullptr;
}

SmartListViewItem* SmartListView::getItemWithSmartValue(char const* key, char const* value, char const* dflt) const
{
  for (LegacyListViewItem* row = firstChild(); row; row = SmartListViewItem::NextInTree(row)) {
    xcptref<SmartObject> const object = ObjectOf(row);
    if (object && object->getXString(key, dflt) == (value ? value : ""))
      return AsSmartRow(row);
  }
  return nullptr;
}

SmartListViewItem* SmartListView::findChildWithSmartName(XString const& name, SmartListViewItem* parent) const
{
  if (name.isEmpty())
    return nullptr;
  for (LegacyListViewItem* child = parent ? parent->firstChild() : firstChild(); child; child = child->nextSibling()) {
    XString childName = NameOfRow(child);
    // A row without a name is read through its object, which raises for a row without one.
    if (childName.isEmpty())
      childName = NameOf(ObjectOf(child));
    if (childName == name.getConst())
      return AsSmartRow(child);
  }
  return nullptr;
}

bool SmartListView::find(char const* text, bool forward, bool matchCase)
{
  LegacyListViewItem* const first = firstRow();
  if (!first)
    return false;
  // Below the lowest selected row, or above the highest, so that finding again moves on.
  LegacyListViewItem* start = nullptr;
  if (forward) {
    LegacyListViewItem* lowest = nullptr;
    for (LegacyListViewItem* row = first; row; row = row->itemBelow())
      if (row->isSelected())
        lowest = row;
    start = lowest ? lowest->itemBelow() : first;
  } else {
    LegacyListViewItem* last = first;
    LegacyListViewItem* highest = nullptr;
    for (LegacyListViewItem* row = first; row; row = row->itemBelow()) {
      last = row;
      if (!highest && row->isSelected())
        highest = row;
    }
    start = highest ? highest->itemAbove() : last;
  }
  for (LegacyListViewItem* row = start; row; row = forward ? row->itemBelow() : row->itemAbove()) {
    if (rowHolds(row, text, matchCase)) {
      clearSelection();
      setSelected(row, true);
      setCurrentItem(row);
      ensureItemVisible(row);
      return true;
    }
  }
  return false;
}

bool SmartListView::holds(char const* text, bool matchCase) const
{
  for (LegacyListViewItem* row = firstRow(); row; row = row->itemBelow())
    if (rowHolds(row, text, matchCase))
      return true;
  return false;
}

bool SmartListView::rowHolds(LegacyListViewItem* row, char const* text, bool matchCase) const
{
  // Letters and their accents compared whole, however each side writes them; without Match Case
  // by Unicode's case folding.
  QString const wanted = QString::fromUtf8(text ? text : "").normalized(QString::NormalizationForm_C);
  Qt::CaseSensitivity const sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int column = 0; column < columns(); ++column)
    if (row->text(column).normalized(QString::NormalizationForm_C).contains(wanted, sensitivity))
      return true;
  return false;
}

void SmartListView::getItemPath(LegacyListViewItem* row, XStringList& texts) const
{
  texts.clear();
  for (LegacyListViewItem* item = row; item; item = item->parent())
    texts.addFirst(item->text(0).toUtf8().constData());
}

XString SmartListView::getItemPath(LegacyListViewItem* row, int separator) const
{
  XStringList texts;
  getItemPath(row, texts);
  XString path;
  texts.cat(path, separator);
  return path;
}

XString SmartListView::getItemsID(LegacyListViewItem* row, ItemID kind) const
{
  if (kind == kItemPath)
    return getItemPath(row, '\n');
  if (kind == kSmartName)
    return NameOfRow(row);
  xcptref<SmartObject> const object = ObjectOf(row);
  if (!object)
    return XString();
  SmartPath path;
  SmartObject::GetPath(object, path);
  return XString(path.getConst());
}

XString SmartListView::getCurrentItemsName(ItemID kind) const
{
  LegacyListViewItem* const current = currentItem();
  return current ? getItemsID(current, kind) : XString();
}

XString SmartListView::getCurrentItemsID() const
{
  return getCurrentItemsName(itemIDkind);
}

XString SmartListView::getCurrentItemsPath() const
{
  return getCurrentItemsName(kItemPath);
}

XString SmartListView::getCurrentName() const
{
  return getCurrentItemsName(kSmartName);
}

XString SmartListView::getCurrentSmartPath() const
{
  return getCurrentItemsName(kSmartPath);
}

xcptref<SmartObject> SmartListView::getCurrentObjectRef() const
{
  return ObjectOf(currentItem());
}

xcptref<SmartObject> SmartListView::getSelectedObjectRef() const
{
  return ObjectOf(getFirstSelectedItem());
}

SmartPath SmartListView::getSelectedObjectPath() const
{
  SmartPath path;
  XStringList names;
  for (xcptref<SmartObject> object = getSelectedObjectRef(); object; object = object->getParent(1)) {
    XString const name = NameOf(object);
    if (!name.isEmpty())
      names.addFirst(name);
  }
  if (!names.isEmpty())
    path.buildPathFromList(names);
  return path;
}

XString SmartListView::getSelectedPath(int separator) const
{
  LegacyListViewItem* const selected = getFirstSelectedItem();
  return selected ? getItemPath(selected, separator) : XString();
}
