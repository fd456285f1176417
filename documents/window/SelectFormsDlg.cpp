/*
 * Fetches the available forms as an object tree, shows it as rows and keeps the path of the one
 * chosen. The constructor makes the request with the current member's name and password, so the
 * dialog is filled before it is shown. A change of selection then switches the OK button, and
 * onOKClicked stores the path before it accepts, since a caller reads it after the dialog has
 * closed. The rows stay bound to mForms, which is therefore held until the destructor.
 */
#include "documents/window/SelectFormsDlg.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartFolderListView.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

#include <QPushButton>

SelectFormsDlg::SelectFormsDlg(QWidget* parent, char const* name, unsigned int modalFlag)
  : SelectFormsDlgBase(parent, name, modalFlag != 0, Qt::WindowFlags())
{
  // The base constructor has given a nameless dialog its own class name, which is replaced here.
  if (!name)
    setObjectName(QStringLiteral("SelectFormsDlg"));
  Positioner::Restore(this);
  loadForms();
}

SelectFormsDlg::~SelectFormsDlg()
{
  Positioner::Save(this);
  if (mForms) {
    SmartTransaction releasing(SkillSetManager::GetDB());
    modify(mForms)->shatter();
  }
}

void SelectFormsDlg::loadForms()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  DadavediVuraraAPI centre(db, member.getConst(), password.getConst());
  mForms = centre.getForms();
  copyFormsIntoList(mForms);
}

void SelectFormsDlg::copyFormsIntoList(xcptref<SmartObject> forms)
{
  SmartTransaction reading(SkillSetManager::GetDB());
  SmartFolderListView::CopyCollectionFrom(forms, mSelectFormsList, "Forms",
                                          QtMIMEfactory::GetPixmap(QStringLiteral("form.png")));
}

void SelectFormsDlg::selectFormsListSelectionChanged(LegacyListViewItem* row)
{
  // Only a form right below the top folder can be inserted.
  LegacyListViewItem* const parent = row ? row->parent() : nullptr;
  SmartTransaction reading(SkillSetManager::GetDB());
  // The test is on the parent's name, not on depth. A top row has no parent, so folder stays null
  // and OK goes off. In a tree Forms, A, B, choosing A turns OK on, while choosing B finds the
  // parent A and turns it off.
  xcptref<SmartObject> const folder = parent ? SmartListView::ObjectOf(parent) : xcptref<SmartObject>();
  mSelectFormsOK->setEnabled(folder && SmartListView::NameOf(folder) == "Forms");
}

void SelectFormsDlg::onOKClicked()
{
  // With no row selected the dialog is still accepted and the path stays empty, so a caller has to
  // check the path as well as the result.
  if (mSelectFormsList->getFirstSelectedItem()) {
    SmartTransaction reading(SkillSetManager::GetDB());
    mSelectedFormPath = mSelectFormsList->getSelectedObjectPath();
  }
  accept();
}

void SelectFormsDlg::selectFormsListDoubleClicked(LegacyListViewItem*)
{
  onOKClicked();
}

void SelectFormsDlg::onCancelClicked()
{
  reject();
}

void SelectFormsDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, nullptr);
}
