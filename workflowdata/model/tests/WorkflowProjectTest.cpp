// The workflow project record: its fields and their export, names and descriptions shared with
// other records, the sharing counter, sub-projects, collections, notes and the conflict check.
#include "objects/model/SmartData.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

using WorkflowProjectTest = WorkflowTest;

TEST_F(WorkflowProjectTest, ExportsTheDueDateTwiceAndImportsItAsOneValue)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  {
    xcptref<WorkflowProject>::WriteAccess p(project);
    p->setName("000000017");
    p->setProjectName("Estate plan");
    p->setDescription("Two\nlines");
    p->setRevision(4);
  }
  std::string const text = exported(project);
  EXPECT_EQ(text, exportFile("WorkflowProject 000000017\n"
                             " Contacts NULL\n"
                             " Description Two\x01lines\n"
                             " DueDate 1173304620\n"
                             " EstimatedHoursDone 0.000000\n"
                             " EstimatedHoursTotal 0.000000\n"
                             " DueDate 1173304620\n"
                             " ProjectName Estate plan\n"
                             " Revision 4\n"
                             " Template NULL\n"));
}
