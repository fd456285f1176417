/*
 * Fills a two-column list in which the participants cell is computed from the children of the item
 * and the other cells come from SmartListView. addToList asks getValue for each column's text, and
 * getValue sends the participants column to participantsOf. The texts are computed when a row is
 * added, so a later change to an item needs a new row to be seen.
 */
#include "assistants/collaboration/pages/ParticipantsTaskListView.h"

#include "controls/LegacyHeader.h"
#include "objectwidgets/SmartListViewItem.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactSummary.h"

#include <map>
#include <string>
#include <vector>

char const* const ParticipantsTaskListView::kColumnTaskName = "Task Name";
char const* const ParticipantsTaskListView::kColumnParticipants = "Participants";
char const* const ParticipantsTaskListView::kNoParticipants = "None";

namespace
{
char const* const kParticipantsChild = "Participants";
} // namespace

ParticipantsTaskListView::ParticipantsTaskListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
  addColumn(QString::fromUtf8(kColumnTaskName));
  addColumn(QString::fromUtf8(kColumnParticipants));
}

ParticipantsTaskListView::~ParticipantsTaskListView() = default;

SmartListViewItem* ParticipantsTaskListView::addToList(xcptref<SmartObject> const& item, QPixmap const& pixmap)
{
  // All texts are worked out before the row is made, so an item that makes getValue throw leaves
  // no half-filled row.
  int const count = columns();
  std::vector<XString> texts;
  texts.reserve(size_t(count));
  for (int column = 0; column < count; ++column)
    texts.push_back(getValue(item, getSafeColumnTitle(static_cast<unsigned char>(column))));
  auto* const row = new SmartListViewItem(this, nullptr);
  row->setPixmap(header()->mapToSection(0), pixmap);
  for (int column = 0; column < count; ++column)
    row->setText(column, QString::fromUtf8(texts[size_t(column)].getConst()));
  setDataForItem(row, item);
  return row;
}

XString ParticipantsTaskListView::getValue(xcptref<SmartObject> const& item, XString const& columnTitle) const
{
  // The title comes in its safe form, so the constant goes through the same conversion before the
  // comparison.
  XString participants(kColumnParticipants);
  SmartListView::getSafeValue(participants);
  if (columnTitle == participants.getConst())
    return participantsOf(item);
  return SmartListView::getValue(item, columnTitle.getConst());
}

// Ana Ruiz and Ben Ode get the keys "Ruiz, Ana" and "Ode, Ben", so the cell reads "Ben Ode, Ana
// Ruiz". Keys compare byte by byte, which puts capitals before small letters.
XString ParticipantsTaskListView::participantsOf(xcptref<SmartObject> const& item)
{
  xcptref<SmartObject> const participants = item->getChildWithName(kParticipantsChild);
  if (!participants)
    return XString(kNoParticipants);
  // Sorted by "Last, First" as the names of a container would sort them; two people of one name
  // both stay, and a "~" in a name is no path separator here.
  std::multimap<std::string, std::string> byName;
  for (SmartIterator it = participants->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<ContactSummary> const participant(it.next(nullptr));
    if (!participant)
      continue;
    std::string const first = participant->getFirstName().getConst();
    std::string const last = participant->getLastName().getConst();
    std::string key = last + ", " + first;
    // Only the sort key loses the character; the name shown keeps it.
    std::erase(key, '~');
    byName.emplace(std::move(key), first + " " + last);
  }
  // A folder without participants reads the same as no folder.
  if (byName.empty())
    return XString(kNoParticipants);
  std::string text;
  for (auto const& [key, shown] : byName)
    text += shown + ", ";
  // Trailing blanks, then trailing commas.
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  while (!text.empty() && text.back() == ',')
    text.pop_back();
  return XString(text.c_str());
}
