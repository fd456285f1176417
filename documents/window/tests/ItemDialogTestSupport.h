#pragma once
// What the tests of the item dialogs share: the member jo with the real outbox worker and the
// digital-file store's stand-in, an item's properties as the store keeps them, the requests the
// service received, and the widgets of a dialog found by name.
#include "documents/transfer/tests/TransferTestSupport.h"

#include "officedata/contacts/ContactSummary.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

// A contact summary with a first and last name, for "Filer", "Editor" and the like.
inline xcptref<SmartObject> personNamed(char const* first, char const* last)
{
  xcptref<SmartObject> const person(new ContactSummary());
  modify(person)->setValue(ContactSummary::kFirstName, first);
  modify(person)->setValue(ContactSummary::kLastName, last);
  return person;
}

class ItemDialogTest : public TransferTest
{
protected:
  // The request's function and its parameter, for the store's and the custom data's experts.
  struct Sent
  {
    std::string function;
    Request request;
  };

  void SetUp() override
  {
    TransferTest::SetUp();
    service.on("Vevoruv", "updateCustomData", [](Request const&) { return Answer::text("200 OK"); });
  }

  // The requests that change or read items, in order, without the logins and the like.
  std::vector<Sent> itemRequests() const
  {
    std::vector<Sent> sent;
    for (Request const& request : service.requests()) {
      std::string const function = request.param("function");
      if (request.param("expert") == DigitalFileStandIn::kExpert || function == "updateCustomData")
        sent.push_back({function, request});
    }
    return sent;
  }

  std::vector<std::string> itemFunctions() const
  {
    std::vector<std::string> functions;
    for (Sent const& sent : itemRequests())
      functions.push_back(sent.function);
    return functions;
  }

  template <typename Widget>
  static Widget* child(QWidget* dialog, char const* name)
  {
    return dialog->findChild<Widget*>(QString::fromUtf8(name));
  }
};
