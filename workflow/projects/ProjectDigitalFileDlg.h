#pragma once
// ProjectDigitalFileDlg: the document window embedded in the project and task panels and in the
// related-files dialog, showing the part of a contact's digital file that belongs to a project,
// a pending project or a template. In select-only mode it is a chooser: the host's accept button
// follows the selection, and a double click on a document selects it in place of opening it.
// Item-selection mode chooses documents from the file list; otherwise the choice is a related
// contact's folder in the tree (the file list stays disabled).
#include "documents/window/DigitalFileDlg.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#endif

class SmartListViewItem;
class VedureraZeraruvInbox;
class WorkflowProject;
class XStringList;

class ProjectDigitalFileDlg : public DigitalFileDlg
{
  Q_OBJECT

public:
  ProjectDigitalFileDlg(VedureraZeraruvInbox& inbox, QString const& rootPath, QString const& contactID,
                        QWidget* parent, char const* name, Qt::WindowFlags flags, bool selectOnly,
                        QWidget* selectButton, bool allowForms, bool editable, char const* hostName);

  // The window filling host (a layout of its own without margin), without status bar and without
  // the tool-bar actions that do not apply to a project.
  static ProjectDigitalFileDlg* AddProjectDigitalFileDlg(VedureraZeraruvInbox& inbox, QString const& rootPath,
                                                         QWidget* host, QString const& contactID, bool selectOnly,
                                                         QWidget* selectButton, bool allowForms, bool editable,
                                                         char const* hostName);

  // Where the files of a template, a pending project or a started project live, as branches of a
  // contact's digital file; contactID is that contact (the caller's, or the project's primary
  // contact for a started project; "DefaultContact" when empty). Empty for a project without a
  // name and for a template without the member's department.
  static SmartPath GetDigitalFilePath(VedureraZeraruvInbox& inbox, XString& contactID,
                                      xcptref<WorkflowProject> project, bool isTemplate, bool isStarted,
                                      bool isPending);

  void enableListViews();
  void setItemSelect(bool itemSelect);
  bool isItemSelect() const { return mItemSelect; }
  // The host's accept button follows the current choice; nothing without one.
  void enableSelectOnlyWidgets();
  // Appends the names of the related contacts (the folders under "Contacts" of the root row).
  void getRelatedContactList(XStringList& out);
  // The row's path within the project's folder: its smart path without the projects branch and
  // the project's name (or the three leading branches of a pending project or a template).
  // Empty for a null row or a path no deeper than those branches.
  void getRelativePath(SmartListViewItem* item, SmartPath& out);
  // A form: named "*.htmlf" or lying under "Forms"; name receives the row's name.
  bool isForm(SmartListViewItem* item, XString& name);

signals:
  void itemSelected(LegacyListViewItem* iItem);

public slots:
  void onDFTCurrentChanged(LegacyListViewItem* row) override;
  void onListViewDoubleClicked(LegacyListViewItem* row) override;
  void onListViewSelectionChanged() override;

private:
  bool isValidItemChoice();
  bool isValidContactFolderChoice();

  QWidget* mSelectButton;
  bool mAllowForms;
  bool mItemSelect = false;
};
