#pragma once
// AssociatedContactsDlg: the related-files dialog of a project. It shows the project's part of a
// contact's digital file in a select-only browser and lets the member pick a related contact
// (contact mode), files to attach to a delivery (file mode) or just browse (item mode). The
// statics open it modally for each use and hand the choice back.
#include "workflow/projects/AssociatedContactsDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class Action;
class DigitalItem;
class ProjectDigitalFileDlg;
class SmartObject;
class VedureraZeraruvInbox;
class WorkflowProject;

class AssociatedContactsDlg : public AssociatedContactsDlgBase
{
public:
  // The custom event that acts as OK in contact mode.
  static constexpr int kSelectEventType = 1005;

  AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, char const* current,
                        bool contactMode, bool fileMode, bool allowTaskContacts, char const* startPath,
                        char const* contactID, bool allowForms, bool replace);
  AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                        xcptref<SmartObject>& attachTo, bool contactMode, bool fileMode, char const* startPath,
                        char const* contactID, bool allowForms, bool replace);
  ~AssociatedContactsDlg() override;

  // The button shows the current related contact in parentheses; a confirmed choice replaces it.
  static void SelectContact(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, QPushButton* button,
                            bool allowTaskContacts, char const* startPath, char const* contactID);
  // The same for a project fetched from the workflow centre by its identifier; the fetched copy
  // leaves the local database again whatever happens.
  static void SelectContact(VedureraZeraruvInbox& inbox, char const* projectID, QPushButton* button,
                            bool allowTaskContacts, bool useProjectID);
  // The chosen files go under attachTo; true when the member confirmed.
  static bool SelectFile(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, xcptref<Action> action,
                         xcptref<SmartObject> attachTo, char const* startPath, char const* contactID,
                         bool allowForms, bool replace);
  static bool SelectItem(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, xcptref<Action> action,
                         xcptref<SmartObject> attachTo, char const* startPath, char const* contactID,
                         bool allowForms);

  void initialize();
  // Each selected document of the browser's list becomes a value of attachTo (name = its path in
  // the digital file); at most one form is attached.
  void addSelectedAttachments(xcptref<SmartObject> attachTo);
  // A new unlinked plain-text Internet shortcut to the task's form link; name gets the extension
  // "url". Null for a null form. The shortcut is data only: nothing opens it here.
  xcptref<SmartObject> makeURLfileFrom(xcptref<DigitalItem> form, XString& name);
  bool event(QEvent* event) override;

  XString getSelectedName() const { return mSelectedName; }
  xcptref<WorkflowProject> getProject() const { return mProject; }
  ProjectDigitalFileDlg* getBrowser() const { return mBrowser; }

  void RelatedFilesOKclicked() override;
  void RelatedFilesCancelClicked() override;
  void associatedContactsHelpClicked() override;

private:
  AssociatedContactsDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, char const* current,
                        xcptref<SmartObject> attachTo, bool contactMode, bool fileMode, bool allowTaskContacts,
                        char const* startPath, char const* contactID, bool allowForms, bool replace);
  // Once the folders are in: the current contact's row is selected and the OK button follows.
  void onFoldersLoaded();
  void selectCurrentContact();
  bool contactChoiceAccepted();
  bool fileChoiceAccepted();
  void showInformation(char const* caption, char const* text);

  bool mAllowTaskContacts;
  xcptref<SmartObject> mAttachTo;
  XString mSelectedName;
  bool mContactMode;
  bool mFileMode;
  XString mContactID;
  xcptref<WorkflowProject> mProject;
  SmartPath mStartPath;
  ProjectDigitalFileDlg* mBrowser = nullptr;
  bool mAllowForms;
  VedureraZeraruvInbox* mInbox;
  bool mReplaceAttachments;
};
