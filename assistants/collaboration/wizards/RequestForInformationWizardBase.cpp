/*
 * Builds the form's seven pages and gives them their texts. The overview and the description page
 * are made here, and addSharedPages adds the ones after them. Texts are kept apart from
 * construction: languageChange sets them all and therefore runs only when the last page exists.
 * The slots at the end only report that they are not implemented.
 */
#include "assistants/collaboration/wizards/RequestForInformationWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

// A null name is replaced by the class's own name before it reaches AssistantWizardForm.
RequestForInformationWizardBase::RequestForInformationWizardBase(QWidget* parent, char const* name, bool modal,
                                                                 Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "RequestForInformationWizardBase", modal, flags, "user1Back.png")
{
  // Page 1: the overview, one row per step under the two pictures and the heading.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  // Object names of the overview's first picture and heading, in that order.
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // The rows stand in step order, not in the order of the label names: step 3 uses
  // textLabel3_2_2_2_2_2 and step 4 the shorter textLabel3_2_2. languageChange lists the same
  // pairs in the same order, so a change here has to be repeated there.
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "user1Back.png", textLabel9_2_2_2, textLabel10_2_2_2,
    {
      {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
      {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
      {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderPreferences.png", textLabel1_3_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2"},
      {textLabel3_2_2, "textLabel3_2_2", "folderDocument.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
      {textLabel3_2_2_2, "textLabel3_2_2_2", "users4.png", textLabel1_3_2_2_2, "textLabel1_3_2_2_2"},
      {textLabel3_2_2_2_2_2_2, "textLabel3_2_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2_2"},
    });
  // Comes after addOverview, which fills the grid that this picture joins. The first picture is
  // then held to the same 96 x 60, so the two match.
  textLabel9_2_2_2_2 =
    addSecondPicture(mOpeningPage, mOpeningPageLayout, "textLabel9_2_2_2_2", "documents48.png", QSize(96, 60));
  textLabel9_2_2_2->setMaximumSize(QSize(96, 60));
  textLabel10_2_2_2->setMinimumSize(365, 30);
  // The title is empty for now; languageChange supplies the texts.
  addPage(mOpeningPage, QString());

  // Page 2: the project's name and description.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"}, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  // The four widgets below the header take rows 1 to 4 of the grid: label, name field, label,
  // description box.
  textLabel1 = new QLabel(mDescriptionPage);
  textLabel1->setObjectName("textLabel1");
  textLabel1->setMaximumHeight(20);
  mDescriptionPageLayout->addWidget(textLabel1, 1, 0);
  mSummary = new QLineEdit(mDescriptionPage);
  mSummary->setObjectName("mSummary");
  mSummary->setMinimumWidth(580);
  mDescriptionPageLayout->addWidget(mSummary, 2, 0);
  textLabel2 = new QLabel(mDescriptionPage);
  textLabel2->setObjectName("textLabel2");
  textLabel2->setMaximumHeight(38);
  mDescriptionPageLayout->addWidget(textLabel2, 3, 0);
  // The box widens with the page but keeps its height, starting from 580 x 200.
  mProjectDescriptionPlaceholder = makePlaceholderBox(mDescriptionPage, "mProjectDescriptionPlaceholder",
                                                      QSize(580, 200),
                                                      QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
  // A plain group box does not take keyboard focus by default. With this, Tab can stop at the box,
  // as the tab order at the end of the constructor expects.
  mProjectDescriptionPlaceholder->setFocusPolicy(Qt::TabFocus);
  mDescriptionPageLayout->addWidget(mProjectDescriptionPlaceholder, 4, 0);
  addPage(mDescriptionPage, QString());

  // Called after the first two pages are added, so the shared ones follow from page 3 on.
  addSharedPages("user1Back.png", "documents48.png", 500);

  // Help is hidden by the assistant; the slot stays as the form declares it.
  connect(this, &LegacyWizard::helpClicked, this, &RequestForInformationWizardBase::MeetingWizardBase_helpClicked);
  // Also writes to the shared pages through setSharedPageTexts, so it cannot run before
  // addSharedPages.
  languageChange();
  // Measured after the texts are set, since longer texts can raise the hint above 648 x 558.
  resize(QSize(648, 558).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

RequestForInformationWizardBase::~RequestForInformationWizardBase() = default;

void RequestForInformationWizardBase::languageChange()
{
  setWindowTitle(tr("Request For Information Assistant"));
  // Cleared separately, because the group passed to setOverviewTexts has room for the first
  // picture only.
  textLabel9_2_2_2_2->setText(QString());
  // The six pairs go from step 1 to step 6. Only the heading and the words of steps 2 to 4 are
  // given here, as this assistant has its own wording for them.
  setOverviewTexts({mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
                    {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2},
                      {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2}, {textLabel3_2_2, textLabel1_3_2_2},
                      {textLabel3_2_2_2, textLabel1_3_2_2_2}, {textLabel3_2_2_2_2_2_2, textLabel1_3_2_2_2_2_2_2}}}},
                   {.heading = tr("<h2><b>Request For Information Assistant Overview</b></h2>"),
                    .step2 = tr("<b>Step 2</b> - Add your information to the project folder."),
                    .step3 = tr("<b>Step 3 </b>- Set the due date and prioritize the work."),
                    .step4 = tr("<b>Step 4</b> - If required, insert documents into the project folder that are "
                                "necessary to complete the work.")});

  // The labels come in the same order as in the constructor: picture, heading, second picture,
  // explanation.
  setHeaderTexts({textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2},
                 tr("<h2><b>Enter project details...</b></h2>"),
                 tr("Enter the following information. This information will be used for the project's "
                    "title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter a description of the work to be done."));
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  // Of the shared pages' texts, just the headings of the documents page and the summary are worded
  // here.
  setSharedPageTexts(tr("<h2><b>If required, insert document(s) into the project folder...</b></h2>"),
                     tr("<h2><b>Request For Information Summary...</b></h2>"));
}

// This slot and those below only give a notice. Their names are typed out as strings, so renaming
// a slot means changing its string as well.
void RequestForInformationWizardBase::changeResource()
{
  warnNotImplemented("RequestForInformationWizardBase", "changeResource");
}

void RequestForInformationWizardBase::mChangeResource_clicked()
{
  warnNotImplemented("RequestForInformationWizardBase", "mChangeResource_clicked");
}

void RequestForInformationWizardBase::nextResource()
{
  warnNotImplemented("RequestForInformationWizardBase", "nextResource");
}

void RequestForInformationWizardBase::removeResource()
{
  warnNotImplemented("RequestForInformationWizardBase", "removeResource");
}

void RequestForInformationWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("RequestForInformationWizardBase", "taskSummaryTextChanged");
}

void RequestForInformationWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("RequestForInformationWizardBase", "taskSummaryExitFocus");
}

void RequestForInformationWizardBase::createNewContact()
{
  warnNotImplemented("RequestForInformationWizardBase", "createNewContact");
}

void RequestForInformationWizardBase::textEditLocationReturnPressed()
{
  warnNotImplemented("RequestForInformationWizardBase", "textEditLocationReturnPressed");
}

// The one slot in this group that the constructor connects, to the wizard's helpClicked signal.
void RequestForInformationWizardBase::MeetingWizardBase_helpClicked()
{
  warnNotImplemented("RequestForInformationWizardBase", "MeetingWizardBase_helpClicked");
}
