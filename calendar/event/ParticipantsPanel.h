#pragma once
// The participants page of an event: one row per participant whose contact summary the event
// holds, with the participant's answer, and Add and Remove to change the list. It works on its
// own copy of the event's entries (mParticipantIDs: a contact identifier, maybe followed by ":"
// and an answer number); the event details dialog saves them. An entry without a summary shows
// no row and is saved back unchanged.
#include "calendar/event/ParticipantsPanelBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class ContactSummary;
class WorkflowTask;

using SmartRef = xcptref<SmartObject>;

class ParticipantsPanel : public ParticipantsPanelBase
{
  Q_OBJECT

public:
  ParticipantsPanel(QWidget* parent, xcptref<WorkflowTask> event, char const* name = nullptr,
                    Qt::WindowFlags fl = {});
  ~ParticipantsPanel() override;

  void initialize();
  void removeContactFromParticipantsList(xcptref<ContactSummary> contact);

  // The text shown for an answer: 1 attends, 2 does not, anything else has not answered.
  static QString AnswerText(long answer);

  XStringList mParticipantIDs;

public slots:
  void addParticipantsClicked() override;
  virtual void onParticipantsSelected(SmartRef const& selection);
  void removeParticipantsClicked() override;

private:
  // The entry's contact identifier: the text before its first ":", or all of it without one.
  static XString IdentifierOf(char const* entry);
  // The first entry that names the contact, with or without an answer; null when none does.
  char const* entryFor(char const* contactID) const;
  void addRow(xcptref<ContactSummary> const& summary, QString const& name, QString const& answer);

  xcptref<WorkflowTask> mEvent;
};
