/*
 * Answers the binder's organizer requests at once and leaves the slow part to a worker thread.
 * organize() checks a request, collects the page files it names and appends them to a waiting
 * list; deliver() takes the documents from there in order, has messagesFor() build their messages
 * and queues these at the post office. The list, the ending flag and the run's counts are shared
 * between the threads under State::lock, and one condition variable wakes the worker for new work
 * or for the end.
 */
#include "demoservice/DemoOrganizer.h"

#include "demoservice/DemoDigitalFile.h"
#include "demoservice/DemoPostOffice.h"

#include "binder/data/AssemblerMsg.h"
#include "binder/data/BinderStatsMsg.h"
#include "binder/data/PageNames.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "binder/data/Section.h"
#include "objects/model/SmartObject.h"
#include "services/ExportText.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;

// More pages than any demonstration document has.
constexpr uint32_t kMostPages = 2000;

struct PageFile
{
  std::string name;
  bool scanned;
};

// A document's page files in the store's folder, in page order.
std::vector<PageFile> pageFilesIn(DemoDigitalFile const& store, std::string const& contact, std::string const& folder)
{
  std::vector<PageFile> pages;
  // Counting stops at the first number with neither file: with pages 1, 2 and 4 stored, two pages
  // are found. Where a page has both kinds, the .png wins and the page counts as scanned.
  for (uint32_t page = 1; page <= kMostPages; ++page) {
    std::string const name = PageNames::Of(page).getConst();
    if (store.hasItem(contact, folder + "~" + name + ".png"))
      pages.push_back({name + ".png", true});
    else if (store.hasItem(contact, folder + "~" + name + ".pdf"))
      pages.push_back({name + ".pdf", false});
    else
      break;
  }
  return pages;
}

std::string mailedTo(std::string const& member, xcptref<Message> const& message)
{
  {
    xcptref<Message>::WriteAccess const addressing(message);
    addressing->setSender(member.c_str());
    addressing->setRecipient(member.c_str());
  }
  return services::exportText(xcptref<SmartObject>(message));
}

// The first half takes the odd page: of 5 pages, (5 + 1) / 2 = 3, so indexes 0 to 2 are "W2" and 3
// to 4 "Receipt". messagesFor() splits the sections by the same formula; change both together, or
// the notes contradict the instructions.
char const* bookmarkOf(size_t index, size_t count)
{
  return index < (count + 1) / 2 ? "W2" : "Receipt";
}

// Joins the names from index from up to, but not including, to, one per line. An empty range gives
// an empty string, which addSection() takes as a section without pages.
std::string itemNames(std::vector<PageFile> const& pages, size_t from, size_t to)
{
  std::string names;
  for (size_t i = from; i < to; ++i)
    names += (names.empty() ? "" : "\n") + pages[i].name;
  return names;
}

// The key both names the section and ties the bookmark to it. Without items the section is added
// with no bookmark, as happens to "Deductions" for a document of one page.
void addSection(xcptref<AssemblerMsg> const& instructions, char const* key, char const* title, char const* bookmark,
                std::string const& items)
{
  xcptref<SmartObject> const sections = modify(instructions)->getChildWithNameNoFail(AssemblerMsg::kSections, nullptr);
  xcptref<Section> const section(new Section());
  modify(section)->setValue(Section::kOptional, uint8_t(0));
  modify(section)->setValue(Section::kSectionName, title);
  modify(sections)->addChild(key, xcptref<SmartObject>(section));
  if (!items.empty())
    modify(instructions)->addBookmark(key, bookmark, items.c_str(), 90);
}
} // namespace

struct DemoOrganizer::State
{
  // Both are references, so the post office and the digital file must outlive this state and its
  // worker.
  DemoPostOffice& postOffice;
  DemoDigitalFile& digitalFile;
  std::string member;

  std::mutex lock;
  std::condition_variable wake;
  // The documents whose messages are still to be mailed, and the statistics of the run.
  std::deque<std::vector<PageFile>> waiting;
  bool ending = false;
  unsigned documents = 0;
  unsigned pages = 0;
  std::thread worker;

  State(DemoPostOffice& office, DemoDigitalFile& file, std::string const& name)
    : postOffice(office), digitalFile(file), member(name)
  {
    // Started in the body, when every member the worker uses has been constructed.
    worker = std::thread([this] { deliver(); });
  }

  ~State()
  {
    {
      // Set under the lock, so the worker cannot miss it between testing its condition and going
      // to sleep. The join then comes before the members are destroyed; documents still waiting
      // are dropped.
      std::lock_guard<std::mutex> guard(lock);
      ending = true;
    }
    wake.notify_all();
    worker.join();
  }

