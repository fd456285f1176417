// The steps of the tab that the panels of other plug-ins built on it share: the selected entry,
// the checks before Start, and the signed tell-a-friend mail.
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"

#include "controls/LegacyListBox.h"
#include "messenger/SendDlgsHandler.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

QString CollaborationWizardPanel::selectedEntry() const
{
  int const current = mWizards->currentItem();
  return current >= 0 && mWizards->isSelected(current) ? mWizards->text(current) : QString();
}

void CollaborationWizardPanel::showFirstEntry()
{
  mWizards->setCurrentItem(0);
  mWizards->setSelected(0, true);
  wizardSelectionChanged(0);
  mWizards->setFocus();
}

bool CollaborationWizardPanel::entryToStart(QString& entry, char const* selectFirst)
{
  if (!isVisible())
    return false;
  entry = selectedEntry();
  if (entry.isNull()) {
    QString const text = tr(selectFirst);
    ModalQuestion::Box(QMessageBox::Information, nullptr, text, text);
    return false;
  }
  return true;
}

void CollaborationWizardPanel::OpenTellFriendMail(XString const& member, char const* subject, XString const& letter)
{
  if (!SendDlgsHandler::IsInitialized())
    return;
  SendDlgsHandler::Get().createSendWindow(member.getConst(), "", subject, letter.getConst(), false, nullptr);
}

bool CollaborationWizardPanel::FetchOriginator(XString& member, QString& originator)
{
  SmartManager& db = SkillSetManager::GetDB();
  member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  try {
    ContactCentreAPI centre(db, member.getConst(), password.getConst());
    XString const id = centre.getContactID(member.getConst());
    xcptref<Contact> const contact = centre.getContact(id.getConst());
    if (!contact) {
      XString message("The contact centre gave no contact for \"");
      message << member.getConst() << "\".";
      throw XException(message);
    }
    originator = QString::fromUtf8(contact->getFirstName().getConst()) + QLatin1Char(' ') +
                 QString::fromUtf8(contact->getLastName().getConst());
  } catch (XException const& error) {
    // No letter goes out unsigned.
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Error"), QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}
