#include "demoservice/DemoDigitalFile.h"

#include "demoservice/DemoDocuments.h"
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoWorkflowCentre.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "services/contactcentre/ContactCentreServer.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "services/ExportText.h"

#include <cstdint>
#include <set>
#include <utility>

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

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
// The identifier that the program's windows give a contact not saved yet, which has no file.
constexpr char const* kUnsavedContact = "0";
// The related file of the developers' project templates.
constexpr char const* kChecklist = "Checklist.txt";
constexpr char const* kChecklistText =
  "Checklist\n\n[ ] The request is described and reproduced.\n[ ] The change is made and reviewed.\n"
  "[ ] The tests pass.\n[ ] The release note is written.\n";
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
  return services::exportText(root);
}

std::string padlockExport(uint32_t id, char const* label, char const* color, std::string const& member)
{
  xcptref<Padlock> const padlock(new Padlock());
  modify(padlock)->setPadlockID(id);
  modify(padlock)->setLabel(label);
  modify(padlock)->setColor(color);
  modify(padlock)->setOwnerID(member.c_str());
  modify(padlock)->setValue(Padlock::kActive, uint8_t(1));
  return services::exportText(xcptref<SmartObject>(padlock));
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
  return services::exportText(root);
}

// A firm without form templates yet: the summaries' empty file.
std::string noTemplatesExport()
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->addChild(Contact::kDigitalFile, xcptref<SmartObject>(new SmartObject()));
  return services::exportText(root);
}

// The contacts whose files a request changes, by the parameters each function names them with.
std::set<std::string> changedContacts(Request const& request)
{
  std::set<std::string> contacts;
  for (char const* parameter : {"contactID", "srcContactID", "destContactID", "oldContactID", "newContactID"})
    if (!request.param(parameter).empty())
      contacts.insert(request.param(parameter));
  // A PDF document that pages are filed into is named with its contact: "contact:path".
  std::string const target = request.param("targetPDF");
  if (target.find(':') != std::string::npos)
    contacts.insert(target.substr(0, target.find(':')));
  return contacts;
}

// The refresh the store sends the member when it changed a contact's file, as mail to himself:
// its item lists and its folders, whose sizes follow every item.
std::string updateExport(std::string const& member, std::string const& contactID)
{
  xcptref<UpdateDigitalFileMessage> const message(new UpdateDigitalFileMessage());
  {
    xcptref<UpdateDigitalFileMessage>::WriteAccess const write(message);
    write->setSender(member.c_str());
    write->setRecipient(member.c_str());
    write->setSubject("Digital file changed");
    write->setContactID(contactID.c_str());
    write->setItemListChanged(true);
    write->setFoldersChanged(true);
  }
  std::string const text = services::exportText(xcptref<SmartObject>(message));
  modify(message)->shatter();
  return text;
}

xcptref<Contact> ownContact(std::string const& member)
{
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setName(Contact::kDefaultContact);
  modify(contact)->setFirstName("Demo");
  modify(contact)->setLastName("Member");
  modify(contact)->setMember(member.c_str());
  return contact;
}

std::string ownContactExport(std::string const& member)
{
  return services::exportText(xcptref<SmartObject>(ownContact(member)));
}

// The member's contact summary, by which the store names him as filer and modifier.
std::string ownSummaryExport(std::string const& member)
{
  xcptref<Contact> const contact = ownContact(member);
  xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contact), nullptr);
  std::string const text = services::exportText(summary);
  modify(summary)->shatter();
  modify(contact)->shatter();
  return text;
}
} // namespace

