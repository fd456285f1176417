/*
 * Lays out the Meeting assistant's form: the constructor creates the overview page and the meeting
 * page, has the shared pages added after them, and leaves the wording to languageChange. That
 * function writes into labels of these pages, so it can run only once they have all been built.
 * The remaining slots do nothing but report themselves through warnNotImplemented, until a derived
 * class overrides them as MeetingWizard does with textEditLocationReturnPressed.
 */
#include "assistants/collaboration/wizards/MeetingWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

// Pages appear in the order they are added here. The fields are created with their page as parent,
// so Qt deletes them with it and the destructor has nothing to do. A null name falls back to the
// class name.
MeetingWizardBase::MeetingWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "MeetingWizardBase", modal, flags, "users3.png")
{
  // Page 1: the overview, one row per step under the two pictures and the heading.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // Each row gives a picture label with its object name and image, then the text label with its
  // object name. languageChange passes the same six label pairs in the same order, so a row added,
  // removed or moved here must be changed there too.
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "users3.png", textLabel9_2_2_2, textLabel10_2_2_2,
    {
      {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
      {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
      {textLabel3_2_2, "textLabel3_2_2", "folderPreferences.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
      {textLabel3_2_2_2, "textLabel3_2_2_2", "folderDocument.png", textLabel1_3_2_2_2, "textLabel1_3_2_2_2"},
      {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2, "textLabel1_3_2_2_2_2"},
      {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2"},
    });
  textLabel9_2_2_2_2 =
    addSecondPicture(mOpeningPage, mOpeningPageLayout, "textLabel9_2_2_2_2", "businessmen.png", QSize(50, 60));
  textLabel10_2_2_2->setMinimumSize(350, 30);
  addPage(mOpeningPage, QString());

  // Page 2: the name of the project and the record of the meeting, a label beside each field.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_3_2_2_2", "textLabel10_2_3_2_2_2", "textLabel11_3_2_2_2", "textLabel12_3_2_2_2"},
                      "folderEdit.png",
                      {textLabel9_2_3_2_2_2, textLabel10_2_3_2_2_2, textLabel11_3_2_2_2, textLabel12_3_2_2_2});
  textLabel1 = makeRowLabel(mDescriptionPage, "textLabel1", QSize(612, 15));
  mDescriptionPageLayout->addWidget(textLabel1, 1, 0);
  mSummary = new QLineEdit(mDescriptionPage);
  mSummary->setObjectName("mSummary");
  mSummary->setMinimumSize(580, 20);
  // QLineEdit cuts longer text to this length, whether it is typed, pasted or set by code.
  mSummary->setMaxLength(80);
  mDescriptionPageLayout->addWidget(mSummary, 2, 0);
  // Grid rows 1 and 2 hold the name's label and its field, so the labelled rows start at 3; the
  // five addRow calls below fill rows 3 to 7.
  int row = 3;
  // Puts a label and its fields side by side in the next free grid row. It captures row by
  // reference and advances it, so the order of the calls is the order on the page.
  auto addRow = [&](QLabel* label, std::initializer_list<QWidget*> fields) {
    auto* const line = new QHBoxLayout();
    line->setSpacing(6);
    line->addWidget(label);
    for (QWidget* field : fields)
      line->addWidget(field);
    // With several fields, the stretch takes the spare width and keeps them together beside the
    // label; a single field gets no stretch and can grow into that width itself.
    if (fields.size() > 1)
      line->addStretch(1);
    mDescriptionPageLayout->addLayout(line, row++, 0);
  };
  textLabel4_2 = makeRowLabel(mDescriptionPage, "textLabel4_2", QSize(150, 20));
  mDueDateProjectDesc = makeDateEdit(mDescriptionPage, "mDueDateProjectDesc");
  mDueDateTimeProjectDesc = makeTimeEdit(mDescriptionPage, "mDueDateTimeProjectDesc");
  addRow(textLabel4_2, {mDueDateProjectDesc, mDueDateTimeProjectDesc});
  textLabel4 = makeRowLabel(mDescriptionPage, "textLabel4", QSize(90, 20));
  mtextEditLocation = new QLineEdit(mDescriptionPage);
  mtextEditLocation->setObjectName("mtextEditLocation");
  // The label's 90 and the field's 490 add up to the 580 of mSummary, as they do in the attendees,
  // topic and goals rows. In each of these rows the label is also given the same height as its
  // field.
  mtextEditLocation->setMinimumSize(490, 20);
  addRow(textLabel4, {mtextEditLocation});
  textLabel5_2 = makeRowLabel(mDescriptionPage, "textLabel5_2", QSize(90, 70));
  mtextEditAttendees = makeNotesEdit(mDescriptionPage, "mtextEditAttendees", QSize(490, 70));
  addRow(textLabel5_2, {mtextEditAttendees});
  textLabel6_2 = makeRowLabel(mDescriptionPage, "textLabel6_2", QSize(90, 90));
  mtextEditTopic = makeNotesEdit(mDescriptionPage, "mtextEditTopic", QSize(490, 90));
  addRow(textLabel6_2, {mtextEditTopic});
  textLabel7_2 = makeRowLabel(mDescriptionPage, "textLabel7_2", QSize(90, 90));
  mtextEditGoals = makeNotesEdit(mDescriptionPage, "mtextEditGoals", QSize(490, 90));
  addRow(textLabel7_2, {mtextEditGoals});
  // The title is left empty here, since languageChange sets it.
  addPage(mDescriptionPage, QString());

  // Added after the two pages above, so the shared ones follow them in the assistant.
  addSharedPages("users3.png", "businessmen.png", 460);

  // Must come after all pages exist, because it writes to their labels, and before the resize,
  // because the size hint depends on the texts. Called from a constructor, this class's own
  // version runs even if a derived class has another.
  languageChange();
  // Takes the larger value in each direction: a minimum hint of 700 by 500 would give 700 by 560.
  resize(QSize(648, 560).expandedTo(minimumSizeHint()));
  // Each call places its second widget right after its first, so the pairs form a chain from top
  // to bottom, each starting where the one before ended. A new field needs a link to it and a link
  // from it at its place in the chain.
  setTabOrder(mSummary, mDueDateProjectDesc);
  setTabOrder(mDueDateProjectDesc, mDueDateTimeProjectDesc);
  setTabOrder(mDueDateTimeProjectDesc, mtextEditLocation);
  setTabOrder(mtextEditLocation, mtextEditAttendees);
  setTabOrder(mtextEditAttendees, mtextEditTopic);
  setTabOrder(mtextEditTopic, mtextEditGoals);
}

MeetingWizardBase::~MeetingWizardBase() = default;

// Sets wording only and creates no widgets, so it can run again for another language. On the
// meeting page it changes labels, help texts and the title, never what the user has entered in the
// fields.
void MeetingWizardBase::languageChange()
{
  setWindowTitle(tr("Meeting Assistant"));
  textLabel9_2_2_2_2->setText(QString());
  // The label pairs must keep the order of the rows given to addOverview, or a step's text lands
  // beside another step's picture. Only the heading and step 2 are worded here; the fields of the
  // last argument that are not named keep their defaults.
  setOverviewTexts({mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
                    {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2}, {textLabel3_2_2, textLabel1_3_2_2},
                      {textLabel3_2_2_2, textLabel1_3_2_2_2}, {textLabel3_2_2_2_2, textLabel1_3_2_2_2_2},
                      {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2}}}},
                   {.heading = tr("<h2><b>Meeting Assistant Overview</b></h2>"),
                    .step2 = tr("<b>Step 2</b> - Add your meeting information to the project folder.")});

  // The four labels are listed in the same order as in the constructor's addWizardPageHeader call.
  setHeaderTexts({textLabel9_2_3_2_2_2, textLabel10_2_3_2_2_2, textLabel11_3_2_2_2, textLabel12_3_2_2_2},
                 tr("<h2><b>Add your meeting information...</b></h2>"),
                 tr("Enter the following information from your meeting.  This information will be "
                    "used for the project's title and description."));
  textLabel1->setText(tr("Please enter a name for this project:"));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel4_2->setText(tr("Meeting Date and Time:"));
  mDueDateProjectDesc->setWhatsThis(tr("Enter the date of the meeting. In order to advance from MM to DD and YY "
                                       "press the right arrow key. You can also click on the down arrow to choose "
                                       "from a calendar."));
  mDueDateTimeProjectDesc->setWhatsThis(tr("Enter the time of the meeting. In order to use the arrows to the right, "
                                           "click on a portion of the time (e.g. 12) and click on the up and down "
                                           "arrow to advance up and down."));
  textLabel4->setText(tr("Location:"));
  mtextEditLocation->setWhatsThis(tr("Enter the location of the meeting. The location can refer to the city or "
                                     "location in a building. Enter what will make sense to you when referring "
                                     "back to this project"));
  textLabel5_2->setText(tr("Attendees:"));
  mtextEditAttendees->setWhatsThis(tr("Enter the attendees of the meeting. This is a text field so you can enter "
                                      "what you want. You can refer to attendees by whatever reference you commonly "
                                      "use such as first name, first name and last name, or email address."));
  textLabel6_2->setText(tr("Topic:"));
  // Typographic quotation marks and apostrophe.
  mtextEditTopic->setWhatsThis(tr("Enter the purpose of the meeting. An example would be \u201cDiscussion about "
                                  "Next Year\u2019s Budget.\u201d    "));
  textLabel7_2->setText(tr("Goals:"));
  mtextEditGoals->setWhatsThis(tr("Enter what you wanted to accomplish from the meeting."));
  // The numbers are fixed text, not counted from the pages, so adding, removing or moving a page
  // means changing them by hand.
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  setSharedPageTexts(tr("<h2><b>Insert document(s) into the project folder...</b></h2>"),
                     tr("<h2><b>Meeting Assistant Summary...</b></h2>"));
}

