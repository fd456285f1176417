#pragma once
// The workflow manager's settings: the member's two notification sounds, the Quick Task area and
// the task inbox's highlighting mode, kept as workflow options; and, for the account's
// administrator only, the account's authorised IP address masks, fetched from the workflow centre
// when the dialog opens and sent back by OK.
//
// While the masks have not arrived (or the fetch failed) the list shows "syncing with server..."
// and OK sends nothing of it. OK writes the options and closes the dialog, for the administrator
// once the centre took the new list (event 1002); a failed update leaves the dialog open. Every
// request still pending when the dialog goes is cancelled; the fetched collection is removed.
#include "workflow/requests/TreloSettingsDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class SmartListViewItem;
class SmartManager;
class SmartObject;
class TaskInboxPanel;

class TreloSettingsDlg : public TreloSettingsDlgBase
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kAddressesEvent = 1001;
  static constexpr int kUpdatedEvent = 1002;
  // The highlighting mode without a stored one: "Normal".
  static constexpr uint32_t kDefaultHiliting = 1;
  static char const* const kHelpPage;

  TreloSettingsDlg(SmartManager& db, char const* member, TaskInboxPanel& inbox, QWidget* parent = nullptr,
                   char const* name = nullptr, bool modal = false, Qt::WindowFlags flags = {});
  ~TreloSettingsDlg() override;

  void loadSettings();
  void saveSettings();
  void loadIPaddresses(xcptref<SmartObject> collection);
  void saveIPaddresses();

  bool isAdministrator() const { return administrator; }
  // The fetched masks are shown (for the administrator).
  bool hasAddresses() const { return addressesLoaded; }
  bool isOKpending() const { return okPending; }
  QObject* qObject() { return this; }

public slots:
  void addAddressButtonClicked() override;
  void addressesItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void addressesMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const& position, int column) override;
  void cancelButtonClicked() override;
  bool event(QEvent* event) override;
  void helpButtonClicked() override;
  void okButtonClicked() override;
  void removeAddressButtonClicked() override;

private:
  void initialize();
  // Opens the in-place editor on the row; a row not yet taken is removed when the edit is cancelled.
  void editAddress(SmartListViewItem* row);
  void cancelRequest(XString& name);

  SmartManager& db;
  bool administrator = false;
  XString member;
  bool okPending = false;
  TaskInboxPanel& inbox;
  bool addressesLoaded = false;
  // The collection the fetch brought; its rows are bound to its children.
  xcptref<SmartObject> fetched;
  XString fetchRequest;
  XString updateRequest;
};
