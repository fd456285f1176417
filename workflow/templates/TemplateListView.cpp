/*
 * Fills the tree with departments or vendors, their folders and their templates, and answers
 * questions about its rows. Both Copy functions go through AddCollection to addCollectionToTree,
 * and from there folders are added recursively. What tells a template from a folder while filling
 * is its project name: an entry without one is treated as a folder. CopyDeptsFrom clears the view
 * and CopyVendorsFrom appends to it, so a view showing both needs the departments first. Paths
 * come partly from the objects behind the rows and partly from the row texts, which need not
 * agree.
 */
#include "workflow/templates/TemplateListView.h"

#include "workflow/projects/TemplateCollections.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListViewItem.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QScrollBar>

#include <list>
#include <string>

SmartPath TemplateListView::MpathToExclude;

namespace {

// These are compared with object names in the collection, not with displayed texts, so they must
// not be translated.
char const* const kFolders = "Folders";
char const* const kTemplates = "Templates";

QString Utf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

} // namespace

TemplateListView::TemplateListView(QWidget* parent, char const* name) : DeptListView(parent, name)
{
  // The store's order is the member's order.
  setSorting(-1);
}

TemplateListView::~TemplateListView() = default;

// The empty default is what marks an entry as a folder for the callers.
XString TemplateListView::ProjectNameOf(xcptref<SmartObject> const& entry)
{
  return entry->getXString(ProjectSummary::kProjectName, "");
}

SmartListViewItem* TemplateListView::AppendRow(SmartListViewItem* parentItem)
{
  // Made in place: moving a row afterwards costs the view a removal and an insertion.
  return new SmartListViewItem(parentItem, parentItem->getLastChild());
}

void TemplateListView::CopyDeptsFrom(VedureraZeraruvInbox& inbox, TemplateListView* view, bool withTemplates)
{
  // Clearing the view loses the scroll position, so it is read first and set again once the rows
  // are back and the column has its width.
  int const x = view->contentsX();
  int const y = view->contentsY();
  view->clear();
  SmartListViewItem* const root = view->addRootItem(VedureraZeraruv::kAllDepartments);
  AddCollection(VedureraZeraruv::kDepartments, GetCollection(inbox), view, root, withTemplates);
  // Fitted at once, so that the first paint does not show the texts cut off.
  view->adjustColumn(0);
  view->setContentsPos(x, y);
}

void TemplateListView::CopyVendorsFrom(VedureraZeraruvInbox& inbox, TemplateListView* view, bool withTemplates)
{
  // The last top-level row has to be found before the new root is added, or the search could end
  // at the root itself. In an empty view there is none and nothing is moved.
  LegacyListViewItem* last = view->firstChild();
  while (last && last->nextSibling())
    last = last->nextSibling();
  SmartListViewItem* const root = view->addRootItem(VedureraZeraruv::kAllVendors);
  if (last)
    root->moveItem(last);
  AddCollection(kVendors, GetCollection(inbox), view, root, withTemplates);
  view->adjustColumn(0);
}

void TemplateListView::AddCollection(char const* name, xcptref<SmartObject> collection, TemplateListView* view,
                                     SmartListViewItem* parentItem, bool withTemplates)
{
  ForEachTemplateCollectionMember(collection, name, [&](xcptref<SmartObject> owner) {
    view->addCollectionToTree(std::move(owner), parentItem, withTemplates);
  });
}

// Rows are appended, so adding the folders first puts them above the owner's own templates. Either
// branch may be missing, and the owner's row is opened in any case.
void TemplateListView::addCollectionToTree(xcptref<SmartObject> owner, SmartListViewItem* parentItem,
                                           bool withTemplates)
{
  SmartListViewItem* const ownerItem = addCollectionFolder(owner, parentItem);
  xcptref<SmartObject> const folders = owner->getChildWithName(kFolders);
  xcptref<SmartObject> const templates = owner->getChildWithName(kTemplates);
  ownerItem->setOpen(true);
  if (folders)
    for (SmartIterator it = folders->getIterToFirstAbstractChild(); !it.isNull();)
      addFolderToTree(it.next(nullptr), ownerItem, withTemplates);
  if (templates && withTemplates)
    for (SmartIterator it = templates->getIterToFirstAbstractChild(); !it.isNull();)
      addTemplateToTree(it.next(nullptr), ownerItem, ownerItem);
}

