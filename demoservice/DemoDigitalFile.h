#pragma once
// The demonstration member's own digital file, as the service's store (DigitalFileServer)
// answers it on the demonstration service: under the contact "DefaultContact", in the folder
// "Remote File Vorrelin" that the document manager's page shows, a few folders and documents, a
// folder shared into the file with a document in it, and two padlocks of the member, each on a
// folder. Every change of the file is announced to the member on his session. The member's own
// contact record, which the page's window asks the contact centre for as
// "DefaultContact", comes with it; a contact not saved yet, which the windows name "0", is
// answered kUnsavedContactText.
#include "services/digitalfile/DigitalFileServer.h"
#include "services/http/ServiceServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

class ContactCentreServer;
class DemoPostOffice;

class DemoDigitalFile
{
public:
  static constexpr char const* kUnsavedContactText =
    "This contact is not saved yet: its digital file exists once the contact is saved.";

  // Teaches the service the store's functions over the sample, directly and, for those the
  // dispatcher asks on the member's session, through postOffice; contacts answers the member's own
  // contact record besides its stored contacts. What the member files is stamped with clock's
  // time (UTC seconds).
  DemoDigitalFile(ServiceServer& service, DemoPostOffice& postOffice, ContactCentreServer& contacts,
                  std::string const& member, std::function<uint32_t()> clock);
  ~DemoDigitalFile();
  DemoDigitalFile(DemoDigitalFile const&) = delete;
  DemoDigitalFile& operator=(DemoDigitalFile const&) = delete;

  // Whether a request goes to the store and changes what it holds.
  static bool Changes(ServiceServer::Request const& request);
  // Everything the store holds as one text, and the store made again of such a text (throws a
  // std::logic_error for one it did not make).
  std::string saveState() const;
  void restoreState(std::string const& saved);
  // The store keeps its chunks' bodies in chunks (DigitalFileServer::keepChunksIn), and the
  // references of those it holds.
  void keepChunksIn(DigitalFileServer::ChunkStore& chunks);
  std::set<std::string> chunkReferences() const;
  // The bytes of the documents the store holds: the member's storage in use.
  uint64_t storedBytes() const;
  // Whether the store holds an item at path ("folder~name") of the contact.
  bool hasItem(std::string const& contact, std::string const& path) const;
  // The store itself, for the custom data of its documents.
  DigitalFileServer& files() { return *store; }

private:
  std::unique_ptr<DigitalFileServer> store;
};
