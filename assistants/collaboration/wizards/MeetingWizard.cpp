/*
 * Joins the form built by MeetingWizardBase to the flow of CollaborationAssistant: showing,
 * accepting and paging are passed on to the assistant's functions. Its own part is to prefill the
 * attendees and to supply the meeting's record as the project's description.
 */
#include "assistants/collaboration/wizards/MeetingWizard.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/collaboration/wizards/AssistantRecords.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/ContactSummary.h"

#include <QStringList>

namespace
{

// The contacts selected where the assistant was started, as the meeting's attendees: their names,
// one a line.
QString attendeesOf(xcptref<SmartObject> const& chooserObject)
{
  QStringList names;
  if (chooserObject)
    for (SmartIterator it = chooserObject->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<ContactSummary> const contact(it.next(nullptr)); contact)
        names << QString::fromUtf8(contact->getFormattedName().getConst()).trimmed();
  // A null QString equals an empty one, so this drops contacts whose trimmed name is empty;
  // duplicates stay.
  names.removeAll(QString());
  return names.join(QLatin1Char('\n'));
}

} // namespace

// The form is the first base, so its widgets exist before CollaborationAssistant receives *this
// and before the body touches them.
MeetingWizard::MeetingWizard(xcptref<SmartObject> chooserObject, QWidget* parent, char const* name, bool modal,
                             Qt::WindowFlags flags)
  : MeetingWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, chooserObject, "Meeting", 5)
{
  // The meeting's time without seconds; they stay 0.
  showHoursMinutesAmPm(mDueDateTimeProjectDesc);
  finishRecordFrame(*this, mDescriptionPage, mSummary);
  mtextEditAttendees->setPlainText(attendeesOf(chooserObject));
}

MeetingWizard::~MeetingWizard() = default;

bool MeetingWizard::event(QEvent* event)
{
  // The assistant sees each event first; the form's base still handles it afterwards.
  takeAnswer(event);
  return MeetingWizardBase::event(event);
}

void MeetingWizard::show()
{
  MeetingWizardBase::show();
  showFrame();
}

void MeetingWizard::accept()
{
  finish();
}

void MeetingWizard::back()
{
  goBack();
}

void MeetingWizard::next()
{
  goNext();
}

void MeetingWizard::textEditLocationReturnPressed()
{
  mtextEditAttendees->setFocus();
}


void MeetingWizard::copyDlgToProject()
{
  copyPagesToProject(meetingRecord(*this).description());
}
