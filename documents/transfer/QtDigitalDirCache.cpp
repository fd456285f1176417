/*
 * Carries fetched folder and item trees from the dispatcher's task to the GUI thread. updateFor
 * fetches, indexes the listing's contact summaries and posts an event; the window answers with
 * takeUpdate, which swaps the pending trees in under mLock and hands back the old ones. The
 * getters of folders, items and names read the shown trees without the lock, so they belong on the
 * thread that calls takeUpdate. Name look-ups go through sorted tables of child names, and the
 * summary itself is then read from the tree.
 */
#include "documents/transfer/QtDigitalDirCache.h"

#include "controls/QtErrorEvent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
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

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

char const* const kCacheUnknownContact = "unknown";
char const* const kCacheErrorTitle = "Digital File error";
int const kCacheErrorEvent = 1000;

// The pending tree replaces the shown one, whose old branch goes to replaced.
void cacheAdopt(xcptref<SmartObject>& shown, xcptref<SmartObject>& pending, xcptref<SmartObject>& replaced)
{
  // With nothing pending the shown tree stays, so an update of the folders alone leaves the items
  // as they are.
  if (pending.isNull())
    return;
  replaced = shown;
  shown = pending;
  // Cleared, so that the next takeUpdate does not adopt the same tree again.
  pending = xcptref<SmartObject>();
}

// The summary's name in format; fallback without a summary.
XString cacheFormatted(xcptref<SmartObject> const& summary, char const* format, char const* fallback)
{
  if (summary.isNull())
    return fallback;
  XString name(format ? format : "");
  // The tokens are replaced in this copy; the caller's format stays as it is.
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
  // The dispatcher's task writes the pending index under the same lock. Each index also holds a
  // reference to its listing, so it has to go for the tree to be let go.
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
    // The index is made before the event is posted, so the window finds it ready when it calls
    // takeUpdate.
    indexPendingSummaries();
    DFileManager::Get().callIfCacheIsActive(this, signal);
  } catch (HTTPexception const& e) {
    char const* const code = e.getHTTPerrorCode();
    // The error code may be null, hence the test before strcmp. A file that is gone is news and
    // not a failure: the cache is cleared and the window gets the ordinary event.
    if (code && std::strcmp(code, PConnection::k410gone) == 0) {
      clear();
      DFileManager::Get().callIfCacheIsActive(this, signal);
    } else {
      postError(e.what());
    }
  } catch (XException const& e) {
    postError(e.what());
  }
  // Also reached after an error: the change was this cache's, even though the fetch failed.
  return true;
}

// The trees pass to the new object. Copying and assignment are deleted, because each destructor
// shatters the trees it still holds.
QtDigitalDirCache::Replaced::Replaced(Replaced&& other) noexcept
  : mFolders(std::move(other.mFolders)), mItems(std::move(other.mItems))
{
}

QtDigitalDirCache::Replaced::~Replaced()
{
  // A tree that the update did not replace is null here and passed over.
  for (xcptref<SmartObject> const& tree : {mFolders, mItems})
    if (!tree.isNull())
      SmartHammer::ShatterInstantly(tree);
}

QtDigitalDirCache::Replaced QtDigitalDirCache::takeUpdate()
{
  Replaced replaced;
  // The old trees are broken up when the caller lets the result go, which is after this guard has
  // released the lock.
  critical_section const guard(mLock);
  cacheAdopt(mFolders, mPendingFolders, replaced.mFolders);
  // Path and index are taken while mPendingItems is still set: cacheAdopt below clears it, and the
  // index could no longer be compared with its listing.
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
  // Without the null test a cache that has no listing yet could pass, as two empty paths are
  // equal.
  return !mItems.isNull() && mItemsPath == mPath;
}

xcptref<SmartObject> QtDigitalDirCache::getFolders()
{
  return mFolders.isNull() ? mFolders : mFolders->getChildWithName(DigitalItem::kDigitalFileRoot);
}

xcptref<SmartObject> QtDigitalDirCache::getItemList()
{
  return ItemListOf(mItems);
}

xcptref<SmartObject> QtDigitalDirCache::ItemListOf(xcptref<SmartObject> const& items)
{
  if (items.isNull())
    return items;
  xcptref<SmartObject> const file = items->getChildWithName(Contact::kDigitalFile);
  return file.isNull() ? items : file;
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
  SummaryIndex const& index = shownSummaries();
  // The prepared names serve only when they were made in this very format, null counting as empty
  // as in setNameFormat. A member missing from them goes on to the summary look-up below.
  if (index.filerFormat && *index.filerFormat == (format ? format : ""))
    if (std::string const* const name = index.filerNames.find(member.getConst()))
      return XString(name->c_str());
  return cacheFormatted(findSummary(&SummaryIndex::byMember, member.getConst()), format, member.getConst());
}

void QtDigitalDirCache::setNameFormat(char const* format)
{
  // indexPendingSummaries reads the format on the dispatcher's task, hence the lock. A listing
  // indexed already keeps its old format, and getContactName then formats from the summaries.
  critical_section const guard(mLock);
  mNameFormat = format ? format : "";
}

