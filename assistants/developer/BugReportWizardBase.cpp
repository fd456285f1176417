/*
 * Builds the bug report form in two stages: the constructor creates the widgets and layouts with
 * object names only, then languageChange puts in the visible texts and the page titles. The three
 * pages are made alike, each a child widget with a grid from PageLayout that is filled and then
 * handed to addPage. Widgets are reached through plain member pointers, so languageChange can run
 * only once they all exist. The group boxes stay empty here and only hold the place, size and help
 * text for the editors.
 */
#include "assistants/developer/BugReportWizardBase.h"

#include "assistants/developer/RequestFormParts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace RequestFormParts;

namespace
{
// Gives all five editor boxes the same 580 and 200, so a change here reaches each page.
QGroupBox* editorPlaceholder(QWidget* page, char const* name)
{
  return Placeholder(page, name, 580, 200);
}
} // namespace

// The order of the steps counts: pages appear in the order of addPage, the texts need all the
// widgets, and the final size needs the texts. A new widget must be created before the
// languageChange call near the end.
BugReportWizardBase::BugReportWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : LegacyWizard(parent, name, modal, flags)
{
  // A null or empty name falls back to the class name; the null test comes first so that the
  // pointer is not read when there is nothing behind it.
  if (!name || !*name)
    setObjectName(QStringLiteral("BugReportWizardBase"));
  // Works on a copy of the form's font, so only the page titles turn bold and family and size
  // still follow the form.
  QFont bold(font());
  bold.setWeight(QFont::Bold);
  setTitleFont(bold);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  // Page 1: the product, the operating system, the name and the description.
  mNameAndDescriptionPage = new QWidget(this);
  mNameAndDescriptionPage->setObjectName(QStringLiteral("mNameAndDescriptionPage"));
  mNameAndDescriptionPageLayout = PageLayout(mNameAndDescriptionPage, "mNameAndDescriptionPageLayout");
  // Headers also sets mTextHeader and mTextHeader2, which languageChange writes to later. Only
  // this first page has them.
  mNameAndDescriptionPageLayout->addLayout(Headers(mNameAndDescriptionPage, mTextHeader, mTextHeader2), 0, 0);
  // On this page the fields take the even grid rows 0 to 8 and the spacers the odd rows 1 to 7. A
  // field put in between moves the row numbers of everything below it.
  Spacer(mNameAndDescriptionPageLayout, 1);
  mTextSelectProduct = Prompt(mNameAndDescriptionPage, "mTextSelectProduct");
  mProductComboBox = Choice(mNameAndDescriptionPage, "mProductComboBox");
  mNameAndDescriptionPageLayout->addLayout(LabelAbove("layout15", mTextSelectProduct, mProductComboBox), 2, 0);
  Spacer(mNameAndDescriptionPageLayout, 3);
  mTextOperatingSystem = Prompt(mNameAndDescriptionPage, "mTextOperatingSystem");
  mOperatingSystemComboBox = Choice(mNameAndDescriptionPage, "mOperatingSystemComboBox");
  mNameAndDescriptionPageLayout->addLayout(LabelAbove("layout15_2", mTextOperatingSystem, mOperatingSystemComboBox),
                                           4, 0);
  Spacer(mNameAndDescriptionPageLayout, 5);
  mTextEnterProjectName = Prompt(mNameAndDescriptionPage, "mTextEnterProjectName");
  mProjectName = NameField(mNameAndDescriptionPage);
  mNameAndDescriptionPageLayout->addLayout(LabelAbove("layout17", mTextEnterProjectName, mProjectName), 6, 0);
  Spacer(mNameAndDescriptionPageLayout, 7);
  mTextEnterProjectDescription = Prompt(mNameAndDescriptionPage, "mTextEnterProjectDescription");
  mProjectDescriptionPlaceholder = editorPlaceholder(mNameAndDescriptionPage, "mProjectDescriptionPlaceholder");
  mNameAndDescriptionPageLayout->addLayout(
    LabelOver("layout16", mTextEnterProjectDescription, "layout27", mProjectDescriptionPlaceholder), 8, 0);
  // The title is left empty here; languageChange sets it later, finding the page by its pointer.
  addPage(mNameAndDescriptionPage, QString());

  // Page 2: the steps to reproduce and to work around.
  mStepsReproduceAndWorkaroundPage = new QWidget(this);
  mStepsReproduceAndWorkaroundPage->setObjectName(QStringLiteral("mStepsReproduceAndWorkaroundPage"));
  mStepsReproduceAndWorkaroundPageLayout =
    PageLayout(mStepsReproduceAndWorkaroundPage, "mStepsReproduceAndWorkaroundPageLayout");
  // Both label and editor pairs go into one column, which then fills the single grid cell 0, 0.
  // The page therefore needs no row numbers or spacers of its own.
  QBoxLayout* const layout17_2 = Column("layout17_2");
  mTextEnterStepsToReproduce = Prompt(mStepsReproduceAndWorkaroundPage, "mTextEnterStepsToReproduce");
  mStepsToReproducePlaceholder = editorPlaceholder(mStepsReproduceAndWorkaroundPage, "mStepsToReproducePlaceholder");
  layout17_2->addLayout(LabelOver("layout14", mTextEnterStepsToReproduce, "layout27_2", mStepsToReproducePlaceholder));
  mTextEnterStepsToWorkaround = Prompt(mStepsReproduceAndWorkaroundPage, "mTextEnterStepsToWorkaround");
  mStepsToWorkaroundPlaceholder =
    editorPlaceholder(mStepsReproduceAndWorkaroundPage, "mStepsToWorkaroundPlaceholder");
  layout17_2->addLayout(
    LabelOver("layout14_2", mTextEnterStepsToWorkaround, "layout27_2_2", mStepsToWorkaroundPlaceholder));
  mStepsReproduceAndWorkaroundPageLayout->addLayout(layout17_2, 0, 0);
  addPage(mStepsReproduceAndWorkaroundPage, QString());

  // Page 3: the impacts.
  mImpactsPage = new QWidget(this);
  mImpactsPage->setObjectName(QStringLiteral("mImpactsPage"));
  mImpactsPageLayout = PageLayout(mImpactsPage, "mImpactsPageLayout");
  QBoxLayout* const layout17_2_2 = Column("layout17_2_2");
  mTextEnterImpactOnCustomer = Prompt(mImpactsPage, "mTextEnterImpactOnCustomer");
  mImpactOnCustomerPlaceholder = editorPlaceholder(mImpactsPage, "mImpactOnCustomerPlaceholder");
  layout17_2_2->addLayout(
    LabelOver("layout14_3", mTextEnterImpactOnCustomer, "layout27_2_3", mImpactOnCustomerPlaceholder));
  mTextEnterImpactOnCompany = Prompt(mImpactsPage, "mTextEnterImpactOnCompany");
  mImpactOnCompanyPlaceholder = editorPlaceholder(mImpactsPage, "mImpactOnCompanyPlaceholder");
  layout17_2_2->addLayout(
    LabelOver("layout14_2_2", mTextEnterImpactOnCompany, "layout27_2_2_2", mImpactOnCompanyPlaceholder));
  mImpactsPageLayout->addLayout(layout17_2_2, 0, 0);
  addPage(mImpactsPage, QString());

  // The function is virtual, but during construction the call runs this class's version. An
  // override in a derived class has to be called again from that class's own constructor if its
  // texts are to show.
  languageChange();
  // Comes after the texts because they influence the minimum size. The larger value wins in each
  // direction: a hint of 700 by 500 gives 700 by 565.
  resize(QSize(624, 565).expandedTo(minimumSizeHint()));

  // Each call places its second widget right after its first, so the chain has to be written from
  // front to back. It runs on across the three pages, and the group boxes stand in for the editors
  // that go into them.
  setTabOrder(mProductComboBox, mOperatingSystemComboBox);
  setTabOrder(mOperatingSystemComboBox, mProjectName);
  setTabOrder(mProjectName, mProjectDescriptionPlaceholder);
  setTabOrder(mProjectDescriptionPlaceholder, mStepsToReproducePlaceholder);
  setTabOrder(mStepsToReproducePlaceholder, mStepsToWorkaroundPlaceholder);
  setTabOrder(mStepsToWorkaroundPlaceholder, mImpactOnCustomerPlaceholder);
  setTabOrder(mImpactOnCustomerPlaceholder, mImpactOnCompanyPlaceholder);
}

