/*
 * Runs the education tab on top of the collaboration panel. The text of the selected list entry is
 * the key throughout: it finds the picture and description to show, the assistant window to open
 * and the letter to send. The table kAssistants answers the first and last of these, while
 * startWizard compares the text with its own literals. The letter is a template whose placeholders
 * are filled in when it is composed.
 */
#include "assistants/education/panel/educationWizardPanel.h"

#include "assistants/collaboration/pages/CollaborationAssistantList.h"
#include "assistants/education/panel/educationWizardPanelBase.h"
#include "assistants/education/wizards/ClassroomWizard.h"
#include "assistants/education/wizards/ExamSchedulerWizard.h"
#include "assistants/education/wizards/ExamWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QLabel>
#include <QPushButton>

namespace
{

// One entry of the tab: what the list shows, what appears beside it when it is selected, and which
// tell-a-friend letter it gets.
struct EducationAssistant
{
  // The key that findAssistant compares with the text of the list entry.
  char const* text;
  // A picture name, resolved through QtMIMEfactory.
  char const* logo;
  // HTML, shown as it stands by wizardSelectionChanged.
  char const* description;
  // The exam assistants have a letter of their own.
  bool educationLetter;
};

// The texts must stay the same as the entries set in educationWizardPanelBase::SetEducationTexts
// and the literals in startWizard. An entry missing here keeps the previous picture and
// description, and one missing there opens no window.
EducationAssistant const kAssistants[] = {
    {"Classroom Assignments", "classroomPA.png",
     "<b>Classroom Assignments</b><br><br>Save time communicating classroom assignments, realize new freedoms with the "
     "ability to work from school or home, and maximize teacher/student communication by hiring Vesk as your "
     "Classroom Assignment Assistant.<br><br>Vesk walks you through step-by-step to enter assignment instructions, "
     "attach any documents or handouts, assign work to students, and set due-date notifications.  Students receive "
     "an email linking them to a secure Private Site where they can access their assignment 24/7, print out related "
     "documents, post completed assignments, exchange notes with you, and privately access what grade they received.",
     false},
    {"Exam Designer", "user1_monitor.png",
     "<b>Exam Designer</b><br><br>Save time creating online exams, eliminate time grading papers, discourage "
     "cheating, and easily save exam formats for later use.<br><br>Exam Designer simplifies the process of creating, "
     "editing, and grading online multiple choice or true/false exams.  Organize questions into exam sections, set "
     "time limits, and choose for students to instantly get their scores.  Ensure integrity of the results by "
     "randomly re-ordering questions, scrambling the multiple-choice answers, or randomly choosing from large "
     "question pools.",
     true},
    {"Exam Scheduler", "date-time_preferences.png",
     "<b>Exam Scheduler</b><br><br>Save time administering exams, access scores from home, control the exact date "
     "and time the test is available, and provide immediate feedback to your students.<br><br>Exam Scheduler "
     "automates the delivery of online exams to your students at the time you designate.  Choose a specific date "
     "and time or a date range.  You can easily schedule an exam for an entire class or just one or two individual "
     "students.  Schedule secure online exams with just a few clicks.",
     true},
};

// Exact, case-sensitive comparison; null when the text names no assistant, which both callers
// check.
EducationAssistant const* findAssistant(QString const& text)
{
  for (EducationAssistant const& assistant : kAssistants)
    if (text == QLatin1String(assistant.text))
      return &assistant;
  return nullptr;
}

// A setting's address when it is a web address, escaped for the letter; empty otherwise.
QString letterLink(XString const& address)
{
  // Escaping matters because the address goes both into a quoted href and into the visible text of
  // the letter; an ampersand in a query string, for instance, becomes an entity.
  return isWebAddress(address.getConst()) ? QString::fromUtf8(address.getConst()).toHtmlEscaped() : QString();
}

} // namespace

char const* const educationWizardPanel::kEducationTFriendSubject = "An easy way to manage online exams";
// ComposeEducationLetter replaces the placeholders by their exact spelling, so a renamed one must
// be changed there too. #MarketingSite# stands here three times, once inside an href and twice as
// visible text.
char const* const educationWizardPanel::kEducationTFriendBody =
    "<html><head></head><body><br>"
    "<p>I trust this email finds you well. I found a solution for educators at <a href=\"#MarketingSite#\">"
    "#MarketingSite#</a> that helps me easily create and administer online exams. These Exam Designer and Exam "
    "Scheduler solutions have saved me tons of time, and I thought you may benefit from them as well.</p>"
    "<p>If you're like me, you often spend hours creating exams and editing prior year formats. I even spend "
    "additional time creating different versions of the exams to discourage cheating. Much of my time and effort "
    "goes into putting the right questions together, not to mention photocopying and guarding the papers so the exam "
    "isn't exposed before the scheduled time. After all this, I administer the exam and then spend several more hours "
    "grading them.  Sound familiar?  Now designing and administering exams is much easier using the Exam Designer and "
    "Exam Scheduler Assistants.</p>"
    "<p>The Exam Designer simplifies the process of creating, editing, and grading online multiple choice or "
    "true/false exams. I can easily create different versions of the exam by having the system randomly order "
    "questions, scramble the multiple-choice answers, or randomly choose questions from a larger question pool. I can "
    "set time limits for students to complete the exam within an allotted time slot. Next, the Exam Scheduler "
    "Assistant automates the delivery of online exams to my students at the time I designate. I can choose a "
    "specific date and time or a date range. I can easily schedule an exam for an entire class or just one or two "
    "individual students.</p>"
    "<p>My students receive an email linking them to a secure private website where they can access exam "
    "instructions. At the time I designated, the exam will be available to students from their Private Site. Only a "
    "web browser is needed!</p>"
    "<p>The Exam Designer and Exam Scheduler Assistants have saved me an incredible amount of time!  I can "
    "conveniently design exams from home or school, eliminate my evenings grading papers, and save my exam formats "
    "for later use.  It's great!</p>"
    "<p>You can <a href=\"#SignUpURL#\">Sign-up for a FREE Trial</a> from #MarketingSite#.  I encourage you to check "
    "it out!  It helped me tremendously and can help you too.</p>"
    "Best Regards,<br>#originator#</body></html>";
