#include "assistanthost/StartWizardDlg.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"

#include <QCheckBox>
#include <QTabWidget>

bool StartWizardDlg::MenableWizard = false;
CallBacks StartWizardDlg::MwizardEnabled;
uint32_t StartWizardDlg::MdlgCount = 0;

StartWizardDlg::StartWizardDlg() : StartWizardDlgBase(nullptr, nullptr, false, {})
{
  setAttribute(Qt::WA_DeleteOnClose);
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  {
    // Showing the stored choice stores nothing.
    QSignalBlocker const quiet(mShowAssistantsCheckBox);
    mShowAssistantsCheckBox->setChecked(MemberProfile::GetShowAssistants(db, member));
  }
  if (PersonalAssistantPlugins::Get().addAssistantTabs(this) > 0) {
    delete mPlaceholderTab;
    mPlaceholderTab = nullptr;
  }
  resize(size().expandedTo(minimumSizeHint()));
  Positioner::Restore(this);
  // Counted once it is whole: only a chooser that exists lowers the count again.
  ++MdlgCount;
}

StartWizardDlg::~StartWizardDlg()
{
  --MdlgCount;
  // A destructor cannot pass a failure on: a geometry that cannot be stored is not kept, a
  // work object that cannot be removed is left to the garbage collection of the database.
  Positioner::Save(this);
  if (mObject.isNull())
    return;
  try {
    SmartTransaction removing(SkillSetManager::GetDB());
    modify(mObject)->shatter();
  } catch (...) {
  }
}

void StartWizardDlg::setObject(xcptref<SmartObject> object)
{
  mObject = object;
}

bool StartWizardDlg::AreDialogsOpen()
{
  return MdlgCount != 0;
}

void StartWizardDlg::accept()
{
  emit startWizard(mObject);
}

void StartWizardDlg::onShowAssistantsCheckBoxToggled(bool on)
{
  SmartManager& db = SkillSetManager::GetDB();
  MemberProfile::SetShowAssistants(db, MemberProfile::GetMemberName(db, true), on);
}
