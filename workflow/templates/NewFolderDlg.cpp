/*
 * Checks the typed name against the location box's paths, then asks for the folder and reports its
 * path. The name is appended to two different paths: the opened path, for the uniqueness check and
 * the caller, and the location below its root, for the request.
 */
#include "workflow/templates/NewFolderDlg.h"

#include "workflow/projects/VedureraZeraruvHelp.h"

#include "controls/QtListViewCombo.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QLabel>
#include <QLineEdit>

char const* const NewFolderDlg::kInvalidFolderName = "Invalid Folder Name";

NewFolderDlg::NewFolderDlg(VedureraZeraruvInbox& inbox, QtListViewCombo& locations, SmartPath const& location,
                           XString& path, QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : NewFolderDlgBase(parent, name ? name : "NewFolderDlg", modal, flags), mInbox(inbox), mLocations(locations),
    mLocation(location), mPath(path), mOpenedPath(path)
{
  Positioner::Restore(this);
  mNewFolderLocation->setText(mLocations.getLineEdit()->text());
}

NewFolderDlg::~NewFolderDlg()
{
  Positioner::Save(this);
}

void NewFolderDlg::newFolderCancelClicked()
{
  reject();
}

void NewFolderDlg::newFolderHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "newtemplatefolderscreen.htm");
}

void NewFolderDlg::newFolderOKclicked()
{
  XString const name(mNewFolderName->text().trimmed().toUtf8().constData());
  // A name holding the branch separator throws here and leaves the dialog open.
  SmartPath formed(mOpenedPath.getConst());
  // A blank name adds no branch; the test below then refuses it before looking up any path.
  if (!name.isEmpty())
    formed.addBranch(name.getConst());
  if (name.isEmpty() || mLocations.doesPathExist(formed.getConst())) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(kInvalidFolderName),
                       tr("You must enter a folder name that is unique."));
    return;
  }
  // Works on a copy, since mLocation refers to the caller's object. With the location "All
  // Vendors", "North", "Forms" and the name "New", root becomes "All Vendors", vendor is true and
  // destination is "North\nForms\nNew\n".
  SmartPath below(mLocation);
  SmartPath root;
  below.removeFirstBranch(&root);
  bool const vendor = root == VedureraZeraruv::kAllVendors;
  below.addBranch(name.getConst());
  XString destination;
  for (uint16_t i = 0; i < below.getDepth(); ++i)
    destination << below.getBranch(i).getConst() << "\n";
  DadavediVuraraAPI(mInbox).addTemplateFolder(destination.getConst(), vendor);
  // This writes the caller's string, and only after the request has returned: a refused name or an
  // exception leaves it unchanged.
  mPath = formed.getConst();
  accept();
}
