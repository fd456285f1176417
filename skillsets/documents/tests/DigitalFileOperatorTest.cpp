// The operator of command lines: its table of lines (no operation, no name, a refused contact, a
// project, another operation, a bad path), the summary request that a document's opening queues
// and its answer, and the answer without an object.
#include "documents/transfer/DigitalFileOperator.h"
#include "skillsets/documents/tests/MortlakeTestSupport.h"

#include "network/PConnection.h"
#include "network/RichHTTPexception.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DigitalItem.h"

#include <QWidget>

namespace
{
// A target that keeps the numbers of the events it receives from 1000 on.
class RecordingTarget : public QWidget
{
public:
  bool event(QEvent* event) override
  {
    int const type = int(event->type());
    if (type >= 1000 && type < 1100) {
      types.push_back(type);
      if (auto* const answer = dynamic_cast<SmartEvent*>(event))
        paths.push_back(answer->getValueFor("DigitalPath").toStdString());
      return true;
    }
    return QWidget::event(event);
  }
  std::vector<int> types;
  std::vector<std::string> paths;
};

class DigitalFileOperatorTest : public MortlakeTest
{
protected:
  void SetUp() override
  {
    MortlakeTest::SetUp();
    startOffice(false);
    SmartTransaction making(session);
    store.putItem("DefaultContact", "Remote File Vorrelin~Projects~P1~a.doc", DigitalFileStandIn::ItemExport("text"));
  }

  size_t summaries() { return store.service().requestsFor("summarizeItem").size(); }

  RecordingTarget target;
  DigitalFileOperator fileOperator{&target};
};

TEST_F(DigitalFileOperatorTest, LinesThatAreNoOperationOrAreRefusedQueueNothing)
{
  struct Case
  {
    char const* line;
    bool result;
    char const* box;  // "caption: text", empty for none
  };
  Case const cases[] = {
    {"--skillset DodiridoDerarar --bringToFront", false, ""},
    {"--operation", false, "No operation name: No operation name was specified."},
    {"--contactID 42 --operation openDigitalItem a~b.doc", false, ""},
    {"--contactID DefaultContact --operation startProject x", false, ""},
    {"--contactID DefaultContact --operation openDigitalItem ..~secret.doc", false, ""},
    {"--contactID DefaultContact --operation openDigitalItem", false, ""},
    {"--operation openDigitalItem a.doc", false, ""},  // no contact named: not the member's own
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.line);
    asked.clear();
    EXPECT_EQ(fileOperator.handleMessage(test.line), test.result);
    std::string const box = asked.empty() ? "" : asked[0].caption + ": " + asked[0].text;
    EXPECT_EQ(box, test.box);
  }
  ASSERT_TRUE(sync());
  EXPECT_EQ(summaries(), 0u);
}

TEST_F(DigitalFileOperatorTest, AProjectIsRefusedWith501AndADocumentInItIsSummarizedForTheTarget)
{
  try {
    fileOperator.handleMessage("--contactID DefaultContact --operation openDigitalItem Projects/P1");
    ADD_FAILURE() << "no exception";
  } catch (RichHTTPexception const& error) {
    // The program's own text, shown formatted.
    EXPECT_STREQ(error.getHTTPerrorCode(), PConnection::k501notImplemented);
    EXPECT_STREQ(error.what(), "<html><body>the <b>\"openDigitalItem\"</b> operation cannot open a project.  Use the "
                               "<b>\"--openProject\"</b> command instead.</body></html>");
  }
  EXPECT_TRUE(fileOperator.handleMessage(
    "--contactID DefaultContact --operation openDigitalItem \"Remote File Vorrelin/Projects/P1/a.doc\""));
  ASSERT_TRUE(runEventsUntil([&] { return !target.types.empty(); }));
  EXPECT_EQ(target.types, std::vector<int>{DigitalFileOperator::kSummaryEvent});
  EXPECT_EQ(target.paths, std::vector<std::string>{"Remote File Vorrelin~Projects~P1~a.doc"});
  EXPECT_EQ(summaries(), 1u);
}

TEST_F(DigitalFileOperatorTest, ASummaryWithoutObjectOpensNothing)
{
  SmartEvent answer(DigitalFileOperator::kSummaryEvent);
  answer.setAttributeValue("ContactID", "DefaultContact");
  answer.setAttributeValue("DigitalPath", "Letters~a.doc");
  DigitalFileOperator::OpenDigitalItemFromSummary(&target, &answer);
  for (QWidget* shown : QApplication::topLevelWidgets())
    EXPECT_FALSE(shown->isVisible()) << shown->metaObject()->className();
}
} // namespace
