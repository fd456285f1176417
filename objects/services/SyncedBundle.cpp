#include "objects/services/SyncedBundle.h"

#include "objects/model/BundleExportFilter.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartBundleBlock.h"
#include "objects/services/SyncedBundleDeletion.h"
#include "platform/odb/set.h"
#include "utility/LargeNumber.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr uint16_t kDefaultMaxRevisions = 100;
// The digits of a revision: the characters " " (0) to "}" (93).
constexpr char kFirstDigit = ' ';
constexpr char kLastDigit = '}';

XString padded(char const* revision)
{
  XString text(revision ? revision : "");
  text.padTo(SyncedBundle::kRevisionLength, kFirstDigit, false);
  return text;
}

LargeNumber numberOf(char const* revision)
{
  LargeNumber number;
  PInOut::ScanFromBase94(padded(revision), number);
  return number;
}

// The step of a full transfer that a copy asks for; 0 for none, the largest number for one too
// large to hold (which asks past the last block as well).
uint32_t stepNumber(char const* step)
{
  if (!step || !*step)
    return 0;
  errno = 0;
  char* end = nullptr;
  unsigned long long const number = std::strtoull(step, &end, 10);
  if (end == step || *step == '-')
    return 0;
  return errno == ERANGE || number > UINT32_MAX ? UINT32_MAX : uint32_t(number);
}

} // namespace

SyncedBundle::SyncedBundle() : SmartBundle(self_class) {}

SyncedBundle::SyncedBundle(char const* className) : SmartBundle(className, self_class) {}

SyncedBundle::SyncedBundle(char const* className, class_descriptor& descriptor)
  : SmartBundle(className, descriptor)
{
}

SyncedBundle::SyncedBundle(class_descriptor& descriptor) : SmartBundle(descriptor) {}

SyncedBundle::SyncedBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartBundle(handle, descriptor, n)
{
}

bool SyncedBundle::write(char const*, GOODSinOut& out)
{
  return out.write(kChangeCount, changeCount);
}

SMART_REGISTER_CLASS(SyncedBundle)

xcptref<SyncedBundle> SyncedBundle::From(xcptref<SmartObject> const& object)
{
  if (object && !object->isDerivedFrom(GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), self_class);
  return xcptref<SyncedBundle>(object);
}

XString SyncedBundle::getNameForChild(xcptref<SmartObject>) const
{
  return XString();
}

uint16_t SyncedBundle::getMaxRevisions() const
{
  return kDefaultMaxRevisions;
}

// ---- revisions

XString SyncedBundle::GetRevisionZero()
{
  return XString("!!!!!!!!");
}

XString SyncedBundle::getLastRevision() const
{
  XString last;
  xcptref<SmartObject> const revisions = ownChild(kRevisions);
  if (!revisions || revisions->getLastAbstractChild(&last).isNull())
    return GetRevisionZero();
  return padded(last);
}

XString SyncedBundle::getNextRevision() const
{
  LargeNumber next = numberOf(getLastRevision());
  ++next;
  Buffer printed;
  PInOut::PrintInBase94(next, printed);
  return padded(printed.getConst());
}

uint32_t SyncedBundle::getNumRevisionsSince(char const* revision) const
{
  LargeNumber const last = numberOf(getLastRevision());
  LargeNumber const since = numberOf(revision);
  if (last <= since)
    return 0;
  LargeNumber const distance = last - since;
  // A copy far behind is far behind: the distance is not cut to its low 32 bits.
  LargeNumber most;
  most.from(UINT32_MAX);
  return distance >= most ? UINT32_MAX : uint32_t(distance.to_long());
}

bool SyncedBundle::needsFullUpdate(char const* revision) const
{
  return getNumRevisionsSince(revision) >= getMaxRevisions();
}

xcptref<SmartObject> SyncedBundle::getRevisionsNoFail()
{
  return ownChildNoFail(kRevisions);
}

void SyncedBundle::recordRevision(xcptref<SmartObject> child)
{
  recordRevision(child, getNextRevision());
}

void SyncedBundle::recordRevision(xcptref<SmartObject> child, char const* revision)
{
  xcptref<SmartObject> const revisions = getRevisionsNoFail();
  compressRevisions(child);
  xcptref<SmartObject>::WriteAccess recording(revisions);
  recording->addChild(revision, child);
  while (recording->getNumChildren() > getMaxRevisions()) {
    XString oldest;
    recording->getFirstAbstractChild(&oldest);
    recording->deleteChild(oldest);
  }
  ++changeCount;
}

void SyncedBundle::compressRevisions(xcptref<SmartObject> child)
{
  xcptref<SmartObject> const revisions = ownChild(kRevisions);
  if (!revisions || !child)
    return;
  xcptref<SmartObject>::WriteAccess compressing(revisions);
  for (SmartIterator it = compressing->getIterToFirstAbstractChild(); !it.isNull();) {
    // Compared by handle: the entries need not be loaded.
    if (it.getMember()->obj.get_handle() == child.getHandle())
      compressing->deleteLinkToChild(it);
    else
      it.next(nullptr);
  }
}

bool SyncedBundle::deleteBundledChild(char const* name)
{
  xcptref<SmartObject> const child = getBundledChildWithName(name);
  if (!SmartBundle::deleteBundledChild(name))
    return false;
  // Taken before the child's own entry goes, which may be the newest.
  XString const revision = getNextRevision();
  xcptref<SmartObject> const deletion(new SyncedBundleDeletion());
  compressRevisions(child);
  modify(deletion)->setValue(nullptr, SmartData(name));
  recordRevision(deletion, revision);
  return true;
}

// ---- export

