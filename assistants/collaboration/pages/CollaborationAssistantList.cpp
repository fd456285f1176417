/*
 * Holds a fixed table of six assistants and answers two questions: which entry belongs to a given
 * text, and whether an address is an http or https one. Each row joins a plain title, picture
 * names, an HTML description, up to four longer passages and a number. Find walks the table and
 * returns a pointer into it, or null, so callers share the same constant rows. isWebAddress uses
 * no table data; it narrows the answer of HTMLcontent::IsOpenableAddress by scheme.
 */
#include "assistants/collaboration/pages/CollaborationAssistantList.h"

#include "assistants/collaboration/pages/CollaborationWizardPanel.h"
#include "network/HTMLcontent.h"

namespace
{

// The passages from here to the table are HTML fragments, so a literal "<" or "&" added to them
// has to be written as an entity. This one is a single paragraph with its own p tags and fills the
// first passage slot of the email row.
char const* const kEMailText =
    "<p>If you're like me, you get emails about work needing to be done.  Often the work requires that I coordinate assignments with other people.  Vesk includes a <b>Email Assistant</b> that helps me take objectives communicated in the email and create tasks for myself and others who will be working on the project.  Vesk walks me through step-by-step to record my project goals, assign work to others, add documents and files to be shared, and set due date reminders.  Vesk monitors the work so I don't have to worry about things falling through the cracks.</p>";
// Fills the first slot of the meeting row. The second slot there is null, and the third takes the
// passage shared through CollaborationWizardPanel.
char const* const kMeetingText =
    "<p>If you're like me, you come out of meetings with a long list of action items that may involve working with others.  Vesk includes a <b>Meeting Assistant</b> that helps me take objectives set in a meeting and create tasks for myself and others who will be working on the project. Vesk walks me through step-by-step to record my meeting topic and goals, assign work to others, add documents and files to be shared, and set due date reminders.  Vesk monitors the work so I don't have to worry about things falling through the cracks.</p>";
// Unlike the email, meeting and telephone passages, this one and its closing text have no p tags
// around them. Code that joins or shows the passages therefore cannot count on a paragraph element
// being present.
char const* const kDocumentText =
    "If you're like me, sometimes a document ends up on your desk that requires you to perform some kind of work.  Often this work involves coordinating assignments with other team members.  Vesk includes a <b>Document Assistant</b> that walks me through step-by-step to record my work goals, assign tasks to others, add the document and any other files to be shared, and set due date reminders.  Vesk monitors the work so I don't have to worry about things falling through the cracks.";
// Goes into the fourth slot of the document row, after the shared third passage. It is the one row
// that uses that slot; the other five have null there.
char const* const kDocumentClosingText =
    "No longer do I have to risk sending a document containing sensitive information as an email attachment.  Vesk provides me a secure online environment to communicate with others and share documents privately.";
// The information row splits its words over the first two slots, this being the first. Its third
// slot is null, so it is the one row without the shared passage.
char const* const kInformationText1 =
    "<p>I can't tell you the number of times my work has been held-up because I was waiting on information from someone.  Vesk includes a <b>Request For Information Assistant</b> that has helped me collect information faster so I can keep things moving along.</p>";
// Ends with the same two sentences as kDocumentClosingText, but as part of its own paragraph. A
// change to that wording has to be made in both places.
char const* const kInformationText2 =
    "<p>Vesk walks me through step-by-step to create a project that sends notifications and timed reminders to the person I'm working with explaining to them what information is needed.  I can place documents onto a secure Internet webpage that is available to both of us, 24 hours a day, seven days a week, from anywhere in the world.  No longer do I have to risk sending a document containing sensitive information as an email attachment.  Vesk provides me a secure online environment to communicate with others and share documents privately.</p>";
// One paragraph for the first slot of the telephone row, which is filled in the same pattern as
// the meeting and email rows: own passage, null, shared passage, null.
char const* const kTelephoneText =
    "<p>How many times do you finish a phone conversation having a whole list of action items to complete?  Often the work requires that I coordinate assignments with others.  Vesk includes a <b>Telephone Call Assistant</b> that helps me take objectives discussed in my phone conversation and create tasks for myself and others who will be working on the project.  Vesk walks me through step-by-step to record my project goals, assign work, add documents and files to be shared, and set due date reminders.  Vesk monitors the work so I don't have to worry about things falling through the cracks.</p>";
// First of the two passages of the memorized row. That row fills three slots, its own two and then
// the shared one, leaving the fourth null.
char const* const kMemorizedText1 =
    "<p>If you're like me, you have recurring work that you or a team member completes the same way each time.  Vesk saves me valuable time assigning work by memorizing a specific task's instructions.  Using Vesk's <b>Memorized Task(s) Assistant</b>, I can quickly select the memorized task and eliminate the need to type out the instructions each time I delegate this work assignment.</p>";
// Placed in the second slot, which just this row and the information row use; the other four have
// null there.
char const* const kMemorizedText2 =
    "<p>Vesk walks me through step-by-step to select from my memorized task list, create brand new tasks, assign these tasks to myself and others, add documents to be shared, and set due date reminders.  Vesk automatically monitors the work so I don't have to worry about things falling through the cracks.</p>";

// The rows are filled by position, so their values must stay in the order in which the struct
// declares its fields. Null marks an absent second picture or passage, and gaps can come before a
// filled slot: the meeting row has null in slot two but text in slot three, so a reader must not
// stop at the first null. The numbers run from 1 to 6 in row order. The descriptions contain
// "width=95%", so they must not be passed as a printf-style format string.
CollaborationAssistantEntry const kEntries[] = {
    {"Meeting Assistant", "users3.png", "businessmen.png",
     "<table width=95%><tr><td align=left><b>Meeting Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Maximize team productivity, eliminate project coordination headaches, prevent document revision control problems, save yourself a significant amount of time, and easily keep everyone on the same page by hiring Vesk as your Meeting Assistant.<br><br>Creates a project based on work defined in a meeting. Vesk walks you through step-by-step to record your meeting topic and goals, assign work to others, add documents and files to be shared, and set due date reminders. Vesk automatically notifies each participant that a task has been assigned and then monitors the work so you don't have to worry about things falling through the cracks.",
     {kMeetingText, nullptr, CollaborationWizardPanel::kDefaultWizardTFriendText3, nullptr},
     1},
    {"Email Assistant", "mailServer.png", nullptr,
     "<table width=95%><tr><td align=left><b>Email Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Effectively communicate information found in an email, eliminate coordination headaches, and easily keep everyone on the same page by hiring Vesk as your Email Assistant.<br><br>Creates a project based on objectives communicated in an email. Vesk walks you through step-by-step to record project goals based on the email contents, assign work to others, add documents and files to be shared, and set due date reminders. Vesk automatically notifies each participant that a task has been assigned and then monitors the work so you don't have to worry about things falling through the cracks.",
     {kEMailText, nullptr, CollaborationWizardPanel::kDefaultWizardTFriendText3, nullptr},
     2},
    {"Document Assistant", "documents48.png", nullptr,
     "<table width=95%><tr><td align=left><b>Document Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Eliminate document revision control problems, prevent hackers from intercepting an email attachment containing sensitive information, eliminate projects falling behind schedule, save a significant amount of time, and easily keep projects moving along by hiring Vesk as your Document Assistant.<br><br>Creates a project based on a document to be shared. Vesk provides a secure online environment to communicate with others and share documents privately. Vesk walks you through step-by-step to record project information, assign tasks to team members, set due date reminders, and securely share documents.",
     {kDocumentText, nullptr, CollaborationWizardPanel::kDefaultWizardTFriendText3, kDocumentClosingText},
     3},
    {"Telephone Call Assistant", "telephone.png", nullptr,
     "<table width=95%><tr><td align=left><b>Telephone Call Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Capture important information discussed during a phone call, keep everyone on the same page, prevent document revision control problems, and save a significant amount of time by hiring Vesk as your Phone Assistant.<br><br>Creates a project based on a phone conversation discussing work that needs to be completed. Vesk walks you through step-by-step to record project initiatives outlined in your phone conversation, assign work, add documents and files to be shared, and set due date reminders. Vesk automatically notifies each participant that a task has been assigned and then monitors the work so you don't have to worry about things falling through the cracks.",
     {kTelephoneText, nullptr, CollaborationWizardPanel::kDefaultWizardTFriendText3, nullptr},
     4},
    {"Request For Information Assistant", "user1Back.png", "documents48.png",
     "<table width=95%><tr><td align=left><b>Request For Information Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Collect information faster, prevent hackers from intercepting an email attachment containing sensitive information, eliminate projects falling behind schedule, prevent document revision control problems, save a significant amount of time, and easily keep projects moving along by hiring Vesk as your Request for Information Assistant.<br><br>Creates a project to collect information from a client or team member. Vesk sends automatic notifications and timed reminders to the person(s) you are requesting information from explaining what information is needed. Vesk provides a secure online environment to communicate with others and share documents privately.",
     {kInformationText1, kInformationText2, nullptr, nullptr},
     5},
    {"Memorized Tasks Assistant", "memorizedtask.png", nullptr,
     "<table width=95%><tr><td align=left><b>Memorized Task(s) Assistant</b></td><td align=right><b>Price:</b> Included</td></tr></table><br><br>Save valuable time assigning work, eliminate the need to type out the instructions each time you delegate recurring work, and ensure tasks are completed consistently each time by hiring Vesk as your Memorized Task Assistant.<br><br>Creates a project based on recurring work that is completed the same way each time. Select from your memorized task list or create new tasks to memorize. Assign tasks, add documents to be shared, and set due date reminders. Vesk automatically monitors the work so you don't have to worry about things falling through the cracks.",
     {kMemorizedText1, kMemorizedText2, CollaborationWizardPanel::kDefaultWizardTFriendText3, nullptr},
     6},
};

} // namespace

// Compares the whole text, case included, so "meeting assistant" does not find "Meeting
// Assistant". A title and the heading inside its description are not interchangeable either: the
// last row has "Memorized Tasks Assistant" in one and "Memorized Task(s) Assistant" in the other.
// The result points into the constant table, stays valid while the program runs and must not be
// deleted.
CollaborationAssistantEntry const* CollaborationAssistantEntry::Find(QString const& text)
{
  // The rows are tried in table order and the first match wins, so a second row with the same text
  // would never be found. For six rows a plain walk is enough.
  for (CollaborationAssistantEntry const& entry : kEntries)
    if (text == QLatin1String(entry.text))
      return &entry;
  // An unknown text ends here, so callers have to test for null before they read a field.
  return nullptr;
}

// Two conditions have to hold: HTMLcontent accepts the address, and it begins with one of the two
// web schemes. An address that passes the first test with another scheme, such as mailto, still
// gives false.
bool isWebAddress(char const* address)
{
  // Runs first, so an address that is refused here is not converted to a QString at all.
  if (!HTMLcontent::IsOpenableAddress(address))
    return false;
  QString const text = QString::fromUtf8(address);
  return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
