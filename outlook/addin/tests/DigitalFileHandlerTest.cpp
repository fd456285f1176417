// The "Digital File" controls: the checks of a contact with their boxes, the main program started
// once per selected contact with one argument per option, and the controls of a contact window
// that go with it when it closes.
#include "outlook/addin/tests/AddInTestSupport.h"

#include "outlook/addin/DigitalFileHandler.h"
#include "platform/activex/AxObject.h"
#include "platform/activex/IDispatch.h"

#include <memory>

namespace {

class DigitalFileHandlerTest : public AddInTest
{
protected:
  void openSelected(QStringList const& entryIds)
  {
    fixture.select(entryIds);
    DigitalFileHandler(application.get()).openSelectedContactsDigitalFile();
  }

  std::unique_ptr<AxObject> const application{fixture.application()};
};

TEST_F(DigitalFileHandlerTest, ThreeContactsAndAListSelectedStartTheProgramOncePerContact)
{
  openSelected({"E1", "L1", "E2", "E4"});
  EXPECT_TRUE(asked.empty());
  // Work address, home address, and an address that looks like an option stays one argument.
  EXPECT_EQ(starts(3), (std::vector<std::string>{startOf("--db dee@example.org"), startOf("ann@example.org"),
                                                 startOf("bob@home.example")}));
}

TEST_F(DigitalFileHandlerTest, EachFailedCheckTellsWhyAndStartsNothing)
{
  struct Case
  {
    QStringList selected;
    std::string box;
  };
  Case const cases[] = {
    {{}, "No contacts selected | No contacts are selected. To open a contact's digital file, select the contact, "
         "then click \"Vesk Digital File\" button."},
    {{"L1"}, "No contacts selected | No contacts are selected. To open a contact's digital file, select the "
             "contact, then click \"Vesk Digital File\" button."},
    {{"O1"}, "Cannot open digital file | The contact exists in a folder not synchronized with Vesk."},
    {{"E3"}, "Cannot open digital file | You must provide the contact's e-mail address before you can open this "
             "contact's digital file."},
  };
  for (Case const& c : cases) {
    asked.clear();
    openSelected(c.selected);
    EXPECT_EQ(asked, std::vector<std::string>{c.box}) << c.selected.join(",").toStdString();
  }
  PReg::DeleteValue(kVeskofficeAppPath);
  asked.clear();
  openSelected({"E1"});
  EXPECT_EQ(asked, std::vector<std::string>{"Error | Vesk is not installed properly"});
  EXPECT_TRUE(TestFolder::readFile(startLog).empty());
}

TEST_F(DigitalFileHandlerTest, AContactWindowGetsControlsThatOpenItsFileAndGoWhenItCloses)
{
  DigitalFileHandler handler(application.get());
  std::unique_ptr<AxObject> const inspectors(application->querySubObject("Inspectors"));
  application->removeChild(inspectors.get());
  QObject::connect(inspectors.get(), &AxObject::signal, &handler, [&](QString const& signature, QVariantList& values) {
    if (signature == QLatin1String("NewInspector(IDispatch*)"))
      handler.onNewInspector(values.value(0).value<IDispatch*>());
  });

  // A mail item's window is left alone.
  fixture.openInspector(0, QString(), R"({"class": 43, "entryId": "M1"})");
  EXPECT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), -1);
  fixture.closeInspector(0);

  fixture.openInspector(0, "E2");
  EXPECT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), 1);
  EXPECT_EQ(fixture.controlCount("inspector:0/menu/&Tools"), 1);
  ASSERT_TRUE(fixture.click("inspector:0/Vesk Command Bar/Digital File"));
  ASSERT_TRUE(fixture.click("inspector:0/menu/&Tools/Digital File"));
  // Closed, the window's handler and wrappers go once the close event has been delivered.
  fixture.closeInspector(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(fixture.click("inspector:0/Vesk Command Bar/Digital File"));

  // A second window finds the controls made for the first.
  fixture.openInspector(0, "E1");
  EXPECT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), 1);
  EXPECT_EQ(fixture.controlCount("inspector:0/menu/&Tools"), 1);
  ASSERT_TRUE(fixture.click("inspector:0/Vesk Command Bar/Digital File"));
  EXPECT_EQ(starts(3), (std::vector<std::string>{startOf("ann@example.org"), startOf("bob@home.example"),
                                                 startOf("bob@home.example")}));
  fixture.closeInspector(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(asked.empty());
}

TEST_F(DigitalFileHandlerTest, ANeverSavedContactHasNoFileYet)
{
  DigitalFileHandler handler(application.get());
  fixture.openInspector(0, QString(), R"({"class": 40, "mapi": {"Email1Address": "new@example.org"}})");
  std::unique_ptr<AxObject> const inspector(fixture.inspector(0));
  DigitalFileHandler(inspector.get()).openDigitalFile();
  EXPECT_EQ(asked, std::vector<std::string>{"Cannot open digital file | This contact's digital file cannot be opened "
                                            "because the contact doesn't exist yet.\nPlease save this contact, and "
                                            "then try opening the digital file."});
  EXPECT_TRUE(TestFolder::readFile(startLog).empty());
}

TEST_F(DigitalFileHandlerTest, AFailureIsToldInABoxNamedAfterTheCommand)
{
  LocalSmartManager::Destroy();
  openSelected({"E1"});
  EXPECT_EQ(asked, std::vector<std::string>{"open Selected Contact's Digital File | The operation failed because the "
                                            "client is not connected to the database server."});
}

} // namespace
