#include "documents/window/DigitalFileListViewItem.h"

#include "composerdata/PerformanceGraph.h"
#include "controls/LegacyListView.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/DigitalListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "utility/PTime.h"
#include "utility/PTimeTexts.h"

#include <QPalette>

#include <cstring>
#include <optional>

bool DigitalFileListViewItem::MenableClickToRename = true;
XString DigitalFileListViewItem::MnameFormat;
QtDigitalDirCache* DigitalFileListViewItem::MactiveCache = nullptr;

DigitalFileListViewItem::DigitalFileListViewItem(DigitalFileTreeView* view) : SmartListViewItem(view)
{
}

DigitalFileListViewItem::DigitalFileListViewItem(DigitalFileListViewItem* parent) : SmartListViewItem(parent)
{
}

DigitalFileListViewItem::DigitalFileListViewItem(DigitalFileTreeView* view, DigitalFileListViewItem* after)
    : SmartListViewItem(view, after)
{
}

DigitalFileListViewItem::~DigitalFileListViewItem() = default;

void DigitalFileListViewItem::createFor(xcptref<SmartObject>)
{
}

DigitalFileListViewItem::IconFacts DigitalFileListViewItem::IconFacts::Read(xcptref<SmartObject> const& object)
{
  IconFacts facts;
  facts.digitalItem = DigitalItem::IsDigitalItem(object);
  // Read by value names: a recycle-bin entry is a plain object that holds an item's values.
  if (facts.digitalItem)
    facts.mimeType = object->getXString(DigitalItem::kMIMEtype, "");
  facts.shared = object && object->hasChild(DigitalItem::kSharedLinkPaths);
  return facts;
}

QPixmap DigitalFileListViewItem::icon() const
{
  return iconFrom(IconFacts::Read(getObjectRef()));
}

QPixmap DigitalFileListViewItem::iconFrom(IconFacts const& facts) const
{
  return Icon(getObjectRef(), nullptr, facts);
}

QPixmap DigitalFileListViewItem::Icon(xcptref<SmartObject> object)
{
  return Icon(object, nullptr, IconFacts::Read(object));
}

QPixmap DigitalFileListViewItem::Icon(xcptref<SmartObject> const& object, XString const* itemName,
                                      IconFacts const& facts)
{
  if (!facts.digitalItem) {
    QPixmap const folder = FolderPicture();
    bool const shared = object && object->isDerivedFrom(DigitalFolder::GetType()) &&
                        xcptref<DigitalFolder>(object)->isShared();
    return shared ? SmartListView::GetSharedPixmap(folder) : folder;
  }
  XString const& type = facts.mimeType;
  QPixmap image;
  if (type == ContactNote::kMIMEcontactNote)
    image = QtMIMEfactory::GetPixmap(QStringLiteral("contactNote.png"));
  else if (type == ContactItem::kMIMEcontactItem)
    image = QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"));
  else if (type == DigitalMessage::kMIMEdigitalMessage)
    image = QtMIMEfactory::GetPixmap(QStringLiteral("sendEmail.png"));
  else if (type == PerformanceGraph::kMIMEperformanceData)
    image = QtMIMEfactory::GetPixmap(QStringLiteral("overseer.png"));
  else if (object->getUint64(DigitalItem::kIsMaster, 0) != 0)
    image = QtMIMEfactory::GetPixmap(QStringLiteral("monitorFolder.png"));
  else
    image = QtMIMEfactory::GetFilePixmap(QString::fromUtf8((itemName ? *itemName : ItemNameOf(object)).getConst()));
  return facts.shared ? SmartListView::GetSharedPixmap(image) : image;
}

XString DigitalFileListViewItem::getOriginalLocation(xcptref<SmartObject> object) const
{
  XString const stored = object->getXString(DigitalItem::kOriginalLocation, "");
  xcptref<SmartObject> const summary = object->getChildWithName(DigitalItem::kContactSummary);
  if (!summary)
    return stored;
  XString location = MnameFormat;
  summary->replaceTokens(location);
  int32_t const trailer = stored.find(DigitalFilePath::kContactTrailer);
  location += trailer < 0 ? stored.getConst() : stored.getConst() + trailer;
  return location;
}

