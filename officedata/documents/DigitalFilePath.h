#pragma once
// DigitalFilePath: the name of a folder or document of a contact's digital file: the contact, the
// folders from the top of the file down ("~"-separated), and the document's name (empty when the
// path names a folder).
//
// Text form, as stored in messages and answers: the contact and ":" (when asked for), the folder
// path, "~" when there are folders or no document, then the document's name:
//   "1234:Projects~Audit~a.doc"   contact 1234, folders Projects, Audit, document a.doc
//   "1234:Projects~Audit~"        the folder Audit itself (a trailing "~" names a folder)
//   "EncryptionKey"               a document at the top of the file, without contact
//   "~"                           the top of the file
// Every text parses, and what it parses to prints as a text that parses back to the same path.
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

class DigitalFilePath
{
public:
  // Ends the contact part of a stored location.
  static constexpr char const* kContactTrailer = ":";

  DigitalFilePath() = default;
  // Each may be null (empty); folderPath is a "~"-separated path text, taken as it is.
  DigitalFilePath(char const* contactID, char const* folderPath, char const* itemName);

  XString getContactID() const { return contactID; }
  void setContactID(char const* contact);
  // Replaces the folder path by the "~"-separated text; null or empty: no folders.
  void setFolderPath(char const* folderPath);
  SmartPath const& getFolderPath() const { return folderPath; }
  XString getItemName() const { return itemName; }
  // Null or empty: the path names a folder.
  void setItemName(char const* name);
  bool hasItemName() const { return !itemName.isEmpty(); }

  // The text form, with the contact and ":" in front when withContact.
  XString getDigitalPath(bool withContact) const;
  // The text form made safe for a query string.
  XString getDigitalPathURL(bool withContact) const;
  // Parses the text form: the contact is what precedes the first ":" (a text without ":" leaves
  // the contact as it is). Use FromPath for a text without contact: a document's name may hold
  // ":".
  void setDigitalPath(char const* text);
  // The path of contactID that the text form without contact names; a ":" in it is no contact.
  static DigitalFilePath FromPath(char const* contactID, char const* path);

  // A copy whose last folder has become the document's name (replacing any); a path without
  // folders comes back unchanged.
  DigitalFilePath shiftToItemName() const;

  // Each appends the folder to this path and returns this path. An empty name, or one holding
  // "~" (it would name another folder), throws SmartException 8 and changes nothing.
  DigitalFilePath& operator/(char const* folder);
  DigitalFilePath& operator/=(char const* folder);
  DigitalFilePath& operator+=(char const* folder);
  // Appends other's folders (its contact and document are not used).
  void appendToFolderPath(DigitalFilePath const& other);
  // Remove the first or last folder, handing it out in removed when given; nothing without one.
  void removeFirstFolder(SmartPath* removed = nullptr);
  void removeLastFolder(SmartPath* removed = nullptr);
  void removeAllFolders();
  // Empty / 0 without folders.
  XString getFirstFolderName() const;
  XString getLastFolderName() const;
  unsigned long getNumFolderNames() const;

  // Everything but "Private Client Site" and what lies below it holds encrypted documents when
  // the account has a key.
  bool isEncryptedFolder() const;
  // In a project's forms folder ("Projects", project, "Forms", ...), or a form file (".htmlf").
  bool isInWorkflowForms() const;
  // The account has an encryption key (DigitalFileAPI) and exactly one of the two lies in
  // "Private Client Site": moving between them changes the items' encryption.
  static bool NeedsEncryptionKey(DigitalFilePath const& from, DigitalFilePath const& to);

  // Contact, folders and document name all equal, case-sensitive.
  bool operator==(DigitalFilePath const& other) const;
  bool operator!=(DigitalFilePath const& other) const { return !(*this == other); }

private:
  // Splits a text form without contact into folders and document.
  void setPathWithoutContact(char const* path);

  XString contactID;
  SmartPath folderPath;
  XString itemName;
};
