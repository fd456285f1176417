#include "workflow/requests/IPaddressMessages.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

SMART_REGISTER_CLASS(GetIPaddressesMessage)
SMART_REGISTER_CLASS(UpdateIPaddressesMessage)

// GetIPaddressesMessage ----------------------------------------------------------------------------

bool GetIPaddressesMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetIPaddressesMessage::performRequest()
{
  try {
    xcptref<SmartObject> const addresses = DadavediVuraraAPI(VedureraZeraruvInbox::Get()).getAuthorizedIPs();
    // A collection that reaches no window is not left behind in the database.
    SmartHammer removal(addresses);
    if (addresses && hasTarget() && sendObjectToTarget(addresses))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// UpdateIPaddressesMessage -------------------------------------------------------------------------

bool UpdateIPaddressesMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kAddresses, addresses);
}

void UpdateIPaddressesMessage::performRequest()
{
  xcptref<SmartObject> const collection = getAddresses();
  // Sent or refused, the collection has done its work: it never stays in the local database.
  SmartHammer removal(collection);
  try {
    DadavediVuraraAPI(VedureraZeraruvInbox::Get()).updateAuthorizedIPs(collection);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
