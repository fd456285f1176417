// Gives a member of the program's local database a folder configuration of the PDF binder, as the
// demonstration run wants it: scripts/run calls it, before it starts the program, with the member,
// the organizer and the "in" and "out" folders. A member without a profile in the database gets
// one; a configuration of that organizer that exists is left as it is. Exits 0 when the
// configuration is there, 1 (with the reason on stderr) otherwise.
#include "binder/data/BinderManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/LocalSmartManager.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <iostream>
#include <string>

namespace
{
bool hasConfiguration(SmartManager& db, char const* organizer)
{
  SmartTransaction reading(db);
  xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(db);
  return organizers && organizers->getChildWithName(organizer);
}

void makeProfile(SmartManager& db, char const* member)
{
  SmartTransaction making(db);
  if (db.getObject(ProfilerRoot::GetProfileEntityPath(member)))
    return;
  xcptref<SmartObject> const directory = modify(xcptref<ProfilerRoot>(ProfilerRoot::Get(db)))->getEntitiesNoFail();
  modify(xcptref<Entities>(directory))->createMember(member);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 5) {
    std::cerr << "usage: VeskDemoBinderFolders <member> <organizer> <in folder> <out folder>\n";
    return 2;
  }
  // The database client marks itself with a hidden window.
  QApplication application(argc, argv);
  char const* const member = argv[1];
  char const* const organizer = argv[2];
  try {
    LocalSmartManager::MserverFolder = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath().toUtf8().constData();
    // The binder's branch is the one of the member that the command line names.
    XString line("-m ");
    line << member;
    MemberProfile::McommandLine = line.getConst();
    XString const config = LocalSmartManager::GetLocalConfigPath();
    LocalSmartManager::Instantiate(LocalSmartManager::GetInstanceName(config), nullptr);
    SmartManager& db = LocalSmartManager::GetDB();
    makeProfile(db, member);
    if (!hasConfiguration(db, organizer))
      BinderManager::AddOrganizer(db, organizer, argv[3], argv[4]);
    bool const done = hasConfiguration(db, organizer);
    LocalSmartManager::Destroy();
    if (!done)
      std::cerr << "The folder configuration could not be stored.\n";
    return done ? 0 : 1;
  } catch (std::exception const& error) {
    std::cerr << "The folder configuration could not be stored: " << error.what() << "\n";
    LocalSmartManager::Destroy();
    return 1;
  }
}
