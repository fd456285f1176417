#include "demoservice/DemoDigitalFile.h"

#include "demoservice/DemoWorkflowCentre.h"

#include "demoservice/DemoPostOffice.h"

#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/StandInExportText.h"
#include "utility/Buffer.h"

#include <cstdint>
#include <utility>

namespace
{
using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The sample's documents, by their paths in the page's folder.
constexpr char const* kDocuments[] = {
  "Letters~Welcome letter.doc",
  "Letters~Thank you note.doc",
  "Reports~Quarterly report.pdf",
  "Reports~2026~Annual summary.xls",
  "Price list.pdf",
  "Meeting notes.txt",
  "Shared with Ann Archer~Joint proposal.doc",
};
constexpr char const* kSharedFolder = "Shared with Ann Archer";
// The firm's templates of new documents, which the document window's "&New" menu offers (in the
// order of their names; its tool button starts with the first).
struct DocumentTemplate
{
  char const* name;
  char const* mimeType;
  char const* content;
};
constexpr DocumentTemplate kDocumentTemplates[] = {
  {"Text Document.txt", "text/plain", ""},
  {"Memo.html", "text/html",
   "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Memo</title></head>\n<body>\n<h1>Memo</h1>\n"
   "<p><b>To:</b> </p>\n<p><b>From:</b> </p>\n<p><b>Date:</b> </p>\n<p><b>Subject:</b> </p>\n<hr>\n<p></p>\n"
   "</body></html>\n"},
  {"Price list.csv", "text/csv", "Item,Unit,Price\n"},
};
// The store's functions that the dispatcher asks on its post-office session.
constexpr char const* kSessionFunctions[] = {"getPadlocks",     "getCompiledPadlocks",      "getDocSummaries",
                                             "getFormSummaries", "getDigitalFileSubFolders", "summarizeDigitalFoldersItems"};

// The store keeps the page's folder with the file's contact.
std::string inPageFolder(char const* path)
{
  return std::string(DefaultContact::kRemoteRootFolder) + "~" + path;
}

xcptref<DigitalItem> document(std::string const& name, std::string const& member, uint64_t size, uint32_t modified)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->setName(name.c_str());
  modify(item)->setValue(DigitalItem::kFiler, member.c_str());
  modify(item)->setValue(DigitalItem::kSize, size);
  modify(item)->setValue(DigitalItem::kModified, modified);
  return item;
}

std::string documentExport(std::string const& name, std::string const& member, uint64_t size, uint32_t modified)
{
  return standin::exportText(xcptref<SmartObject>(document(name, member, size, modified)));
}

// A template as the store keeps it, with its content.
std::string templateExport(DocumentTemplate const& made, std::string const& member, uint32_t modified)
{
  std::string const content(made.content);
  xcptref<DigitalItem> const item = document(made.name, member, content.size(), modified);
  modify(item)->setValue(DigitalItem::kMIMEtype, made.mimeType);
  Buffer bytes;
  bytes.copyFrom(content.data(), uint32_t(content.size()));
  modify(item)->setItem(bytes, false, 0);
  return standin::exportText(xcptref<SmartObject>(item));
}

// The summaries' file of the templates: one child per template, named by it.
std::string templateSummariesExport(std::string const& member, uint32_t modified)
{
  xcptref<SmartObject> const root(new SmartObject());
  xcptref<SmartObject> const file(new SmartObject());
  modify(root)->addChild(Contact::kDigitalFile, file);
  for (DocumentTemplate const& each : kDocumentTemplates) {
    xcptref<DigitalItem> const summary = document(each.name, member, std::string(each.content).size(), modified);
    modify(summary)->setValue(DigitalItem::kMIMEtype, each.mimeType);
    modify(file)->addChild(each.name, xcptref<SmartObject>(summary));
  }
  return standin::exportText(root);
}

std::string padlockExport(uint32_t id, char const* label, char const* color, std::string const& member)
{
  xcptref<Padlock> const padlock(new Padlock());
  modify(padlock)->setPadlockID(id);
  modify(padlock)->setLabel(label);
  modify(padlock)->setColor(color);
  modify(padlock)->setOwnerID(member.c_str());
  modify(padlock)->setValue(Padlock::kActive, uint8_t(1));
  return standin::exportText(xcptref<SmartObject>(padlock));
}

