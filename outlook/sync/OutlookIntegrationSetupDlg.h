#pragma once
// The Outlook integration set-up: which of Outlook's contact folders the member synchronises and,
// for an administrator, which member of the account maintains the master Outlook database. OK
// switches the integration on and stores the folders; it is accepted only when that changed
// something. Cancel on a member who never decided switches the integration off.
#include "outlook/sync/OutlookIntegrationSetupDlgBase.h"

#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

class AxObject;
class SmartListViewItem;
class SmartManager;
class XStringList;

class OutlookIntegrationSetupDlg : public OutlookIntegrationSetupDlgBase
{
  Q_OBJECT

public:
  static char const* const kHelpTopic;
  static char const* const kFolderPicture;
  static char const* const kPersonPicture;

  OutlookIntegrationSetupDlg(SmartManager& db, char const* memberName, QWidget* parent = nullptr,
                             char const* name = nullptr, bool modal = false, Qt::WindowFlags flags = {});
  ~OutlookIntegrationSetupDlg() override;

  // The selected folders' line-feed paths, sorted, without those below another selected one.
  void getSelectedFolders(XStringList& paths) const;

public slots:
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;
  void onOKButtonClicked() override;

protected:
  void initialize();
  void populateOutlookContactFolders();
  void addContactFolders(AxObject*& folder, SmartListViewItem* parent);

private:
  SmartManager& db;
  XString memberName;
  // Display name of each person of the maintainer list -> that person's member name.
  XString2XStringMap peopleMap{127};
};
