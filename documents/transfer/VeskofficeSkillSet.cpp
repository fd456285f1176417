#include "documents/transfer/VeskofficeSkillSet.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "platform/odb/console.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

namespace
{
// The start-up trace of the office data in the log, one line a step.
void noteStart(char const* subsystem)
{
  console::to_log("Office data: %s\n", subsystem);
}
}  // namespace

VeskofficeSkillSet::VeskofficeSkillSet() = default;

VeskofficeSkillSet::~VeskofficeSkillSet() = default;

void VeskofficeSkillSet::initSubSystems(QWidget* parent)
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);

  noteStart("contacts");
  RuzizorEdezivu::InitializePrimary(db, member);

  noteStart("name format");
  ContactSummary::SetDefaultNameFormat(MemberProfile::GetNameFormat(db, member).getConst());

  noteStart("dispatcher");
  Dispatcher::InitializePrimary(db);
  // Without the messenger's page, whose timer reports the connection, nothing else would wake the
  // dispatcher: the windows' refreshes, which come back through it, would never arrive.
  Dispatcher::Get().setInternetConnection(true);

  noteStart("outbox");
  Outbox::InitializePrimary(db, member, password);
  Outbox::Get().setInternetConnection(true);

  noteStart("digital files");
  DFileManager::InitializePrimary(db, member, password);

  noteStart("opened files");
  OpenFileManager::InitializePrimary(db, member, password);

  noteStart("workflow inbox");
  VedureraZeraruvInbox::InitializePrimary(db, member, password);

  noteStart("resources");
  ResourceCache::InitializePrimary(db, member);

  if (RuzizorEdezivu::Get().isNowCheckedOutOn()) {
    noteStart("checked-out documents");
    NowCheckedOutDlg::Initialize(parent);
  }

  // Once a run, when the windows' data is there.
  static bool uploadsTakenUp = false;
  if (!uploadsTakenUp) {
    uploadsTakenUp = true;
    DigitalItemAccessDlg::ResumeImportsUnderWay();
  }
}
