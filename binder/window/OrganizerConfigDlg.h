#pragma once
// The folder configuration dialog: adds a configuration for an organizer that has none, or changes
// the folders of an existing one (its organizer then fixed). The binder window runs it modally and
// refreshes its list when it is accepted; BinderManager stores what OK accepts.
#include "binder/window/OrganizerConfigDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "utility/XString.h"
#endif

class OrganizerConfigDlg : public OrganizerConfigDlgBase
{
  Q_OBJECT

public:
  // The organizer offered when the service's list is not known yet.
  static constexpr char const* kDefaultOrganizer = "1040 Organizer";

  // addNew: a new configuration (organizerName not used); otherwise the folders of organizerName's.
  OrganizerConfigDlg(QWidget* parent, bool addNew, char const* organizerName);
  ~OrganizerConfigDlg() override;

  // Shows the stored folders of the organizer being modified.
  void loadOrganizerInfo();
  void displayExistingOrganizerMessage(char const* organizer);

public slots:
  void selectInFolderClicked() override;
  void selectOutFolderClicked() override;
  void okButtonClicked() override;
  void cancelButtonClicked() override;
  void helpButtonClicked() override;

private:
  // The folder chosen, shown in field and stored at once as the option; nothing when cancelled.
  void chooseFolder(QLineEdit* field, char const* option);

  bool mAddNew;
  XString mOrganizerName;
};