void QtDigitalDirCache::IndexSummary(char const* name, xcptref<SmartObject> child, void const* data)
{
  if (child.isNull() || !child->isDerivedFrom(ContactSummary::GetType()))
    return;
  // IndexOf passes a pair that is not const, so the cast only takes off what the callback's
  // signature put on.
  auto* const tables = static_cast<std::pair<NameTable*, NameTable*>*>(const_cast<void*>(data));
  xcptref<ContactSummary> const summary(child);
  XString const member = summary->getVeskmemberName();
  // Empty keys stay out of the tables, so a contact without a member name is found by its
  // identifier alone.
  if (!member.isEmpty())
    tables->first->add(member.getConst(), name);
  XString const contactID = summary->getContactID();
  if (!contactID.isEmpty())
    tables->second->add(contactID.getConst(), name);
}

QtDigitalDirCache::SummaryIndex QtDigitalDirCache::IndexOf(xcptref<SmartObject> const& items, char const* filerFormat)
{
  SummaryIndex index;
  // Set even for a null listing: shownSummaries compares it with mItems, and a match spares it
  // from building the index again.
  index.items = items;
  if (items.isNull())
    return index;
  xcptref<SmartObject> const contacts = items->getChildWithName(Address::kContacts);
  if (contacts) {
    std::pair<NameTable*, NameTable*> tables{&index.byMember, &index.byContact};
    contacts->iterateChildren(&IndexSummary, &tables);
  }
  // Sealed before the filers are named, as the loop below already looks them up in byMember.
  index.byMember.seal();
  index.byContact.seal();
  if (!filerFormat)
    return index;
  index.filerFormat = filerFormat;
  if (!contacts)
    return index;
  // Each filer once, however many documents are filed under them; one without a contact keeps
  // the look-up's own fallback.
  std::unordered_set<std::string> named;
  for (SmartIterator it = ItemListOf(items)->getIterToFirstAbstractChild(); !it.isNull();) {
    XString const filer = it.next(nullptr)->getXString(DigitalItem::kFiler, "");
    // insert reports false for a filer met before: rows filed under A, B and A make two names.
    if (filer.isEmpty() || !named.insert(filer.getConst()).second)
      continue;
    if (std::string const* const summary = index.byMember.find(filer.getConst()))
      index.filerNames.add(filer.getConst(),
                           cacheFormatted(contacts->getChildWithName(summary->c_str()), filerFormat, "").getConst());
  }
  index.filerNames.seal();
  return index;
}

void QtDigitalDirCache::indexPendingSummaries()
{
  xcptref<SmartObject> listed;
  std::string format;
  {
    // Only a reference and the format are copied under the lock. The index is built outside it, so
    // that the GUI thread need not wait for a long listing.
    critical_section const guard(mLock);
    listed = mPendingItems;
    format = mNameFormat;
  }
  SummaryIndex index = IndexOf(listed, format.c_str());
  critical_section const guard(mLock);
  // Taken by the window meanwhile, the listing is indexed at its first look-up.
  if (mPendingItems == listed)
    mPendingSummaries = std::move(index);
}

QtDigitalDirCache::SummaryIndex const& QtDigitalDirCache::shownSummaries()
{
  // Rebuilt only when the index belongs to another listing. One made here has no filer names, so
  // getContactName formats each name from its summary.
  if (!(mSummaries.items == mItems))
    mSummaries = IndexOf(mItems, nullptr);
  return mSummaries;
}

xcptref<SmartObject> QtDigitalDirCache::findSummary(NameTable SummaryIndex::*byKey, char const* value)
{
  std::string const* const found = (shownSummaries().*byKey).find(value);
  if (!found)
    return xcptref<SmartObject>();
  // A hit proves that the index was made from mItems and that its contacts branch exists, so
  // neither step of the chain needs a null test.
  return mItems->getChildWithName(Address::kContacts)->getChildWithName(found->c_str());
}

void QtDigitalDirCache::NameTable::add(std::string key, std::string name)
{
  mEntries.emplace_back(std::move(key), std::move(name));
}

void QtDigitalDirCache::NameTable::seal()
{
  // The stable sort keeps equal keys in the order they were added, and unique keeps the first of
  // each run: (b,1), (a,2), (b,3) become (a,2), (b,1).
  auto const byKey = [](auto const& a, auto const& b) { return a.first < b.first; };
  std::stable_sort(mEntries.begin(), mEntries.end(), byKey);
  auto const sameKey = [](auto const& a, auto const& b) { return a.first == b.first; };
  mEntries.erase(std::unique(mEntries.begin(), mEntries.end(), sameKey), mEntries.end());
}

std::string const* QtDigitalDirCache::NameTable::find(char const* key) const
{
  std::string_view const wanted(key);
  auto const found = std::lower_bound(mEntries.begin(), mEntries.end(), wanted,
                                      [](auto const& entry, std::string_view value) { return entry.first < value; });
  // lower_bound stops at the first key not less than the wanted one, which may be a larger
  // neighbour, hence the comparison. The pointer leads into mEntries and holds only until the
  // table changes.
  return found != mEntries.end() && found->first == wanted ? &found->second : nullptr;
}

void QtDigitalDirCache::postError(char const* text)
{
  // postEvent may be called from any thread and takes ownership of the event.
  QCoreApplication::postEvent(mWindow, new QtErrorEvent(text, kCacheErrorEvent, kCacheErrorTitle));
}

void QtDigitalDirCache::signalGUI(void const*)
{
  QCoreApplication::postEvent(mWindow, new QEvent(QEvent::Type(mEventNumber)));
}
