/*
 * Loads the member's last link name, address and check box state from the workflow options and
 * saves them again on OK. The options are also the way the result leaves the dialog: the caller
 * reads them after acceptance. Nothing is written on cancel or while an entry is refused, so the
 * earlier values then stay in force.
 */
#include "workflow/templates/LinkTokenDlg.h"

#include "workflow/projects/VedureraZeraruvHelp.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

char const* const LinkTokenDlg::kDefaultName = "Click Here";
char const* const LinkTokenDlg::kDefaultURL = "https://www.example.com/";
// Defined after kDefaultURL, from which it takes its starting value.
XString LinkTokenDlg::MdefaultURL(LinkTokenDlg::kDefaultURL);

LinkTokenDlg::LinkTokenDlg() : LinkTokenDlgBase(nullptr, "LinkTokenDlg")
{
  Positioner::Restore(this);
  initialize();
}

LinkTokenDlg::~LinkTokenDlg()
{
  Positioner::Save(this);
}

void LinkTokenDlg::initialize()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  XString const member = inbox.getMemberName();
  using VZ = VedureraZeraruv;
  XString const name = VZ::GetXStringOption(inbox.getDB(), member, VZ::kLinkTokenName, kDefaultName,
                                            VZ::kLinkTokenOptions);
  XString const address = VZ::GetXStringOption(inbox.getDB(), member, VZ::kLinkTokenURL, MdefaultURL,
                                               VZ::kLinkTokenOptions);
  bool const nameIsAddress =
    VZ::GetBooleanOption(inbox.getDB(), member, VZ::kLinkTokenNameIsURL, false, VZ::kLinkTokenOptions);
  // The saved name goes in first; enableWidgets() below then replaces it with the address if the
  // box is ticked.
  mLinkName->setText(QString::fromUtf8(name.getConst()));
  mLinkURL->setText(QString::fromUtf8(address.getConst()));
  // setChecked() emits no clicked signal, so the slot does not run and enableWidgets() has to be
  // called here.
  mSetNameToURL->setChecked(nameIsAddress);
  enableWidgets();
}

void LinkTokenDlg::enableWidgets()
{
  // Starts from the name field's own palette, so only the background colour differs between the
  // two states.
  QPalette colours = mLinkName->palette();
  if (mSetNameToURL->isChecked()) {
    mLinkName->setReadOnly(true);
    mLinkName->setText(mLinkURL->text());
    // Read-only on the dialog's colour, so that it looks disabled.
    colours.setColor(QPalette::Base, palette().color(QPalette::Window));
  } else {
    // The text is left alone: after the box is unticked the name still shows the address, now as a
    // starting point for editing.
    mLinkName->setReadOnly(false);
    // The address field is never recoloured here, so it supplies the normal background.
    colours.setColor(QPalette::Base, mLinkURL->palette().color(QPalette::Base));
  }
  mLinkName->setPalette(colours);
}

void LinkTokenDlg::okClicked()
{
  QString const name = mLinkName->text();
  QString const address = mLinkURL->text();
  // Trimming serves the test only: three blanks are refused, but a name with a leading blank is
  // saved with it.
  if (name.trimmed().isEmpty() || address.trimmed().isEmpty()) {
    refuse(tr("You must enter both a Link Name and a Link URL."));
    return;
  }
  // The token quotes both values: a quote inside would end one early and let the rest into the
  // delivery as text of its own.
  if (name.contains(QLatin1Char('"')) || address.contains(QLatin1Char('"'))) {
    refuse(tr("A Link Name or Link URL cannot contain a double quote (\")."));
    return;
  }
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  XString const member = inbox.getMemberName();
  using VZ = VedureraZeraruv;
  {
    // The three go together.
    SmartTransaction const saving(inbox.getDB());
    // These keys are the ones the token dialog reads to build the link token.
    VZ::SetOption(inbox.getDB(), member, VZ::kLinkTokenName, name.toUtf8().constData(), VZ::kLinkTokenOptions);
    VZ::SetOption(inbox.getDB(), member, VZ::kLinkTokenURL, address.toUtf8().constData(), VZ::kLinkTokenOptions);
    VZ::SetOption(inbox.getDB(), member, VZ::kLinkTokenNameIsURL, mSetNameToURL->isChecked(),
                  VZ::kLinkTokenOptions);
  }
  // Reached only after the saving block has ended, so the caller finds the new values when its
  // modal run returns.
  accept();
}

void LinkTokenDlg::cancelClicked()
{
  reject();
}

void LinkTokenDlg::helpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "linkToken.html");
}

void LinkTokenDlg::setNameToURLClicked()
{
  // The clicked signal comes after the box has changed state, so isChecked() already gives the new
  // value.
  enableWidgets();
}

void LinkTokenDlg::refuse(QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Information Missing"), text);
}