void TemplateListView::addFolderToTree(xcptref<SmartObject> folder, SmartListViewItem* parentItem,
                                       bool withTemplates)
{
  XString const name = NameOf(folder);
  // A "Folders" or "Templates" container gets no row; its content hangs on the row above. When the
  // folder "Hiring" holds "Templates" with the project "Interview", the tree shows "Interview"
  // directly below "Hiring".
  SmartListViewItem* const folderItem =
    name == kFolders || name == kTemplates ? parentItem : addFolder(folder, parentItem, nullptr);
  SmartIterator it = folder->getIterToFirstAbstractChild();
  if (!it.isNull())
    folderItem->setOpen(true);
  while (!it.isNull()) {
    xcptref<SmartObject> const entry = it.next(nullptr);
    XString const projectName = ProjectNameOf(entry);
    // Folders are followed even without templates, so the tree of locations stays complete when
    // only folders are wanted.
    if (projectName.isEmpty())
      addFolderToTree(entry, folderItem, withTemplates);
    else if (withTemplates)
      addTemplateToCollection(entry, folderItem, projectName.getConst(), false); // as addTemplateToTree would
  }
}

// A "Templates" branch may also hold entries without a project name; these are added as folders,
// with their templates.
void TemplateListView::addTemplateToTree(xcptref<SmartObject> entry, SmartListViewItem*,
                                         SmartListViewItem* folderItem)
{
  XString const projectName = ProjectNameOf(entry);
  if (projectName.isEmpty())
    addFolderToTree(entry, folderItem, true);
  else
    addTemplateToCollection(entry, folderItem, projectName.getConst(), false);
}

SmartListViewItem* TemplateListView::addFolder(xcptref<SmartObject> folder, SmartListViewItem* parentItem,
                                               char const* name)
{
  SmartListViewItem* const row = AppendRow(parentItem);
  XString const shown = name ? XString(name) : NameOf(folder);
  // Only the shown text is translated. GetItemPath reads the names from the objects, so a
  // translation does not get into its paths.
  row->setText(0, QtListView::tr(shown.getConst()));
  // The reference is given away here, so the name has to be read before.
  setDataForItem(row, std::move(folder));
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
  return row;
}

SmartListViewItem* TemplateListView::addTemplateToCollection(xcptref<SmartObject> templ, SmartListViewItem* parentItem,
                                                             char const* name, bool link)
{
  SmartListViewItem* const row = AppendRow(parentItem);
  row->setText(0, QString::fromUtf8(name));
  setDataForItem(row, templ);
  // Linking also enters the template as a child of the parent row's object. The calls that fill
  // the tree pass false, because their entries come from the collection already.
  if (link)
    modify(parentItem->getObjectRef())->addUniqueChild(name, templ);
  QPixmap icon = QtMIMEfactory::GetPixmap(QStringLiteral("project.png"));
  // The type is tested before the conversion, since rows can also hold objects that are not
  // project summaries.
  if (templ->isDerivedFrom(ProjectSummary::GetType()) && xcptref<ProjectSummary>(templ)->isShared())
    icon = GetSharedPixmap(icon);
  row->setPixmap(0, icon);
  return row;
}

// Top-level rows are ruled out before the object is used, because a root has none. Any other row
// counts as a template if its object has a project name or is a WorkflowProject.
bool TemplateListView::IsTemplateItem(LegacyListViewItem* item)
{
  if (!item || !item->parent())
    return false;
  xcptref<SmartObject> const object = ObjectOf(item);
  return !ProjectNameOf(object).isEmpty() || object->isOfType(WorkflowProject::GetType());
}

bool TemplateListView::IsTemplateSelected(TemplateListView* view)
{
  return IsTemplateItem(view->getFirstSelectedItem());
}

// Compares the exact texts of the sibling rows. The item itself is skipped, so a folder may keep
// its present name; without an item every name is unique.
bool TemplateListView::IsFolderNameUnique(LegacyListViewItem* item, char const* name)
{
  if (!item)
    return true;
  // A top-level item's siblings are the view's other top-level items.
  QString const wanted = QString::fromUtf8(name);
  LegacyListViewItem* const first = item->parent() ? item->parent()->firstChild() : item->listView()->firstChild();
  for (LegacyListViewItem* child = first; child; child = child->nextSibling())
    if (child != item && child->text(0) == wanted)
      return false;
  return true;
}

