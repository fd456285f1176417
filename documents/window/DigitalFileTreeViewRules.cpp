// DigitalFileTreeView: the folder kinds of a digital file, told from smart paths, and the rename,
// drop and icon rules built on them.
#include "documents/window/DigitalFileTreeView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"

#include <cstring>

namespace
{
QChar const kSeparator = QLatin1Char('~');
QString const kTrash = QStringLiteral("Trash");
QString const kContacts = QStringLiteral("Contacts");
QString const kForms = QStringLiteral("Forms");
QString const kEmailFolder = QStringLiteral("E-mail Messages");
QString const kPrimary = QStringLiteral("Primary");
// The contact folders of a project that always stand for its people in a role.
QStringList const kFixedRoles = {QStringLiteral("AssignedTo"), QStringLiteral("Manager"),
                                 QStringLiteral("Originator"), QStringLiteral("Assigner")};
// A document of a Forms folder ending so is a form, in any case; outside it only ".htmlf" (with
// case) is.
QStringList const kFormExtensions = {QStringLiteral(".htm"), QStringLiteral(".html"), QStringLiteral(".htmlt")};
QString const kFormFileExtension = QStringLiteral(".htmlf");
QString const kFileURI = QStringLiteral("file:/");

bool isRole(QString const& name)
{
  return name == kPrimary || kFixedRoles.contains(name);
}

bool endsInFormExtension(QString const& tail)
{
  QString const lower = tail.toLower();
  for (QString const& extension : kFormExtensions)
    if (lower.endsWith(extension))
      return true;
  return false;
}

// Sections from `from` to the end, joined again.
QString joinedFrom(QStringList const& sections, qsizetype from)
{
  return sections.mid(from).join(kSeparator);
}

QString tailOf(QStringList const& sections)
{
  return joinedFrom(sections, 3);
}

// The path without its last branch; empty for a path of one branch.
QString withoutLastBranch(QString const& path)
{
  qsizetype const last = path.lastIndexOf(kSeparator);
  return last < 0 ? QString() : path.left(last);
}

bool beginsWithBranches(QString const& path, QString const& prefix)
{
  return path.startsWith(prefix) && (path.size() == prefix.size() || path.at(prefix.size()) == kSeparator);
}

xcptref<SmartObject> objectOf(LegacyListViewItem const* row)
{
  return row ? SmartListView::ObjectOf(row) : xcptref<SmartObject>();
}
} // namespace

bool DigitalFileTreeView::IsFolderObject(xcptref<SmartObject> const& object)
{
  return object && object->isDerivedFrom(DigitalFolder::GetType());
}

bool DigitalFileTreeView::projectSections(QString const& path, QStringList& sections) const
{
  if (!path.startsWith(mProjectRootPath))
    return false;
  sections = path.mid(mProjectRootPath.size()).split(kSeparator);
  return true;
}

// ---- Fixed folders ----

bool DigitalFileTreeView::IsProjectsFolder(QString const& path)
{
  return path == QStringLiteral("Projects");
}

bool DigitalFileTreeView::IsContactNotesFolder(QString const& path)
{
  return path == QStringLiteral("Contact Notes");
}

bool DigitalFileTreeView::IsEmailFolder(QString const& path)
{
  return beginsWithBranches(path, kEmailFolder);
}

bool DigitalFileTreeView::IsPrivateClientSiteFolder(QString const& path)
{
  return path.section(kSeparator, 0, 0) == QStringLiteral("Private Client Site");
}

bool DigitalFileTreeView::IsShared(DigitalFileListViewItem* row)
{
  xcptref<SmartObject> const object = objectOf(row);
  return object && object->hasChild(DigitalItem::kSharedLinkPaths);
}

bool DigitalFileTreeView::isProjectFolder(QString const& path) const
{
  // The project root and one more branch; a kind scan asks it of every selected row.
  qsizetype const root = mProjectRootPath.size();
  return !mProjectRootPath.contains(kSeparator) && path.size() > root && path.startsWith(mProjectRootPath) &&
         path.at(root) == kSeparator && path.indexOf(kSeparator, root + 1) < 0;
}

