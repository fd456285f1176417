// The task mails: one template in full, every kind's heading, lines and footer, the wording by
// reminder mode, the phone and e-mail chosen by each preference, escaped values, and the tokens
// left for the service.
#include "assistants/collaboration/tests/ProjectBuildingTestSupport.h"

#include "assistants/collaboration/wizards/EmailWizard.h"

#include <gtest/gtest.h>

#include <string>

class EmailWizardMailTest : public ProjectBuildingTest
{
protected:
  void SetUp() override
  {
    ProjectBuildingTest::SetUp();
    makeProject();
    PTime::MtimeFormat = PTime::kDateTimeFormat[4];
  }
  void TearDown() override
  {
    PTime::MtimeFormat = PTime::kDefaultFormat;
    ProjectBuildingTest::TearDown();
  }

  std::string mail(int kind, Person const& assignee, Person const& assigner, int mode = 0)
  {
    xcptref<Contact> to = contactOf(assignee);
    xcptref<Contact> from = contactOf(assigner);
    return EmailWizard::FormatEmailBody(kind, task, to, from, mode).getConst();
  }

  static bool has(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }
};

TEST_F(EmailWizardMailTest, TheAssignmentReminderReadsExactly)
{
  std::string const site = "<a href=\"http://www.veskagent.com\">http://www.veskagent.com</a>";
  EXPECT_EQ(mail(0, ann, jo, 2),
            "<meta name=\"qrichtext\" /><b>RE: <b>Task Reminder</b></b><br /><br>Ann Smith, Jo Ward requested that a "
            "reminder be sent to you regarding the following assignment on the Internet, using Vesk (a secure "
            "Personal Assistant service).<br><br><b>TASK NAME:</b> Draft<br><b>ASSIGNED BY:</b> Jo Ward<br>"
            "<b>PROJECT:</b> Launch<br><b>DUE:</b> 2026-03-10 09:00<br><br>Task Details and instructions can be "
            "viewed from a secure private site. <b>If you have completed the above assignment, please login to "
            "your private </b><b>client site and close the task.</b><br><br>To begin, click here: "
            "#PrivateClientSite#<br><br>To contact Jo Ward, call 555-0901, or email jo@work.example<br><br>"
            "******************************<br>Get your free Personal Assistant at " +
              site);
  EmailWizard::MsiteAddress = "https://office.example";
  EXPECT_TRUE(has(mail(4, ann, jo), "Service <a href=\"https://office.example\">https://office.example</a>"));
  EmailWizard::MsiteAddress = "http://www.veskagent.com";
}

TEST_F(EmailWizardMailTest, EachKindHasItsHeadingLinesAndFooter)
{
  struct Row
  {
    int kind;
    char const* heading;
    char const* opening; // who is addressed first
    bool taskNameLine;
    bool footer;
  };
  Row const rows[] = {
    {0, "<b>Task Reminder</b>", "Ann Smith, Jo Ward requested that a reminder", true, true},
    {1, "<b>Past Due Task</b>", "Ann Smith, Jo Ward requested that a reminder", true, true},
    {2, "<b>Past Due Task</b>", "Jo Ward, Ann Smith has not closed", true, true},
    {4, "<b>Task Closed</b>", "Jo Ward, Ann Smith has closed", true, true},
    {6, "<b>Assignment Graded</b>", "Ann Smith, Jo Ward has graded", false, true},
    {7, "<b>Critical Error</b>", "A critical error has occured", true, true},
    {10, "<b>Past Due Task - Canceling Project</b>", "Ann Smith, Jo Ward requested you complete", true, false},
    {11, "<b>Past Due Task - Canceling Project</b>", "Jo Ward, Ann Smith has not closed", true, true},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    std::string const text = mail(row.kind, ann, jo);
    EXPECT_EQ(text.rfind("<meta name=\"qrichtext\" /><b>RE: " + std::string(row.heading) + "</b>", 0), 0u);
    EXPECT_TRUE(has(text, row.opening));
    EXPECT_EQ(has(text, "<b>TASK NAME:</b> Draft<br>"), row.taskNameLine);
    EXPECT_TRUE(has(text, "<b>PROJECT:</b> Launch<br><b>DUE:</b> 2026-03-10 09:00<br>"));
    EXPECT_EQ(has(text, "******************************"), row.footer);
    EXPECT_EQ(has(text, "www.veskagent.com"), row.footer);
    EXPECT_FALSE(has(text, "#Action#"));
    EXPECT_FALSE(has(text, "#Task"));
    EXPECT_FALSE(has(text, "#Assign"));
  }
  EXPECT_TRUE(has(mail(7, ann, jo), "<br><br>#CriticalErrorDetail#<br><br>"));
  EXPECT_TRUE(has(mail(6, ann, jo), "To begin, click here: #PrivateClientSite#"));
  for (int kind : {3, 5, 8, 9, 12, 40, -1})
    EXPECT_EQ(mail(kind, ann, jo), "") << kind;
}