void TemplateListView::GetItemPath(TemplateListView*, LegacyListViewItem* item, SmartPath& path)
{
  // Reset before the check, so that no item means an empty path rather than the caller's old one.
  path = SmartPath();
  if (!item)
    return;
  std::list<std::string> names;
  // A root's null object throws here, as the questions promise their direct callers.
  for (xcptref<SmartObject> object = ObjectOf(item);;) {
    // Walks upwards and puts each name in front, until there is no parent or it has no name. Names
    // collected as "Departments", "Sales", "Hiring" become the path "Sales", "Hiring".
    names.push_front(NameOf(object).getConst());
    xcptref<SmartObject> const parent = object->getParent(1);
    if (!parent || NameOf(parent).isEmpty())
      break;
    object = parent;
  }
  // The topmost name is the "Departments" or "Vendors" branch.
  if (!names.empty())
    names.pop_front();
  for (std::string const& name : names)
    path.addBranch(name.c_str());
}

void TemplateListView::GetSelectedPath(TemplateListView* view, SmartPath& path)
{
  GetItemPath(view, view->getFirstSelectedItem(), path);
}

// The department receives the first branch of the path, which under the other root is a vendor's
// name. The result tells the two apart: true only when the topmost row is the departments' root,
// and false without an item.
bool TemplateListView::GetDepartment(TemplateListView* view, LegacyListViewItem* item, XString& department)
{
  department = XString();
  if (!item)
    return false;
  SmartPath path;
  GetItemPath(view, item, path);
  SmartPath first;
  path.getFirstBranch(first);
  department = first;
  LegacyListViewItem* root = item;
  while (root->parent())
    root = root->parent();
  return root->text(0) == QString::fromUtf8(VedureraZeraruv::kAllDepartments);
}

bool TemplateListView::GetDepartment(TemplateListView* view, XString& department)
{
  return GetDepartment(view, view->getFirstSelectedItem(), department);
}

// Builds the location from the row texts, one name per line and without the root. For the selected
// path "All Departments\nSales\nHiring", rootText gets "All Departments" and the result is
// "Sales\nHiring\n". templateName is filled only when a project summary is selected.
XString TemplateListView::GetSelectedLocation(TemplateListView* view, XString& templateName, XString* rootText)
{
  templateName = XString();
  QStringList lines = Utf8(view->getSelectedPath('\n')).split(QLatin1Char('\n'));
  // Splitting yields an empty last piece for an empty path or a closing line break; dropping it
  // lets the isEmpty checks below work.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  if (rootText)
    *rootText = lines.isEmpty() ? XString() : XString(lines.first().toUtf8().constData());
  if (!lines.isEmpty())
    lines.removeFirst();
  xcptref<SmartObject> const selected = ObjectOf(view->getFirstSelectedItem());
  if (selected->isOfType(ProjectSummary::GetType())) {
    XString const name = xcptref<ProjectSummary>(selected)->getProjectName();
    // The last line takes the project name held by the summary, in place of the row's text.
    if (!lines.isEmpty())
      lines.last() = Utf8(name);
    templateName += name;
  }
  QString location;
  for (QString const& line : lines)
    location += line + QLatin1Char('\n');
  return XString(location.toUtf8().constData());
}

// Starts at the first selected row and goes downwards, so the locations come in the order of the
// tree. Each ends with a line break, and without a selection nothing is added.
void TemplateListView::getSelectedLocations(XStringList& locations)
{
  for (LegacyListViewItem* row = getFirstSelectedItem(); row; row = row->itemBelow())
    if (row->isSelected()) {
      XString location = getItemPath(row, '\n');
      location += "\n";
      locations.addLast(location.getConst());
    }
}

// Returns true without saving when nothing, a root or a row with an empty path is selected.
// Otherwise the department or vendor is saved, and false means that it was a vendor.
bool TemplateListView::SaveSelectedDepartment(VedureraZeraruvInbox& inbox, TemplateListView* view)
{
  LegacyListViewItem* const selected = view->getFirstSelectedItem();
  if (!selected || !selected->parent())
    return true;
  SmartPath path;
  GetItemPath(view, selected, path);
  if (path.isEmpty())
    return true;
  XString department;
  bool const withinDepartments = GetDepartment(view, department);
  VedureraZeraruv::SaveDepartment(inbox.getDB(), inbox.getMemberName().getConst(), department.getConst(),
                                  withinDepartments);
  return withinDepartments;
}
