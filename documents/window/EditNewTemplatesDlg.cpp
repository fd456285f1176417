/*
 * Puts a document window for the template folder into the frame that the base dialog leaves empty,
 * and fills in the base's two button slots. Open is the modal way in; the position is restored in
 * the constructor and saved in the destructor.
 */
#include "documents/window/EditNewTemplatesDlg.h"

#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/window/DigitalFileDlg.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStatusBar>

EditNewTemplatesDlg::EditNewTemplatesDlg(SmartPath folder, bool alsoRemoveNewFolder, QWidget* parent,
                                         char const* name, bool modal, unsigned int flags)
  : EditNewTemplatesDlgBase(parent, name, modal, Qt::WindowFlags(flags))
  , mTemplateFolder(folder)
{
  // Without a name the base constructor has already set its own class name, which is replaced
  // here.
  if (!name)
    setObjectName(QStringLiteral("EditNewTemplatesDlg"));
  Positioner::Restore(this);

  auto* const layout = new QHBoxLayout(mFrame);
  layout->setContentsMargins(0, 0, 0, 0);
  mDigitalFileDlg = new DigitalFileDlg(QString::fromUtf8(mTemplateFolder.getConst()),
                                       QString::fromUtf8(Contact::kDefaultContact), mFrame, nullptr, {}, false, true);
  mDigitalFileDlg->statusBar()->hide();
  mDigitalFileDlg->removeActionForNewTemplates(alsoRemoveNewFolder);
  layout->addWidget(mDigitalFileDlg);
  mDigitalFileDlg->updateCmdUI();
}

EditNewTemplatesDlg::~EditNewTemplatesDlg()
{
  // Saved here while the widget still exists; the Qt base destructors run afterwards.
  Positioner::Save(this);
}

int EditNewTemplatesDlg::Open(QWidget* parent, SmartPath const& folder, QString const& caption)
{
  auto* const dialog = new EditNewTemplatesDlg(folder, true, parent);
  // The dialog deletes itself once closed, so it has to be created with new, and only its result
  // is used after the run.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Replaces the title that the base constructor set.
  dialog->setWindowTitle(caption);
  return ModalQuestion::Run(dialog);
}

void EditNewTemplatesDlg::onOKButtonClicked()
{
  accept();
}

void EditNewTemplatesDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "digitalFile.html");
}
