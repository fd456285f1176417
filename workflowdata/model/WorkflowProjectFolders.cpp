// Where a project's documents live: the paths of its folder in the related contact's digital
// file, the counts and padlocks of that folder, its related contacts, the form documents below a
// folder, and the project names below an object.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowProject.h"

#include <vector>

namespace {

// Each abstract child of object and its name, in name order.
template <typename Step>
void forEachFolderChild(xcptref<SmartObject> const& object, Step step)
{
  if (!object)
    return;
  for (SmartIterator it = object->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    step(name, child);
  }
}

// The names of the children of the object at path below from (cleared first).
void childNamesAt(SmartObject const& from, SmartPath const& path, XStringList& names)
{
  names.clear();
  if (xcptref<SmartObject> const folder = from.getChildWithName(path))
    folder->getChildNames(names);
}

// Whether object is one of the objects the walk is inside: digital files link contacts (and so
// their own files) into their folders, and such a link must not be entered again.
bool isBeingWalked(std::vector<xcptref<SmartObject>> const& walking, xcptref<SmartObject> const& object)
{
  for (xcptref<SmartObject> const& above : walking)
    if (above == object)
      return true;
  return false;
}

void addFormPathsBelow(xcptref<SmartObject> const& object, SmartPath& path, XStringList& paths,
                       std::vector<xcptref<SmartObject>>& walking)
{
  if (!object || isBeingWalked(walking, object))
    return;
  XString name;
  object->getName(name);
  path.addBranch(name);
  if (object->isOfType(DigitalItem::GetType()) && object->getParentName() == DigitalItem::kItems) {
    paths.addLast(path);
  } else {
    walking.push_back(object);
    forEachFolderChild(object, [&](XString const&, xcptref<SmartObject> const& child) {
      addFormPathsBelow(child, path, paths, walking);
    });
    walking.pop_back();
  }
  path.removeLastBranch(nullptr);
}

void addProjectNamesBelow(xcptref<SmartObject> const& object, XStringList& names,
                          std::vector<xcptref<SmartObject>>& walking)
{
  if (!object || isBeingWalked(walking, object))
    return;
  walking.push_back(object);
  forEachFolderChild(object, [&](XString const& name, xcptref<SmartObject> const& child) {
    if (child && !isBeingWalked(walking, child) && child->isOfType(WorkflowProject::GetType()))
      names.addLast(name);
    addProjectNamesBelow(child, names, walking);
  });
  walking.pop_back();
}

} // namespace

XString WorkflowProject::getManagerFromDepartment() const
{
  xcptref<SmartObject> const department = getDepartment();
  return department ? department->getXString(kManager, "") : XString();
}

XString WorkflowProject::getProjectFolderName() const
{
  XString folderName;
  if (isUnderDefaultContact())
    getName(folderName);
  else
    folderName = getProjectName();
  return folderName;
}

SmartPath WorkflowProject::getDigitalProjectPath() const
{
  SmartPath path;
  path << kRelatedFiles << DigitalItem::kFolders << DigitalItem::kProjects << DigitalItem::kFolders
       << getProjectFolderName();
  return path;
}

SmartPath WorkflowProject::getContactsFolderPath(char const* relation) const
{
  SmartPath path = getDigitalProjectPath();
  path << DigitalItem::kFolders << DigitalItem::kContacts << DigitalItem::kFolders;
  if (relation)
    path << relation << DigitalItem::kItems;
  return path;
}

SmartPath WorkflowProject::getPrimaryItemsPath() const
{
  return getContactsFolderPath(kPrimary);
}

DigitalFilePath WorkflowProject::getRelatedItemsPath() const
{
  XString contactID = getPrimaryContactID();
  XString folderName;
  if (contactID.isEmpty()) {
    contactID = Contact::kDefaultContact;
    getName(folderName);
  } else {
    folderName = getProjectName();
  }
  SmartPath folders;
  folders << DigitalItem::kProjects << folderName;
  DigitalFilePath path;
  path.setContactID(contactID);
  path.setFolderPath(folders);
  return path;
}

bool WorkflowProject::isUnderContact(char const* contactID) const
{
  xcptref<SmartObject> const relatedFiles = getChildWithName(kRelatedFiles);
  return relatedFiles && relatedFiles->getParentName() == (contactID ? contactID : "");
}

bool WorkflowProject::isUnderDefaultContact() const
{
  return isUnderContact(Contact::kDefaultContact);
}