xcptref<SmartObject> DigitalFileListViewItem::getPadlocks() const
{
  return mPadlocks;
}

void DigitalFileListViewItem::setPadlocks(xcptref<SmartObject> padlocks)
{
  mPadlocks = std::move(padlocks);
}

QString DigitalFileListViewItem::getPreviousName() const
{
  return mPreviousName;
}

bool DigitalFileListViewItem::isChildrenLoaded() const
{
  return mChildrenLoaded;
}

void DigitalFileListViewItem::setChildrenLoaded(bool loaded)
{
  mChildrenLoaded = loaded;
}

// ---- Kind tests ----

namespace
{

bool rowItemHasMIMEtype(xcptref<SmartObject> const& object, char const* mimeType)
{
  return object && object->isDerivedFrom(DigitalItem::GetType()) &&
         object->getXString(DigitalItem::kMIMEtype, "") == mimeType;
}

} // namespace

bool DigitalFileListViewItem::isContactItem() const
{
  return IsContactItem(getObjectRef());
}

bool DigitalFileListViewItem::IsContactItem(xcptref<SmartObject> const& object)
{
  return rowItemHasMIMEtype(object, ContactItem::kMIMEcontactItem);
}

bool DigitalFileListViewItem::IsContactItem(xcptref<SmartObject> const& object, IconFacts const& facts)
{
  return facts.mimeType == ContactItem::kMIMEcontactItem && object->isDerivedFrom(DigitalItem::GetType());
}

bool DigitalFileListViewItem::isContactNoteItem() const
{
  return rowItemHasMIMEtype(getObjectRef(), ContactNote::kMIMEcontactNote);
}

bool DigitalFileListViewItem::isDigitalFolder() const
{
  xcptref<SmartObject> const object = getObjectRef();
  return object && !object->isDerivedFrom(DigitalItem::GetType());
}

bool DigitalFileListViewItem::isDigitalItem() const
{
  // A row without an object (the trash) is no document.
  return DigitalItem::IsDigitalItem(getObjectRef());
}

bool DigitalFileListViewItem::isMasterItem() const
{
  xcptref<SmartObject> const object = getObjectRef();
  return object && object->isDerivedFrom(DigitalItem::GetType()) && xcptref<DigitalItem>(object)->isMaster();
}

bool DigitalFileListViewItem::isModuleFolder() const
{
  xcptref<SmartObject> const object = getObjectRef();
  return object && object->isDerivedFrom(DigitalFolder::GetType()) && xcptref<DigitalFolder>(object)->hasMasters();
}

bool DigitalFileListViewItem::isPredefinedFolder() const
{
  if (isTrashCan())
    return true;
  xcptref<SmartObject> const object = getObjectRef();
  return object && object->isDerivedFrom(DigitalFolder::GetType()) &&
         xcptref<DigitalFolder>(object)->isPredefinedFolder();
}

bool DigitalFileListViewItem::isTrashCan() const
{
  auto const* const view = dynamic_cast<DigitalFileTreeView const*>(listView());
  return view && view->isTrashCan(const_cast<DigitalFileListViewItem*>(this));
}

DigitalFileListViewItem::ObjectKinds DigitalFileListViewItem::objectKinds(bool withSize) const
{
  ObjectKinds kinds;
  xcptref<SmartObject> const object = getObjectRef();
  if (!object)
    return kinds;
  kinds.bound = true;
  xcptref<SmartObject>::ReadAccess const read(object);
  if (read->isDerivedFrom(DigitalItem::GetType())) {
    XString const mimeType = read->getXString(DigitalItem::kMIMEtype, "");
    kinds.contactItem = mimeType == ContactItem::kMIMEcontactItem;
    kinds.contactNoteItem = mimeType == ContactNote::kMIMEcontactNote;
  } else if (read->isDerivedFrom(DigitalFolder::GetType())) {
    auto const* const folder = static_cast<DigitalFolder const*>(read.get());
    kinds.folder = true;
    kinds.predefinedFolder = folder->isPredefinedFolder();
    if (withSize)
      kinds.size = folder->getFolderSize();
    return kinds;
  }
  // A recycle-bin entry stands for a document without being one: its size is read as a value.
  if (withSize)
    kinds.size = read->getUint64(DigitalItem::kSize, 0);
  return kinds;
}