TEST_F(EmailWizardMailTest, OnlyModeTwoWordsTheWorkAsAnAssignment)
{
  for (int kind : {0, 1}) {
    for (int mode : {0, 1, 2, 3, 5, 8}) {
      std::string const text = mail(kind, ann, jo, mode);
      char const* const word = mode == 2 ? "assignment" : "activity";
      EXPECT_TRUE(has(text, std::string("regarding the following ") + word + " on the Internet")) << kind << mode;
      EXPECT_TRUE(has(text, std::string("completed the above ") + word + ", please")) << kind << mode;
    }
  }
}

TEST_F(EmailWizardMailTest, ThePreferenceChoosesThePhoneAndEmailAndNoTokenIsLeft)
{
  struct Row
  {
    uint8_t preferred;
    char const* homeEmail;
    char const* workEmail;
    char const* homePhone;
    char const* workPhone;
    char const* shown; // "call <phone>, or email <e-mail>"
  };
  Row const rows[] = {
    {Contact::kPreferHomeEmail, "a@home", "a@work", "1-home", "1-work", "call 1-home, or email a@home"},
    {Contact::kPreferWorkEmail, "a@home", "a@work", "1-home", "1-work", "call 1-work, or email a@work"},
    {Contact::kPreferHomeEmail, "", "a@work", "", "1-work", "call , or email "},
    {Contact::kPreferNoEmail, "a@home", "a@work", "1-home", "1-work", "call 1-work, or email a@work"},
    {Contact::kPreferNoEmail, "a@home", "", "1-home", "", "call 1-home, or email a@home"},
    {Contact::kPreferNoEmail, "", "", "", "", "call , or email "},
    {Contact::kPreferVeskMessenger, "a@home", "a@work", "1-home", "1-work", "call 1-work, or email a@work"},
    {Contact::kPreferVeskMessenger, "a@home", "", "", "1-work", "call 1-work, or email a@home"},
  };
  for (Row const& row : rows) {
    Person assignee = ann;
    assignee.preferredEmail = row.preferred;
    assignee.homeEmail = row.homeEmail;
    assignee.workEmail = row.workEmail;
    assignee.homePhone = row.homePhone;
    assignee.workPhone = row.workPhone;
    // The assignee's values reach the member (kinds 2, 4, 11), the member's the assignee (0, 1, 6, 10).
    for (int kind : {2, 4, 11}) {
      std::string const text = mail(kind, assignee, jo);
      EXPECT_TRUE(has(text, "To contact Ann Smith, " + std::string(row.shown) + "<br>"))
        << "kind " << kind << " preference " << int(row.preferred) << ": " << text;
    }
    for (int kind : {0, 1, 6, 10}) {
      std::string const text = mail(kind, jo, assignee);
      EXPECT_TRUE(has(text, "To contact Ann Smith, " + std::string(row.shown) + "<br>"))
        << "kind " << kind << " preference " << int(row.preferred);
    }
  }
}

TEST_F(EmailWizardMailTest, PlainValuesAreEscapedAndEmptyNamesLeaveABlank)
{
  modify(task)->setTaskName("Q&A <draft>");
  modify(project)->setProjectName("R&D \"2026\"");
  Person odd = ann;
  odd.first = "<script>";
  odd.last = "O'Neil & Co";
  odd.workEmail = "a<b>@work";
  odd.preferredEmail = Contact::kPreferWorkEmail;
  std::string const text = mail(4, odd, jo);
  EXPECT_TRUE(has(text, "<b>TASK NAME:</b> Q&amp;A &lt;draft&gt;<br>"));
  EXPECT_TRUE(has(text, "<b>PROJECT:</b> R&amp;D &quot;2026&quot;<br>"));
  EXPECT_TRUE(has(text, "Jo Ward, &lt;script&gt; O'Neil &amp; Co has closed"));
  EXPECT_TRUE(has(text, "or email a&lt;b&gt;@work<br>"));
  EXPECT_FALSE(has(text, "<script>"));

  Person nameless = ann;
  nameless.first = "";
  nameless.last = "";
  EXPECT_TRUE(has(mail(0, nameless, jo), "<br /><br> , Jo Ward requested"));
}

TEST_F(EmailWizardMailTest, NullReferencesThrow)
{
  xcptref<Contact> to = contactOf(ann);
  xcptref<Contact> none;
  EXPECT_ANY_THROW(EmailWizard::FormatEmailBody(0, task, none, to, 0));
  EXPECT_ANY_THROW(EmailWizard::FormatEmailBody(3, task, to, none, 0));
  EXPECT_ANY_THROW(EmailWizard::FormatEmailBody(0, nullptr, to, to, 0));
}
