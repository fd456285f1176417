#pragma once
// A row of a contact list bound to an entry of the contact data's summaries (ContactSummaryTable):
// it shows the entry's values and is named by its contact identifier; its object, a transient
// ContactSummary of the entry, is made only when asked for (the windows ask for the selected
// rows'), so that a row costs what it shows.
#include "objectwidgets/SmartListViewItem.h"

#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class ContactSummaryTable;
class QPixmap;

class ContactSummaryRow : public SmartListViewItem
{
public:
  ~ContactSummaryRow() override;

  // The row's object when one was bound to it (UpdateItem), else a new summary of its entry.
  xcptref<SmartObject> getObjectRef() const override;
  XString getSmartName() const override;

  // Brings the list to the table's summaries (null: empties it) by the rows that changed: the row
  // of a contact still listed stays, with its selection, and shows the contact's values; the rows
  // of contacts no longer listed go and new contacts get rows showing the icon in the column shown
  // first. Other rows go. When most rows go, the list is emptied and filled instead.
  static void ShowIn(SmartListView& list, std::shared_ptr<ContactSummaryTable const> const& table,
                     QPixmap const& icon);

private:
  ContactSummaryRow(SmartListView* view, ContactSummaryRow* after, std::shared_ptr<ContactSummaryTable const> table,
                    size_t entry);

  // Fills the empty list, sorted on that column, with a row of every entry in the list's order.
  static void FillSorted(SmartListView& list, std::shared_ptr<ContactSummaryTable const> const& table,
                         std::vector<std::string> const& keys, size_t sortColumn, QPixmap const& icon,
                         int iconColumn);

  // The entry of the row's contact in other, or ContactSummaryTable::kNotFound.
  size_t entryIn(ContactSummaryTable const& other) const;
  // Binds the row to the entry; with keys (the value of each column), shows its values.
  void bind(std::shared_ptr<ContactSummaryTable const> table, size_t entry, std::vector<std::string> const* keys);
  // The entry's value of each column's key, as the row shows them.
  static QList<QString> TextsOf(ContactSummaryTable const& table, size_t entry, std::vector<std::string> const& keys);

  std::shared_ptr<ContactSummaryTable const> table;
  size_t entry = 0;
};
