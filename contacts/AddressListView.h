#pragma once
// The result list of an address search (offices or homes): one row per record, bound to it. A
// cell shows the record's value named by the column's title without blanks and "/", except the
// "Address" column, which joins the two address lines with ", " (the second only when there is
// one). Cells are plain text.
#include "objectwidgets/SmartListView.h"

class AddressListView : public SmartListView
{
public:
  AddressListView(QWidget* parent, char const* name);
  ~AddressListView() override;

  // Replaces the rows by one row per child of parent, in child order; none for null.
  void copyFromToList(xcptref<SmartObject> parent);

protected:
  // Adds one row after the last and returns it.
  SmartListViewItem* addToList(xcptref<SmartObject> address);
  virtual XString getValue(xcptref<SmartObject> address, char const* column) const;

private:
  SmartListViewItem* addAfter(xcptref<SmartObject> const& address, SmartListViewItem* after);
};
