/*
 * Embeds the digital file window in a host widget and, in select-only mode, makes it a chooser
 * whose result enables a button given by the host. The tree and list handlers call the base class
 * first and then test the current choice, so the button follows what the views show at that
 * moment. The item-select flag decides which of two tests applies and whether a select-only window
 * has its file list enabled. The static path builder needs no window; the row helpers that strip a
 * project's leading branches depend on the branch counts it produces.
 */
#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>

namespace {

bool isFolderObject(xcptref<SmartObject> const& object)
{
  return object && object->isDerivedFrom(DigitalFolder::GetType());
}

bool isContactItemObject(xcptref<SmartObject> const& object)
{
  // The type test stands first, so that the MIME type is read only from an object known to be a
  // digital item.
  return object && object->isDerivedFrom(DigitalItem::GetType()) &&
         object->getXString(DigitalItem::kMIMEtype, "") == ContactItem::kMIMEcontactItem;
}

} // namespace

ProjectDigitalFileDlg::ProjectDigitalFileDlg(VedureraZeraruvInbox& inbox, QString const& rootPath,
                                             QString const& contactID, QWidget* parent, char const* name,
                                             Qt::WindowFlags flags, bool selectOnly, QWidget* selectButton,
                                             bool allowForms, bool editable, char const* hostName)
  : DigitalFileDlg(rootPath, contactID, parent, name, flags, selectOnly, editable, nullptr, nullptr, hostName)
  , mSelectButton(selectButton)
  , mAllowForms(allowForms)
{
  // The host decides where the keyboard focus goes.
  setFocusListOnUpdate(false);
  // The item-select flag is still false here, so a select-only window starts with its file list
  // disabled until setItemSelect(true) is called.
  enableListViews();
}

ProjectDigitalFileDlg* ProjectDigitalFileDlg::AddProjectDigitalFileDlg(VedureraZeraruvInbox& inbox,
                                                                       QString const& rootPath, QWidget* host,
                                                                       QString const& contactID, bool selectOnly,
                                                                       QWidget* selectButton, bool allowForms,
                                                                       bool editable, char const* hostName)
{
  // The host must not have a layout yet, because Qt does not install a second one on the same
  // widget. The window gets the host as its parent and is deleted with it; the returned pointer
  // passes no ownership.
  auto* const layout = new QHBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const window = new ProjectDigitalFileDlg(inbox, rootPath, contactID, host, nullptr, Qt::WindowFlags(),
                                                 selectOnly, selectButton, allowForms, editable, hostName);
  window->statusBar()->hide();
  window->removeActionForProject();
  layout->addWidget(window);
  return window;
}

void ProjectDigitalFileDlg::enableListViews()
{
  getFileListView()->setEnabled(!isSelectOnly() || mItemSelect);
}

// Touches only the file list. The button keeps its state until the next change in tree or list, or
// until enableSelectOnlyWidgets is called directly.
void ProjectDigitalFileDlg::setItemSelect(bool itemSelect)
{
  mItemSelect = itemSelect;
  enableListViews();
}

void ProjectDigitalFileDlg::enableSelectOnlyWidgets()
{
  if (!mSelectButton)
    return;
  bool const valid = mItemSelect ? isValidItemChoice() : isValidContactFolderChoice();
  mSelectButton->setEnabled(valid);
  if (valid)
    if (auto* const button = qobject_cast<QPushButton*>(mSelectButton))
      button->setDefault(true);
}

// Looks at every selected row from the first one down. No selection, a folder, a contact item, or
// a form while forms are not allowed makes the choice invalid; for example, one document selected
// together with one contact item gives false. Selected rows without an object do not affect the
// result.
bool ProjectDigitalFileDlg::isValidItemChoice()
{
  LegacyListViewItem* row = getFileListView()->firstChild();
  while (row && !row->isSelected())
    row = row->itemBelow();
  if (!row)
    return false;
  bool valid = true;
  for (; row; row = row->itemBelow()) {
    if (!row->isSelected())
      continue;
    xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
    if (!object)
      continue;
    if (isFolderObject(object))
      return false;
    if (isContactItemObject(object)) {
      valid = false;
      continue;
    }
    XString name;
    if (!mAllowForms && isForm(SmartListView::AsSmartRow(row), name))
      return false;
  }
  return valid;
}

bool ProjectDigitalFileDlg::isValidContactFolderChoice()
{
  LegacyListViewItem* const current = getFileTreeView()->currentItem();
  // The depth test comes first: a row at depth 1 has a parent, so parent() can be used without a
  // null check.
  return current && current->depth() == 1 && isFolderObject(SmartListView::ObjectOf(current)) &&
         current->parent()->text(0) == QString::fromUtf8(DigitalItem::kContacts);
}

