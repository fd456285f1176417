#include "documents/transfer/QtDigitalDirCache.h"

#include "controls/QtErrorEvent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstring>
#include <utility>

namespace {

using QtSummaryMap = std::unordered_map<std::string, std::string>;

char const* const kCacheUnknownContact = "unknown";
char const* const kCacheErrorTitle = "Digital File error";
int const kCacheErrorEvent = 1000;

// Each contact summary of the walk goes to the index by its name under the keys it has, unless a
// summary before it has the same key.
void cacheIndexSummary(char const* name, xcptref<SmartObject> child, void const* data)
{
  if (child.isNull() || !child->isDerivedFrom(ContactSummary::GetType()))
    return;
  auto* const maps = static_cast<std::pair<QtSummaryMap*, QtSummaryMap*>*>(const_cast<void*>(data));
  xcptref<ContactSummary> const summary(child);
  XString const member = summary->getVeskmemberName();
  if (!member.isEmpty())
    maps->first->try_emplace(member.getConst(), name);
  XString const contactID = summary->getContactID();
  if (!contactID.isEmpty())
    maps->second->try_emplace(contactID.getConst(), name);
}

// The pending tree replaces the shown one, whose old branch goes to replaced.
void cacheAdopt(xcptref<SmartObject>& shown, xcptref<SmartObject>& pending, xcptref<SmartObject>& replaced)
{
  if (pending.isNull())
    return;
  replaced = shown;
  shown = pending;
  pending = xcptref<SmartObject>();
}

// The summary's name in format; fallback without a summary.
XString cacheFormatted(xcptref<SmartObject> const& summary, char const* format, char const* fallback)
{
  if (summary.isNull())
    return fallback;
  XString name(format ? format : "");
  summary->replaceTokens(name);
  return name;
}

} // namespace

QtDigitalDirCache::QtDigitalDirCache(QObject* window, unsigned long eventNumber)
    : mEventNumber(eventNumber), mWindow(window)
{
}

QtDigitalDirCache::~QtDigitalDirCache()
{
  critical_section const guard(mLock);
  mPendingSummaries = SummaryIndex();
  mSummaries = SummaryIndex();
  mFolders = xcptref<SmartObject>();
  mItems = xcptref<SmartObject>();
}

bool QtDigitalDirCache::updateFor(Dispatcher& dispatcher, char const* contactID, bool foldersChanged)
{
  CallBack signal(this, static_cast<CallBack::Method>(&QtDigitalDirCache::signalGUI), nullptr);
  try {
    if (!DigitalDirCache::updateFor(dispatcher, contactID, foldersChanged))
      return false;
    indexPendingSummaries();
    DFileManager::Get().callIfCacheIsActive(this, signal);
  } catch (HTTPexception const& e) {
    char const* const code = e.getHTTPerrorCode();
    if (code && std::strcmp(code, PConnection::k410gone) == 0) {
      clear();
      DFileManager::Get().callIfCacheIsActive(this, signal);
    } else {
      postError(e.what());
    }
  } catch (XException const& e) {
    postError(e.what());
  }
  return true;
}

QtDigitalDirCache::Replaced::Replaced(Replaced&& other) noexcept
  : mFolders(std::move(other.mFolders)), mItems(std::move(other.mItems))
{
}

QtDigitalDirCache::Replaced::~Replaced()
{
  for (xcptref<SmartObject> const& tree : {mFolders, mItems})
    if (!tree.isNull())
      SmartHammer::ShatterInstantly(tree);
}

QtDigitalDirCache::Replaced QtDigitalDirCache::takeUpdate()
{
  Replaced replaced;
  critical_section const guard(mLock);
  cacheAdopt(mFolders, mPendingFolders, replaced.mFolders);
  if (!mPendingItems.isNull()) {
    mItemsPath = mPendingItemsPath;
    // An index made for another listing is not this one's: the first look-up makes its own.
    mSummaries = mPendingSummaries.items == mPendingItems ? std::move(mPendingSummaries) : SummaryIndex();
    mPendingSummaries = SummaryIndex();
  }
  cacheAdopt(mItems, mPendingItems, replaced.mItems);
  return replaced;
}

bool QtDigitalDirCache::listsCurrentPath() const
{
  critical_section const guard(mLock);
  return !mItems.isNull() && mItemsPath == mPath;
}

xcptref<SmartObject> QtDigitalDirCache::getFolders()
{
  return mFolders.isNull() ? mFolders : mFolders->getChildWithName(DigitalItem::kDigitalFileRoot);
}

xcptref<SmartObject> QtDigitalDirCache::getItemList()
{
  if (mItems.isNull())
    return mItems;
  xcptref<SmartObject> const file = mItems->getChildWithName(Contact::kDigitalFile);
  return file.isNull() ? mItems : file;
}

void QtDigitalDirCache::invalidate(bool itemListChanged, bool foldersChanged)
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  DigitalDirCache::invalidate(member.getConst(), itemListChanged, foldersChanged);
}

XString QtDigitalDirCache::getContactName(DigitalFilePath const& path, char const* format)
{
  XString const contactID = path.getContactID();
  return cacheFormatted(findSummary(&SummaryIndex::byContact, contactID.getConst()), format, kCacheUnknownContact);
}

XString QtDigitalDirCache::getContactName(char const* memberName, char const* format)
{
  XString const member(memberName ? memberName : "");
  return cacheFormatted(findSummary(&SummaryIndex::byMember, member.getConst()), format, member.getConst());
}

QtDigitalDirCache::SummaryIndex QtDigitalDirCache::IndexOf(xcptref<SmartObject> const& items)
{
  SummaryIndex index;
  index.items = items;
  if (items.isNull())
    return index;
  if (xcptref<SmartObject> const contacts = items->getChildWithName(Address::kContacts)) {
    std::pair<QtSummaryMap*, QtSummaryMap*> maps{&index.byMember, &index.byContact};
    contacts->iterateChildren(&cacheIndexSummary, &maps);
  }
  return index;
}

void QtDigitalDirCache::indexPendingSummaries()
{
  xcptref<SmartObject> listed;
  {
    critical_section const guard(mLock);
    listed = mPendingItems;
  }
  SummaryIndex index = IndexOf(listed);
  critical_section const guard(mLock);
  // Taken by the window meanwhile, the listing is indexed at its first look-up.
  if (mPendingItems == listed)
    mPendingSummaries = std::move(index);
}

xcptref<SmartObject> QtDigitalDirCache::findSummary(QtSummaryMap SummaryIndex::*byKey, char const* value)
{
  if (!(mSummaries.items == mItems))
    mSummaries = IndexOf(mItems);
  QtSummaryMap const& map = mSummaries.*byKey;
  auto const found = map.find(value);
  if (found == map.end())
    return xcptref<SmartObject>();
  return mItems->getChildWithName(Address::kContacts)->getChildWithName(found->second.c_str());
}

void QtDigitalDirCache::postError(char const* text)
{
  QCoreApplication::postEvent(mWindow, new QtErrorEvent(text, kCacheErrorEvent, kCacheErrorTitle));
}

void QtDigitalDirCache::signalGUI(void const*)
{
  QCoreApplication::postEvent(mWindow, new QEvent(QEvent::Type(mEventNumber)));
}
