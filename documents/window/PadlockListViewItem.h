#pragma once
// PadlockListViewItem: a padlock row or a key row of the padlock list. A padlock row keeps
// whether the padlock was changed in the list; a read-only row may not be changed unless the
// member administers its padlock. In every column but the name, rows sort by their check image,
// checked rows first.
#include "objectwidgets/SmartListViewItem.h"

class PadlockListView;

class PadlockListViewItem : public SmartListViewItem
{
public:
  explicit PadlockListViewItem(SmartListViewItem* parent);
  explicit PadlockListViewItem(PadlockListView* view);
  PadlockListViewItem(PadlockListView* view, SmartListViewItem* after);
  ~PadlockListViewItem() override;

  // The cell shows the very image of PadlockListView::GetCheckedPixmap.
  bool isChecked(int column) const;

  bool isModified() const { return mModified; }
  void setModified(bool modified) { mModified = modified; }
  bool isReadOnly() const { return mReadOnly; }
  void setReadOnly(bool readOnly) { mReadOnly = readOnly; }
  bool isPadlockAdministrator() const { return mPadlockAdministrator; }
  void setPadlockAdministrator(bool administrator) { mPadlockAdministrator = administrator; }

  // Column 0: the text; other columns "0" when checked, else "1".
  QString key(int column, bool ascending) const override;
  // Renaming a key marks its padlock modified; renaming a padlock marks itself.
  void startRename(int column) override;

private:
  bool mModified = false;
  bool mReadOnly = false;
  bool mPadlockAdministrator = false;
};
