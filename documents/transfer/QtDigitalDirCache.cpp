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

namespace {

char const* const kCacheUnknownContact = "unknown";
char const* const kCacheErrorTitle = "Digital File error";
int const kCacheErrorEvent = 1000;

// The contact summaries below the list by their key, the first of each; a summary without the key
// is not found by it.
struct CacheSummaryIndexing
{
  bool byMember;
  std::unordered_map<std::string, xcptref<SmartObject>>* index;
};

void cacheIndexSummary(char const*, xcptref<SmartObject> child, void const* data)
{
  auto const* indexing = static_cast<CacheSummaryIndexing const*>(data);
  if (child.isNull() || !child->isDerivedFrom(ContactSummary::GetType()))
    return;
  xcptref<ContactSummary> const summary(child);
  XString const key = indexing->byMember ? summary->getVeskmemberName() : summary->getContactID();
  if (!key.isEmpty())
    indexing->index->try_emplace(key.getConst(), child);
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
  mSummariesByMember = SummaryIndex();
  mSummariesByContact = SummaryIndex();
  mFolders = xcptref<SmartObject>();
  mItems = xcptref<SmartObject>();
}

bool QtDigitalDirCache::updateFor(Dispatcher& dispatcher, char const* contactID, bool foldersChanged)
{
  CallBack signal(this, static_cast<CallBack::Method>(&QtDigitalDirCache::signalGUI), nullptr);
  try {
    if (!DigitalDirCache::updateFor(dispatcher, contactID, foldersChanged))
      return false;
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
    mSummariesByMember = SummaryIndex();
    mSummariesByContact = SummaryIndex();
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
  return cacheFormatted(findSummary(SummaryKey::ContactID, contactID.getConst()), format, kCacheUnknownContact);
}

XString QtDigitalDirCache::getContactName(char const* memberName, char const* format)
{
  XString const member(memberName ? memberName : "");
  return cacheFormatted(findSummary(SummaryKey::MemberName, member.getConst()), format, member.getConst());
}

xcptref<SmartObject> QtDigitalDirCache::findSummary(SummaryKey key, char const* value)
{
  SummaryIndex& index = key == SummaryKey::MemberName ? mSummariesByMember : mSummariesByContact;
  if (!index.made && !mItems.isNull()) {
    if (xcptref<SmartObject> const contacts = mItems->getChildWithName(Address::kContacts)) {
      CacheSummaryIndexing const indexing{key == SummaryKey::MemberName, &index.byKey};
      contacts->iterateChildren(&cacheIndexSummary, &indexing);
    }
    index.made = true;
  }
  auto const found = index.byKey.find(value);
  return found == index.byKey.end() ? xcptref<SmartObject>() : found->second;
}

void QtDigitalDirCache::postError(char const* text)
{
  QCoreApplication::postEvent(mWindow, new QtErrorEvent(text, kCacheErrorEvent, kCacheErrorTitle));
}

void QtDigitalDirCache::signalGUI(void const*)
{
  QCoreApplication::postEvent(mWindow, new QEvent(QEvent::Type(mEventNumber)));
}
