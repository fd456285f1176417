#pragma once
// The contact selector: a modal dialog in which the member searches the firm's contacts and picks
// some. OK (or a double click) emits contactSelected with a new, unlinked collection of the
// selected contacts' summaries named contact~project~task.
//
// Its statics carry the search of every contact list: Search stores a window's search (by key)
// in the contact data, which fetch the answer on the outbox worker; UpdateQueryList fills a query
// combo box; UpdateContactList refills a list from the key's stored result, keeping the selection
// and the current row by name. The dialog's own key is its name.
#include "documents/contactdialogs/ContactSelectorDlgBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class LegacyListView;

using SmartRef = xcptref<SmartObject>;

class ContactSelectorDlg : public ContactSelectorDlgBase
{
  Q_OBJECT

public:
  // The event posted to the dialog when the contact data stored its result.
  static constexpr int kContactsUpdatedEvent = 1000;

  // The flags are the caller's business: the dialog is always modal, made without flags, and
  // deleted by its caller.
  ContactSelectorDlg(QWidget* parent = nullptr, bool singleSelection = false, char const* name = nullptr,
                     unsigned int flags = 0);
  ~ContactSelectorDlg() override;

  void setAlternateCaption(char const* caption);
  void setContactName(char const* name);
  void setProjectID(char const* id);
  void setTaskID(char const* id);
  void setListViewSelectionMode(int mode);

  // Stores the combo's query and the line's text as key's search and asks for its result.
  static void Search(QLineEdit* searchFor, QComboBox* queries, char const* key);
  // Fills the combo with the member's contact queries and selects queryName; without one,
  // restores key's stored query and search text. Errors are shown in an "Error" box.
  static void UpdateQueryList(QComboBox* queries, QLineEdit* searchFor, char const* queryName, char const* key);
  // Refills the list from key's stored result (empties it when there is none), keeping the
  // selected rows and the current row by name.
  static void UpdateContactList(SmartListView* list, char const* key);
  // The selected top-level rows of a list, and the note that counts them: "1 contact selected",
  // "3 contacts selected"; empty for none.
  static int CountSelectedRows(LegacyListView const* list);
  static QString SelectedContactsNote(int count);

public slots:
  void onSearchClicked() override;
  void onOKClicked() override;
  void onCancelClicked() override;
  void onHelpClicked() override;
  void contactListViewDoubleClicked(LegacyListViewItem* item) override;
  void contactListViewSelectionChanged() override;
  void queryComboBoxActivated(int index) override;
  void searchForLineEditTextChanged(QString const& text) override;

signals:
  void contactSelected(SmartRef const& contacts);

protected slots:
  bool event(QEvent* e) override;

protected:
  // Run by the contact data, possibly on the outbox worker, with the key of a stored result.
  void updateGUI(void const* key);

private:
  XString mContactName;
  XString mProjectID;
  XString mTaskID;
};
