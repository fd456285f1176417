/*
 * Lets a member choose a signature, either typed text or a file, and supplies it for outgoing
 * messages. The base class builds the widgets first; initialize() then loads the two stored
 * options, the radio slots switch between the two sources, and OK writes the options back. The
 * static GetSignature() reads the same options without a dialog. Both rest on one rule: type 0
 * means that the stored text is the signature itself, and any other value means that it is a file
 * name.
 */
#include "messenger/SignatureDlg.h"

#include "messenger/MessengerHelp.h"
#include "messenger/MsgrSettingsDlg.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManager.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

char const* const SignatureDlg::kSignature = "Signature";
char const* const SignatureDlg::kType = "Type";
char const* const SignatureDlg::kText = "Text";
char const* const SignatureDlg::kBrowsePath = "BrowsePath";

namespace
{
char const* const kMessengerBranch = "Messenger";

SmartPath signatureOptionPath(char const* member, char const* name)
{
  return MsgrSettingsDlg::GetOptionPath(member, SignatureDlg::kSignature, name);
}

// Each radio button is alone in its exclusive group, which would keep it checked for good.
void setRadio(QtButtonGroup* group, QRadioButton* radio, bool checked)
{
  group->setRadioButtonExclusive(false);
  radio->setChecked(checked);
  group->setRadioButtonExclusive(true);
}
} // namespace

SignatureDlg::SignatureDlg(SmartManager& db, char const* member, QWidget* parent, char const* name, bool modal,
                           unsigned flags)
  : SignatureDlgBase(parent, name ? name : "SignatureDlg", modal, Qt::WindowFlags(flags))
  , mDB(db)
  , mMemberName(member)
  , mTextPath(signatureOptionPath(member, kText))
  , mTypePath(signatureOptionPath(member, kType))
{
  Positioner::Restore(this);
  initialize();
}

SignatureDlg::~SignatureDlg()
{
  // Pairs with the Restore() in the constructor, and runs however the dialog was closed.
  Positioner::Save(this);
}

void SignatureDlg::initialize()
{
  // A missing option counts as typed text, and any non-zero value is reduced to 1, so a stored 5
  // loads as 1 and is saved as 1.
  mType = mDB.getUint8(mTypePath, 0) == 0 ? 0 : 1;
  QString const text = QString::fromUtf8(mDB.getXString(mTextPath, "").getConst());
  setRadio(ButtonGroup1_2, mRadioFile, mType != 0);
  setRadio(ButtonGroup1, mRadioText, mType == 0);
  if (mType != 0)
    mFileNameCtrl->setText(text);
  else
    mSignatureText->setText(text);
  enableWidgets();
}

void SignatureDlg::enableWidgets()
{
  mFileNameCtrl->setEnabled(mRadioFile->isChecked());
  mBrowseButton->setEnabled(mRadioFile->isChecked());
  mSignatureText->setEnabled(mRadioText->isChecked());
}

// Switching the source empties the other side's field at once, but the stored options stay
// unchanged until OK. The other radio button has to be unchecked by hand, being in another group.
void SignatureDlg::radioFileClicked()
{
  mType = 1;
  mSignatureText->setText(QString());
  setRadio(ButtonGroup1, mRadioText, false);
  enableWidgets();
}

void SignatureDlg::radioTextClicked()
{
  mType = 0;
  mFileNameCtrl->clear();
  setRadio(ButtonGroup1_2, mRadioFile, false);
  enableWidgets();
}

void SignatureDlg::browseButtonClicked()
{
  SmartData const none("");
  QString const start = QString::fromUtf8(
    MemberProfile::GetOption(mDB, mMemberName, kMessengerBranch, kBrowsePath, &none).getString());
  QString const chosen = FileDialog::GetOpenFileNameA(start, QStringLiteral("All Files (*.*)"), this, nullptr,
                                                      QStringLiteral("Select Signature File"));
  // Cancelling the file dialog leaves both the field and the remembered folder alone.
  if (chosen.isEmpty())
    return;
  mFileNameCtrl->setText(chosen);
  XString folder(chosen.toUtf8().constData());
  FileFP::RemoveFilename(folder);
  // The folder is stored right away, not with OK, so the next browse starts there even if this
  // dialog is cancelled.
  MemberProfile::SetOption(mDB, mMemberName, kMessengerBranch, kBrowsePath, SmartData(folder.getConst()));
}

void SignatureDlg::saveSettings()
{
  mDB.set(mTypePath, mType);
  // Both sources share one option, so only the active field is kept and the type must be saved
  // along with it.
  QString const text = mType != 0 ? mFileNameCtrl->text() : mSignatureText->text();
  mDB.set(mTextPath, text.toUtf8().constData());
}

void SignatureDlg::okButtonClicked()
{
  saveSettings();
  accept();
}

void SignatureDlg::helpButtonClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName,
                             "messageSignatureOption.html");
}

XString SignatureDlg::GetSignature(SmartManager& db, char const* member)
{
  if (!MsgrSettingsDlg::NeedAppendSignature(db, member))
    return XString();
  XString const text = db.getXString(signatureOptionPath(member, kText), "");
  if (db.getUint8(signatureOptionPath(member, kType), 0) == 0)
    return text;
  if (text.getLength() == 0)
    return XString();
  XString content;
  try {
    // The file is read anew on each call, so later edits to it show up in the next message without
    // opening the dialog.
    FileFP::ReadFromFile(text, content, true);
  } catch (XException const&) {
    // A signature cut short by a read error would go out as if whole.
    return XString();
  }
  return content;
}
