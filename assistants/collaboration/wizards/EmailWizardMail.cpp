// The task mails: seven templates picked by notification kind, filled from the task and the two
// contacts.
#include "assistants/collaboration/wizards/EmailWizard.h"

#include "officedata/contacts/Contact.h"
#include "utility/PTime.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QString>

// Read anew whenever a body with a site link is built, so a changed value applies to later mails
// only. It goes into the HTML without escaping and must therefore be fit for both an href
// attribute and visible text.
XString EmailWizard::MsiteAddress("http://www.veskagent.com");

namespace {

// Stands at the very start of a body built from a template; the empty result for other kinds does
// not carry it.
char const* const kRichTextMarker = "<meta name=\"qrichtext\" />";

// Shared by the reminder and the past-due notice to the assignee, which differ only in the heading
// put in for #RETask#. It is the one template with #Action#. The text ends in "at " because the
// site link is appended directly behind it.
char const* const kReminderTemplate =
  "<b>RE: #RETask#</b><br /><br>#TaskAssignedTo#, #TaskAssigner# requested that a reminder be sent to you "
  "regarding the following #Action# on the Internet, using Vesk (a secure Personal Assistant service).<br><br>"
  "<b>TASK NAME:</b> #TaskName#<br><b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> #ProjectName#<br>"
  "<b>DUE:</b> #TaskDueDate#<br><br>Task Details and instructions can be viewed from a secure private site. "
  "<b>If you have completed the above #Action#, please login to your private </b><b>client site and close the "
  "task.</b><br><br>To begin, click here: #PrivateClientSite#<br><br>To contact #TaskAssigner#, call "
  "#AssignerPhone#, or email #AssignerEmail#<br><br>******************************<br>Get your free Personal "
  "Assistant at ";

// Speaks to the assigner, so it gives the assignee's phone and e-mail. The templates that speak to
// the assignee give the assigner's instead.
char const* const kNotClosedTemplate =
  "<b>RE: #RETask#</b><br><br>#TaskAssigner#, #TaskAssignedTo# has not closed the following task as "
  "assigned.<br><br><b>TASK NAME:</b> #TaskName#<br><b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> "
  "#ProjectName#<br><b>DUE:</b> #TaskDueDate#<br><br>To contact #TaskAssignedTo#, call #AssigneePhone#, or "
  "email #AssigneeEmail#<br><br>******************************<br>Vesk, Your Personal Assistant Service ";

char const* const kClosedTemplate =
  "<b>RE: #RETask#</b><br><br>#TaskAssigner#, #TaskAssignedTo# has closed the following task.<br><br><b>TASK "
  "NAME:</b> #TaskName#<br><b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> #ProjectName#<br><b>DUE:</b> "
  "#TaskDueDate#<br><br>To contact #TaskAssignedTo#, call #AssigneePhone#, or email #AssigneeEmail#<br><br>"
  "******************************<br>Vesk, Your Personal Assistant Service ";

char const* const kGradedTemplate =
  "<b>RE: #RETask#</b><br><br>#TaskAssignedTo#, #TaskAssigner# has graded your assignment for the following "
  "project.<br><br><b>PROJECT:</b> #ProjectName#<br><b>DUE:</b> #TaskDueDate#<br><br>Your grade and any "
  "related notes made by #TaskAssigner# may be posted in your secure private site.<br><br>To begin, click "
  "here: #PrivateClientSite#<br><br>To contact #TaskAssigner#, call #AssignerPhone#, or email "
  "#AssignerEmail#<br><br>******************************<br>Get your free Personal Assistant at ";

// Names no phone or e-mail, so the contact replacements find nothing to do here.
// #CriticalErrorDetail# is not among the tokens that FormatEmailBody() fills.
char const* const kCriticalErrorTemplate =
  "<b>RE: #RETask#</b><br><br>A critical error has occured with the following task:<br><br><b>TASK NAME:</b> "
  "#TaskName#<br><b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> #ProjectName#<br><b>DUE:</b> "
  "#TaskDueDate#<br><br>#CriticalErrorDetail#<br><br>******************************<br>Get your free "
  "Personal Assistant at ";

// Ends without the footer line that introduces the site, which is why templateOf() pairs it with
// siteLink false.
char const* const kClosedAutomaticallyTemplate =
  "<b>RE: #RETask#</b><br><br>#TaskAssignedTo#, #TaskAssigner# requested you complete the following activity "
  "on the Internet, using Vesk (a secure Personal Assistant service).<br><br><b>TASK NAME:</b> #TaskName#<br>"
  "<b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> #ProjectName#<br><b>DUE:</b> #TaskDueDate#<br><br>At "
  "the request of #TaskAssigner#, this task has been closed automatically now that it is more than 30 days "
  "past due.<br><br>To contact #TaskAssigner#, call #AssignerPhone#, or email #AssignerEmail#<br><br>";

// The 30 days are fixed text here and in the template above. They have to agree with the delay
// that CancelProject() uses for the closing action.
char const* const kWillBeClosedTemplate =
  "<b>RE: #RETask#</b><br><br>#TaskAssigner#, #TaskAssignedTo# has not closed the following task as "
  "assigned.<br><br><b>TASK NAME:</b> #TaskName#<br><b>ASSIGNED BY:</b> #TaskAssigner#<br><b>PROJECT:</b> "
  "#ProjectName#<br><b>DUE:</b> #TaskDueDate#<br><br><b>At your request, this task will be CLOSED as it is now "
  "more than 30 days past due.</b><br><br>To contact #TaskAssignedTo#, call #AssigneePhone#, or email "
  "#AssigneeEmail#<br><br>******************************<br>Vesk, Your Personal Assistant Service ";

// Holds pointers to string literals, so it owns nothing and can be copied freely.
struct MailTemplate
{
  char const* text;
  // Ready-made HTML that replaces #RETask#. It must not go through escaped(), or its bold tags
  // would show up as text.
  char const* heading;
  bool siteLink;
};

// Null text for a kind without a template.
MailTemplate templateOf(int kind)
{
  // Eight kinds share seven templates, as kinds 0 and 1 use the same one. Kinds 3, 5, 8 and 9, and
  // numbers outside the enumeration, fall to the default and so yield an empty body.
  switch (kind) {
  case EmailWizard::kReminder:
    return {kReminderTemplate, "<b>Task Reminder</b>", true};
  case EmailWizard::kPastDueToAssignee:
    return {kReminderTemplate, "<b>Past Due Task</b>", true};
  case EmailWizard::kPastDueToAssigner:
    return {kNotClosedTemplate, "<b>Past Due Task</b>", true};
  case EmailWizard::kTaskClosed:
    return {kClosedTemplate, "<b>Task Closed</b>", true};
  case EmailWizard::kTaskCompleted:
    return {kGradedTemplate, "<b>Assignment Graded</b>", true};
  case EmailWizard::kCriticalError:
    return {kCriticalErrorTemplate, "<b>Critical Error</b>", true};
  case EmailWizard::kCancelingToAssignee:
    return {kClosedAutomaticallyTemplate, "<b>Past Due Task - Canceling Project</b>", false};
  case EmailWizard::kCancelingToAssigner:
    return {kWillBeClosedTemplate, "<b>Past Due Task - Canceling Project</b>", true};
  default:
    return {nullptr, nullptr, false};
  }
}

// Plain text as it may stand in the HTML mail.
XString escaped(XString const& plain)
{
  // Converts from UTF-8 and back, so names outside ASCII survive. "R&D" becomes "R&amp;D". Apply
  // it just once per value, since a second pass would escape the ampersand again and show the
  // entity to the reader.
  return XString(QString::fromUtf8(plain.getConst()).toHtmlEscaped().toUtf8().constData());
}

// The names, phones and e-mail addresses of one contact as the mails use them.
struct MailPerson
{
  // Fields that are not set read as empty strings. The name is joined first and escaped as a
  // whole, and phone and email are escaped here too, so FormatEmailBody() inserts all three as
  // they are.
  explicit MailPerson(xcptref<Contact> const& contact)
  {
    XString name = contact->getXString(Contact::kFirstName, "");
    name << " " << contact->getXString(Contact::kLastName, "").getConst();
    fullName = escaped(name);
    XString const homeEmail = contact->getXString(Contact::kHomeEmail, "");
    XString const homePhone = contact->getXString(Contact::kHomePhoneNumber, "");
    XString const workEmail = contact->getXString(Contact::kWorkEmail, "");
    XString const workPhone = contact->getXString(Contact::kWorkPhoneNumber, "");
    // The e-mail preference also decides which phone number is used. Cases 1 and 3 take their
    // values even when empty; only the default falls back. A contact set to home with just a work
    // phone therefore gets an empty phone.
    switch (contact->getUint8(Contact::kPreferredEmail, 0)) {
    case 1: // home
      phone = escaped(homePhone);
      email = escaped(homeEmail);
      break;
    case 3: // work
      phone = escaped(workPhone);
      email = escaped(workEmail);
      break;
    default:
      // No preference (or the messenger): the work values where there are any, else the home
      // ones, so that no token reaches the recipient.
      phone = escaped(workPhone.isEmpty() ? homePhone : workPhone);
      // Phone and e-mail fall back independently: a contact with a work e-mail but only a home
      // phone gets one of each. If both are empty, the token is replaced by nothing.
      email = escaped(workEmail.isEmpty() ? homeEmail : workEmail);
      break;
    }
  }