// This slot and those below pass their class and slot names as plain strings, so renaming one
// means changing its string as well.
void MeetingWizardBase::changeResource()
{
  warnNotImplemented("MeetingWizardBase", "changeResource");
}

void MeetingWizardBase::mChangeResource_clicked()
{
  warnNotImplemented("MeetingWizardBase", "mChangeResource_clicked");
}

void MeetingWizardBase::nextResource()
{
  warnNotImplemented("MeetingWizardBase", "nextResource");
}

void MeetingWizardBase::removeResource()
{
  warnNotImplemented("MeetingWizardBase", "removeResource");
}

void MeetingWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("MeetingWizardBase", "taskSummaryTextChanged");
}

void MeetingWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("MeetingWizardBase", "taskSummaryExitFocus");
}

void MeetingWizardBase::createNewContact()
{
  warnNotImplemented("MeetingWizardBase", "createNewContact");
}

// Distinct from textEditLocationReturnPressed despite the similar name; MeetingWizard overrides
// that one, not this one.
void MeetingWizardBase::mtextEditLocation_returnPressed()
{
  warnNotImplemented("MeetingWizardBase", "mtextEditLocation_returnPressed");
}

// In a MeetingWizard this body is replaced by one that moves the focus to mtextEditAttendees.
void MeetingWizardBase::textEditLocationReturnPressed()
{
  warnNotImplemented("MeetingWizardBase", "textEditLocationReturnPressed");
}

void MeetingWizardBase::MeetingWizardBase_helpClicked()
{
  warnNotImplemented("MeetingWizardBase", "MeetingWizardBase_helpClicked");
}
