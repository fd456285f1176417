/*
 * Checks when a workflow monitor fires and what it performs then. The fixture builds a monitor
 * whose query wants an open status, and fire() hands it an event inside a transaction and returns
 * whether it fired. A counting action stands in for a real one and records each run in a static
 * counter, which SetUp() resets for every test. Later tests replace or remove the action to see
 * which one runs and how a missing or foreign one fails.
 */
#include "composerdata/MonitorAction.h"
#include "composerdata/WorkflowMonitor.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartQuery.h"
#include "officedata/documents/MonitorEvent.h"
#include "tests/support/CapturedLog.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

// An action that counts how often it was performed.
class CountingMonitorAction : public MonitorAction
{
  // Declares the class to the object model under its base; the registration after the class
  // belongs with it.
  SMART_CLASS(CountingMonitorAction, MonitorAction)

public:
  void action() override { ++Mperformed; }
  // Static, so a test can read the count without a reference to the action inside the monitor. It
  // counts the runs of all instances together.
  static inline int Mperformed = 0;
};

SMART_REGISTER_CLASS(CountingMonitorAction)

bool CountingMonitorAction::write(char const*, GOODSinOut&)
{
  // Nothing is written, as the class has no members of its own apart from the static counter.
  return true;
}

class WorkflowMonitorTest : public ComposerDatabaseTest
{
protected:
  void SetUp() override
  {
    ComposerDatabaseTest::SetUp();
    // The counter outlives each test, so a count left by one would spoil the next.
    CountingMonitorAction::Mperformed = 0;
  }

  // A monitor of tasks' "Completed" events (null: no type, no event) for objects whose "Status"
  // is "open".
  xcptref<WorkflowMonitor> monitor(char const* type = MonitorEvent::kTaskType, char const* event = "Completed")
  {
    SmartTransaction building(session);
    xcptref<WorkflowMonitor> const made(new WorkflowMonitor());
    xcptref<SmartQueryElement> const element(new SmartQueryElement());
    {
      // The inner block ends the write access to the element before the element is added to the
      // monitor.
      xcptref<SmartQueryElement>::WriteAccess const setting(element);
      setting->setElementName("Status");
      setting->setOperator(SmartQueryElement::kEqual);
      // Upper case here, while the objects hold "open": the match in the tests depends on the
      // query ignoring case.
      setting->setQueryValue("OPEN");
    }
    xcptref<WorkflowMonitor>::WriteAccess const setting(made);
    setting->addElement(element);
    setting->setName("Open tasks");
    // A null skips the setter, which leaves the value unset instead of storing an empty text.
    if (type)
      setting->setEventType(type);
    if (event)
      setting->setEvent(event);
    setting->setAction(xcptref<MonitorAction>(new CountingMonitorAction()));
    return stored(session, made);
  }

  xcptref<SmartObject> objectWithStatus(char const* status)
  {
    SmartTransaction building(session);
    xcptref<SmartObject> const made(new SmartObject());
    modify(made)->setValue("Status", status);
    return made;
  }

  bool fire(xcptref<WorkflowMonitor> const& watching, MonitorEvent event)
  {
    SmartTransaction firing(session);
    return watching->do_event(event);
  }
};

TEST_F(WorkflowMonitorTest, AMonitorFiresOnlyForItsTypeAndEventOnAnObjectThatSatisfiesItsQuery)
{
  xcptref<WorkflowMonitor> const watching = monitor();
  EXPECT_EQ(std::string(watching->getName().getConst()), "Open tasks");
  EXPECT_EQ(std::string(watching->getEventType().getConst()), "TTask");
  EXPECT_EQ(std::string(watching->getEvent().getConst()), "Completed");
  xcptref<SmartObject> const open = objectWithStatus("open");
  xcptref<SmartObject> const closed = objectWithStatus("closed");

  // Each row after the first changes one thing: the type, the event name, the case of the name,
  // the object or its status. "completed" must not fire, so event names are compared by case,
  // unlike the query's value.
  struct Case
  {
    char const* type;
    char const* name;
    xcptref<SmartObject> object;
    bool fires;
  } const cases[] = {
    {MonitorEvent::kTaskType, "Completed", open, true},
    {MonitorEvent::kProjectType, "Completed", open, false},
    {MonitorEvent::kTaskType, "Started", open, false},
    {MonitorEvent::kTaskType, "completed", open, false},
    {MonitorEvent::kTaskType, "Completed", nullptr, false},
    {MonitorEvent::kTaskType, "Completed", closed, false},
  };
  int expected = 0;
  for (Case const& c : cases) {
    EXPECT_EQ(fire(watching, MonitorEvent(c.name, c.type, c.object)), c.fires) << c.type << " " << c.name;
    // The expected count stays at 1 after the first row, so an action performed by a monitor that
    // returns false is noticed as well.
    expected += c.fires ? 1 : 0;
    EXPECT_EQ(CountingMonitorAction::Mperformed, expected) << c.type << " " << c.name;
  }
}

