/*
 * Reads the event's entries once, on construction, and from then on keeps the entries and the list
 * rows in step. Loading and adding both append to mParticipantIDs and draw their rows through
 * addRow, which ties each row to its contact summary. Removal goes back from a row's summary to
 * the contact identifier and from there to the entry. Identifiers are compared without the answer
 * part, so an answered participant is still recognised as present.
 */
#include "calendar/event/ParticipantsPanel.h"

#include "calendardata/WorkflowEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "objects/model/SmartIterator.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

ParticipantsPanel::ParticipantsPanel(QWidget* parent, xcptref<WorkflowTask> event, char const* name,
                                     Qt::WindowFlags fl)
  : ParticipantsPanelBase(parent, name, fl), mEvent(std::move(event))
{
  initialize();
}

ParticipantsPanel::~ParticipantsPanel() = default;

QString ParticipantsPanel::AnswerText(long answer)
{
  switch (answer) {
  case 1:
    return tr("Will be attending");
  case 2:
    return tr("Will not be attending");
  default:
    return tr("Waiting for a response");
  }
}

// "c1:1" gives "c1", "c3" stays "c3", and "::" gives an empty identifier.
XString ParticipantsPanel::IdentifierOf(char const* entry)
{
  char const* const colon = std::strchr(entry, ':');
  return colon ? XString(std::string(entry, colon).c_str()) : XString(entry);
}

void ParticipantsPanel::initialize()
{
  XStringList entries;
  WorkflowEvent::GetParticipants(*xcptref<WorkflowTask>::ReadAccess(mEvent), entries);
  for (uint32_t i = 0; i < entries.getLength(); ++i) {
    char const* const entry = entries.getAtIndex(i);
    // A blank line names nobody.
    XString blank(entry);
    blank.trim();
    if (blank.isEmpty())
      continue;
    // Kept before the summary is looked up, so an entry that gets no row is still in the list that
    // is saved.
    mParticipantIDs.addLast(entry);
    XString const id = IdentifierOf(entry);
    char const* const colon = std::strchr(entry, ':');
    // Text that is no number reads as 0, so "c6:x" shows as waiting, just like "c6".
    long const answer = colon ? std::strtol(colon + 1, nullptr, 10) : 0;
    xcptref<ContactSummary> const summary = WorkflowEvent::GetParticipantSummaryWithID(*xcptref<WorkflowTask>::ReadAccess(mEvent), id.getConst());
    if (summary)
      addRow(summary, QString::fromUtf8(summary->getFormattedName().getConst()), AnswerText(answer));
  }
}

void ParticipantsPanel::addRow(xcptref<ContactSummary> const& summary, QString const& name, QString const& answer)
{
  auto* const row = new SmartListViewItem(mParticipantsList);
  row->setText(0, name);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
  row->setText(1, answer);
  row->setObjectRef(xcptref<SmartObject>(summary));
  // Each column as wide as its widest text, with room before the next.
  for (int column : {0, 1}) {
    mParticipantsList->adjustColumn(column);
    mParticipantsList->setColumnWidth(column, mParticipantsList->columnWidth(column) + 12);
  }
}

// The pointer leads into mParticipantIDs, so use it before that list changes.
char const* ParticipantsPanel::entryFor(char const* contactID) const
{
  for (uint32_t i = 0; i < mParticipantIDs.getLength(); ++i) {
    char const* const entry = mParticipantIDs.getAtIndex(i);
    if (IdentifierOf(entry) == contactID)
      return entry;
  }
  return nullptr;
}

void ParticipantsPanel::addParticipantsClicked()
{
  auto const selector = std::make_unique<ContactSelectorDlg>(this, false, nullptr, 0);
  // The choice arrives through this signal while the dialog runs, so it must be connected before
  // Run; the selector is destroyed on return.
  connect(selector.get(), &ContactSelectorDlg::contactSelected, this, &ParticipantsPanel::onParticipantsSelected);
  ModalQuestion::Run(selector.get());
}

void ParticipantsPanel::onParticipantsSelected(SmartRef const& selection)
{
  if (!selection)
    return;
  SmartIterator it = selection->getIterToFirstAbstractChild();
  while (!it.isNull()) {
    // Advances before the checks below, so their continue cannot stall the loop.
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || !child->isDerivedFrom(ContactSummary::GetType()))
      continue;
    xcptref<ContactSummary> const contact(child);
    XString const id = contact->getContactID();
    // Contacts added earlier in this loop are found too, so one chosen twice gets one entry and
    // one row.
    if (id.isEmpty() || entryFor(id.getConst()))
      continue;
    mParticipantIDs.addLast(id.getConst());
    XString name = contact->getFirstName();
    name << " " << contact->getLastName();
    addRow(contact, QString::fromUtf8(name.getConst()), tr("About to invite"));
  }
}

void ParticipantsPanel::removeParticipantsClicked()
{
  // The entries go first, because the contact of each is read from its row; removeSelectedItems
  // then takes the rows.
  for (LegacyListViewItem* row = mParticipantsList->firstChild(); row; row = row->nextSibling())
    if (row->isSelected())
      removeContactFromParticipantsList(
          xcptref<ContactSummary>(static_cast<SmartListViewItem*>(row)->getObjectRef()));
  mParticipantsList->removeSelectedItems();
}

void ParticipantsPanel::removeContactFromParticipantsList(xcptref<ContactSummary> contact)
{
  if (!contact)
    return;
  // Looks up the whole entry, since the list holds "c1:1" where the contact only knows "c1".
  char const* const match = entryFor(contact->getContactID().getConst());
  if (!match)
    return;
  XStringList const matching(XString(match).getConst());
  mParticipantIDs.remove(matching);
}
