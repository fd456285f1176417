/*
 * Carries out one fetch step for an entry of a digital file and posts the outcome to the target.
 * performRequest picks one of four fetchers by MIME type, then by the form flag, and turns
 * exceptions into events. Messages, notes and forms are answered in a single run, while getItem
 * spreads a document over several. Between those runs the state is the "Item" child, handed from
 * request to copy; checkSummary vets it before the first chunk is fetched.
 */
#include "documents/transfer/GetDigitalItemMessage.h"

#include "documents/transfer/EntryOpening.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/TransferRetry.h"
#include "network/HTTPexception.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <algorithm>

SMART_REGISTER_CLASS(GetDigitalItemMessage)

char const* const GetDigitalItemMessage::kDigitalPath = "DigitalPath";
char const* const GetDigitalItemMessage::kForm = "Form";
char const* const GetDigitalItemMessage::kLinkPath = "LinkPath";
char const* const GetDigitalItemMessage::kLockForEdit = "LockForEdit";
char const* const GetDigitalItemMessage::kMaster = "Master";
char const* const GetDigitalItemMessage::kMIMEtype = "MIMEtype";
char const* const GetDigitalItemMessage::kParameter = "Parameter";
char const* const GetDigitalItemMessage::kProjectID = "ProjectID";
char const* const GetDigitalItemMessage::kWritePermission = "WritePermission";
char const* const GetDigitalItemMessage::kItem = "Item";
char const* const GetDigitalItemMessage::kRetry = "Retry";
char const* const GetDigitalItemMessage::kFormURL = "FormURL";

namespace
{
// The summary must be an item whose "NumChunks", when it has one, is a number that agrees with
// its "Size": anything else would end as a damaged document or an endless chain. A document whose
// upload has not stored all of it yet is refused as such before a chunk is fetched.
void checkSummary(xcptref<SmartObject> const& summary, XString const& name)
{
  // The type is tested first because the size below is read through a DigitalItem handle; a null
  // answer is refused the same way.
  if (!summary || !summary->isDerivedFrom(DigitalItem::GetType()))
    throw XException("The digital-file store answered no digital item.");
  xcptref<SmartObject> const count = summary->getChildWithName(DigitalItem::kNumChunks);
  if (count) {
    XString const text = summary->getXString(DigitalItem::kNumChunks, "");
    // An empty text needs its own test, since all_of is true for an empty range; a sign, blank or
    // decimal point fails as well.
    bool const digits = !text.isEmpty() && std::all_of(text.getConst(), text.getConst() + text.getLength(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
      throw XException("The digital-file store answered an item whose number of chunks is no number.");
  }
  uint64_t const size = xcptref<DigitalItem>(summary)->getItemSize();
  // A missing count and a count of 0 both become 0, which the tests below take as no count given.
  uint32_t const chunks = count ? summary->getUint32(DigitalItem::kNumChunks, 0) : 0;
  uint32_t const whole = DigitalItem::ChunkCountOf(size);
  // With inline data present the item is not cut short. Otherwise a given count must reach the
  // computed one, and without a count the size must fit one chunk. If the size calls for 3 chunks,
  // a count of 2 is not whole yet, while 5 passes this test and is refused below as a mismatch.
  bool const cutShort = !summary->getChildWithName(DigitalItem::kData) &&
                        (chunks > 0 ? chunks < whole : size > DigitalItem::kChunkSize);
  if (cutShort || summary->getUint8(DigitalItem::kIncomplete, 0) != 0)
    throw XException(GetDigitalItemMessage::NotWholeYet(name.getConst()));
  if (chunks != 0 && chunks != whole)
    throw XException("The digital-file store answered an item whose size does not match its chunks.");
}
} // namespace

XString GetDigitalItemMessage::NotWholeYet(char const* name)
{
  return XString() << "\"" << (name ? name : "") << "\" is not whole at the service yet: its import has not "
                   << "finished. It can be opened once all of it is stored.";
}

GetDigitalItemMessage::GetDigitalItemMessage() : QtRequestMessage(self_class)
{
}

GetDigitalItemMessage::GetDigitalItemMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor)
{
}

GetDigitalItemMessage::GetDigitalItemMessage(QObject* target, int eventNumber)
    : QtRequestMessage(self_class, target, eventNumber)
{
}

GetDigitalItemMessage::GetDigitalItemMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : QtRequestMessage(handle, descriptor, n)
{
}

bool GetDigitalItemMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kDigitalPath, digitalPath) && out.write(kForm, form) && out.write(kLinkPath, linkPath) &&
         out.write(kLockForEdit, lockForEdit) && out.write(kMaster, master) && out.write(kMIMEtype, mimeType) &&
         out.write(kParameter, parameter) && out.write(kProjectID, projectID) &&
         out.write(kWritePermission, writePermission);
}

void GetDigitalItemMessage::setDigitalPath(DigitalFilePath const& path)
{
  digitalPath.set(path.getDigitalPath(true));
}

DigitalFilePath GetDigitalItemMessage::getDigitalPath() const
{
  DigitalFilePath path;
  path.setDigitalPath(ContactText::Of(digitalPath));
  return path;
}

XString GetDigitalItemMessage::getContactID() const
{
  return getDigitalPath().getContactID();
}