// The member's rights under each of his padlocks: every one (he holds their master keys).
std::string compiledRightsExport(uint32_t padlockCount)
{
  uint32_t const every = DigitalFolderRights::kAdministrative | DigitalFolderRights::kVisible |
                         DigitalFolderRights::kRead | DigitalFolderRights::kDelete | DigitalFolderRights::kAdd |
                         DigitalFolderRights::kEdit;
  xcptref<SmartObject> const root(new SmartObject());
  for (uint32_t id = 1; id <= padlockCount; ++id) {
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("dfrPadlockID", id);
    modify(entry)->setValue("dfrRights", every);
    modify(root)->addChild(("e" + std::to_string(id)).c_str(), entry);
  }
  return standin::exportText(root);
}

// A firm without form templates yet: the summaries' empty file.
std::string noTemplatesExport()
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->addChild(Contact::kDigitalFile, xcptref<SmartObject>(new SmartObject()));
  return standin::exportText(root);
}

std::string ownContactExport(std::string const& member)
{
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setName(Contact::kDefaultContact);
  modify(contact)->setFirstName("Demo");
  modify(contact)->setLastName("Member");
  modify(contact)->setMember(member.c_str());
  return standin::exportText(xcptref<SmartObject>(contact));
}
} // namespace

DemoDigitalFile::DemoDigitalFile(ServiceStandIn& service, DemoPostOffice& postOffice, ContactCentreStandIn& contacts,
                                 std::string const& member)
  : store(std::make_unique<DigitalFileStandIn>(service))
{
  std::string const contact = Contact::kDefaultContact;
  // Sizes and dates of a file some weeks old: the same on every run.
  uint32_t modified = 1780000000;
  uint64_t size = 24576;
  store->shareFolder(contact, inPageFolder(kSharedFolder));
  for (char const* path : kDocuments) {
    std::string const text(path);
    store->putItem(contact, inPageFolder(path), documentExport(text.substr(text.rfind('~') + 1), member, size, modified));
    modified += 86400 * 3 + 3600;
    size = size * 3 / 2 + 1024;
  }
  uint32_t padlockID = 0;
  for (auto const& [label, color] : {std::pair{"Staff only", "#c0392b"}, std::pair{"Partners", "#2471a3"}}) {
    ++padlockID;
    store->putPadlock(padlockID, padlockExport(padlockID, label, color, member));
  }
  store->setCompiledPadlocks(compiledRightsExport(padlockID));
  for (DocumentTemplate const& each : kDocumentTemplates)
    store->putItem(contact, std::string(DefaultContact::kTemplates) + "~" + DigitalFolder::kNewDigitalItems + "~" + each.name,
                   templateExport(each, member, modified));
  store->setTemplateSummaries(templateSummariesExport(member, modified), noTemplatesExport());
  // The related files of the initiatives' project templates, copied into each new project.
  for (char const* projectTemplate : {DemoWorkflowCentre::kBugTemplate, DemoWorkflowCentre::kChangeTemplate})
    store->putItem(contact,
                   std::string(DefaultContact::kTemplates) + "~" + DemoWorkflowCentre::kInitiatives + "~" +
                     projectTemplate + "~Checklist.txt",
                   documentExport("Checklist.txt", member, 2048, modified));
  // The dispatcher asks these on its session at the post office.
  for (char const* function : kSessionFunctions)
    postOffice.on(function, store->handler());

  std::string const ownContact = ownContactExport(member);
  ContactCentreStandIn* const centre = &contacts;
  contacts.answer("getContact", [centre, ownContact](Request const& request) {
    std::string const id = request.param("id");
    std::string const text = id == Contact::kDefaultContact ? ownContact : centre->contact(id);
    return text.empty() ? Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found") : Answer::text(text);
  });
}

DemoDigitalFile::~DemoDigitalFile() = default;

bool DemoDigitalFile::hasItem(std::string const& contact, std::string const& path) const
{
  return !store->item(contact, path).empty();
}