bool DigitalFileTreeView::isProjectFolder(LegacyListViewItem* row) const
{
  return isProjectFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isPrivateClientSiteFolder(LegacyListViewItem* row) const
{
  return IsPrivateClientSiteFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isTrashCan(QString const& smartPath) const
{
  return smartPath == kTrash;
}

bool DigitalFileTreeView::isTrashCan(LegacyListViewItem* row) const
{
  return row && isTrashCan(getSmartPath(row));
}

bool DigitalFileTreeView::isTrashItem(QString const& path) const
{
  return path.startsWith(kTrash + kSeparator);
}

bool DigitalFileTreeView::isTrashItem(LegacyListViewItem* row) const
{
  return row && mFlatListView && mParentItem && isTrashCan(getParentSmartPath());
}

// ---- A project's contacts ----

bool DigitalFileTreeView::isContactsFolder(QString const& path) const
{
  QStringList sections;
  return projectSections(path, sections) && joinedFrom(sections, 2) == kContacts;
}

bool DigitalFileTreeView::isContactsFolder(LegacyListViewItem* row) const
{
  return isContactsFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isContactFolder(QString const& path) const
{
  return isContactsFolder(withoutLastBranch(path));
}

bool DigitalFileTreeView::isContactFolder(LegacyListViewItem* row) const
{
  return isContactFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isContactItem(QString const& path) const
{
  return isContactFolder(withoutLastBranch(path));
}

bool DigitalFileTreeView::isPredefinedContactFolder(LegacyListViewItem* row) const
{
  return isPredefinedContactFolderPath(getSmartPath(row));
}

bool DigitalFileTreeView::isPredefinedContactFolderPath(QString const& path) const
{
  QStringList sections;
  return projectSections(path, sections) && sections.value(2) == kContacts && isRole(tailOf(sections));
}

bool DigitalFileTreeView::isReadOnlyContactFolder(QString const& path, unsigned long count) const
{
  QStringList sections;
  if (!projectSections(path, sections) || sections.value(2) != kContacts)
    return false;
  QString const tail = tailOf(sections);
  return kFixedRoles.contains(tail) || (tail == kPrimary && count != 0);
}

bool DigitalFileTreeView::isWriteableContactFolder(QString const& path, unsigned long count) const
{
  QStringList sections;
  if (!projectSections(path, sections) || sections.value(2) != kContacts)
    return false;
  QString const tail = tailOf(sections);
  return !tail.isEmpty() && !tail.contains(kSeparator) && !kFixedRoles.contains(tail) &&
         !(tail == kPrimary && count != 0);
}

bool DigitalFileTreeView::isReadOnlyContact(LegacyListViewItem* row) const
{
  return isReadOnlyContactPath(getSmartPath(row));
}

bool DigitalFileTreeView::isReadOnlyContactPath(QString const& path) const
{
  QStringList sections;
  return projectSections(path, sections) && isRole(sections.value(3));
}

bool DigitalFileTreeView::isReadOnlyItem(DigitalFileListViewItem* row) const
{
  return row && (row->isContactItem() || isPredefinedContactFolder(row));
}

// ---- A project's forms ----

bool DigitalFileTreeView::isFormsFolder(QString const& path) const
{
  QStringList sections;
  return projectSections(path, sections) && joinedFrom(sections, 2) == kForms;
}

bool DigitalFileTreeView::isFormsFolder(LegacyListViewItem* row) const
{
  return isFormsFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isFormFolder(QString const& path) const
{
  QStringList sections;
  if (!projectSections(path, sections) || sections.value(2) != kForms)
    return false;
  QString const tail = tailOf(sections);
  return tail.isEmpty() || !endsInFormExtension(tail);
}

bool DigitalFileTreeView::isFormFolder(LegacyListViewItem* row) const
{
  return isFormFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isFormsSubFolder(QString const& path) const
{
  QStringList sections;
  if (!projectSections(path, sections) || sections.value(2) != kForms)
    return false;
  QString const tail = tailOf(sections);
  return !tail.isEmpty() && !endsInFormExtension(tail);
}

bool DigitalFileTreeView::isFormsSubFolder(LegacyListViewItem* row) const
{
  return isFormsSubFolder(getSmartPath(row));
}

bool DigitalFileTreeView::isFormItem(QString const& path) const
{
  QStringList sections;
  if (!projectSections(path, sections))
    return false;
  if (sections.value(2) == kForms) {
    QString const tail = tailOf(sections);
    return !tail.isEmpty() && endsInFormExtension(tail);
  }
  return path.endsWith(kFormFileExtension);
}

bool DigitalFileTreeView::isFormItem(LegacyListViewItem* row) const
{
  xcptref<SmartObject> const object = objectOf(row);
  if (!object || !object->isDerivedFrom(DigitalItem::GetType()))
    return false;
  XString const link = object->getXString(DigitalItem::kLinkPath, "");
  if (link.isEmpty())
    return isFormItem(getSmartPath(row));
  return QString::fromUtf8(link.getConst()).startsWith(QStringLiteral("DefaultContact~DigitalFile~Forms~"));
}

bool DigitalFileTreeView::isInVendorFormsFolder(QString const& path, bool* own) const
{
  if (own)
    *own = false;
  QString prefix;
  qsizetype firstSection = 2;
  if (path.startsWith(mProjectRootPath)) {
    prefix = mProjectRootPath;
  } else if (path.startsWith(QStringLiteral("VendorTemplates"))) {
    prefix = QStringLiteral("VendorTemplates");
    firstSection = 3;
  } else if (path.startsWith(QStringLiteral("Templates"))) {
    prefix = QStringLiteral("Templates");
    firstSection = 3;
  } else {
    return false;
  }
  QStringList const sub = path.mid(prefix.size()).split(kSeparator).mid(firstSection);
  if (sub.size() < 2 || sub.at(0) != kForms || sub.at(1) != QStringLiteral("Vendors"))
    return false;
  QString const vendorPath = QString::fromUtf8(getThisVendorPath().getConst());
  QString const subPath = sub.join(kSeparator);
  if (vendorPath.isEmpty() || !beginsWithBranches(subPath, vendorPath))
    return true;
  // Inside the member's own vendor folder: the member's own forms.
  if (subPath != vendorPath)
    return false;
  if (own)
    *own = true;
  if (!mFlatListView)
    return true;
  xcptref<SmartObject> const current = objectOf(currentItem());
  if (current && current->isDerivedFrom(DigitalItem::GetType()))
    return false;
  if (own)
    *own = false;
  return true;
}

bool DigitalFileTreeView::isInVendorFormsFolder(LegacyListViewItem* row, bool* own) const
{
  return isInVendorFormsFolder(getSmartPath(row), own);
}

bool DigitalFileTreeView::isDigitalFolder(DigitalFileListViewItem* row) const
{
  return row && row->isDigitalFolder();
}

// ---- Rules ----

bool DigitalFileTreeView::canBeRenamed(DigitalFileListViewItem* row, bool readOnly) const
{
  if (!row)
    return false;
  bool const contactItem = row->isContactItem();
  return canBeRenamed(row, getSmartPath(row, contactItem), contactItem, readOnly);
}

bool DigitalFileTreeView::canBeRenamed(DigitalFileListViewItem* row, QString const& smartPath, bool contactItem,
                                       bool readOnly) const
{
  xcptref<SmartObject> const object = objectOf(row);
  if (readOnly || !object)
    return false;
  if (object->isDerivedFrom(DigitalFolder::GetType()) && row->isPredefinedFolder())
    return false;
  if (std::strcmp(object->getType(), DigitalMessage::GetType()) == 0)
    return false;
  if (isProjectFolder(smartPath) || isFormFolder(smartPath) || contactItem ||
      isPredefinedContactFolderPath(smartPath) || isReadOnlyContactPath(smartPath))
    return false;
  if (isFormItem(smartPath))
    return false;
  return !isInVendorFormsFolder(smartPath);
}

bool DigitalFileTreeView::canContain(DigitalFileListViewItem* target, QStringList const& paths) const
{
  QString const targetPath = getSmartPath(target);
  if (IsContactNotesFolder(targetPath) || IsProjectsFolder(targetPath))
    return false;
  if (mFlatListView && targetPath.isEmpty()) {
    QString const shown = getParentFullPath();
    if (shown == QStringLiteral("Digital Files~Contact Notes") || shown == QStringLiteral("Digital Files~Projects"))
      return false;
  }
  if (paths.isEmpty() || isReadOnlyItem(target) || isReadOnlyContact(target))
    return false;

  QString const& first = paths.first();
  bool const internal = !first.startsWith(kFileURI);
  QString source = first;
  QString sourceContact;
  int mode = ClipboardCut;
  if (internal) {
    sourceContact = first.section(kSeparator, 0, 0);
    mode = first.section(kSeparator, 1, 1).toInt();
    source = paths.value(1);
    if (isProjectFolder(source) || isFormsFolder(source) || isFormItem(source))
      return false;
  }

  bool hasDestination = false;
  QString destination;
  if (target) {
    // The top row stands for the digital file's top folder, which holds documents as any other.
    hasDestination =
      IsFolderObject(objectOf(target)) || (!mFlatListView && !target->parent() && !isTrashCan(target));
    destination = targetPath;
  } else if (mFlatListView) {
    hasDestination = true;
    destination = getParentSmartPath();
  }
  bool own = false;
  if (isInVendorFormsFolder(destination, &own) && !own)
    return false;
  if (!hasDestination)
    return false;
  if (isContactFolder(source) != isContactsFolder(destination))
    return false;
  if (isContactItem(source) != isContactFolder(destination))
    return false;
  if (internal && sourceContact == mContactID && mode == ClipboardCut) {
    // A folder moved into itself or below itself.
    if (destination.startsWith(source + kSeparator) || paths.mid(1).contains(destination))
      return false;
  }
  return IsEmailFolder(source) == IsEmailFolder(destination);
}

QPixmap DigitalFileTreeView::itemIcon(DigitalFileListViewItem* row) const
{
  return row ? itemIcon(row, getSmartPath(row), DigitalFileListViewItem::IconFacts::Read(objectOf(row)), row->isSelected())
             : QPixmap();
}

QPixmap DigitalFileTreeView::itemIcon(DigitalFileListViewItem* row, QString const& smartPath,
                                      DigitalFileListViewItem::IconFacts const& facts, bool selected) const
{
  char const* image = nullptr;
  bool overlay = true;
  xcptref<SmartObject> const object = objectOf(row);
  if (isProjectFolder(smartPath)) {
    image = "project.png";
  } else if (isContactFolder(smartPath)) {
    image = "relatedContact.png";
  } else if (isFormFolder(smartPath)) {
    image = "formsFolder.png";
  } else if (IsFolderObject(object)) {
    overlay = false;
    xcptref<DigitalFolder> const folder(object);
    switch (folder->getFolderType()) {
    case 2: image = "privateClientSiteFolder.png"; break;
    case 3: image = "contactNote.png"; break;
    case 4: image = "sendEmail.png"; break;
    case 5: image = "project.png"; break;
    case 6: image = "contactFolder.png"; break;
    case 8: image = "trashcan.png"; break;
    default:
      if (folder->hasMasters()) {
        image = "monitorFolder.png";
      } else {
        image = selected ? "open.png" : "folder.png";
        overlay = true;
      }
    }
  }
  QPixmap const pixmap = image ? QtMIMEfactory::GetPixmap(QString::fromUtf8(image)) : row->iconFrom(facts);
  return overlay && facts.shared ? SmartListView::GetSharedPixmap(pixmap) : pixmap;
}
