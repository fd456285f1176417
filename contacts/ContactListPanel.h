#pragma once
// The contact manager's main list. The hosting page connects the actions to its handlers and calls
// updateContactList, updateToolbar and showNonResourceMsg; the panel decides which actions are
// enabled, keeps the selection across a search and its refresh, and runs searches on the
// collection "RuzizorEdezivuDlg".
//
// The list is in one of three states, told by its first row: syncing ("syncing with server...",
// inactive), non-resource (the one kNonResourceMsg row) and listing. GUI thread only.
#include "contacts/ContactListPanelBase.h"

#include "utility/XString.h"
#include "utility/XStringList.h"

class LegacyListView;

class ContactListPanel : public ContactListPanelBase
{
  Q_OBJECT

public:
  static QString const kNonResourceMsg;
  // The collection of the contact manager page's searches.
  static char const* const kCollectionID;

  ContactListPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = Qt::Window);
  ~ContactListPanel() override;

public slots:
  virtual void onDocSearch();
  void onHeaderSizeChange(int section, int oldSize, int newSize) override;
  void onIndexChange(int section, int fromIndex, int toIndex) override;
  void onSearchClicked() override;
  void onWhatsThisButtonClicked() override;
  void startWizardClicked() override;
  void updateCmdUI() override;
  LegacyListView* getContactListView();
  void showNonResourceMsg();
  void showSyncingWithServer();
  // Copies the collection's stored result into the list; a collection without a result empties
  // the list.
  void updateContactList(char const* iCollectionID);
  void updateToolbar();
  void wizardEnabled(void const*);

private:
  // Saves the current row's name, and the selected rows' names unless some are saved already.
  void saveSelection();

  XString mSavedCurrentName;
  XStringList mSavedSelectedNames;
};
