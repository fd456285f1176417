// The contact manager skill set from a program folder of the test's own, with an import plug-in
// and an info plug-in beside it, over jo's office against a real Marlobase2, outbox and
// dispatcher and the stand-in post office: what adding the tab starts and what the skill set's end
// takes down.
#include "skillsets/contacts/RuzizorEdezivuDlg.h"
#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "composerdata/Overseer.h"
#include "contacts/CMimportPlugin.h"
#include "contacts/CMimportPlugins.h"
#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactInfoDlg.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "messenger/SendDlgsHandler.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "profiles/ProfilerRoot.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>

namespace contact_skill_test
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class LoadedSkill : public RuzizorEdezivuSkill
{
public:
  void free() { delete this; }
};

class RuzizorEdezivuSkillTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    QString const module = program.path() + "/skillsets/VSK/RuzizorEdezivu/";
    place(CallowinScheduledImport_PATH, module + "importPlugins/");
    place(CallowinTestInfo_PATH, module + "infoPlugins/");
    SkillSet::MprogramFolder = program.path().toUtf8().constData();
    SkillSetManager::MagentDlg = &window;
    SkillSet::Mmanager = &manager;
    qApp->setProperty("scheduledImports", QVariant());
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    window.resize(900, 560);
  }

  void TearDown() override
  {
    delete tabs;
    if (skill)
      skill->free();
    NowCheckedOutDlg::Destroy();
    SkillSet::Mmanager = nullptr;
    SkillSetManager::MagentDlg = nullptr;
    SkillSet::MprogramFolder = "";
    DispatchedOfficeTest::TearDown();
  }

  static void place(char const* modulePath, QString const& folder)
  {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(modulePath), folder + QFileInfo(QString::fromUtf8(modulePath)).fileName()));
  }

  // Names in jo's "RuzizorEdezivu~Plugins" profile branch.
  void schedule(std::initializer_list<char const*> names)
  {
    SmartTransaction writing(session);
    for (char const* name : names)
      session.set(SmartPath(ProfilerRoot::GetProfileEntityPath("jo"), "RuzizorEdezivu", "Plugins", name).getConst(),
                  true);
  }

  void start()
  {
    skill = new LoadedSkill();
    skill->addTabbedPage(&window, tabs);
  }

  ContactCentreStandIn centre{postOffice.service()};
  QTemporaryDir program;
  SkillSetManager manager;
  QMainWindow window;
  QTabWidget* tabs = nullptr;
  LoadedSkill* skill = nullptr;
};
} // namespace contact_skill_test

using namespace contact_skill_test;

TEST_F(RuzizorEdezivuSkillTest, TheTabStartsTheScheduledImportsOfThePluginsTheProfileNamesAndSkipsTheOthers)
{
  schedule({"NIGHTLY IMPORT", "Removed Import"});
  CapturedLog log;
  start();
  EXPECT_EQ(qApp->property("scheduledImports").toStringList(), QStringList{"Nightly Import"});
  std::string const logged = log.text();
  EXPECT_NE(logged.find("No import plug-in \"Removed Import\" is loaded"), std::string::npos) << logged;
  ASSERT_NE(CMimportPlugin::Mmanager, nullptr);
  EXPECT_EQ(CMimportPlugin::Mmanager->getPluginNames(), QStringList{"Nightly Import"});

  // Without a branch in the profile nothing is scheduled.
  qApp->setProperty("scheduledImports", QVariant());
  skill->launchPlugins();
  EXPECT_EQ(qApp->property("scheduledImports").toStringList(), QStringList{"Nightly Import"});
}

TEST_F(RuzizorEdezivuSkillTest, TheTabStartsTheInfoPluginsAndTheDataTheContactWindowsNeedAndItsEndStopsThem)
{
  start();
  EXPECT_TRUE(Overseer::IsInitialized());
  EXPECT_TRUE(SendDlgsHandler::IsInitialized());
  EXPECT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("listProjectTemplates").empty(); }));

  // A contact window from the skill set carries the info plug-in's page.
  xcptref<Contact> contact;
  {
    SmartTransaction making(session);
    contact = new Contact();
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    modify(contact)->setLastName("Archer");
  }
  ContactInfoDlg* const info = skill->showContactInfo(contact);
  QStringList labels;
  for (int i = 0; i < info->mTabWidget->count(); ++i)
    labels << info->mTabWidget->tabText(i);
  EXPECT_TRUE(labels.contains(QStringLiteral("Ready Notes"))) << labels.join('|').toStdString();
  delete info;

  delete tabs;
  tabs = nullptr;
  skill->free();
  skill = nullptr;
  EXPECT_FALSE(Overseer::IsInitialized());
  EXPECT_FALSE(SendDlgsHandler::IsInitialized());
  EXPECT_EQ(CMimportPlugin::Mmanager, nullptr);
  // The plug-ins went with their host: a new one holds none.
  EXPECT_EQ(CMinfoPlugins::Get().getFirst(), nullptr);
  CMinfoPlugins::Destroy();
}
