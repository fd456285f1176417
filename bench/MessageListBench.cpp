// Listing a folder of 100,000 messages of a real Marlobase2 in the Messages tab's table (PopulateList
// into a shown MsgListView, the cache warm) against a plain QTreeWidget filled with the same four
// texts per row, read from the messages beforehand; both offscreen, each fill running until the rows
// are laid out and painted.
#include "bench/Marlobase2Scratch.h"
#include "bench/ShownView.h"
#include "bench/SpeedRatio.h"
#include "messenger/MsgListView.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Message.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <string>

namespace
{
constexpr int kMessages = 100000;
constexpr int kPerTransaction = 2000;
constexpr int kRepetitions = 3;
char const* const kFolder = "Inbox";

// The table's column arrangement is read from the program's database, as in the running program.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

// The folder of messages, and the texts of its rows as the table shows them.
class Folder
{
public:
  Folder() : server("MessageListBench")
  {
    SmartManager::Initialize();
    session.connect(server.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    MemberProfile::SetMemberName(session, "bench", true);
    {
      SmartTransaction making(session);
      modify(session.getRoot())->addChild("Mail", xcptref<SmartObject>(new SmartObject()));
    }
    {
      SmartTransaction making(session);
      vfs = std::make_unique<SmartVFS>(session, session.getObject("Mail"), "");
      vfs->createFolder(kFolder, nullptr, 0);
    }
    for (int first = 0; first < kMessages; first += kPerTransaction) {
      SmartTransaction adding(session);
      for (int i = first; i < first + kPerTransaction; ++i) {
        xcptref<Message> const message(new Message());
        {
          xcptref<Message>::WriteAccess const write(message);
          write->setSender(("member" + std::to_string(i % 977)).c_str());
          write->setRecipient("bench");
          write->setSubject(("Quarterly figures, part " + std::to_string(i)).c_str());
          write->setValue(Message::kDateTimeSent, uint32_t(1700000000 + i * 61));
        }
        vfs->addItem((std::string(kFolder) + "~m" + std::to_string(i)).c_str(), message, false, true);
      }
    }
    readTexts();
  }

  ~Folder()
  {
    ProgramDatabase::use(nullptr);
    vfs.reset();
  }

  xcptref<SmartObject> items()
  {
    return modify(vfs->getFolder(kFolder))->getItems();
  }

  Marlobase2Scratch server;
  SmartManager session;
  std::unique_ptr<SmartVFS> vfs;
  QStringList dates, senders, recipients, subjects;

private:
  void readTexts()
  {
    SmartTransaction reading(session);
    for (SmartIterator it = items()->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<Message> const message(it.next(nullptr));
      dates << QString::fromUtf8(message->getDateTimeSent().toString().getConst());
      senders << QString::fromUtf8(message->getSender().getConst());
      recipients << QString::fromUtf8(message->getRecipient().getConst());
      subjects << QString::fromUtf8(message->getSubject().getConst());
    }
  }
};

// Made by the first benchmark that runs; it goes before the application does.
std::unique_ptr<Folder> gFolder;

Folder& folder()
{
  if (!gFolder)
    gFolder = std::make_unique<Folder>();
  return *gFolder;
}

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(700, 500);

void PopulateMsgListView(benchmark::State& state)
{
  Folder& messages = folder();
  SmartPath path(kFolder);
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<MsgListView>(nullptr, "mMsgTable");
    for (char const* title : {"Date", "From", "To", "Subject"})
      table->addColumn(title);
    showAt(*table, kShownSize);
    state.ResumeTiming();
    {
      SmartTransaction listing(messages.session);
      MessagesListView::PopulateList(messages.items(), table.get(), path, false);
    }
    table->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    bool const complete = table->childCount() == kMessages;
    table.reset();
    if (!complete) {
      state.SkipWithError("not every message was listed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kMessages);
}

void FillQTreeWidget(benchmark::State& state)
{
  Folder const& texts = folder();
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Date", "From", "To", "Subject"});
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    for (int i = 0; i < kMessages; ++i)
      new QTreeWidgetItem(tree.get(), QStringList{texts.dates.at(i), texts.senders.at(i), texts.recipients.at(i),
                                                  texts.subjects.at(i)});
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kMessages);
}

BENCHMARK(PopulateMsgListView)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The cache is warm before anything is timed: the folder is made and every message read.
  folder();
  int const result = RunAndCompare(
    argc, argv, {{"PopulateList of 100,000 messages against QTreeWidget (>= 0.5)", "PopulateMsgListView",
                  "FillQTreeWidget"}});
  gFolder.reset();
  return result;
}
