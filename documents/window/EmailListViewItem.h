#pragma once
// EmailListViewItem: an e-mail message filed in a digital file, in the item list of an e-mail
// folder: subject, date sent (shown even when it is time 0), sender, recipient and, in a view of
// five columns, the folder it came from.
#include "documents/window/DigitalFileListViewItem.h"
#include "objects/model/SmartPath.h"
#include "utility/PTime.h"
#include "utility/XString.h"

class LegacyListView;

class EmailListViewItem : public DigitalFileListViewItem
{
public:
  static constexpr char const* kSubject = "Subject";
  static constexpr char const* kDate = "Date";
  static constexpr char const* kFrom = "From";
  static constexpr char const* kTo = "To";

  explicit EmailListViewItem(DigitalFileTreeView* view);
  ~EmailListViewItem() override;

  // "Subject", "Date", "From" (alignment back to automatic), "To".
  static void SetColumnHeaders(LegacyListView* view);

  // The object must be a DigitalMessage (the object model's type error otherwise).
  void createFor(xcptref<SmartObject> object) override;
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

protected:
  SortGroup sortGroup() const override;

private:
  PTime mDateSent;
  XString mSender;
  SmartPath mLocation;
  XString mSubject;
  XString mRecipient;
};
