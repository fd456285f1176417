#include "documents/window/EmailListViewItem.h"

#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalMessage.h"

#include <utility>

EmailListViewItem::EmailListViewItem(DigitalFileTreeView* view) : DigitalFileListViewItem(view)
{
  mDateSent.setToTime0();
}

EmailListViewItem::~EmailListViewItem() = default;

void EmailListViewItem::SetColumnHeaders(LegacyListView* view)
{
  SetHeaderTexts(view, {kSubject, kDate, kFrom, kTo}, Qt::AlignLeft);
}

void EmailListViewItem::createFor(xcptref<SmartObject> object)
{
  // A reference is converted without a test of its class.
  if (object && !object->isDerivedFrom(DigitalMessage::GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), DigitalMessage::self_class);
  xcptref<DigitalMessage> const message(object);
  PTime const sent = message->getDateTimeSent();
  XString sender = message->getSender();
  XString subject = message->getSubject();
  XString recipient = message->getRecipient();
  SmartPath location(getOriginalLocation(object).getConst());
  location.removeLastBranch(nullptr);

  setObjectRef(object);
  mDateSent = sent;
  mSender = std::move(sender);
  mLocation = std::move(location);
  mSubject = std::move(subject);
  mRecipient = std::move(recipient);
  setText(0, QString::fromUtf8(mSubject.getConst()));
  setText(1, TimeText(mDateSent.getUTC()));
  setText(2, QString::fromUtf8(mSender.getConst()));
  setText(3, QString::fromUtf8(mRecipient.getConst()));
  setLocationCell(mLocation.getConst());
}

DigitalFileListViewItem::SortGroup EmailListViewItem::sortGroup() const
{
  return kEmailGroup;
}

int EmailListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  if (int const groups = compareGroups(other, ascending))
    return groups;
  auto const* const row = static_cast<EmailListViewItem const*>(other);
  switch (column) {
  case 0:
    return mSubject.compare(row->mSubject);
  case 1:
    return mDateSent.compare(row->mDateSent);
  case 2:
    return mSender.compare(row->mSender);
  case 4:
    return mLocation.compare(row->mLocation);
  default:
    return mRecipient.compare(row->mRecipient);
  }
}