void ProjectDigitalFileDlg::getRelatedContactList(XStringList& out)
{
  LegacyListViewItem* const root = rootTreeItem();
  if (!root)
    return;
  for (LegacyListViewItem* row = root->firstChild(); row; row = row->nextSibling()) {
    if (row->text(0) != QString::fromUtf8(DigitalItem::kContacts))
      continue;
    for (LegacyListViewItem* contact = row->firstChild(); contact; contact = contact->nextSibling())
      out.addLast(contact->text(0).toUtf8().constData());
    // Only the first row with that name is read. Names are added behind whatever the list already
    // holds, as it is not cleared here.
    return;
  }
}

void ProjectDigitalFileDlg::getRelativePath(SmartListViewItem* item, SmartPath& out)
{
  out = "";
  if (!item)
    return;
  SmartPath const path(getFileListView()->getSmartPath(item).toUtf8().constData());
  // These counts mirror GetDigitalFilePath: the projects branch plus the project's name make 2,
  // while a pending project or a template adds the member or department and makes 3.
  // PendingProjects, ann, Roof, Plans, a.pdf thus becomes Plans, a.pdf. A change to the layout
  // there must be repeated here.
  int const leading = path.hasFirstBranch(DigitalItem::kProjects) ? 2 : 3;
  if (path.getDepth() <= leading)
    return;
  out = path;
  out.removeBranches(leading);
}

bool ProjectDigitalFileDlg::isForm(SmartListViewItem* item, XString& name)
{
  SmartPath path;
  getRelativePath(item, path);
  SmartPath last;
  path.getLastBranch(last);
  name = last;
  int32_t const dot = name.findLast(".");
  // Only the text after the last dot counts: in "offer.v2.htmlf" the dot is at 8 and the extension
  // starts at 9. The name is filled in for the caller even when the answer is false.
  if (dot >= 0 && XString(name.getConst() + dot + 1) == DigitalItem::kFormExt)
    return true;
  return path.getBranch(0) == DigitalItem::kForms;
}

SmartPath ProjectDigitalFileDlg::GetDigitalFilePath(VedureraZeraruvInbox& inbox, XString& contactID,
                                                    xcptref<WorkflowProject> project, bool isTemplate,
                                                    bool isStarted, bool isPending)
{
  SmartPath path;
  if (!project)
    return path;
  XString const projectName = project->getProjectName();
  if (projectName.isEmpty())
    return path;
  XString const member = inbox.getMemberName();
  // A template is tested first, so the pending flag has no effect on it. The lookup's result
  // selects the tree, while the department it fills in decides whether there is a path at all.
  if (isTemplate) {
    XString department;
    bool const isDepartment = isStarted ? VedureraZeraruv::GetDepartment(inbox.getDB(), member, department)
                                        : VedureraZeraruv::GetTemplateDepartment(inbox.getDB(), member, department);
    if (department.isEmpty())
      return SmartPath();
    path.addBranch(isDepartment ? "Templates" : "VendorTemplates");
    path.addBranch(department);
  } else if (isPending || !isStarted) {
    path.addBranch("PendingProjects");
    path.addBranch(member);
  } else {
    path.addBranch(DigitalItem::kProjects);
    // Only this branch replaces the caller's contact; templates and pending projects keep the one
    // passed in.
    contactID = project->getPrimary();
    contactID.trimTrailing(',');
  }
  if (contactID.isEmpty())
    contactID = Contact::kDefaultContact;
  // Must follow the substitution above, so that a started project without a primary contact also
  // counts as one of the default contact. Its last branch is then the object's name instead of the
  // project name; for projects from ProjectListView::GetProjectFromList that is the project ID.
  if (isStarted && contactID == Contact::kDefaultContact) {
    XString objectName;
    project->getName(objectName);
    path.addBranch(objectName);
  } else {
    path.addBranch(projectName);
  }
  return path;
}

void ProjectDigitalFileDlg::onDFTCurrentChanged(LegacyListViewItem* row)
{
  DigitalFileDlg::onDFTCurrentChanged(row);
  if (isSelectOnly())
    enableSelectOnlyWidgets();
}

void ProjectDigitalFileDlg::onListViewSelectionChanged()
{
  DigitalFileDlg::onListViewSelectionChanged();
  if (isSelectOnly())
    enableSelectOnlyWidgets();
}

void ProjectDigitalFileDlg::onListViewDoubleClicked(LegacyListViewItem* row)
{
  if (!isSelectOnly() || isFolderObject(SmartListView::ObjectOf(row))) {
    DigitalFileDlg::onListViewDoubleClicked(row);
    return;
  }
  // Reached only in select-only mode for a row that is not a folder. The base handler is not
  // called, and the host learns of the choice through the signal; folders still go to the base
  // handler above.
  if (row)
    emit itemSelected(row);
}
