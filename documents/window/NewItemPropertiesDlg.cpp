#include "documents/window/NewItemPropertiesDlg.h"

#include "documents/transfer/ItemChangeMessages.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Message.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The folder's path text without contact; a path without folders names the top of the file.
XString folderText(DigitalFilePath const& folder)
{
  DigitalFilePath path(folder);
  path.setItemName(nullptr);
  return path.getDigitalPath(false);
}

} // namespace

NewItemPropertiesDlg::NewItemPropertiesDlg(DigitalFilePath const& templatePath, DigitalFilePath const& targetFolder,
                                           QWidget* parent, char const* name, bool modal, unsigned flags)
  : PropertiesDlg(targetFolder.getContactID().getConst(), folderText(targetFolder).getConst(), parent, name, modal,
                  flags)
  , mTemplatePath(templatePath)
{
  // The new item's name is typed: the dialog's path is the target folder itself.
  mPath = targetFolder;
  mPath.setItemName(nullptr);
}

NewItemPropertiesDlg::~NewItemPropertiesDlg() = default;

void NewItemPropertiesDlg::shareItem(bool share)
{
  mShareTemplate = share;
}

void NewItemPropertiesDlg::setVisible(bool visible)
{
  PropertiesDlg::setVisible(visible);
  if (visible)
    enableDialog();
}

bool NewItemPropertiesDlg::isNameModified()
{
  // The template's own name is a new name here too.
  return true;
}

void NewItemPropertiesDlg::loadDataFromServerPass(unsigned char, QEvent*)
{
  QString const name = QString::fromUtf8(mTemplatePath.getItemName().getConst());
  setWindowTitle(tr("Item Properties for ") + "\"" + name + "\"");
  mName->setText(name);
  {
    SmartTransaction making(SkillSetManager::GetDB());
    mProperties = xcptref<SmartObject>(new SmartObject());
  }
  for (QLineEdit* field : {mAuthor, mKeywords, mSubject, mSummary})
    field->clear();
  mNotesEditor->setText("");
}

bool NewItemPropertiesDlg::handleRenamePass(unsigned char pass)
{
  if (pass != 1)
    return PropertiesDlg::handleRenamePass(pass);
  DigitalFilePath destination(mPath);
  try {
    // A name must be one branch: empty, or holding the separator, it names no item of the folder.
    SmartPath checked;
    checked.addBranch(mName->text().toUtf8().constData());
    destination.setItemName(mName->text().toUtf8().constData());
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(failure.what()));
    mOK->setEnabled(true);
    return true;
  }
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<ChangeItemMessage> const request(new ChangeItemMessage(this, kRenameEvent));
  modify(request)->addressToSelf();
  if (mShareTemplate)
    modify(request)->shareItem(mTemplatePath, destination);
  else
    modify(request)->copyItem(mTemplatePath, destination);
  mRenameRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}