TEST_F(WorkflowMonitorTest, AMonitorWithoutTypeAndEventFiresOnlyForEventsWithoutThem)
{
  xcptref<WorkflowMonitor> const watching = monitor(nullptr, nullptr);
  EXPECT_EQ(std::string(watching->getEventType().getConst()), "");
  EXPECT_EQ(std::string(watching->getEvent().getConst()), "");
  xcptref<SmartObject> const object = objectWithStatus("open");
  EXPECT_FALSE(fire(watching, MonitorEvent("Completed", MonitorEvent::kTaskType, object)));
  // An unset type does not mean any type: the empty name matches here, but the type does not, so
  // nothing fires.
  EXPECT_FALSE(fire(watching, MonitorEvent("", MonitorEvent::kTaskType, object)));
  EXPECT_TRUE(fire(watching, MonitorEvent("", "", object)));
  EXPECT_EQ(CountingMonitorAction::Mperformed, 1);
}

TEST_F(WorkflowMonitorTest, TheActionIsTheOneChildLastSetAndTheBaseActionLogsItsLine)
{
  xcptref<WorkflowMonitor> const watching = monitor();
  xcptref<MonitorAction> base;
  {
    SmartTransaction building(session);
    base = xcptref<MonitorAction>(new MonitorAction());
    // The monitor already has a counting action from the fixture, so this call has to replace it.
    modify(watching)->setAction(base);
  }
  XStringList list;
  watching->getChildNames(list);
  std::vector<std::string> const names = namesOf(list);
  // Two children of the same name would mean that setAction() added instead of replacing.
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string(WorkflowMonitor::kAction)), 1);
  EXPECT_TRUE(watching->getAction() == base);

  // Capturing starts only now, so the single line counted below comes from firing and not from the
  // setup.
  CapturedLog const log;
  EXPECT_TRUE(fire(watching, MonitorEvent("Completed", MonitorEvent::kTaskType, objectWithStatus("open"))));
  // The replaced action must not run any more.
  EXPECT_EQ(CountingMonitorAction::Mperformed, 0);
  std::string const lines = log.text();
  EXPECT_THAT(lines, HasSubstr("] Action performed\n"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
}

TEST_F(WorkflowMonitorTest, AMonitorThatFiresWithoutAUsableActionFailsClearly)
{
  xcptref<WorkflowMonitor> const watching = monitor();
  // The object satisfies the query, so the monitor gets as far as its action, and the failure
  // comes from there.
  xcptref<SmartObject> const object = objectWithStatus("open");
  {
    SmartTransaction removing(session);
    modify(watching)->deleteChild(WorkflowMonitor::kAction);
  }
  // The second part of the result is the message, the first the error code, which the other check
  // uses.
  EXPECT_EQ(smartFailure([&] { fire(watching, MonitorEvent("Completed", MonitorEvent::kTaskType, object)); }).second,
            "NULL SmartRef write dereference");
  // An action child of another class, as an answer might carry, is refused, not performed.
  {
    SmartTransaction replacing(session);
    // Goes around setAction(), which takes only a MonitorAction.
    modify(watching)->addChild(WorkflowMonitor::kAction, xcptref<SmartObject>(new SmartObject()));
  }
  EXPECT_EQ(smartFailure([&] { fire(watching, MonitorEvent("Completed", MonitorEvent::kTaskType, object)); }).first,
            12u);
}