XString SyncedBundle::ExportValue(char const* text)
{
  xcptref<SmartObject> const value = SmartValue::CreateValue(SmartData(text));
  SmartHammer const hammer(value);
  return value->exportToTempFile();
}

XString SyncedBundle::ExportRevisions(xcptref<SmartObject> bundle, char const* sinceRevision,
                                      char const* step, BundleExportFilter* filter)
{
  if (!bundle)
    return ExportValue(GetRevisionZero());
  return From(bundle)->exportRevisions(sinceRevision, step, filter);
}

XString SyncedBundle::exportRevisions(char const* sinceRevision, char const* step,
                                      BundleExportFilter* filter) const
{
  XString path;
  uint32_t const asked = stepNumber(step);
  if (asked != 0)
    exportNextStep(path, asked, filter);
  else if (needsFullUpdate(sinceRevision))
    exportNextStep(path, 0, filter);
  else
    exportRevisionsSince(path, sinceRevision, filter);
  return path;
}

void SyncedBundle::exportNextStep(XString& path, uint32_t step, BundleExportFilter* filter) const
{
  xcptref<SmartObject> const blocks = ownChild(kBlocks);
  SmartIterator block = blocks ? blocks->getIterToFirstAbstractChild() : SmartIterator();
  for (uint32_t skipped = 0; skipped < step && !block.isNull(); ++skipped)
    block.next(nullptr);
  if (block.isNull())
    path = ExportValue(getLastRevision());
  else
    path = SmartBundleBlock::From(block.get(nullptr))->exportToTempFile(filter);
}

void SyncedBundle::exportRevisionsSince(XString& path, char const* sinceRevision,
                                        BundleExportFilter* filter) const
{
  xcptref<SmartObject> const changes = SmartValue::CreateValue(SmartData(getLastRevision()));
  XString const since = padded(sinceRevision);
  xcptref<SmartObject> const revisions = ownChild(kRevisions);
  if (revisions) {
    xcptref<SmartObject>::WriteAccess collecting(changes);
    for (SmartIterator it = revisions->getIterToLastAbstractChild(); !it.isNull();) {
      XString revision;
      xcptref<SmartObject> const changed = it.back(&revision);
      if (revision <= since)
        break;
      if (filter && !filter->shouldExport(changed))
        continue;
      XString name;
      changed->getName(name);
      collecting->addChild(name, changed);
    }
  }
  // The objects themselves stay as they are: only the links to them go.
  try {
    path = changes->exportToTempFile();
  } catch (...) {
    modify(changes)->deleteChildren();
    throw;
  }
  modify(changes)->deleteChildren();
}

// ---- import

XString SyncedBundle::ReceivedRevision(xcptref<SmartObject> const& received)
{
  XString const revision = received->getXString(nullptr, "");
  bool valid = revision.getLength() == kRevisionLength;
  for (uint32_t i = 0; valid && i < revision.getLength(); ++i)
    valid = revision.getAt(i) >= kFirstDigit && revision.getAt(i) <= kLastDigit;
  if (!valid)
    throw XException("The received bundle revision \"") << revision << "\" is not valid.";
  return revision;
}

void SyncedBundle::clearForFullTransfer()
{
  for (char const* name : {kBlocks, kBundledChildren, kRevisions}) {
    while (deleteChild(name)) {
    }
  }
}

uint32_t SyncedBundle::importNextStep(SmartManager&, xcptref<SmartObject> received, char const* receivedName)
{
  xcptref<SmartObject> const blocks = ownChildNoFail(kBlocks);
  if (received->isOfType(SmartBundleBlock::GetType())) {
    xcptref<SmartObject>::WriteAccess adding(blocks);
    adding->addChild(receivedName, received);
    adding->becomeParentOf(receivedName);
    return adding->getNumChildren();
  }
  importLastRevision(received);
  xcptref<SmartObject> const index = ownChildNoFail(kBundledChildren);
  xcptref<SmartObject>::WriteAccess indexing(index);
  for (SmartBundleIter it = first(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next();
    // A block from an export may mark a slot used that holds nothing.
    if (child)
      indexing->addChild(getNameForChild(child), child);
  }
  return 0;
}

void SyncedBundle::importRevisions(SmartManager&, xcptref<SmartObject> received, XStringList* changedNames)
{
  ReceivedRevision(received);
  xcptref<SmartObject> const index = ownChildNoFail(kBundledChildren);
  XStringList adopted;
  for (SmartIterator it = received->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const changed = it.next(&name);
    XString reported;
    if (changed->isOfType(SyncedBundleDeletion::GetType())) {
      reported = changed->getXString(nullptr, "");
      // Looked up as a name: no child can have a name that reads as a path.
      if (ChildNamed(index, reported))
        modify(index)->deleteChild(reported);
    } else if (xcptref<SmartObject> const existing = ChildNamed(index, name)) {
      modify(existing)->deepCopyFrom(changed);
      reported = name;
    } else {
      xcptref<SmartObject>::WriteAccess adopting(index);
      adopting->addChild(name, changed);
      adopting->becomeParentOf(name);
      adopted.addLast(name);
      reported = name;
    }
    if (changedNames)
      changedNames->addLast(reported);
  }
  modify(received)->deleteChildrenWithNames(adopted);
  importLastRevision(received);
}

void SyncedBundle::importLastRevision(xcptref<SmartObject> received)
{
  XString const revision = ReceivedRevision(received);
  modify(received)->shatter();
  xcptref<SmartObject> const revisions = getRevisionsNoFail();
  xcptref<SmartObject>::WriteAccess replacing(revisions);
  replacing->shatter();
  replacing->addChild(revision, received);
  replacing->becomeParentOf(revision);
}
