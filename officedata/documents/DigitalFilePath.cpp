/*
 * Builds, takes apart and compares the paths of a contact's digital file, held as contact, folder
 * path and document name. Parsing splits off the contact first and then cuts the rest at its last
 * separator; printing puts the same parts together again. The encryption and forms tests look only
 * at folder and document names, without asking the store.
 */
#include "officedata/documents/DigitalFilePath.h"

#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/Stringer.h"

#include <cstring>
#include <string>

namespace {

char const* pathTextOrEmpty(char const* text)
{
  return text ? text : "";
}

} // namespace

DigitalFilePath::DigitalFilePath(char const* contact, char const* folders, char const* item)
  : contactID(pathTextOrEmpty(contact)), folderPath(folders), itemName(pathTextOrEmpty(item))
{
}

void DigitalFilePath::setContactID(char const* contact)
{
  contactID = pathTextOrEmpty(contact);
}

void DigitalFilePath::setFolderPath(char const* folders)
{
  folderPath = folders;
}

void DigitalFilePath::setItemName(char const* name)
{
  itemName = pathTextOrEmpty(name);
}

XString DigitalFilePath::getDigitalPath(bool withContact) const
{
  XString text;
  if (withContact) {
    text += contactID.getConst();
    text += kContactTrailer;
  }
  text += folderPath.getConst();
  // The separator is left out only for a document at the top: "a.doc" stays as it is, while folder
  // Audit prints as "Projects~Audit~" and the top as "~".
  if (folderPath.getDepth() > 0 || !hasItemName())
    text << SmartPath::GetSeparator();
  text += itemName.getConst();
  return text;
}

XString DigitalFilePath::getDigitalPathURL(bool withContact) const
{
  XString text = getDigitalPath(withContact);
  Stringer::MakeURLsafe(text);
  return text;
}

void DigitalFilePath::setDigitalPath(char const* text)
{
  char const* const whole = pathTextOrEmpty(text);
  // The first ":" ends the contact, so "1234:Projects~a:b.doc" gives contact 1234 and document
  // "a:b.doc".
  char const* const trailer = std::strstr(whole, kContactTrailer);
  if (!trailer) {
    setPathWithoutContact(whole);
    return;
  }
  contactID = XString(std::string(whole, trailer).c_str());
  setPathWithoutContact(trailer + std::strlen(kContactTrailer));
}

DigitalFilePath DigitalFilePath::FromPath(char const* contact, char const* path)
{
  DigitalFilePath result;
  result.setContactID(contact);
  result.setPathWithoutContact(pathTextOrEmpty(path));
  return result;
}

void DigitalFilePath::setPathWithoutContact(char const* path)
{
  std::string const rest = pathTextOrEmpty(path);
  // Cutting at the last separator splits "Projects~Audit~" at 14 into folders "Projects~Audit" and
  // an empty name, which marks a folder. A lone "~" leaves both parts empty.
  size_t const last = rest.rfind(SmartPath::GetSeparator());
  if (last == std::string::npos) {
    // One name alone: a document at the top (or nothing at all).
    folderPath = "";
    itemName = rest.c_str();
    return;
  }
  // A trailing "~" names a folder; otherwise the last branch is the document.
  folderPath = rest.substr(0, last).c_str();
  itemName = rest.substr(last + 1).c_str();
}

// Turns "Projects~Audit~" into "Projects~Audit", where Audit is now the document's name and
// Projects the only folder.
DigitalFilePath DigitalFilePath::shiftToItemName() const
{
  DigitalFilePath copy(*this);
  if (copy.folderPath.getDepth() == 0)
    return copy;
  SmartPath last;
  copy.folderPath.removeLastBranch(&last);
  copy.itemName = last.getConst();
  return copy;
}

// Changes this path itself, unlike an ordinary division; copy the path first where the original is
// still needed.
DigitalFilePath& DigitalFilePath::operator/(char const* folder)
{
  folderPath.addBranch(folder);
  return *this;
}

DigitalFilePath& DigitalFilePath::operator/=(char const* folder)
{
  return *this / folder;
}

DigitalFilePath& DigitalFilePath::operator+=(char const* folder)
{
  return *this / folder;
}

void DigitalFilePath::appendToFolderPath(DigitalFilePath const& other)
{
  folderPath.appendPath(other.folderPath);
}

void DigitalFilePath::removeFirstFolder(SmartPath* removed)
{
  folderPath.removeFirstBranch(removed);
}

void DigitalFilePath::removeLastFolder(SmartPath* removed)
{
  folderPath.removeLastBranch(removed);
}

// Contact and document name stay, so "Projects~Audit~a.doc" becomes "a.doc" at the top.
void DigitalFilePath::removeAllFolders()
{
  folderPath = "";
}

XString DigitalFilePath::getFirstFolderName() const
{
  return folderPath.getDepth() ? XString(folderPath.getBranch(0).getConst()) : XString();
}

XString DigitalFilePath::getLastFolderName() const
{
  // Index -1 picks the last branch; the depth test keeps an empty path from being asked for one.
  return folderPath.getDepth() ? XString(folderPath.getBranch(-1).getConst()) : XString();
}

unsigned long DigitalFilePath::getNumFolderNames() const
{
  return folderPath.getDepth();
}

bool DigitalFilePath::NeedsEncryptionKey(DigitalFilePath const& from, DigitalFilePath const& to)
{
  return DigitalFileAPI::DoesAccountHaveEncryptionKey() && from.isEncryptedFolder() != to.isEncryptedFolder();
}

// Only the first folder counts, so a path without folders is taken as encrypted, and a deeper
// folder named like the private site changes nothing.
bool DigitalFilePath::isEncryptedFolder() const
{
  return getFirstFolderName() != DigitalItem::kPrivateClientSite;
}

bool DigitalFilePath::isInWorkflowForms() const
{
  // "Projects", the project and "Forms" are branches 0, 1 and 2, so the depth test must come
  // before branch 2 is read.
  if (folderPath.getDepth() >= 3 && getFirstFolderName() == DigitalItem::kProjects &&
      std::strcmp(folderPath.getBranch(2).getConst(), DigitalItem::kForms) == 0)
    return true;
  std::string const name = itemName.getConst();
  std::string const ending = std::string(".") + DigitalItem::kFormExt;
  // The size test keeps the subtraction from wrapping on short names. For "x.htmlf", 7 - 6 makes
  // the comparison start at position 1.
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

bool DigitalFilePath::operator==(DigitalFilePath const& other) const
{
  return std::strcmp(contactID.getConst(), other.contactID.getConst()) == 0 &&
         std::strcmp(folderPath.getConst(), other.folderPath.getConst()) == 0 &&
         std::strcmp(itemName.getConst(), other.itemName.getConst()) == 0;
}
