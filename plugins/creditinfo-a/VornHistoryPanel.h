#pragma once
#include "plugins/creditinfo-a/VornHistoryPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class SmartObject;
class VornHistoryListViewItem;
class VornInfoPanel;

// The Vorn tab's list of disputed credit items: the entries of the record's "CreditItems", edited
// in place in the table, added, deleted, cut, copied and pasted as comma-separated rows. The
// toolbar follows the selection and the clipboard. The entries shown are the container's own
// objects; saving takes a deep copy.
class VornHistoryPanel : public VornHistoryPanelBase
{
  Q_OBJECT

public:
  VornHistoryPanel(VornInfoPanel* infoPanel, QWidget* parent, char const* name, Qt::WindowFlags flags);
  ~VornHistoryPanel() override;

  // Shows the container's entries (an empty table for null).
  void copyFrom(xcptref<SmartObject> container);
  // A deep copy of the entries, with an edit still open committed first; null for no entries.
  xcptref<SmartObject> cloneEntries();
  // Adds an entry object to the container and the table; no row before the first copyFrom.
  VornHistoryListViewItem* addEntry(xcptref<SmartObject> entry);
  // Entries not yet resolved lose their action and its comments; the cells show the old texts
  // until the next copyFrom.
  void resetActions();

public slots:
  void addEntry() override;
  void copyEntries() override;
  void deleteEntries() override;
  virtual void disenableToolbar();
  void editCut() override;
  void editPaste() override;
  void historyClicked(LegacyListViewItem* item, QPoint const& position, int column) override;
  virtual void itemRenamed(LegacyListViewItem* item, int column, QString const& text);
  void previewMasterDeleteForm() override;
  void printMasterDeleteForm() override;

protected:
  VornHistoryListViewItem* addItemFor(xcptref<SmartObject> entry);
  void copyEntries(unsigned long& count);
  void deleteEntries(unsigned long& count);
  void showEntriesNote(unsigned long count, char const* verb);

  xcptref<SmartObject> mEntries;
  VornInfoPanel* mInfoPanel;
};