// The widgets are children of the wizard or of its pages, so Qt deletes them and nothing is left
// to do here.
BugReportWizardBase::~BugReportWizardBase() = default;

// Can be run again to renew the texts, since each call replaces what was there before. Text that
// the user has typed into the name field is not touched.
void BugReportWizardBase::languageChange()
{
  setWindowTitle(tr("Report a Bug Assistant"));
  mTextHeader->setText(HeaderText());
  mTextHeader2->setText(Header2Text());
  mTextSelectProduct->setText(tr("Please select which product is being affected by the bug:"));
  mProductComboBox->setWhatsThis(tr("Select the product the bug is effecting from the list."));
  mTextOperatingSystem->setText(tr("Please select the operating sytem in use when the bug was found:"));
  // Without the clear a second run would list each system twice. It also drops the user's choice,
  // so a caller that renews the texts later has to restore the selection.
  mOperatingSystemComboBox->clear();
  mOperatingSystemComboBox->addItems({tr("Linux/Unix"), tr("Mac OS X"), tr("Windows 98"), tr("Windows 98se"),
                                      tr("Windows ME"), tr("Windows NT"), tr("Windows 2000"), tr("Windows XP home"),
                                      tr("Windows XP pro")});
  mOperatingSystemComboBox->setWhatsThis(
    tr("Select the operating system which was being used when the bug was discovered."));
  mTextEnterProjectName->setText(tr("Please enter a name for this project (preferably 80 characters or less):"));
  mProjectName->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. "
                                "Make the name descriptive enough to recognize later in a list."));
  mTextEnterProjectDescription->setText(tr("Describe, in detail, what symptoms were exhibited by the bug and what "
                                           "circumstances led up to the discovery of the bug:"));
  // The help sits on the group box, not on an editor. Qt passes a What's This request up to the
  // parent when the child has no help of its own, so a click inside the box still finds it.
  mProjectDescriptionPlaceholder->setWhatsThis(
    tr("Summarize what you were trying to do when the problem manifested, what is or is not happening, and what "
       "should be happening.  Include what version(s) of the product(s) were involved.  For example, \"Vesk "
       "2003.05.28, Vesk server 2003.05.27)."));
  mTextEnterStepsToReproduce->setText(
    tr("Enter the steps to reproduce the bug, please be explicit (more detail is good):"));
  mStepsToReproducePlaceholder->setWhatsThis(
    tr("Describe, step-by-step, what the user does to manifest this problem.  More detail is good."));
  mTextEnterStepsToWorkaround->setText(
    tr("Enter the steps to work around the bug, please be explicit (more detail is good):"));
  mStepsToWorkaroundPlaceholder->setWhatsThis(tr("Describe, step-by-step, what the user can do to complete work while "
                                                 "this problem exists.  More detail is good."));
  mTextEnterImpactOnCustomer->setText(tr("Enter the impact on the customer:"));
  // The br tags make Qt show this help as rich text, so a literal less-than sign or ampersand code
  // added here would be read as markup.
  mImpactOnCustomerPlaceholder->setWhatsThis(
    tr("This field helps us prioritize & schedule when this problem will be fixed.  Typically, citing one (or "
       "more) of the four \"Service Standards\" is a good approach.  For example, if we have a calculation that "
       "indicates that \"2 + 2 = 5\", we have an accuracy issue.<br><br>Please also indicate clearly whether the "
       "impact on the customer is minimal (minor inconvenience, etc.) or major (lost efficiency - like losing a "
       "couple hours' of work).<br><br>Try to be brief."));
  mTextEnterImpactOnCompany->setText(tr("Enter the impact on the company:"));
  mImpactOnCompanyPlaceholder->setWhatsThis(
    tr("This field helps us prioritize & schedule when this problem will be fixed.  There are two primary concerns "
       "that need to be addressed here - how does this problem affect company efficiency and will this problem "
       "affect our company's ability to generate revenue.  For example, will this issue generate a lot of support "
       "calls.<br><br>Try to be brief."));
  // The total is written into each title, so adding or removing a page means changing all three
  // texts.
  setTitle(mNameAndDescriptionPage, tr("Step 1 of 3"));
  setTitle(mStepsReproduceAndWorkaroundPage, tr("Step 2 of 3"));
  setTitle(mImpactsPage, tr("Step 3 of 3"));
}