  XString fullName;
  XString phone;
  XString email;
};

} // namespace

XString EmailWizard::FormatEmailBody(int kind, xcptref<WorkflowTask> task, xcptref<Contact>& assigneeContact,
                                     xcptref<Contact>& assignerContact, int reminderMode)
{
  // The due date and both contacts are read before the kind is looked up, so null references throw
  // even for a kind that has no template.
  PTime const due = task->getDueDate();
  MailPerson const assignee(assigneeContact);
  MailPerson const assigner(assignerContact);
  MailTemplate const chosen = templateOf(kind);
  if (!chosen.text)
    return XString("");

  XString body(kRichTextMarker);
  body << chosen.text;
  // The link is appended before the tokens are filled, directly behind the template's closing
  // words.
  if (chosen.siteLink)
    body << "<a href=\"" << MsiteAddress.getConst() << "\">" << MsiteAddress.getConst() << "</a>";
  // Tokens carry a hash at both ends, which keeps #TaskAssigner# and #TaskAssignedTo# apart.
  // Several occur more than once in a template, so the filling relies on replace() handling all
  // occurrences.
  body.replace("#RETask#", chosen.heading);
  // Only the template of these two kinds holds #Action#. A reminderMode of 2 gives "assignment";
  // all other values, including the repeating mode 1, give "activity".
  if (kind == kReminder || kind == kPastDueToAssignee)
    body.replace("#Action#", reminderMode == kAssignmentWording ? "assignment" : "activity");
  // One list of replacements serves all templates; a token that a template lacks simply has no
  // match. Task name, project name and date are escaped at this point, while the contact values
  // come already escaped from MailPerson.
  body.replace("#TaskName#", escaped(task->getTaskName()));
  body.replace("#TaskAssignedTo#", assignee.fullName);
  body.replace("#TaskAssigner#", assigner.fullName);
  body.replace("#ProjectName#", escaped(task->getProjectName()));
  body.replace("#TaskDueDate#", escaped(due.toString(nullptr, PTime::kDefaultMaxDateStringLen)));
  body.replace("#AssigneePhone#", assignee.phone);
  body.replace("#AssigneeEmail#", assignee.email);
  body.replace("#AssignerPhone#", assigner.phone);
  body.replace("#AssignerEmail#", assigner.email);
  return body;
}
