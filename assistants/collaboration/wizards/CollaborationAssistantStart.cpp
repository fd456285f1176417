// Which assistant each entry of the collaboration tab starts.
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"
#include "assistants/collaboration/wizards/AddUserToAccountWizard.h"
#include "assistants/collaboration/wizards/DocumentWizard.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "assistants/collaboration/wizards/MeetingWizard.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"
#include "assistants/collaboration/wizards/RequestForInformationWizard.h"
#include "assistants/collaboration/wizards/TelephoneCallWizard.h"
#include "objects/model/SmartIterator.h"

namespace
{

// Takes the concrete class as a template argument because QWidget's show() is not virtual. Only a
// call through the concrete type reaches an assistant's own show(), which in DocumentWizard and
// EmailWizard also runs showFrame().
template <class Assistant>
void startOn(SmartRef const& object)
{
  // No parent and not modal, so several assistants can stand open side by side, as the e-mail
  // branch below needs.
  auto* const assistant = new Assistant(object, nullptr, nullptr, false, Qt::WindowFlags());
  assistant->show();
}

} // namespace

void CollaborationWizardPanel::startAssistant(QString const& entry, SmartRef const& object)
{
  // Entries are matched by exact, case-sensitive, untranslated text. An entry that matches none of
  // the branches starts nothing.
  if (entry == QLatin1String("Email Assistant")) {
    // One assistant per selected message.
    bool started = false;
    // A null object skips the loop, and null children are passed over. A selection of three
    // messages opens three assistants; an object without children leaves started false and goes to
    // a single assistant itself.
    if (object)
      for (SmartIterator it = object->getIterToFirstAbstractChild(); !it.isNull();)
        if (SmartRef const child = it.next(nullptr)) {
          startOn<EmailWizard>(child);
          started = true;
        }
    if (!started)
      startOn<EmailWizard>(object);
  } else if (entry == QLatin1String("Meeting Assistant")) {
    startOn<MeetingWizard>(object);
  } else if (entry == QLatin1String("Document Assistant")) {
    startOn<DocumentWizard>(object);
  } else if (entry == QLatin1String("Request For Information Assistant")) {
    startOn<RequestForInformationWizard>(object);
  } else if (entry == QLatin1String("Telephone Call Assistant")) {
    startOn<TelephoneCallWizard>(object);
  } else if (entry == QLatin1String("Memorized Tasks Assistant")) {
    startOn<MemorizedTasksWizard>(object);
  }
}

void CollaborationWizardPanel::pushButtonAddUsersClicked()
{
  // The null reference stands for "no object", since this assistant is started from a button and
  // not from a selection.
  startOn<AddUserToAccountWizard>(SmartRef());
}
