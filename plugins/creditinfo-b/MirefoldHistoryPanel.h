#pragma once
#include "plugins/creditinfo-b/MirefoldHistoryPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class LegacyListViewItem;
class MirefoldHistoryListViewItem;
class MirefoldInfoPanel;
class SmartObject;

// The Mirefold tab's list of master-delete items: the entries of the record's "History", edited in
// place in the table, added, deleted, cut, copied and pasted as comma-separated rows, and the
// master delete form previewed or printed. The toolbar's editing actions follow the selection and
// the clipboard. Saving takes a deep copy of the entries; an edit still open is not part of it.
class MirefoldHistoryPanel : public MirefoldHistoryPanelBase
{
  Q_OBJECT

public:
  MirefoldHistoryPanel(MirefoldInfoPanel* infoPanel, QWidget* parent, char const* name, Qt::WindowFlags flags);
  ~MirefoldHistoryPanel() override;

  // Shows the container's entries (an empty table for null).
  void copyFrom(xcptref<SmartObject> container);
  // A deep copy of the entries; null for no entries.
  xcptref<SmartObject> cloneEntries();

public slots:
  void addEntry() override;
  void copyEntries() override;
  void deleteEntries() override;
  virtual void disenableToolbar();
  void editCut() override;
  void editPaste() override;
  virtual void itemRenamed(LegacyListViewItem* item, int column, QString const& text);
  void previewMasterDeleteForm() override;
  void printMasterDeleteForm() override;

protected:
  // Adds an entry object to the container and the table; no row before the first copyFrom.
  MirefoldHistoryListViewItem* addEntry(xcptref<SmartObject> entry);
  MirefoldHistoryListViewItem* addItemFor(xcptref<SmartObject> entry);
  void copyEntries(unsigned long& count);
  void deleteEntries(unsigned long& count);
  void showEntriesNote(unsigned long count, char const* verb);
  XString getDate(xcptref<SmartObject> entry, char const* key);

  xcptref<SmartObject> mEntries;
  MirefoldInfoPanel* mInfoPanel;
};
