#include "contacts/AddNewResource.h"

#include "controls/OutsideText.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QLabel>

namespace {

// The contact type of an internal resource.
constexpr uint32_t kInternalResource = 5;

} // namespace

AddNewResource::AddNewResource(xcptref<Contact>& contact, bool addMode) : AddNewContact(contact, addMode)
{
  setWindowTitle(tr("Add a User"));
  OutsideText::ShowBuilt(
    textLabel1_2, tr("<html><body>Adding a user is easy - enter the user's name & email address.  When you "
                     "click <b>OK</b>, they'll receive an email message with a link to the Vesk Office "
                     "installer.</body></html>"));
}

AddNewResource::~AddNewResource() = default;

XString AddNewResource::getInstallType()
{
  SkillSetManager* const loaded = SkillSet::GetSkillsManager();
  if (!loaded)
    return XString();
  std::pair<char const*, char const*> const installers[] = {{ResourceCentreAPI::kSkillSet, "ME"},
                                                            {VedureraZeraruv::kSkillSet, "WE"},
                                                            {RuzizorEdezivu::kSkillSet, "CE"},
                                                            {"DodiridoDerarar", "DE"}};
  for (auto const& [skillSet, type] : installers)
    if (loaded->getSkillWithName(skillSet))
      return XString(type);
  return XString();
}

bool AddNewResource::saveContactInfo()
{
  modify(mContact)->setContactType(Contact::kDefaultContactType[kInternalResource]);
  if (!AddNewContact::saveContactInfo())
    return false;
  try {
    if (!Outbox::IsInstantiated())
      throw XException(ContactCentreAPI::kOutboxNotRunning);
    XString id;
    mContact->getName(id);
    // Made from its parts, so that no identifier can add words to the operation.
    xcptref<ContactOperation> const operation(new ContactOperation());
    modify(operation)->setName(Operation::kStartProject);
    XString project(VedureraZeraruv::kAllVendors);
    project << "~Administration~Install Vesk Office " << getInstallType().getConst();
    modify(operation)->setArgument(0, project.getConst());
    xcptref<ContactSpecification> const person(new ContactSpecification());
    modify(person)->setContactID(id);
    modify(operation)->setContactSpecification(person);
    xcptref<OperationRequestMessage> const request(new OperationRequestMessage(
      nullptr, QtRequestMessage::kErrorEvent, xcptref<SmartObject>(operation), RuzizorEdezivu::kServerSystem,
      RuzizorEdezivu::kVendor));
    modify(request)->setErrorEvent(QtRequestMessage::kErrorEvent);
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  } catch (XException const& error) {
    // The user is on the contact centre already: the dialog closes, and the member learns that
    // the installation was not asked for.
    showError(error.what());
  }
  return true;
}
