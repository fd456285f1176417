#include "workflowdata/client/WorkflowDetailsAnswer.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The description, or "thrown: " and the error.
std::string descriptionOf(char const* answer)
{
  try {
    return WorkflowDetailsAnswer::Description(XString(answer)).getConst();
  } catch (XException const& error) {
    return std::string("thrown: ") + error.what();
  }
}
} // namespace

TEST(WorkflowDetailsAnswerTest, ADescriptionIsTheAnswerUnlessItIsARefusal)
{
  struct Case
  {
    char const* answer;
    std::string read;
  };
  std::vector<Case> const cases = {
    {"Draft the will.\nBring the deeds.", "Draft the will.\nBring the deeds."},
    {"", ""},
    {"200 OK and more", "200 OK and more"},
    {"100 pages to read", "thrown: 100 pages to read"},
    {"403 You may not see this task", "thrown: 403 You may not see this task"},
    {"500", "thrown: 500"},
    {"4035 is the room", "4035 is the room"},
    {"40x", "40x"},
    {"Invalid Login Information", "thrown: Invalid Login Information"},
    {"Session has already been closed", "thrown: Session has already been closed"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(descriptionOf(c.answer), c.read) << c.answer;
}

TEST(WorkflowDetailsAnswerTest, TaskDetailsAreAnExportOrADescription)
{
  SmartManager reader;
  XString description("unset");
  xcptref<SmartObject> const task =
    WorkflowDetailsAnswer::TaskDetails(reader, XString("Version 20060406\nSmartObject Task\n"), description);
  ASSERT_TRUE(task);
  EXPECT_EQ(std::string(description.getConst()), "unset");
  modify(task)->shatter();

  EXPECT_FALSE(WorkflowDetailsAnswer::TaskDetails(reader, XString("Only text"), description));
  EXPECT_EQ(std::string(description.getConst()), "Only text");
  EXPECT_THROW(WorkflowDetailsAnswer::TaskDetails(reader, XString("401 Not yours"), description), XException);
  EXPECT_THROW(WorkflowDetailsAnswer::TaskDetails(reader, XString("Version but no class"), description), XException);
}