  Answer organize(Request const& request)
  {
    std::string const organizer = request.param("organizer");
    if (std::find(std::begin(kOrganizers), std::end(kOrganizers), organizer) == std::end(kOrganizers))
      return Answer::text("<HTML>The organizer " + organizer + " is not offered to you.</HTML>");
    std::string const path = request.param("path");
    size_t const colon = path.find(':');
    if (colon == std::string::npos)
      return Answer::text("<HTML>No document named.</HTML>", "400 Bad Request");
    // A folder's path may end with its separator.
    std::string folder = path.substr(colon + 1);
    while (!folder.empty() && folder.back() == '~')
      folder.pop_back();
    // The pages are looked up before the lock is taken, on the asking thread, so a folder without
    // pages is refused in the answer itself and the search does not hold up the worker.
    std::vector<PageFile> found = pageFilesIn(digitalFile, path.substr(0, colon), folder);
    if (found.empty())
      return Answer::text("<HTML>The document has no page files.</HTML>", "400 Bad Request");
    {
      std::lock_guard<std::mutex> guard(lock);
      waiting.push_back(std::move(found));
    }
    wake.notify_all();
    return Answer::text("<HTML>200 OK</HTML>");
  }

  Answer stats()
  {
    std::lock_guard<std::mutex> guard(lock);
    xcptref<SmartObject> const root(new SmartObject());
    std::string const text = "<b>Demonstration organizers</b><br>Documents organized in this run: " +
                             std::to_string(documents) + "<br>Pages recognized: " + std::to_string(pages);
    modify(root)->setValue(BinderStatsMsg::kMsg, text.c_str());
    return Answer::text(services::exportText(root));
  }

  // Mails the messages of each document, a second apart, as an engine that takes its time.
  void deliver()
  {
    // The lock is held all the time except inside the two waits, which is when organize() and
    // stats() get their turn. postOffice.queue() is called with it held, so that call must not
    // lead back into either of them on this thread.
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
      wake.wait(guard, [this] { return ending || !waiting.empty(); });
      if (ending)
        return;
      std::vector<PageFile> const document = waiting.front();
      waiting.pop_front();
      std::vector<std::string> messages = messagesFor(document);
      for (std::string const& message : messages) {
        // Returns true only when the state is ending; a wake-up for a newly arrived document just
        // continues the second's wait. A document of 3 pages has 4 messages and so takes about
        // four seconds.
        if (wake.wait_for(guard, std::chrono::seconds(1), [this] { return ending; }))
          return;
        postOffice.queue(member, message);
      }
      // Counted only after the last message, and before the notice is queued, so that statistics
      // asked for on its arrival include this document.
      ++documents;
      pages += unsigned(document.size());
      postOffice.queue(member, mailedTo(member, xcptref<Message>(new BinderStatsMsg())));
    }
  }

  std::vector<std::string> messagesFor(std::vector<PageFile> const& document)
  {
    std::vector<std::string> messages;
    for (size_t i = 0; i < document.size(); ++i) {
      xcptref<RecognitionProgressMsg> const note(new RecognitionProgressMsg());
      modify(note)->setValue(RecognitionProgressMsg::kPageNumber, uint32_t(i + 1));
      modify(note)->setValue(RecognitionProgressMsg::kBookmark, bookmarkOf(i, document.size()));
      // Varies from page to page within 80 to 99: pages 1 to 4 get 80, 87, 94 and 81.
      modify(note)->setValue(RecognitionProgressMsg::kCertainty, uint8_t(80 + (i * 7) % 20));
      modify(note)->setValue(RecognitionProgressMsg::kSeconds, uint32_t(1));
      messages.push_back(mailedTo(member, xcptref<Message>(note)));
    }
    xcptref<AssemblerMsg> const instructions(new AssemblerMsg());
    size_t const half = (document.size() + 1) / 2;
    addSection(instructions, "01", "Income", "W2", itemNames(document, 0, half));
    addSection(instructions, "02", "Deductions", "Receipt", itemNames(document, half, document.size()));
    // Called after both sections are in place, so that a section left without pages is already
    // there to be seen.
    modify(instructions)->addPlaceholderPages();
    // Stops at the first scanned page; a document of PDF pages only gets no rotation.
    for (PageFile const& page : document)
      if (page.scanned) {
        xcptref<SmartObject> const rotations =
          modify(instructions)->getChildWithNameNoFail(AssemblerMsg::kRotations, nullptr);
        modify(rotations)->setValue(page.name.c_str(), uint16_t(180));
        break;
      }
    messages.push_back(mailedTo(member, xcptref<Message>(instructions)));
    return messages;
  }
};

DemoOrganizer::DemoOrganizer(ServiceServer& service, DemoPostOffice& postOffice, DemoDigitalFile& digitalFile,
                             std::string const& member)
  : state(std::make_unique<State>(postOffice, digitalFile, member))
{
  // The handlers keep this plain pointer, so none of them may be called once the organizer is
  // destroyed.
  State* const served = state.get();
  xcptref<SmartObject> const names(new SmartObject());
  for (char const* organizer : kOrganizers)
    modify(names)->addChild(organizer, xcptref<SmartObject>(new SmartObject()));
  std::string const list = services::exportText(names);
  service.on("Organizer", "getOrganizerNames", [list](Request const&) { return Answer::text(list); });
  service.on("Organizer", "organizePDF", [served](Request const& request) { return served->organize(request); });
  postOffice.on("getStats", [served](Request const&) { return served->stats(); });
}

DemoOrganizer::~DemoOrganizer() = default;
