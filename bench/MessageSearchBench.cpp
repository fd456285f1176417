// The message search dialog's subject-or-body query through Messenger::SearchMessages into
// "Search Results", on a real Marlobase2 with 100,000 messages in ten folders (about 1% hits,
// warm cache), against a plain loop over the same messages that tests subject and first body with
// Stringer::FindNonCaseSubstring, in the same run. Goal: at most three times the loop's time.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "messenger/MessageSearchCriteria.h"
#include "messengerdata/Messenger.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartQuery.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Message.h"
#include "utility/Stringer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kMessages = 100000;
constexpr int kFolders = 10;
constexpr int kPerTransaction = 1000;
constexpr int kRepetitions = 3;
constexpr char const* kText = "budget";
// One message in a hundred holds the text, in its subject or (every other time) its body.
constexpr int kHitEvery = 100;

Marlobase2Scratch& scratch()
{
  // Mailbox's constructor calls this, so the folder is complete before the mailbox is. Function
  // statics are destroyed in reverse order of completion, so the session goes first and the server
  // stops after it.
  static Marlobase2Scratch folder("MessageSearchBench");
  return folder;
}

std::string folderName(int i)
{
  return "Folder" + std::to_string(i);
}

class Mailbox
{
public:
  Mailbox()
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    {
      // "Mail" is added in a transaction of its own, which ends before the next one looks it up as
      // the root of the file system.
      SmartTransaction making(session);
      modify(session.getRoot())->addChild("Mail", xcptref<SmartObject>(new SmartObject()));
    }
    {
      SmartTransaction making(session);
      vfs = std::make_unique<SmartVFS>(session, session.getObject("Mail"), "");
      vfs->createFolder(Messenger::kSearchResults, nullptr, 15);
      for (int f = 0; f < kFolders; ++f)
        vfs->createFolder(folderName(f).c_str(), nullptr, 0);
    }
    // Makes 100 transactions of 1,000 messages. The inner loop does not check kMessages, so
    // kMessages must stay a multiple of kPerTransaction.
    for (int first = 0; first < kMessages; first += kPerTransaction) {
      SmartTransaction adding(session);
      for (int i = first; i < first + kPerTransaction; ++i)
        addMessage(i);
    }
    MessageSearchCriteria asked;
    asked.useText = true;
    asked.inSubject = true;
    asked.inBody = true;
    asked.text = kText;
    // The query is built once during setup, so building it is not part of the search time.
    query = asked.buildQuery(session);
  }

  void addMessage(int i)
  {
    bool const hit = i % kHitEvery == 0;
    // Message 0 has the text in its subject, 100 in its body (100 / 100 is odd), 200 in its
    // subject again: 1,000 hits, 500 of each kind.
    bool const inSubject = hit && (i / kHitEvery) % 2 == 0;
    // The text is written "Budget" here and "BUDGET" in the body, while the search asks for
    // "budget", so only a comparison that ignores case finds them.
    std::string const subject = "Message " + std::to_string(i) + (inSubject ? " on the Budget" : "");
    std::string const body = "Dear member, item " + std::to_string(i) + (hit && !inSubject ? " and the BUDGET" : "");
    xcptref<Message> const message(new Message());
    modify(message)->setSubject(subject.c_str());
    modify(message)->setBody(0, body.c_str(), "text/plain", nullptr, "7bit");
    // Message 12345 becomes Folder5~m12345. Hits are multiples of 100, so they all land in Folder0
    // and the other folders hold only misses.
    std::string const path = folderName(i % kFolders) + "~m" + std::to_string(i);
    if (!vfs->addItem(path.c_str(), message, false, true))
      throw std::runtime_error("a message was not added");
  }

  SmartManager session;
  std::unique_ptr<SmartVFS> vfs;
  xcptref<SmartQuery> query;
};

Mailbox& mailbox()
{
  static Mailbox shared;
  return shared;
}

void check(uint32_t found)
{
  // Both benchmarks must find exactly 100,000 / 100 = 1,000 messages, so neither can gain time by
  // missing some.
  if (found != kMessages / kHitEvery)
    throw std::runtime_error("the search found " + std::to_string(found) + " messages");
}

void SearchMessages(benchmark::State& state)
{
  // Fetched before the loop, so filling the mailbox on first use is not timed.
  Mailbox& box = mailbox();
  for (auto _ : state) {
    SmartTransaction searching(box.session);
    check(Messenger::SearchMessages(*box.vfs, box.query, nullptr, true));
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

void PlainLoop(benchmark::State& state)
{
  Mailbox& box = mailbox();
  for (auto _ : state) {
    // The loop runs in one transaction per pass, as the search does, so both carry the cost of
    // opening and ending it.
    SmartTransaction searching(box.session);
    uint32_t found = 0;
    for (int f = 0; f < kFolders; ++f) {
      xcptref<SmartObject> const items = box.vfs->getFolder(folderName(f).c_str())->getItemsReadOnly();
      // it.next both returns the message and moves on, which is why the loop header has no step.
      for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<Message> const message(it.next(nullptr));
        // The body is fetched only when the subject does not match, and a message counts once at
        // most.
        if (Stringer::FindNonCaseSubstring(message->getSubject(), kText) ||
            Stringer::FindNonCaseSubstring(message->getBody(0), kText))
          ++found;
      }
    }
    check(found);
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

// One macro registers both benchmarks, so they run with the same settings.
#define SEARCH_BENCHMARK(name)                                                                   \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond)
SEARCH_BENCHMARK(SearchMessages);
SEARCH_BENCHMARK(PlainLoop);
} // namespace

int main(int argc, char** argv)
{
  // The ratio is the loop's time over the search's: 300 ms against 900 ms gives 0.33, the limit of
  // three times.
  return RunAndCompare(argc, argv,
                       {{"message search, 100,000 messages (goal >= 0.33)", "SearchMessages", "PlainLoop"}});
}
