// Progress notes: how they are made for their owner, their texts and HTML report, critical
// errors and their resolution, and their export form.
#include "utility/XStringList.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using ValuePairs = std::vector<std::pair<char const*, char const*>>;

class ProgressNoteTest : public WorkflowTest
{
protected:
  static xcptref<ProgressNote> note(xcptref<SmartObject> owner, ProgressNote::Action action,
                                    double minutes, char const* addedBy, ValuePairs const& values = {})
  {
    xcptref<ProgressNote> const made(new ProgressNote(owner, action, PTime(), nullptr, minutes, addedBy));
    for (auto const& [name, value] : values)
      modify(made)->setValue(name, value);
    return made;
  }

  xcptref<SmartObject> const task{new WorkflowTask()};
  xcptref<SmartObject> const project{new WorkflowProject()};
};

} // namespace

TEST_F(ProgressNoteTest, ANoteTakesItsTypeFromItsOwnerAndItsDateFromNowWhenNoneIsGiven)
{
  xcptref<ProgressNote> const ofTask(
      new ProgressNote(task, ProgressNote::kTaskClosed, zeroTime(), "Done", 30.0, "alice"));
  EXPECT_EQ(ofTask->getNoteType(), ProgressNote::kTaskType);
  EXPECT_TRUE(ofTask->isForTask());
  EXPECT_EQ(ofTask->getAction(), ProgressNote::kTaskClosed);
  EXPECT_EQ(ofTask->getComments(), "Done");
  EXPECT_DOUBLE_EQ(ofTask->getTimeSpent(), 30.0);
  EXPECT_EQ(ofTask->getXString(ProgressNote::kAddedBy, ""), "alice");
  PTime date;
  ofTask->getDate(date);
  EXPECT_EQ(date.getUTC(), kNow);

  PTime const earlier = at(20070301080000);
  xcptref<ProgressNote> const ofProject(
      new ProgressNote(project, ProgressNote::kProjectCreated, earlier, nullptr, 0.0, nullptr));
  EXPECT_EQ(ofProject->getNoteType(), ProgressNote::kProjectType);
  EXPECT_EQ(ofProject->getComments(), "");
  EXPECT_FALSE(ofProject->hasChild(ProgressNote::kAddedBy));
  ofProject->getDate(date);
  EXPECT_EQ(date, earlier);
  EXPECT_EQ(xcptref<ProgressNote>(new ProgressNote(nullptr, ProgressNote::kManual, earlier, nullptr, 0.0,
                                                   nullptr))->getNoteType(),
            ProgressNote::kProjectType);

  // A plain note has no date; the start time is a value present only when set.
  xcptref<ProgressNote> const plain(new ProgressNote());
  plain->getDate(date);
  EXPECT_TRUE(date.isTimeSetTo0());
  modify(plain)->setStartTime(earlier);
  plain->getStartTime(date);
  EXPECT_EQ(date, earlier);
  modify(plain)->setStartTime(zeroTime());
  EXPECT_FALSE(plain->hasChild(ProgressNote::kStartTime));
  modify(plain)->setServerTimeStampNeeded(true);
  EXPECT_TRUE(plain->getBoolean(ProgressNote::kNeedsServerTimeStamp, false));
  modify(plain)->setServerTimeStampNeeded(false);
  EXPECT_FALSE(plain->hasChild(ProgressNote::kNeedsServerTimeStamp));
}

