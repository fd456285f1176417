// The session's export and import of stored branches, on a real storage server.
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/TestFolder.h"
#include "utility/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string const kOrdersBody = " Children {\n"
                                "  SmartObject o1\n"
                                "   Children {\n"
                                "    SmartStringValue customer\n"
                                "     Value Ann\n"
                                "    SmartSint32Value total\n"
                                "     Value 12\n"
                                "   }\n"
                                "  SmartObject o2\n"
                                "   Children {\n"
                                "    SmartStringValue note\n"
                                "     Value two\x01lines\n"
                                "   }\n"
                                " }\n";

std::string ordersExport(char const* name)
{
  return "Version 20060406\nNumLines 000000017\nSmartObject " + std::string(name) + "\n" + kOrdersBody;
}

class ExportSessionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    session.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction writing(session);
    session.set("orders~o1~total", int32_t(12));
    session.set("orders~o1~customer", "Ann");
    session.set("orders~o2~note", "two\nlines");
  }

  OdbServer server;
  SmartManager session;
};

} // namespace

TEST_F(ExportSessionTest, AStoredBranchExportsAndImportsUnderAnotherPath)
{
  XString text;
  session.exportTo("orders", text);
  EXPECT_EQ(std::string(text.getConst()), ordersExport("orders"));
  TempFile const file(session.exportToTempFile("orders"));
  EXPECT_EQ(TestFolder::readFile(file.getPath()), ordersExport("orders"));

  XString name;
  xcptref<SmartObject> const copy = session.importFromFile(file.getPath(), &name, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(name, "orders");
  EXPECT_EQ(SmartObject::GetObjectID(copy), 0u);
  {
    SmartTransaction writing(session);
    session.set("copy", copy);
  }
  XString again;
  session.exportTo("copy", again);
  EXPECT_EQ(std::string(again.getConst()), ordersExport("copy"));

  // Stored: another session reads the copy.
  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(other.getXString("copy~o2~note"), "two\nlines");
  EXPECT_EQ(other.getSint32("copy~o1~total"), 12);
}

TEST_F(ExportSessionTest, TheMinimumLockingExportOfAStoredBranchImportsToTheSameBranch)
{
  TempFile const file(SmartObject::ExportMinLockingToTempFile(session.getObject("orders~o2"), nullptr));
  EXPECT_EQ(TestFolder::readFile(file.getPath()),
            "Version 20060406\nNumLines 000000009\n"
            "SmartObject o2\n"
            " Name o2\n"
            " Children {\n"
            "  SmartStringValue note\n"
            "   Name note\n"
            "   Value two\x01lines\n"
            " }\n");
  xcptref<SmartObject> const copy = session.importFromFile(file.getPath(), nullptr, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(nameOf(copy), "o2");
  EXPECT_EQ(copy->getXString("note"), "two\nlines");
}

TEST_F(ExportSessionTest, AMissingPathOrABadFileChangesNothing)
{
  XString text;
  SmartException const missing = caught([&] { session.exportTo("orders~o9", text); });
  EXPECT_EQ(missing.getErrorID(), 7u);
  EXPECT_STREQ(missing.what(), "The specified path \"orders~o9\" does not exist.");
  EXPECT_EQ(caught([&] { session.exportToTempFile("nothing"); }).getErrorID(), 7u);

  session.exportTo("orders", text);
  std::string const cut = std::string(text.getConst()).substr(0, text.getLength() - 30);
  uint32_t const children = session.getNumChildren("");
  EXPECT_EQ(caught([&] { session.importFrom(XString(cut.c_str()), nullptr, nullptr); }).getErrorID(), 15u);
  EXPECT_EQ(session.getNumChildren(""), children);
  EXPECT_EQ(session.getNumChildren("orders"), 2u);

  SmartManager unconnected;
  EXPECT_EQ(caught([&] { unconnected.exportTo("orders", text); }).getErrorID(), 4u);
}
