#pragma once
// What the guided dialogs' tests share: the contact lists' fixture (member jo, his outbox, the
// stand-in contact centre with Ann Smith, Bob Smithers and Cy Jones, all with e-mail addresses,
// and Dee Smithson without one), the outbox held offline so that what a wizard queues stays in the
// outbox folder to be read back, and the step a wizard shows.
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "controls/LegacyListViewItem.h"
#include "guides/StepFrame.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/ContactSummary.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

class GuidesTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    xcptref<Contact> const contact = sampleContact("404");
    modify(contact)->setFirstName("Dee");
    modify(contact)->setLastName("Smithson");
    for (char const* key : {Contact::kHomeEmail, Contact::kWorkEmail})
      modify(contact)->setValue(key, "");
    centre.putContact("404", exported(xcptref<SmartObject>(contact)));
    fetchQueries();
  }

  // Lists the contacts whose last name starts with the text in the wizard's contact list.
  void search(ContactsPanel& panel, char const* text, size_t rows)
  {
    panel.mQueryComboBox->setCurrentText("Last Name");
    panel.mSearchForLineEdit->setText(text);
    panel.onSearchClicked();
    ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && rowCount(panel) == rows; }));
  }

  static size_t rowCount(ContactsPanel& panel)
  {
    size_t rows = 0;
    for (LegacyListViewItem* row = panel.getContactListView()->firstChild(); row; row = row->nextSibling())
      ++rows;
    return rows;
  }

  // Selects the rows of those last names (and no other).
  static void select(ContactsPanel& panel, std::vector<std::string> const& lastNames)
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
  static int shownStep(QWidget& dialog, StepFrame& frame)
  {
    for (int step = 1; step <= frame.stepCount(); ++step)
      if (frame.stepArrow(step)->isVisibleTo(&dialog))
        return step;
    return 0;
  }

  // The outbox keeps what is queued from now on.
  static void holdOutbox() { Outbox::Get().setInternetConnection(false); }

  // The messages in the outbox folder, in the order they were queued.
  std::vector<xcptref<SmartObject>> queued()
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
  static void screenshot(QWidget& window, std::string const& name)
  {
    QApplication::processEvents();
    saveScreenshot(window, name);
  }

  std::vector<std::string> takeAsked()
  {
    std::vector<std::string> taken;
    taken.swap(asked);
    return taken;
  }
};
