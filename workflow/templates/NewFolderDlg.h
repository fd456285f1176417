#pragma once
// NewFolderDlg: the "New Folder" dialog of the template library. The member names a folder below
// the location shown; a blank name or one the location already holds is refused, otherwise the
// folder is added on the workflow centre and its path handed back to the caller.
//
// No meta-object of its own: the form's slot table dispatches the buttons to the overrides.
#include "workflow/templates/NewFolderDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "utility/XString.h"
#endif

class QtListViewCombo;
class VedureraZeraruvInbox;

class NewFolderDlg : public NewFolderDlgBase
{
public:
  static char const* const kInvalidFolderName;

  // location: the root's text ("All Departments" or "All Vendors"), then the department or vendor
  // and the folders; path: the location box's path, which receives the new folder's path.
  NewFolderDlg(VedureraZeraruvInbox& inbox, QtListViewCombo& locations, SmartPath const& location, XString& path,
               QWidget* parent = nullptr, char const* name = nullptr, bool modal = true, Qt::WindowFlags flags = {});
  ~NewFolderDlg() override;

  void newFolderCancelClicked() override;
  void newFolderHelpClicked() override;
  void newFolderOKclicked() override;

private:
  VedureraZeraruvInbox& mInbox;
  QtListViewCombo& mLocations;
  SmartPath const& mLocation;
  XString& mPath;
  // The caller's path as it was when the dialog opened: every try is compared with it.
  XString const mOpenedPath;
};
