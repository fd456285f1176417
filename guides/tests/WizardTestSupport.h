#pragma once
// What the wizards' tests do with a wizard on either fixture: list contacts in its contact list,
// select some of them, tell the step it shows, read back what the outbox holds, and take a
// screenshot once the layouts have settled.
#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "controls/LegacyListViewItem.h"
#include "guides/StepFrame.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace wizardtest
{
inline size_t rowCount(ContactsPanel& panel)
{
  size_t rows = 0;
  for (LegacyListViewItem* row = panel.getContactListView()->firstChild(); row; row = row->nextSibling())
    ++rows;
  return rows;
}

inline bool outboxEmpty()
{
  return Outbox::Get().getOutboxRef()->getNumChildren() == 0;
}

// Lists the contacts whose last name starts with the text; whether the rows came within the wait.
inline bool search(ContactsPanel& panel, char const* text, size_t rows,
                   std::function<bool(std::function<bool()> const&)> const& wait)
{
  panel.mQueryComboBox->setCurrentText("Last Name");
  panel.mSearchForLineEdit->setText(text);
  panel.onSearchClicked();
  return wait([&] { return outboxEmpty() && rowCount(panel) == rows; });
}

// Selects the rows of those last names, in the list's order, and no other.
inline void select(ContactsPanel& panel, std::vector<std::string> const& lastNames)
{
  ContactListView* const list = panel.getContactListView();
  list->clearSelection();
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling()) {
    xcptref<ContactSummary> const contact(SmartListView::ObjectOf(row));
    std::string const last = contact->getLastName().getConst();
    for (std::string const& wanted : lastNames)
      if (last == wanted)
        list->setSelected(row, true);
  }
}

// The step whose arrow shows.
inline int shownStep(QWidget& dialog, StepFrame& frame)
{
  for (int step = 1; step <= frame.stepCount(); ++step)
    if (frame.stepArrow(step)->isVisibleTo(&dialog))
      return step;
  return 0;
}

// The messages in the outbox folder, in the order they were queued.
inline std::vector<xcptref<SmartObject>> queued(SmartManager& session)
{
  std::vector<xcptref<SmartObject>> messages;
  SmartTransaction reading(session);
  xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
  for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
    if (xcptref<SmartObject> const message = it.next(nullptr))
      messages.push_back(message);
  return messages;
}

// After the layouts have taken the step's panel and texts.
inline void screenshot(QWidget& window, std::string const& name)
{
  QApplication::processEvents();
  saveScreenshot(window, name);
}
} // namespace wizardtest