// These two can be changed at run time; each letter reads them anew, so a change takes effect with
// the next one composed.
XString educationWizardPanel::MmarketingSite("http://www.veskagent.com");
XString educationWizardPanel::MeducationSignUp("http://www.veskagent.com/trial?assistant=education");

educationWizardPanel::educationWizardPanel(StartWizardDlg* dialog, char const* name, Qt::WindowFlags flags)
  : CollaborationWizardPanel(dialog, name, flags)
{
  // The entries have to be in the list before the first one can be shown.
  initialize();
  showFirstEntry();
  // Hidden before updateAddUserLink runs; the other way round, the hide would undo a button which
  // that call had shown.
  pushButtonAddUsers->hide();
  updateAddUserLink(nullptr);
}

educationWizardPanel::~educationWizardPanel() = default;

void educationWizardPanel::initialize()
{
  setWindowTitle(tr("education Wizards"));
  // Borrows the texts from the bare form through its static function, so the two forms cannot
  // drift apart although neither derives from the other.
  educationWizardPanelBase::SetEducationTexts(*this);
}

void educationWizardPanel::wizardSelectionChanged(int index)
{
  EducationAssistant const* const assistant = findAssistant(mWizards->text(index));
  // A text that is not in the table leaves the picture and description as they were.
  if (!assistant)
    return;
  mWizardLogo->setPixmap(QtMIMEfactory::GetPixmap(QString::fromLatin1(assistant->logo)));
  // The education entries have one picture each, so the second picture place stays hidden.
  mWizardLogo2->hide();
  OutsideText::ShowBuilt(mDescription, QString::fromUtf8(assistant->description));
}

void educationWizardPanel::startWizard(SmartRef object)
{
  // entryToStart fills in the entry; when it returns false, no window is opened.
  QString entry;
  if (!entryToStart(entry))
    return;
  // Each assistant is a free-standing window that deletes itself when it closes.
  if (entry == QLatin1String("Exam Designer")) {
    // The object passed in goes to this assistant alone; the other two start with an empty
    // reference. The window has no parent, and initialize is called before it is shown.
    auto* const designer = new ExamWizard(object, nullptr, nullptr, false, Qt::WindowFlags());
    designer->initialize();
    designer->show();
    return;
  }
  if (entry == QLatin1String("Classroom Assignments")) {
    // Unlike the two exam windows, this one is shown without a call of initialize.
    auto* const classroom = new ClassroomWizard(SmartRef(), nullptr, nullptr, false, Qt::WindowFlags());
    classroom->show();
    return;
  }
  if (entry == QLatin1String("Exam Scheduler")) {
    auto* const scheduler = new ExamSchedulerWizard(SmartRef(), nullptr, nullptr, false, Qt::WindowFlags());
    scheduler->initialize();
    scheduler->show();
  }
}

// Sets subject on both paths, so the caller need not fill it beforehand.
XString educationWizardPanel::ComposeEducationLetter(QString const& entry, QString const& originator, XString& subject)
{
  EducationAssistant const* const assistant = findAssistant(entry);
  // "Classroom Assignments" is found but has educationLetter false, so it gets the general letter
  // just as an unknown entry does; "Exam Designer" and "Exam Scheduler" go on to the education
  // letter.
  if (!assistant || !assistant->educationLetter) {
    subject = kDefaultWizardTFriendSubject;
    return ComposeTellFriendLetter(QString(), originator);
  }
  subject = kEducationTFriendSubject;
  QString letter = QString::fromUtf8(kEducationTFriendBody);
  // QString::replace changes every occurrence, so one call fills both the link target and its
  // text. A setting that is no web address leaves an empty string in these places.
  letter.replace(QLatin1String("#MarketingSite#"), letterLink(MmarketingSite));
  letter.replace(QLatin1String("#SignUpURL#"), letterLink(MeducationSignUp));
  // The originator comes last: a name that happened to contain "#SignUpURL#" would stay as typed
  // instead of being expanded.
  letter.replace(QLatin1String("#originator#"), originator.toHtmlEscaped());
  return XString(letter.toUtf8().constData());
}

void educationWizardPanel::pushButtonTellFriendClicked()
{
  // Taken before the originator is fetched, so the letter fits the entry that was selected at the
  // click.
  QString const entry = selectedEntry();
  XString member;
  QString originator;
  // Without an originator no letter is composed and no mail window opens.
  if (!FetchOriginator(member, originator))
    return;
  XString subject;
  XString const letter = ComposeEducationLetter(entry, originator, subject);
  OpenTellFriendMail(member, subject.getConst(), letter);
}
