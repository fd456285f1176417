#include "documents/window/ProgramListDlg.h"

#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

ProgramListDlg::ProgramListDlg(QWidget* parent, char const* name, bool modal, unsigned int flags)
  : ProgramListDlgBase(parent, name ? name : "ProgramListDlg", modal, Qt::WindowFlags(int(flags)))
{
  Positioner::Restore(this);
}

ProgramListDlg::~ProgramListDlg()
{
  Positioner::Save(this);
}

void ProgramListDlg::onOKClicked()
{
  accept();
}

void ProgramListDlg::onCancelClicked()
{
  reject();
}

void ProgramListDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, nullptr);
}
