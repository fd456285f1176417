#pragma once
// DefaultContact: the names of folders and items in the digital file of the member's own
// default contact (the contact "DefaultContact", Contact::kDefaultContact), which is the
// member's remote store: templates, forms, projects not yet started, the key's answers.
// Constants only; there are no instances.
class DefaultContact
{
public:
  DefaultContact() = delete;

  // Folder of the department templates' related files; its "NewDigitalItems" holds the
  // templates of data files.
  static constexpr char const* kTemplates = "Templates";
  // Folder of the vendor templates' related files.
  static constexpr char const* kVendorTemplates = "VendorTemplates";
  // Folder of the projects not yet started (then member, project name).
  static constexpr char const* kPendingProjects = "PendingProjects";
  // The item at the top of the file that holds the encrypted answers of the member's key.
  static constexpr char const* kEncryptionKey = "EncryptionKey";
  // Folder edited as the template of a new contact's digital file.
  static constexpr char const* kNewContactsDefaultDigitalFile = "New Contact's Default Digital File";
  // Folder of pictures.
  static constexpr char const* kImages = "Images";
  // Folder of the private client web site's pages.
  static constexpr char const* kWebsite = "Website";
  // The name shown for the default contact's digital file, and its root folder.
  static constexpr char const* kRemoteRootFolder = "Remote File Vorrelin";
};