// ---- Painting ----

void DigitalFileListViewItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width,
                                        int alignment)
{
  LegacyListView const* const view = listView();
  xcptref<SmartObject> const object = getObjectRef();
  if (view && object && view->columnText(column) == QLatin1String(DigitalListViewItem::kSize) &&
      object->hasChild(DigitalItem::kSharedLinkPaths)) {
    QPalette grey(colourGroup);
    grey.setColor(QPalette::Text, QColor(Qt::lightGray));
    SmartListViewItem::paintCell(painter, grey, column, width, alignment);
    return;
  }
  SmartListViewItem::paintCell(painter, colourGroup, column, width, alignment);
}

// ---- Renaming ----

void DigitalFileListViewItem::startRename(int column)
{
  if (MenableClickToRename)
    startRenameIfNotDisabled(column);
}

void DigitalFileListViewItem::startRenameIfNotDisabled(int column)
{
  bool const blocked = mRenameDisabled;
  mRenameDisabled = false;
  if (blocked)
    return;
  mPreviousName = text(column);
  SmartListViewItem::startRename(column);
}

void DigitalFileListViewItem::setRenameDisabled(bool disabled)
{
  mRenameDisabled = disabled;
}

void DigitalFileListViewItem::cancelRename(int column)
{
  // Taken first: a row made for a new object leaves its view and parent in the base's cancel.
  auto* const view = dynamic_cast<DigitalFileTreeView*>(listView());
  auto* const parentRow = dynamic_cast<DigitalFileListViewItem*>(parent());
  SmartListViewItem::cancelRename(column);
  if (!accepting && view)
    view->cancelItemRename(this, view, parentRow);
}

// ---- Helpers of the subclasses ----

void DigitalFileListViewItem::SetHeaderTexts(LegacyListView* view, char const* const (&texts)[4], int sizeAlignment)
{
  for (int column = 0; column < 4; ++column)
    view->setColumnText(column, QString::fromUtf8(texts[column]));
  view->setColumnAlignment(2, sizeAlignment);
}

void DigitalFileListViewItem::setLocationCell(char const* location)
{
  if (!showsLocation())
    return;
  setText(4, QString::fromUtf8(location));
  setPixmap(4, FolderPicture());
}

bool DigitalFileListViewItem::showsLocation() const
{
  LegacyListView const* const view = listView();
  return view && view->columns() > 4;
}

QPixmap DigitalFileListViewItem::FolderPicture()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"));
}

XString DigitalFileListViewItem::ItemNameOf(xcptref<SmartObject> const& object)
{
  // "Name" without such a child is the object's own name.
  XString name = object->getXString(DigitalItem::kItemName, "");
  if (name.isEmpty())
    name = SmartListView::NameOf(object);
  return name;
}

QString DigitalFileListViewItem::SizeText(uint64_t size)
{
  return QString::fromUtf8(XString(size, true).getConst());
}

int DigitalFileListViewItem::CompareNumbers(uint64_t a, uint64_t b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

QString DigitalFileListViewItem::TimeText(int64_t utc)
{
  // Rows are made on the window's thread, thousands at a time: a day's date text is made once; a
  // new choice of format by the member starts afresh.
  static std::optional<PTimeTexts> texts;
  if (!texts || std::strcmp(texts->format(), PTime::MtimeFormat.getConst()) != 0)
    texts.emplace();
  std::string_view const text = texts->text(utc);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

DigitalFileListViewItem::SortGroup DigitalFileListViewItem::sortGroup() const
{
  return kOtherGroup;
}

int DigitalFileListViewItem::compareGroups(LegacyListViewItem const* other, bool ascending) const
{
  auto const* const row = dynamic_cast<DigitalFileListViewItem const*>(other);
  int const difference = int(sortGroup()) - int(row ? row->sortGroup() : kOtherGroup);
  // Qt reverses a descending sort: the sign turns so that the groups keep their places.
  return ascending ? difference : -difference;
}
