/*
 * Runs the panel's template library requests against the workflow centre, each in its own
 * performRequest. Every one reads its members through the getters, makes its calls on a
 * DadavediVuraraAPI built over the shared inbox, and then answers the target. An XException thrown
 * on the way skips the rest and becomes an error event instead of the answer. The write methods
 * put the same members out under their key names.
 */
#include "workflow/requests/TemplateLibraryMessages.h"

#include "workflow/requests/WorkflowRequest.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/ContactText.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

SMART_REGISTER_CLASS(InsertTemplateMessage)
SMART_REGISTER_CLASS(RemoveTemplateMessage)
SMART_REGISTER_CLASS(ImportTemplateMessage)
SMART_REGISTER_CLASS(LoadTemplateMessage)

namespace
{
constexpr char kLineFeed = '\n';
} // namespace

// InsertTemplateMessage ----------------------------------------------------------------------------

bool InsertTemplateMessage::write(char const*, GOODSinOut& out)
{
  // The && chain stops at the first member that fails to go out; the later ones are then not
  // written and the result is false.
  return out.write(kIsInVendor, isInVendorFlag) && out.write(kLocation, location) && out.write(kMove, move) &&
         out.write(kOrigin, origin) && out.write(kShared, shared) && out.write(kWillBeInVendor, willBeInVendorFlag);
}

XString InsertTemplateMessage::getLocation() const
{
  return ContactText::Of(location);
}

XString InsertTemplateMessage::getOrigin() const
{
  return ContactText::Of(origin);
}

void InsertTemplateMessage::performRequest()
{
  try {
    // Four flags in a row that the compiler cannot tell apart: move, shared, then the vendor flag
    // of the new place before that of the old one.
    DadavediVuraraAPI(VedureraZeraruvInbox::Get())
      .insertTemplate(getLocation(), getOrigin(), willMove(), willBeShared(), willBeInVendor(), isInVendor());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// RemoveTemplateMessage ----------------------------------------------------------------------------

bool RemoveTemplateMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kClearProjectClipboard, clearClipboard) && out.write(kFolder, folder) &&
         out.write(kLocation, location) && out.write(kVendor, vendor);
}

XString RemoveTemplateMessage::getLocation() const
{
  return ContactText::Of(location);
}

void RemoveTemplateMessage::setLocations(XStringList const& places)
{
  // Joined with the same separator at which performRequest splits the text again, so the folders
  // inside one place must be parted by line feeds.
  setValue(kLocations, WorkflowRequest::JoinList(places, SmartPath::GetSeparator()).getConst());
}

void RemoveTemplateMessage::performRequest()
{
  try {
    DadavediVuraraAPI centre(VedureraZeraruvInbox::Get());
    // An empty text selects the single place in the members. With a list, the folder, vendor and
    // clipboard flags are not read.
    XString const locations = getXString(kLocations, "");
    if (locations.isEmpty()) {
      centre.removeTemplate(getLocation(), isFolder(), isUnderVendor());
      // Reached only after the centre has removed the template; a failed removal leaves the
      // clipboard as it was.
      if (shouldClearProjectClipboard()) {
        SmartManager& db = SkillSetManager::GetDB();
        VedureraZeraruv::ClearProjectClipboard(db, MemberProfile::GetMemberName(db, false));
      }
    } else {
      XStringList places;
      places.split(locations, SmartPath::GetSeparator());
      // getNext moves the iterator on, so the loop has no step of its own. Places removed before a
      // failing one are not put back.
      for (MeatIter it = places.getFirstHook(); !it.isNull();) {
        XString place(places.getNext(it));
        // For a root R, "R\nSales\nPlan\n" is trimmed and becomes "R~Sales~Plan". Taking off the
        // first branch leaves "Sales~Plan", which goes to the centre as "Sales\nPlan\n". Without
        // the trim the last line feed would turn into a separator at the end.
        place.trimTrailing(kLineFeed);
        place.replace("\n", "~");
        SmartPath path(place.getConst());
        SmartPath root;
        path.removeFirstBranch(&root);
        // Every root other than kAllDepartments counts as the vendor side.
        bool const vendorPlace = !(root == VedureraZeraruv::kAllDepartments);
        XStringList folders;
        for (uint16_t i = 0; i < path.getDepth(); ++i)
          folders.addLast(path.getBranch(i));
        // Each folder followed by a line feed.
        XString rest;
        folders.cat(rest, kLineFeed);
        centre.removeTemplate(rest, false, vendorPlace);
      }
    }
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// ImportTemplateMessage ----------------------------------------------------------------------------

bool ImportTemplateMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kDestination, destination) && out.write(kObfuscate, obfuscate) &&
         out.write(kTemplate, projectTemplate) && out.write(kVendor, vendor);
}

XString ImportTemplateMessage::getDestination() const
{
  return ContactText::Of(destination);
}

void ImportTemplateMessage::performRequest()
{
  try {
    // A template the panel removed meanwhile was shattered: nothing is left in it to import.
    xcptref<SmartObject> const sent = projectTemplate && !projectTemplate->getIterToFirstAbstractChild().isNull()
                                        ? projectTemplate
                                        : xcptref<SmartObject>();
    // After a template has been shattered, the reference passed here is null.
    DadavediVuraraAPI(VedureraZeraruvInbox::Get())
      .importProjectTemplate(sent, getDestination(), shouldObfuscate(), isVendor());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

// LoadTemplateMessage ------------------------------------------------------------------------------

bool LoadTemplateMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kLocation, location) && out.write(kPending, pending) &&
         out.write(kTemplateName, templateName) && out.write(kVendor, vendor);
}

XString LoadTemplateMessage::getLocation() const
{
  return ContactText::Of(location);
}

XString LoadTemplateMessage::getTemplateName() const
{
  return ContactText::Of(templateName);
}

void LoadTemplateMessage::performRequest()
{
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    XString const place = getLocation();
    // The name format is looked up when the request runs, for the member of the inbox.
    XString const nameFormat = MemberProfile::GetNameFormat(inbox.getDB(), inbox.getMemberName());
    // The second argument is the vendor flag turned round, unlike in removeTemplate and
    // importProjectTemplate, which take it as it is.
    xcptref<SmartObject> const fetched =
      DadavediVuraraAPI(inbox).getProjectTemplate(place, !isVendor(), isPending(), nameFormat);
    // Linked nowhere: it goes unless the panel takes it.
    SmartHammer removal(fetched);
    // The removal guard already stands here, so a failure while naming or sending still removes
    // the fetched template.
    modify(fetched)->setName(getTemplateName());
    // A true result means the target has taken the template; emptying the guard's target then
    // keeps it alive.
    if (sendObjectToTarget(fetched, kLocation, place))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    reportError(error.what());
  }
}

// This one-argument form hides the base class's reportError, so the call below has to name the
// base class. It replaces the default event number with kLoadFailedEvent.
void LoadTemplateMessage::reportError(char const* message)
{
  QtRequestMessage::reportError(message, nullptr, kLoadFailedEvent);
}
