/*
 * Fills the form's text box with the given list and, on OK, turns the text back into the list that
 * members() returns; Cancel leaves that list untouched.
 */
#include "messenger/AddMembersDlg.h"

#include "controls/QtTextEditControl.h"
#include "messenger/MessengerHelp.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

AddMembersDlg::AddMembersDlg(XString const& members, QWidget* parent)
  : AddMembersDlgBase(parent, "AddMembersDlg", false, {})
  , mMembers(members)
{
  Positioner::Restore(this);
  mMembersEdit->setPlainText(QString::fromUtf8(mMembers.getConst()));
}

AddMembersDlg::~AddMembersDlg()
{
  Positioner::Save(this);
}

XString AddMembersDlg::members() const
{
  return mMembers;
}

void AddMembersDlg::okButtonClicked()
{
  QString text = mMembersEdit->toPlainText();
  // Commas already typed stay as they are: "ann\nbob,cy" becomes "ann,bob,cy".
  text.replace(QLatin1Char('\n'), QLatin1Char(','));
  // Stored before accept, so the list is complete when the caller learns of the result.
  mMembers = text.toUtf8().constData();
  accept();
}

void AddMembersDlg::cancelButtonClicked()
{
  reject();
}

void AddMembersDlg::helpButtonClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "Aliases List.htm");
}