DemoDigitalFile::DemoDigitalFile(ServiceServer& service, DemoPostOffice& postOffice, ContactCentreServer& contacts,
                                 std::string const& member, std::function<uint32_t()> clock)
  : store(std::make_unique<DigitalFileServer>(service))
{
  std::string const contact = Contact::kDefaultContact;
  // Dates of a file some weeks old: the same on every run.
  uint32_t modified = 1780000000;
  store->shareFolder(contact, inPageFolder(kSharedFolder));
  for (DemoDocuments::Sample const& sample : DemoDocuments::kSamples) {
    store->putItem(contact, inPageFolder(sample.path),
                   DemoDocuments::ItemExport(DemoDocuments::NameOf(sample.path), sample.mimeType,
                                             DemoDocuments::ContentOf(sample), member, modified, true));
    modified += 86400 * 3 + 3600;
  }
  // What the member files from now on is the service's: filed by him, now.
  store->stampFiledItems(std::move(clock));
  store->nameMembersBy([member, own = ownSummaryExport(member)](std::string const& asked) {
    return asked == member ? own : std::string();
  });
  uint32_t padlockID = 0;
  for (auto const& [label, color] : {std::pair{"Staff only", "#c0392b"}, std::pair{"Partners", "#2471a3"}}) {
    ++padlockID;
    store->putPadlock(padlockID, padlockExport(padlockID, label, color, member));
  }
  store->setCompiledPadlocks(compiledRightsExport(padlockID));
  // The reports are for the staff, the letters for the partners.
  store->putFolderPadlocks(contact, inPageFolder("Reports"), {1});
  store->putFolderPadlocks(contact, inPageFolder("Letters"), {2});
  for (DocumentTemplate const& each : kDocumentTemplates)
    store->putItem(contact, std::string(DefaultContact::kTemplates) + "~" + DigitalFolder::kNewDigitalItems + "~" + each.name,
                   DemoDocuments::ItemExport(each.name, each.mimeType, each.content, member, modified, true));
  store->setTemplateSummaries(templateSummariesExport(member, modified), noTemplatesExport());
  // The related files of the initiatives' project templates, copied into each new project.
  for (char const* projectTemplate : {DemoWorkflowCentre::kBugTemplate, DemoWorkflowCentre::kChangeTemplate})
    store->putItem(contact,
                   std::string(DefaultContact::kTemplates) + "~" + DemoWorkflowCentre::kInitiatives + "~" +
                     projectTemplate + "~" + kChecklist,
                   DemoDocuments::ItemExport(kChecklist, "text/plain", kChecklistText, member, modified, true));
  // The dispatcher asks these on its session at the post office.
  for (char const* function : kSessionFunctions)
    postOffice.on(function, store->handler());
  // Every change the store carries out is announced to the member on his session, so that each
  // open view of the file follows it.
  DemoPostOffice* const office = &postOffice;
  service.on(DigitalFileServer::kExpert, "", [office, member, carryOut = store->handler()](Request const& request) {
    Answer answer = carryOut(request);
    if (Changes(request) && answer.status.rfind("200", 0) == 0) {
      std::string const asking = request.param("login").empty() ? member : request.param("login");
      for (std::string const& contactID : changedContacts(request))
        office->queue(asking, updateExport(asking, contactID));
    }
    return answer;
  });

  std::string const ownContact = ownContactExport(member);
  ContactCentreServer* const centre = &contacts;
  contacts.answer("getContact", [centre, ownContact](Request const& request) {
    std::string const id = request.param("id");
    if (id == kUnsavedContact)
      return Answer::text(DemoDigitalFile::kUnsavedContactText, "404 Not Found");
    std::string const text = id == Contact::kDefaultContact ? ownContact : centre->contact(id);
    return text.empty() ? Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found") : Answer::text(text);
  });
}

DemoDigitalFile::~DemoDigitalFile() = default;

bool DemoDigitalFile::Changes(Request const& request)
{
  std::string const function = request.param("function");
  return request.param("expert") == DigitalFileServer::kExpert && function.rfind("get", 0) != 0 &&
         function.rfind("summarize", 0) != 0;
}

std::string DemoDigitalFile::saveState() const
{
  return store->saveState();
}

void DemoDigitalFile::restoreState(std::string const& saved)
{
  store->restoreState(saved);
}

void DemoDigitalFile::keepChunksIn(DigitalFileServer::ChunkStore& chunks)
{
  store->keepChunksIn(chunks);
}

std::set<std::string> DemoDigitalFile::chunkReferences() const
{
  return store->chunkReferences();
}

bool DemoDigitalFile::hasItem(std::string const& contact, std::string const& path) const
{
  return !store->item(contact, path).empty();
}

uint64_t DemoDigitalFile::storedBytes() const
{
  return store->storedBytes();
}