XString GetDigitalItemMessage::getDigitalItemName() const
{
  return getDigitalPath().getItemName();
}

XString GetDigitalItemMessage::getLinkPath() const
{
  return ContactText::Of(linkPath);
}

XString GetDigitalItemMessage::getMIMEtype() const
{
  return ContactText::Of(mimeType);
}

XString GetDigitalItemMessage::getParameter() const
{
  return ContactText::Of(parameter);
}

XString GetDigitalItemMessage::getProjectID() const
{
  return ContactText::Of(projectID);
}

unsigned char GetDigitalItemMessage::getPercentDone() const
{
  // Before the first chunk there is no item yet, so progress is 0; a size of 0 is caught below
  // before it can divide.
  xcptref<SmartObject> const child = getChildWithName(kItem);
  if (!child || !child->isDerivedFrom(DigitalItem::GetType()))
    return 0;
  xcptref<DigitalItem> const item(child);
  uint64_t const size = item->getItemSize();
  if (size == 0)
    return 0;
  // Below 2^32 chunks of 250000 bytes, times 100, the product stays far inside 64 bits.
  uint64_t const done = uint64_t(item->getNumChunks()) * DigitalItem::kChunkSize * 100 / size;
  // The last chunk is counted at full size: 3 chunks of a 600000-byte item give 750000 * 100 /
  // 600000 = 125, capped to 100. After 2 chunks the result is 83.
  return static_cast<unsigned char>(std::min<uint64_t>(done, 100));
}

xcptref<GetDigitalItemMessage> GetDigitalItemMessage::makeCopy() const
{
  xcptref<GetDigitalItemMessage> const copy(clone());
  handTargetTo(*modify(copy));
  return copy;
}

void GetDigitalItemMessage::performRequest()
{
  // The wait a busy answer asked for comes before a session is opened.
  TransferRetry::WaitIfAsked(*this);
  try {
    try {
      MemberIdentity const me;
      DigitalFileAPI api(me.db, me.member, me.password);
      // The two MIME types win over the form flag; a request with neither is a document fetch.
      XString const type = getMIMEtype();
      if (type == DigitalMessage::kMIMEdigitalMessage)
        getMessage(api);
      else if (type == ContactNote::kMIMEcontactNote)
        getNote(api);
      else if (form)
        getForm(api);
      else
        getItem(api);
    } catch (HTTPexception const& error) {
      // Other HTTP errors are rethrown to the outer handler, which reports them; a busy answer
      // becomes a copy the target can queue again.
      if (!TransferRetry::IsBusy(error))
        throw;
      xcptref<GetDigitalItemMessage> const copy = makeCopy();
      TransferRetry::CountBusyAnswer(*this, copy);
      modify(copy)->setValue(kRetry, error.what());
      // A copy that no target took would be left without a user, so it is taken apart here.
      if (!sendObjectToTarget(copy))
        modify(copy)->shatter();
    }
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

void GetDigitalItemMessage::getItem(DigitalFileAPI& api)
{
  DigitalFilePath const path = getDigitalPath();
  // A request that brings its item along skips the summary; one without it, as on the first run or
  // after a busy answer, starts from there.
  xcptref<SmartObject> found = getChildWithName(kItem);
  if (!found) {
    found = api.getItemSummary(path, lockForEdit, true);
    checkSummary(found, getDigitalItemName());
    addChild(kItem, found);
  }
  xcptref<DigitalItem> const item(found);
  api.getNextChunk(path, item);
  uint32_t const have = item->getNumChunks();
  // Without a "NumChunks" child the total is 0, so the item counts as whole after this one call.
  // With 3 chunks, runs one and two send a copy and run three falls through.
  uint32_t const total = item->getUint32(DigitalItem::kNumChunks, 0);
  if (have < total) {
    xcptref<GetDigitalItemMessage> const copy = makeCopy();
    // Without the item the copy would start over from the summary.
    modify(copy)->addChild(kItem, found);
    sendObjectToTarget(copy);
    return;
  }
  // A chunk that does not decode would reach the window as a document that cannot be opened;
  // an encrypted item is checked only when it is opened, with the member's key.
  if (!item->isEncrypted()) {
    Buffer bytes;
    for (uint32_t chunk = 0; chunk < have; ++chunk)
      item->getItem(bytes, chunk);
  }
  modify(item)->deleteChild(DigitalItem::kNumChunks);
  sendObjectToTarget(found);
}

void GetDigitalItemMessage::getMessage(DigitalFileAPI& api)
{
  DigitalFilePath const path = getDigitalPath();
  sendObjectToTarget(api.getDigitalItem(path.getContactID(), path.getDigitalPath(false), false, true));
}

void GetDigitalItemMessage::getNote(DigitalFileAPI& api)
{
  DigitalFilePath const path = getDigitalPath();
  sendObjectToTarget(EntryOpening::NoteWithContact(api, path.getContactID(), path.getDigitalPath(false)));
}

void GetDigitalItemMessage::getForm(DigitalFileAPI& api)
{
  // The link path wins when set, but the contact ID is taken from the digital path either way.
  XString const link = getLinkPath();
  XString const path = link.isEmpty() ? ContactText::Of(digitalPath) : link;
  sendObjectToTarget(EntryOpening::FormAddress(api, path, getContactID(), getProjectID()));
}