TEST_F(ProgressNoteTest, TheActionTextNamesTheActionAuthorHoursAndParent)
{
  struct Case
  {
    xcptref<ProgressNote> note;
    char const* format;
    bool withAuthor;
    char const* text;
  };
  Case const cases[] = {
      {note(task, ProgressNote::kTimeRecorded, 90, nullptr), nullptr, false, "Task Time Recorded (1.50 hours)"},
      {note(task, ProgressNote::kManual, 90, "alice", {{ProgressNote::kTaskName, "Review"}}), nullptr, true,
       "Task \"Review\" Time Recorded by alice (1.50 hours)"},
      {note(task, ProgressNote::kTaskAssigned, 0, "bob", {{ProgressNote::kTaskName, "Review"}}), nullptr, true,
       "Task \"Review\" Assigned by bob"},
      {note(task, ProgressNote::kTaskTransferred, 0, nullptr,
            {{ProgressNote::kFrom, "alice"}, {ProgressNote::kTo, "bob"}}),
       nullptr, false, "Task Transferred from alice to bob"},
      {note(task, ProgressNote::kTaskDueDateChanged, 0, nullptr), nullptr, false, "Task Due Date Changed"},
      {note(task, ProgressNote::kCriticalError, 0, "system"), nullptr, true, "Task Critical Error by system"},
      {note(task, static_cast<ProgressNote::Action>(24), 0, nullptr), nullptr, false, "Task Critical Error"},
      {note(project, ProgressNote::kProjectCreated, 0, "bob"), nullptr, true, "Project Created by bob"},
      {note(project, ProgressNote::kManual, 0, "bob",
            {{ProgressNote::kProjectName, "Estate plan"}, {ProgressNote::kFullName, "Bob Jones"}}),
       nullptr, true, "Project \"Estate plan\" Time Recorded by Bob Jones"},
      {note(project, ProgressNote::kHadCriticalError, 0, nullptr), nullptr, false,
       "Project Recovered From Critical Error"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.note->getActionText(c.format, c.withAuthor), c.text);

  xcptref<ProgressNote> const changed = note(task, ProgressNote::kTaskDueDateChanged, 0, nullptr);
  modify(changed)->setValue(ProgressNote::kNewDueDate, uint32_t(at(20070310090000).getUTC()));
  EXPECT_EQ(changed->getActionText("%Y-%m-%d %H:%M", false), "Task Due Date Changed to 2007-03-10 09:00");

  EXPECT_EQ(ProgressNote::GetNoteTypeText(0), "Task");
  EXPECT_EQ(ProgressNote::GetNoteTypeText(1), "Project");
  EXPECT_EQ(ProgressNote::GetNoteTypeText(2), "");
}

TEST_F(ProgressNoteTest, TheAuthorIsTheFullNameElseWhoAddedTheNote)
{
  EXPECT_EQ(note(task, ProgressNote::kManual, 0, "bob", {{ProgressNote::kFullName, "Bob Jones"}})->getAddedBy(),
            "Bob Jones");
  EXPECT_EQ(note(task, ProgressNote::kManual, 0, "bob", {{ProgressNote::kFullName, ""}})->getAddedBy(), "bob");
  EXPECT_EQ(note(task, ProgressNote::kManual, 0, nullptr)->getAddedBy(), "<Not Recorded>");
}

TEST_F(ProgressNoteTest, TheNotesReportListsEachNoteWithItsCommentsInEitherOrder)
{
  xcptref<SmartObject> const notes(new SmartObject());
  xcptref<ProgressNote> const closed(
      new ProgressNote(task, ProgressNote::kTaskClosed, PTime(), "All <b>done</b>", 0.0, "alice"));
  xcptref<ProgressNote> const assigned(
      new ProgressNote(task, ProgressNote::kTaskAssigned, at(20070307170000), nullptr, 0.0, "bob"));
  modify(notes)->addChild("20070307165700", closed);
  modify(notes)->addChild("20070307170000", assigned);
  modify(notes)->addChild("zz", xcptref<SmartObject>(new SmartObject()));

  std::string const first = "<DL><DT>2007-03-07 16:57 - Task Closed by alice</DT><DD>All <b>done</b></DD></DL><BR>";
  std::string const second = "<DL><DT>2007-03-07 17:00 - Task Assigned by bob</DT></DL><BR>";
  EXPECT_EQ(ProgressNote::BuildNotesHTML(notes, false, "%Y-%m-%d %H:%M").getConst(), first + second);
  EXPECT_EQ(ProgressNote::BuildNotesHTML(notes, true, "%Y-%m-%d %H:%M").getConst(), second + first);
  EXPECT_EQ(ProgressNote::BuildNotesHTML(nullptr, false, nullptr), "");
  EXPECT_EQ(ProgressNote::BuildNotesHTML(xcptref<SmartObject>(new SmartObject()), true, nullptr), "");
}

TEST_F(ProgressNoteTest, ResolvingErrorsRecordsTheFailedActionsAndClearsTheTaskFlag)
{
  xcptref<WorkflowTask> const failed(task);
  {
    xcptref<WorkflowTask>::WriteAccess t(failed);
    t->setStatus(WorkflowTask::kSuspended);
    t->setCriticalError(true);
    t->addNote(ProgressNote::kCriticalError, PTime(), "Mail failed", 0.0, "system");
    t->addNote(ProgressNote::kCriticalError, PTime(), "Again", 0.0, "system");
    t->addNote(ProgressNote::kManual, PTime(), "Looked at it", 0.0, "bob");
  }
  xcptref<SmartObject> const notes = failed->getNotes();
  ASSERT_EQ(notes->getNumChildren(), 3u);
  modify(notes->getChildWithName("20070307165700"))->setValue(ProgressNote::kActionName, "Send mail");
  modify(notes->getChildWithName("20070307165700_1"))->setValue(ProgressNote::kFullName, "Bob Jones");
  EXPECT_TRUE(ProgressNote::HasCriticalError(notes));

  // The task's own operations resolve its errors while they hold it.
  XStringList names;
  {
    xcptref<WorkflowTask>::WriteAccess const holding(failed);
    ProgressNote::ResolveErrors(holding->getNotes(), &names);
  }
  ASSERT_EQ(names.getLength(), 1u);
  EXPECT_STREQ(names.getFirst(), "Send mail");
  for (char const* name : {"20070307165700", "20070307165700_0"})
    EXPECT_EQ(xcptref<ProgressNote>(notes->getChildWithName(name))->getAction(), ProgressNote::kHadCriticalError);
  EXPECT_EQ(xcptref<ProgressNote>(notes->getChildWithName("20070307165700_1"))->getAction(), ProgressNote::kManual);
  EXPECT_FALSE(failed->hasCriticalError());
  EXPECT_TRUE(failed->isSuspended());
  EXPECT_FALSE(ProgressNote::HasCriticalError(notes));

  ProgressNote::StripFullNamesFromNotes(notes);
  EXPECT_FALSE(notes->getChildWithName("20070307165700_1")->hasChild(ProgressNote::kFullName));
  EXPECT_EQ(xcptref<ProgressNote>(notes->getChildWithName("20070307165700_1"))->getAddedBy(), "bob");

  // Nothing to do without a collection.
  EXPECT_FALSE(ProgressNote::HasCriticalError(nullptr));
  EXPECT_FALSE(ProgressNote::HasCriticalError(xcptref<SmartObject>(new SmartObject())));
  ProgressNote::ResolveErrors(nullptr, &names);
  ProgressNote::StripFullNamesFromNotes(nullptr);
  EXPECT_EQ(names.getLength(), 1u);
}

TEST_F(ProgressNoteTest, ANoteExportsItsActionAndTypeByNameAndImportsAsAClone)
{
  xcptref<ProgressNote> const made = note(task, ProgressNote::kCriticalError, 0, "system",
                                          {{ProgressNote::kActionName, "Send mail"}});
  modify(made)->setComments("Mail failed");
  modify(made)->setName("20070307165700");
  EXPECT_EQ(exported(made), exportFile("ProgressNote 20070307165700\n"
                                       " Action 11 (kCriticalError)\n"
                                       " Comments Mail failed\n"
                                       " Date 1173304620\n"
                                       " TimeSpent 0.000000\n"
                                       " Type 0 (kTaskType)\n"
                                       " Children {\n"
                                       "  SmartStringValue ActionName\n"
                                       "   Value Send mail\n"
                                       "  SmartStringValue AddedBy\n"
                                       "   Value system\n"
                                       " }\n"));
  xcptref<SmartObject> const back = reimported(made);
  ASSERT_TRUE(back && back->isOfType(ProgressNote::GetType()));
  EXPECT_TRUE(back->isDeepClone(made));
  EXPECT_EQ(xcptref<ProgressNote>(back)->getActionText(nullptr, true), "Task Critical Error by system");
}
