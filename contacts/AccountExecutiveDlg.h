#pragma once
// The account executive dialog: the member picks the executive of a contact from a contacts panel
// of its own collection, changes the current one to another contact, or removes it, and chooses
// whether the executive hears of the contact's Private Client Site documents. It stores nothing
// about the contact: after exec() returns Accepted the caller reads mExecutiveContactID (empty: no
// executive), mExecutiveName and the two check boxes.
//
// With no current executive the dialog is in choose mode (Change and Remove hidden, OK only with a
// contact selected); with one, in change mode. The dialog's name "AccountExecutiveDlg" keys the
// panel's collection, the member's stored query and search text, and the window geometry.
#include "contacts/AccountExecutiveDlgBase.h"

#include "utility/XString.h"

class ContactsPanel;
class LegacyListViewItem;

class AccountExecutiveDlg : public AccountExecutiveDlgBase
{
  Q_OBJECT

public:
  static constexpr char const* kCollectionID = "AccountExecutiveDlg";

  explicit AccountExecutiveDlg(char const* executiveContactID = nullptr, QWidget* parent = nullptr,
                               char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~AccountExecutiveDlg() override;

  // Puts the contacts panel into the placeholder and starts its search at once.
  void initialize();
  void enableWidgets();
  // The first selected contact becomes the executive; without a selection nothing changes.
  void setExecutive();
  // The panel's query and search text, stored under the dialog's name.
  void storeQuerySettings();
  // The stored ones appended; at first use "Company Name" and the company of the member's own
  // contact.
  void getQuerySettings(XString& query, XString& searchText);

  XString mExecutiveContactID;
  XString mExecutiveName;

public slots:
  void cancelClicked() override;
  void changeExecutiveButtonClicked() override;
  void helpClicked() override;
  void okClicked() override;
  virtual void onContactDoubleClicked(LegacyListViewItem* iItem);
  virtual void onContactSelectionChanged();
  void removeExecutiveButtonClicked() override;

protected:
  // The contact selected in the panel's list, or null.
  LegacyListViewItem* selectedContact() const;
  // Asks Yes or No in an information box.
  bool confirm(QString const& caption, QString const& text);

  ContactsPanel* mContactsPanel = nullptr;
};
