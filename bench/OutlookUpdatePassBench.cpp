// The Outlook import's update pass: one pass over 1,000 added contacts recorded for a folder that
// members of three accounts synchronise, each sent to the contact centre's stand-in on loopback
// and marked as seen, against a plain loop sending the same 1,000 contacts, built beforehand, with
// ContactCentreAPI::addContact to the same stand-in.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "outlook/sync/WexleyPlugin.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUpdates = 1000;
constexpr int kRepetitions = 5;
char const* const kFolder = "Contacts";

struct Setup
{
  Setup()
  {
    SmartManager& db = bench.session;
    SmartTransaction choosing(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    for (auto const& [member, account] : {std::pair{"jo", "X"}, {"kim", "Y"}, {"lee", "Z"}}) {
      db.set(VedureraZeraruv::GetOptionPath(member, VedureraZeraruv::kAccountID, VedureraZeraruv::kAccountInfo),
             account);
      WexleyCentre::AddSyncFolder(centre, member, "Contacts\n");
    }
  }

  // The updates the add-in records, made afresh.
  void recordUpdates()
  {
    SmartManager& db = bench.session;
    SmartTransaction recording(db);
    xcptref<SmartObject> const centre = WexleyCentre::Get(db);
    modify(WexleyCentre::GetFolderByPath(centre, SmartPath(kFolder)))->deleteChild(OutlookFolder::kUpdates);
    for (int i = 0; i < kUpdates; ++i)
      WexleyCentre::AddUpdate(centre, SmartPath(kFolder), WexleyCentre::kAdd, contact(i));
  }

  static xcptref<SmartObject> contact(int i)
  {
    xcptref<Contact> const made(new Contact());
    std::string const id = "E" + std::to_string(i);
    modify(made)->setName(id.c_str());
    modify(made)->setFirstName(id.c_str());
    modify(made)->setValue(Contact::kWorkEmail, (id + "@example.org").c_str());
    return made;
  }

  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  BenchSession bench{"OutlookUpdatePassBench", service.address().c_str()};
};

std::unique_ptr<Setup> shared;

void UpdatePass(benchmark::State& state)
{
  WexleyPlugin plugin;
  for (auto _ : state) {
    state.PauseTiming();
    shared->recordUpdates();
    size_t const before = shared->centre.requestsFor("addContact").size();
    state.ResumeTiming();
    plugin.processUpdates(nullptr);
    state.PauseTiming();
    if (shared->centre.requestsFor("addContact").size() - before != size_t(kUpdates))
      state.SkipWithError("not every update was sent");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kUpdates);
}

void AddContactLoop(benchmark::State& state)
{
  SmartManager& db = shared->bench.session;
  ContactCentreAPI centre(db, BenchSession::kMember, BenchSession::kPassword);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<xcptref<Contact>> contacts;
    {
      SmartTransaction making(db);
      for (int i = 0; i < kUpdates; ++i)
        contacts.emplace_back(Setup::contact(i));
    }
    state.ResumeTiming();
    for (xcptref<Contact> const& contact : contacts)
      centre.addContact(contact, true, true, true, nullptr);
    state.PauseTiming();
    contacts.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kUpdates);
}

BENCHMARK(UpdatePass)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(AddContactLoop)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"one update pass over 1,000 updates of three accounts against a plain addContact loop (>= 0.5)", "UpdatePass",
      "AddContactLoop"}});
}
