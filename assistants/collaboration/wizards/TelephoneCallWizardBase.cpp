/*
 * Builds the two pages that belong to the telephone call, the overview and the call's details, and
 * has the shared pages added behind them. The constructor works in a fixed order: it creates the
 * widgets, fills in the texts through languageChange, and only then aligns the label columns and
 * takes the sizes, which depend on those texts. Widgets that need a text or are read by a subclass
 * are kept in members. The remaining slots only report that they are not implemented, until a
 * subclass overrides them.
 */
#include "assistants/collaboration/wizards/TelephoneCallWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

// The parent owns the field, so callers never delete it. The size is a lower limit only: a row's
// layout may still widen the field.
QLineEdit* makeLineEdit(QWidget* parent, char const* name, QSize minimum)
{
  auto* const edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumSize(minimum);
  return edit;
}

} // namespace

// A caller that passes no name gets the class name as the object name. The widgets are created
// page by page, and the steps after addSharedPages rely on all of them being there.
TelephoneCallWizardBase::TelephoneCallWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "TelephoneCallWizardBase", modal, flags, "telephone.png")
{
  // Page 1: the overview, one row per step under the picture and the heading.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  // Object names for the picture and the heading, in the same order as the two label members
  // handed to addOverview below.
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // Fills in the label members named in the call, so none of them may be used before it. Each row
  // pairs a picture label with the text label beside it; languageChange lists the same pairs in
  // the same order and has to change along with this list.
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "telephone.png", textLabel9_2_2_2, textLabel10_2_2_2,
    {
      {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
      {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
      {textLabel3_2_2, "textLabel3_2_2", "folderPreferences.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
      {textLabel3_2_2_2, "textLabel3_2_2_2", "folderDocument.png", textLabel1_3_2_2_2, "textLabel1_3_2_2_2"},
      {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2, "textLabel1_3_2_2_2_2"},
      {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2"},
    });
  // Possible only now that addOverview has set the member.
  textLabel10_2_2_2->setMinimumSize(350, 30);
  addPage(mOpeningPage, QString());

  // Page 2: the call. No layout of its own: the header and the fields sit at fixed places.
  mDescriptionPage = new QWidget(this);
  mDescriptionPage->setObjectName("mDescriptionPage");
  layout34_3_2_2_2 = new QWidget(mDescriptionPage);
  layout34_3_2_2_2->setObjectName("layout34_3_2_2_2");
  // The header ends at y = 3 + 74 = 77, which leaves 6 pixels before layout55 starts at 83.
  // Nothing moves the two parts apart if one of them grows, so a taller header needs a new
  // position for layout55 as well.
  layout34_3_2_2_2->setGeometry(12, 3, 618, 74);
  AssistantPageHeader const header(layout34_3_2_2_2,
                                   {"textLabel9_2_3_2_2_2", "textLabel10_2_3_2_2_2", "textLabel11_3_2_2_2",
                                    "textLabel12_3_2_2_2", "layout34_3_2_2_2Layout"},
                                   QStringLiteral("folderEdit.png"), QStringLiteral("about.png"));
  // The header object is local to this constructor, so its labels are kept in members for
  // languageChange to fill in.
  textLabel9_2_3_2_2_2 = header.picture;
  textLabel10_2_3_2_2_2 = header.heading;
  textLabel11_3_2_2_2 = header.infoPicture;
  textLabel12_3_2_2_2 = header.subHeading;
  // The header's fixed position already gives it its distance from the page's edge, so the row
  // adds none of its own.
  header.row->setContentsMargins(0, 0, 0, 0);
  layout34_3_2_2_2->setLayout(header.row);

  layout55 = new QWidget(mDescriptionPage);
  layout55->setObjectName("layout55");
  layout55->setGeometry(12, 83, 643, 397);
  // Given layout55 as its parent, the layout installs itself there; the header's row above needs
  // the explicit setLayout instead.
  layout55Layout = new QVBoxLayout(layout55);
  layout55Layout->setObjectName("layout55Layout");
  layout55Layout->setContentsMargins(11, 11, 11, 11);
  layout55Layout->setSpacing(6);
  // Adds one line to the column, so the order of the calls is the order of the rows on the page. A
  // null entry stands for a stretch: a label, a date, a time and then null keep the three widgets
  // together at the left, while a row without null lets its widgets share the full width.
  auto addRow = [this](std::initializer_list<QWidget*> widgets) {
    auto* const line = new QHBoxLayout();
    line->setSpacing(6);
    for (QWidget* widget : widgets) {
      if (widget)
        line->addWidget(widget);
      else
        line->addStretch(1);
    }
    layout55Layout->addLayout(line);
  };
  textLabel1 = makeRowLabel(layout55, "textLabel1", QSize(612, 15));
  addRow({textLabel1, nullptr});
  mSummary = makeLineEdit(layout55, "mSummary", QSize(580, 20));
  // The field refuses characters past the eightieth, whether typed or pasted. The text becomes the
  // project's name.
  mSummary->setMaxLength(80);
  addRow({mSummary});
  textLabel4_2 = makeRowLabel(layout55, "textLabel4_2", QSize(125, 20));
  mDueDateProjectDesc = makeDateEdit(layout55, "mDueDateProjectDesc");
  mDueDateTimeProjectDesc = makeTimeEdit(layout55, "mDueDateTimeProjectDesc");
  addRow({textLabel4_2, mDueDateProjectDesc, mDueDateTimeProjectDesc, nullptr});
  textLabel4 = makeRowLabel(layout55, "textLabel4", QSize(125, 20));
  mtextEditWhom = makeLineEdit(layout55, "mtextEditWhom", QSize(400, 20));
  addRow({textLabel4, mtextEditWhom});
  textLabel4_4 = makeRowLabel(layout55, "textLabel4_4", QSize(125, 20));
  mEditTitle = makeLineEdit(layout55, "mEditTitle", QSize(400, 20));
  addRow({textLabel4_4, mEditTitle});
  // The multi-line fields are two lines high.
  auto notes = [this](char const* name) {
    LegacyTextEdit* const edit = makeNotesEdit(layout55, name, QSize(485, 40));
    // Keeps spare height in the column from going to these fields; their width is not limited.
    edit->setMaximumHeight(40);
    edit->setFrameShape(QFrame::StyledPanel);
    edit->setFrameShadow(QFrame::Sunken);
    return edit;
  };
  textLabel4_4_2_2_4 = makeRowLabel(layout55, "textLabel4_4_2_2_4", QSize(125, 30));
  mtextEditCompany = notes("mtextEditCompany");
  addRow({textLabel4_4_2_2_4, mtextEditCompany});
  textLabel4_4_4 = makeRowLabel(layout55, "textLabel4_4_4", QSize(125, 20));
  mEditPhone = makeLineEdit(layout55, "mEditPhone", QSize(130, 20));
  textLabel4_4_4_2 = makeRowLabel(layout55, "textLabel4_4_4_2", QSize(75, 20));
  mEditAddress = makeLineEdit(layout55, "mEditAddress", QSize(260, 20));
  // The stretch stands in the middle here, so the telephone number stays at the left and the email
  // address with its label is pushed towards the right edge.
  addRow({textLabel4_4_4, mEditPhone, nullptr, textLabel4_4_4_2, mEditAddress});
  textLabel4_4_2_2 = makeRowLabel(layout55, "textLabel4_4_2_2", QSize(125, 30));
  mtextEditAttendees = notes("mtextEditAttendees");
  addRow({textLabel4_4_2_2, mtextEditAttendees});
  textLabel4_4_2_2_2 = makeRowLabel(layout55, "textLabel4_4_2_2_2", QSize(125, 30));
  mtextEditTopic = notes("mtextEditTopic");
  addRow({textLabel4_4_2_2_2, mtextEditTopic});
  textLabel4_4_2_2_3 = makeRowLabel(layout55, "textLabel4_4_2_2_3", QSize(125, 30));
  mtextEditGoals = notes("mtextEditGoals");
  addRow({textLabel4_4_2_2_3, mtextEditGoals});

  // Made by hand because this caption may wrap: a long translation takes a second line instead of
  // widening the label column.
  textLabel6_2_2 = new QLabel(layout55);
  textLabel6_2_2->setObjectName("textLabel6_2_2");
  textLabel6_2_2->setMinimumSize(125, 30);
  textLabel6_2_2->setWordWrap(true);
  textLabel6_2_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  textLabel6_2_2->setFont(measuredFont(textLabel6_2_2->font()));
  // Radio buttons with the same parent exclude each other, so this box is what makes No and Yes
  // one choice. Moving either button to another parent would let both be checked. Neither is
  // checked here.
  buttonGroup3 = new QGroupBox(layout55);
  buttonGroup3->setObjectName("buttonGroup3");
  buttonGroup3->setFixedSize(120, 40);
  buttonGroup3->setFlat(true);
  // The selector goes by object name, so the name set above must stay the same for the frame to
  // disappear. It also keeps the style from reaching other group boxes.
  buttonGroup3->setStyleSheet(QStringLiteral("QGroupBox#buttonGroup3 { border: none; margin: 0; padding: 0; }"));
  auto* const choice = new QHBoxLayout(buttonGroup3);
  choice->setContentsMargins(0, 0, 0, 0);
  choice->setSpacing(6);
  mRadioButtonNo = new QRadioButton(buttonGroup3);
  mRadioButtonNo->setObjectName("mRadioButtonNo");
  mRadioButtonNo->setMinimumWidth(50);
  choice->addWidget(mRadioButtonNo);
  mRadioButtonYes = new QRadioButton(buttonGroup3);
  mRadioButtonYes->setObjectName("mRadioButtonYes");
  choice->addWidget(mRadioButtonYes);
  mDueDateFollowUp = makeDateEdit(layout55, "mDueDateFollowUp");
  mDueDateTimeFollowUp = makeTimeEdit(layout55, "mDueDateTimeFollowUp");
  addRow({textLabel6_2_2, buttonGroup3, mDueDateFollowUp, mDueDateTimeFollowUp, nullptr});
  // The title stays empty until languageChange sets it.
  addPage(mDescriptionPage, QString());

  // Comes after the two pages above because the shared pages follow them in the wizard, and before
  // languageChange, which also sets texts on the shared pages.
  addSharedPages("telephone.png", nullptr, 460);

  // Help is hidden by the assistant; the slot stays as the form declares it.
  connect(this, &LegacyWizard::helpClicked, this, &TelephoneCallWizardBase::MeetingWizardBase_helpClicked);
  // A virtual call made from a constructor runs this class's version, so an override in a subclass
  // does not take part here. All widgets must exist by now, and the texts must be in place before
  // the measuring below, since the room a label needs depends on its text.
  languageChange();
  alignLabelColumn({textLabel4_2, textLabel4, textLabel4_4, textLabel4_4_2_2_4, textLabel4_4_4, textLabel4_4_2_2,
                    textLabel4_4_2_2_2, textLabel4_4_2_2_3, textLabel6_2_2});
  // The email label stands in the middle of its row, so it is aligned apart from the first column
  // and neither width influences the other.
  alignLabelColumn({textLabel4_4_4_2});
  // Wider where the labels' font needs it, so that every row keeps its margin; without a layout the
  // page would not ask for the room its two parts take.
  layout55->resize(layout55->size().expandedTo(layout55Layout->minimumSize()));
  // QRect's right and bottom name the last pixel inside, hence the added 1. At the initial size
  // the right edge is 12 + 643 - 1 = 654 and the bottom edge 83 + 397 - 1 = 479, so the page asks
  // for at least 655 by 480.
  mDescriptionPage->setMinimumSize(layout55->geometry().right() + 1, layout55->geometry().bottom() + 1);
  resize(QSize(655, 562).expandedTo(minimumSizeHint()));
  // The tab key follows the rows from top to bottom and each row from left to right. A new field
  // has to be entered here at its place, or it falls outside this chain.
  QWidget* const order[] = {mSummary,       mDueDateProjectDesc, mDueDateTimeProjectDesc, mtextEditWhom,
                            mEditTitle,     mtextEditCompany,    mEditPhone,              mEditAddress,
                            mtextEditAttendees, mtextEditTopic,  mtextEditGoals,          mRadioButtonNo,
                            mRadioButtonYes, mDueDateFollowUp,   mDueDateTimeFollowUp};
  // Links neighbours in pairs, starting at 1 because each step looks back one place: 15 fields
  // give 14 links. The pairs must be set from first to last, as each link builds on the one
  // before.
  for (size_t index = 1; index < std::size(order); ++index)
    setTabOrder(order[index - 1], order[index]);
}

// The widgets belong to their Qt parents, which delete them, so the pointer members need no
// cleaning up.
TelephoneCallWizardBase::~TelephoneCallWizardBase() = default;

// Sets texts only and creates nothing, so it can run again on a finished form. The constructor
// needs it once, after the last page has been added.
void TelephoneCallWizardBase::languageChange()
{
  setWindowTitle(tr("Telephone Assistant"));
  // Just the heading and the second step are worded here for the telephone call; the other steps
  // are left to setOverviewTexts.
  setOverviewTexts({mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
                    {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2}, {textLabel3_2_2, textLabel1_3_2_2},
                      {textLabel3_2_2_2, textLabel1_3_2_2_2}, {textLabel3_2_2_2_2, textLabel1_3_2_2_2_2},
                      {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2}}}},
                   {.heading = tr("<h2><b>Telephone Call Assistant Overview</b></h2>"),
                    .step2 = tr("<b>Step 2</b> - Add your telephone call information to the project folder.")});

  // The labels go in as picture, heading, info picture and subheading, the order in which the
  // constructor took them from the header.
  setHeaderTexts({textLabel9_2_3_2_2_2, textLabel10_2_3_2_2_2, textLabel11_3_2_2_2, textLabel12_3_2_2_2},
                 tr("<h2><b>Add your phone call information...</b></h2>"),
                 tr("Enter the following information from your phone call.  This information will be "
                    "used for the project's title and description."));
  textLabel1->setText(tr("Subject of call (Project Name):"));
  mSummary->setWhatsThis(tr("What did you talk about? Enter a short description. This will be used for the project "
                            "name."));
  textLabel4_2->setText(tr("Date and time of call:"));
  mDueDateProjectDesc->setWhatsThis(tr("Enter the date of the meeting. In order to advance from MM to DD and YY "
                                       "press the right arrow key. You can also click on the down arrow to choose "
                                       "from a calendar. "));
  mDueDateTimeProjectDesc->setWhatsThis(tr("Enter the time of the meeting. In order to use the arrows to the right, "
                                           "click on a portion of the time (e.g. 12) and click on the up and down "
                                           "arrow to advance up and down."));
  textLabel4->setText(tr("To whom did you speak?"));
  mtextEditWhom->setWhatsThis(tr("Enter the name of the person(s) who were involved in the telephone conversation."));
  textLabel4_4->setText(tr("Title:"));
  mEditTitle->setWhatsThis(tr("What is the title(s) of the persons you spoke with?"));
  textLabel4_4_2_2_4->setText(tr("Company Information:"));
  mtextEditCompany->setWhatsThis(tr("Enter the company name along with any other information about the company that "
                                    "might be useful in the future."));
  textLabel4_4_4->setText(tr("Telephone Number:"));
  mEditPhone->setWhatsThis(tr("Enter the telephone number of the person on the telephone call."));
  textLabel4_4_4_2->setText(tr("Email Address:"));
  mEditAddress->setWhatsThis(tr("Enter the email address of the person on the telephone call. "));
  textLabel4_4_2_2->setText(tr("Attendees:"));
  mtextEditAttendees->setWhatsThis(tr("Enter the attendees of the call. This is a text field so you can enter what "
                                      "you want. You can refer to attendees by whatever reference you commonly use "
                                      "such as first name, first name and last name, or email address."));
  textLabel4_4_2_2_2->setText(tr("Topic:"));
  // Typographic quotation marks and apostrophe.
  mtextEditTopic->setWhatsThis(tr("Enter the purpose of the meeting. An example would be \u201cDiscussion about "
                                  "Next Year\u2019s Budget.\u201d    "));
  textLabel4_4_2_2_3->setText(tr("Goals:"));
  mtextEditGoals->setWhatsThis(tr("Enter what you wanted to accomplish from the meeting."));
  textLabel6_2_2->setText(tr("Follow up call required?"));
  // The box shows no title, because the label to its left already asks the question.
  buttonGroup3->setTitle(QString());
  // One text for both buttons, so the help is the same whichever of them the user asks about.
  QString const followUpHelp = tr("If a follow up call is required, a reminder task will be assigned to the project "
                                  "originator on the specified date.");
  mRadioButtonNo->setText(tr("No"));
  mRadioButtonNo->setWhatsThis(followUpHelp);
  mRadioButtonYes->setText(tr("Yes"));
  mRadioButtonYes->setWhatsThis(followUpHelp);
  mDueDateFollowUp->setWhatsThis(tr("Enter the date of the follow up call. In order to advance from MM to DD and YY "
                                    "press the right arrow key. You can also click on the down arrow to choose from "
                                    "a calendar."));
  mDueDateTimeFollowUp->setWhatsThis(tr("Enter the time of the follow up call. In order to use the arrows to the "
                                        "right, click on a portion of the time (e.g. 12) and click on the up and "
                                        "down arrow to advance up and down."));
  // Replaces the empty title given to addPage. The count covers the shared pages too, so it has to
  // change when a page is added or removed.
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  // The shared pages take these two headings from the assistant that uses them.
  setSharedPageTexts(tr("<h2><b>Insert document(s) into the project folder...</b></h2>"),
                     tr("<h2><b>Telephone Call Assistant Summary...</b></h2>"));
}

// This slot and those after it down to the end only warn, passing the class and slot names as
// plain strings. The strings do not follow a renaming, so they must be changed by hand.
void TelephoneCallWizardBase::changeResource()
{
  warnNotImplemented("TelephoneCallWizardBase", "changeResource");
}

void TelephoneCallWizardBase::mChangeResource_clicked()
{
  warnNotImplemented("TelephoneCallWizardBase", "mChangeResource_clicked");
}

void TelephoneCallWizardBase::nextResource()
{
  warnNotImplemented("TelephoneCallWizardBase", "nextResource");
}

void TelephoneCallWizardBase::removeResource()
{
  warnNotImplemented("TelephoneCallWizardBase", "removeResource");
}

void TelephoneCallWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("TelephoneCallWizardBase", "taskSummaryTextChanged");
}

void TelephoneCallWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("TelephoneCallWizardBase", "taskSummaryExitFocus");
}

void TelephoneCallWizardBase::createNewContact()
{
  warnNotImplemented("TelephoneCallWizardBase", "createNewContact");
}

void TelephoneCallWizardBase::mtextEditLocation_returnPressed()
{
  warnNotImplemented("TelephoneCallWizardBase", "mtextEditLocation_returnPressed");
}

// TelephoneCallWizard overrides this one to move the focus, so the warning appears only for a
// subclass that does not.
void TelephoneCallWizardBase::textEditLocationReturnPressed()
{
  warnNotImplemented("TelephoneCallWizardBase", "textEditLocationReturnPressed");
}

// The constructor connects the wizard's help signal here. The connection goes through the virtual
// slot, so an override in a subclass would receive the signal.
void TelephoneCallWizardBase::MeetingWizardBase_helpClicked()
{
  warnNotImplemented("TelephoneCallWizardBase", "MeetingWizardBase_helpClicked");
}

void TelephoneCallWizardBase::browseButtonClicked()
{
  warnNotImplemented("TelephoneCallWizardBase", "browseButtonClicked");
}

void TelephoneCallWizardBase::removeButtonClicked()
{
  warnNotImplemented("TelephoneCallWizardBase", "removeButtonClicked");
}