void WorkflowProject::getNumRelatedFoldersAndFiles(unsigned long& folders, unsigned long& files) const
{
  folders = 0;
  files = 0;
  xcptref<SmartObject> folder = getChildWithName(getDigitalProjectPath());
  if (!folder)
    return;
  XString name;
  folder->getName(name);
  xcptref<SmartObject> const parent = folder->getParent(1);
  if (!parent)
    return;
  folder = parent->getChildWithName(name);
  if (!folder)
    return;
  forEachFolderChild(folder, [&](XString const&, xcptref<SmartObject> const& child) {
    countFoldersAndFiles(folder, child, folders, files);
  });
}

void WorkflowProject::countFoldersAndFiles(xcptref<SmartObject> walkedFrom,
                                           xcptref<SmartObject> object, unsigned long& folders,
                                           unsigned long& files) const
{
  if (!object)
    return;
  xcptref<SmartObject> const parent = object->getParent(1);
  if (!parent || parent != walkedFrom)
    return;
  if (object->isOfType(DigitalFolder::GetType()))
    ++folders;
  else if (object->isOfType(DigitalItem::GetType()))
    ++files;
  forEachFolderChild(object, [&](XString const&, xcptref<SmartObject> const& child) {
    countFoldersAndFiles(object, child, folders, files);
  });
}

xcptref<SmartObject> WorkflowProject::getProjectPadlocks()
{
  xcptref<SmartObject> const result(new SmartObject());
  // A project without a name (a new one) has no folder of its own yet.
  bool const hasFolder = !getProjectFolderName().isEmpty();
  SmartPath const projectFolder =
      hasFolder ? SmartPath(getDigitalProjectPath(), DigitalItem::kPadlocks) : SmartPath();
  SmartPath const projectsFolder(kRelatedFiles, DigitalItem::kFolders, DigitalItem::kProjects,
                                 DigitalItem::kPadlocks);
  SmartPath const relatedFiles(kRelatedFiles, DigitalItem::kPadlocks);
  for (SmartPath const* path : {&projectFolder, &projectsFolder, &relatedFiles}) {
    if (path == &projectFolder && !hasFolder)
      continue;
    xcptref<SmartObject> const padlocks = getChildWithName(*path);
    if (!padlocks)
      continue;
    for (SmartIterator it = padlocks->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const padlock = it.get(&name);
      if (!padlock || !padlock->hasParent()) {
        // A link to a padlock that was removed elsewhere.
        modify(padlocks)->deleteLinkToChild(it);
        continue;
      }
      if (!result->hasChild(name))
        modify(result)->addChild(name, padlock);
      it.next(nullptr);
    }
  }
  return result;
}

void WorkflowProject::getRelatedContacts(XStringList& relations) const
{
  childNamesAt(*this, getContactsFolderPath(nullptr), relations);
}

void WorkflowProject::getRelatedContactIDs(XStringList& ids, char const* relation) const
{
  childNamesAt(*this, getContactsFolderPath(relation ? relation : ""), ids);
}

XString WorkflowProject::getPrimaryContactID() const
{
  XStringList ids;
  getRelatedContactIDs(ids, kPrimary);
  return XString(ids.isEmpty() ? "" : ids.getFirst());
}

void WorkflowProject::GetFormPaths(xcptref<SmartObject> object, XStringList& paths)
{
  paths.clear();
  if (!object)
    return;
  SmartPath path;
  path << DigitalItem::kFolders << DigitalItem::kForms;
  xcptref<SmartObject> const forms = object->getChildWithName(path);
  forEachFolderChild(forms, [&](XString const&, xcptref<SmartObject> const& child) {
    AddFormPath(child, path, paths);
  });
}

void WorkflowProject::AddFormPath(xcptref<SmartObject> object, SmartPath& path, XStringList& paths)
{
  std::vector<xcptref<SmartObject>> walking;
  addFormPathsBelow(object, path, paths, walking);
}

void WorkflowProject::GetAllProjectNamesFrom(xcptref<SmartObject> object, XStringList& names)
{
  names.clear();
  AddProjectNamesToList(object, names);
}

void WorkflowProject::AddProjectNamesToList(xcptref<SmartObject> object, XStringList& names)
{
  std::vector<xcptref<SmartObject>> walking;
  addProjectNamesBelow(object, names, walking);
}
