#pragma once
// TemplateListView: the tree in which the member picks a place in the library of project
// templates: "All Departments" and "All Vendors", their departments and vendors, folders and
// sub-folders and, when asked, the templates themselves, all read from the member's
// project-templates tree. It answers what is selected (a template or a place), the selection's
// path in that tree, its department and its location as the workflow centre expects it, and
// saves the selected department in the member's options.
//
// Children are shown in the object store's order: the view sorts nothing.
#include "workflow/projects/DeptListView.h"

#include "objects/model/SmartPath.h"

class XString;
class XStringList;

class TemplateListView : public DeptListView
{
public:
  // The location of the template open for editing, which the template pickers refuse to offer;
  // empty while none is open.
  static SmartPath MpathToExclude;

  explicit TemplateListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~TemplateListView() override;

  // ---- Filling ----
  // Empties the view (keeping its scroll position) and adds "All Departments" with everything under it.
  static void CopyDeptsFrom(VedureraZeraruvInbox& inbox, TemplateListView* view, bool withTemplates);
  // Adds "All Vendors" with everything under it after what the view holds.
  static void CopyVendorsFrom(VedureraZeraruvInbox& inbox, TemplateListView* view, bool withTemplates);
  // One department or vendor subtree per child of the collection's child `name`; nothing for a
  // null collection or one without that child.
  static void AddCollection(char const* name, xcptref<SmartObject> collection, TemplateListView* view,
                            SmartListViewItem* parentItem, bool withTemplates);
  // The owner's row with its folders and, when asked, the templates lying directly in it.
  void addCollectionToTree(xcptref<SmartObject> owner, SmartListViewItem* parentItem, bool withTemplates);
  // The folder's row (none for the "Folders" and "Templates" branches, whose content goes
  // straight under parentItem) and everything in it; sub-folders are shown either way.
  void addFolderToTree(xcptref<SmartObject> folder, SmartListViewItem* parentItem, bool withTemplates);
  // The entry under folderItem: a template when it has a "ProjectName", else a folder with its
  // templates. parentItem is not read.
  void addTemplateToTree(xcptref<SmartObject> entry, SmartListViewItem* parentItem, SmartListViewItem* folderItem);
  // A folder row under parentItem, showing name (the object's name when null).
  SmartListViewItem* addFolder(xcptref<SmartObject> folder, SmartListViewItem* parentItem, char const* name);
  // A template row under parentItem; with link the template also becomes a child of the parent
  // row's object under a unique form of name.
  SmartListViewItem* addTemplateToCollection(xcptref<SmartObject> templ, SmartListViewItem* parentItem,
                                             char const* name, bool link);

  // ---- Questions ----
  // Roots and items below them only: for a root or an empty selection the path, department and
  // location questions read the null object and throw the object model's SmartException.
  static bool IsTemplateItem(LegacyListViewItem* item);
  static bool IsTemplateSelected(TemplateListView* view);
  // False when another child of the item's parent (another top-level item, for a root) shows
  // exactly that name (letter case counts); true for no item.
  static bool IsFolderNameUnique(LegacyListViewItem* item, char const* name);
  // The object names from the department or vendor down to the item's object ("Folders" and
  // "Templates" included); cleared for no item.
  static void GetItemPath(TemplateListView* view, LegacyListViewItem* item, SmartPath& path);
  static void GetSelectedPath(TemplateListView* view, SmartPath& path);
  // True under "All Departments"; the department or vendor name in department.
  static bool GetDepartment(TemplateListView* view, LegacyListViewItem* item, XString& department);
  static bool GetDepartment(TemplateListView* view, XString& department);
  // The texts below the root down to the selection, each ended by a line feed, a template's line
  // being its name (also given in templateName); the root's text in rootText when given.
  static XString GetSelectedLocation(TemplateListView* view, XString& templateName, XString* rootText);
  // One location with root, ended by one more line feed, per selected row in display order.
  void getSelectedLocations(XStringList& locations);
  // Stores the selection's department as the member's "Department" and "Vendor"; true when it
  // lies under departments (and when there is nothing to store).
  static bool SaveSelectedDepartment(VedureraZeraruvInbox& inbox, TemplateListView* view);

private:
  // A new child row of parentItem after its last child, so rows keep the store's order.
  static SmartListViewItem* AppendRow(SmartListViewItem* parentItem);
  static XString ProjectNameOf(xcptref<SmartObject> const& entry);
};
