// The Outlook add-in's two costs per item event: the walk that maps every contact of a synchronised
// subtree to its address, through the container and MAPI, against a plain walk of the same store's
// data; and recording updates, each in its own commit, against plain children committed one by one.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/activex/AxObject.h"
#include "platform/outlook/fixture/OutlookFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cstdio>
#include <memory>

namespace {

// The labels in main spell out 5,000 contacts (50 x 100) and 1,000 updates by hand, so a change
// here has to be made there too.
constexpr int kFolders = 50;
constexpr int kContactsPerFolder = 100;
constexpr int kUpdates = 1000;
constexpr int kRepetitions = 5;

// 5,000 contacts in 50 folders below the default contacts folder, half with a first address, the
// rest with a second one.
QByteArray storeText()
{
  QJsonArray folders;
  for (int f = 0; f < kFolders; ++f) {
    QJsonArray items;
    for (int i = 0; i < kContactsPerFolder; ++i) {
      QString const id = QStringLiteral("E%1-%2").arg(f).arg(i);
      QJsonObject mapi;
      mapi.insert(i % 2 ? QStringLiteral("Email2Address") : QStringLiteral("Email1Address"), id + "@example.org");
      // The class is the same 40 that OutlookGetItemIDemails passes on. The entry ids must stay
      // unique, since they are the keys of the map and its size is checked against the number of
      // contacts.
      items.append(QJsonObject{{"class", 40}, {"entryId", id}, {"mapi", mapi}});
    }
    folders.append(QJsonObject{{"name", QStringLiteral("Folder %1").arg(f)}, {"items", items}});
  }
  QJsonObject const contacts{{"name", "Contacts"}, {"default", true}, {"folders", folders}};
  return QJsonDocument(QJsonObject{{"folders", QJsonArray{contacts}}}).toJson(QJsonDocument::Compact);
}

QByteArray const& store()
{
  // Built once, at the first call, which both callers make ahead of their timed loops; the two
  // walks therefore read identical bytes.
  static QByteArray const text = storeText();
  return text;
}

void OutlookGetItemIDemails(benchmark::State& state)
{
  OutlookFixture fixture(store());
  std::unique_ptr<AxObject> const contacts(fixture.folder(QStringLiteral("Contacts")));
  OutlookContact::Initialize();
  QMap<QString, QString> emails;
  for (auto _ : state) {
    OutlookContact::GetItemIDemails(contacts.get(), emails, 40);
    benchmark::DoNotOptimize(emails.size());
  }
  // Looked at once, after the timed loop, so the check costs the measurement nothing.
  if (emails.size() != kFolders * kContactsPerFolder)
    state.SkipWithError("not every contact was mapped");
}

// The same map made straight from the store's own data.
void PlainStoreWalk(benchmark::State& state)
{
  // Parsed ahead of the loop: the time covers the walk and the filling of the map, not the reading
  // of JSON.
  QJsonDocument const document = QJsonDocument::fromJson(store());
  QMap<QString, QString> emails;
  for (auto _ : state) {
    // Without this, later iterations would overwrite 5,000 existing keys instead of building the
    // map anew.
    emails.clear();
    QJsonObject const contacts = document.object().value("folders").toArray().first().toObject();
    for (QJsonValue const folder : contacts.value("folders").toArray())
      for (QJsonValue const item : folder.toObject().value("items").toArray()) {
        QJsonObject const object = item.toObject();
        QJsonObject const mapi = object.value("mapi").toObject();
        // An absent key gives an empty string, which sends the odd contacts on to their second
        // address.
        QString address = mapi.value("Email1Address").toString();
        if (address.isEmpty())
          address = mapi.value("Email2Address").toString();
        emails.insert(object.value("entryId").toString(), address);
      }
    benchmark::DoNotOptimize(emails.size());
  }
}

// The order of the members matters: scratch is made before session, so its config is there to
// connect to, and it is destroyed after session.
struct Database
{
  Database() { session.connect(scratch.config.c_str(), false, nullptr); }

  Marlobase2Scratch scratch{"outlook-sync-bench"};
  SmartManager session;
};

Database& database()
{
  // Made at first use, so a run filtered to the contact walks opens no database. Both recording
  // benchmarks and all their repetitions share it.
  static Database shared;
  return shared;
}

void WexleyAddUpdate(benchmark::State& state)
{
  Database& db = database();
  xcptref<SmartObject> centre;
  {
    SmartTransaction making(db.session);
    centre = WexleyCentre::Get(db.session);
    WexleyCentre::AddSyncFolder(centre, "member", "Contacts");
  }
  SmartPath const folder("Contacts");
  for (auto _ : state) {
    for (int i = 0; i < kUpdates; ++i) {
      // One transaction per pass, ended with the pass: this is what makes each update a commit of
      // its own. Moved outside the loop, it would turn the thousand commits into one.
      SmartTransaction recording(db.session);
      xcptref<SmartObject> const item(new SmartObject());
      modify(item)->setName("EID");
      WexleyCentre::AddUpdate(centre, folder, WexleyCentre::kChange, item);
    }
    // The recorded updates are removed off the clock, so that the next repetition, which works on
    // the same database, doesn't start with these still in place.
    state.PauseTiming();
    {
      SmartTransaction clearing(db.session);
      modify(WexleyCentre::GetFolderByPath(centre, folder))->deleteChild(OutlookFolder::kUpdates);
    }
    state.ResumeTiming();
  }
}

void PlainAddChild(benchmark::State& state)
{
  Database& db = database();
  xcptref<SmartObject> parent;
  {
    SmartTransaction making(db.session);
    // Only the first repetition has to create the parent; later ones find it under its name.
    parent = db.session.getObject("Plain");
    if (!parent) {
      parent = new SmartObject();
      db.session.set("Plain", parent);
    }
  }
  char name[40];
  for (auto _ : state) {
    for (int i = 0; i < kUpdates; ++i) {
      SmartTransaction adding(db.session);
      // 32 zero-padded digits, ":C" and the terminator take 35 of the 40 bytes. The counter makes
      // each name unique within a pass.
      std::snprintf(name, sizeof name, "%032d:C", i);
      modify(parent)->addChild(name, xcptref<SmartObject>(new SmartObject()));
    }
    state.PauseTiming();
    {
      SmartTransaction clearing(db.session);
      modify(parent)->deleteChildren();
    }
    state.ResumeTiming();
  }
}

BENCHMARK(OutlookGetItemIDemails)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStoreWalk)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
// One iteration is already a thousand commits, so the count is fixed here, while the library
// chooses it for the two walks above.
BENCHMARK(WexleyAddUpdate)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAddChild)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  // The second and third strings of each entry are the benchmarks' registered names, which come
  // from the function names: rename them together.
  return RunAndCompare(argc, argv,
                       {{"mapping 5,000 contacts to addresses", "OutlookGetItemIDemails", "PlainStoreWalk"},
                        {"recording 1,000 updates", "WexleyAddUpdate", "PlainAddChild"}});
}
