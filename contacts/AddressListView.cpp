#include "contacts/AddressListView.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Address.h"

#include <cstring>

AddressListView::AddressListView(QWidget* parent, char const* name) : SmartListView(parent, name) {}

AddressListView::~AddressListView() = default;

void AddressListView::copyFromToList(xcptref<SmartObject> parent)
{
  clear();
  if (parent.isNull())
    return;
  SmartListViewItem* last = nullptr;
  SmartIterator children = parent->getIterToFirstAbstractChild();
  for (xcptref<SmartObject> child = children.next(nullptr); !child.isNull(); child = children.next(nullptr))
    last = addAfter(child, last);
}

SmartListViewItem* AddressListView::addToList(xcptref<SmartObject> address)
{
  return addAfter(address, AsSmartRow(lastItem()));
}

SmartListViewItem* AddressListView::addAfter(xcptref<SmartObject> const& address, SmartListViewItem* after)
{
  auto* const row = new SmartListViewItem(this, after);
  for (int column = 0; column < columns(); ++column) {
    XString const title = getSafeColumnTitle(static_cast<unsigned char>(column));
    row->setText(column, QString::fromUtf8(getValue(address, title.getConst()).getConst()));
  }
  setDataForItem(row, address);
  return row;
}

XString AddressListView::getValue(xcptref<SmartObject> address, char const* column) const
{
  if (std::strcmp(column, "Address") != 0)
    return address->getXString(column, "");
  XString text(address->getXString(Address::kAddress1, "").getConst());
  XString const second = address->getXString(Address::kAddress2, "");
  if (!second.isEmpty())
    text << ", " << second.getConst();
  return text;
}
