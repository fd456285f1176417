#include "documents/window/RelatedContactListViewItem.h"

#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

RelatedContactListViewItem::RelatedContactListViewItem(DigitalFileTreeView* view) : DigitalListViewItem(view) {}

RelatedContactListViewItem::~RelatedContactListViewItem() = default;

void RelatedContactListViewItem::createFor(xcptref<SmartObject> object)
{
  DigitalListViewItem::createFor(object);
  xcptref<SmartObject> const summary = object->getChildWithName(DigitalItem::kContactSummary);
  if (!summary)
    return;
  XString name = MnameFormat;
  summary->replaceTokens(name);
  mItemName = name;
  setText(0, QString::fromUtf8(mItemName.getConst()));
}
