/*
 * Lays out the single page of the enhancement request in a one-column grid, with the product, the
 * project name and the summary below two header texts. The shared helpers of RequestFormParts make
 * the parts, and languageChange() fills in the texts once they all exist. The product list and the
 * summary editor are not filled here; the wizard built on this form supplies them.
 */
#include "assistants/developer/EnhancementRequestWizardBase.h"

#include "assistants/developer/RequestFormParts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace RequestFormParts;

EnhancementRequestWizardBase::EnhancementRequestWizardBase(QWidget* parent, char const* name, bool modal,
                                                           Qt::WindowFlags flags)
  : LegacyWizard(parent, name, modal, flags)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("EnhancementRequestWizardBase"));
  QFont bold(font());
  bold.setWeight(QFont::Bold);
  setTitleFont(bold);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  mNameAndSummaryPage = new QWidget(this);
  mNameAndSummaryPage->setObjectName(QStringLiteral("mNameAndSummaryPage"));
  mNameAndSummaryPageLayout = PageLayout(mNameAndSummaryPage, "mNameAndSummaryPageLayout");
  // Headers() creates both header labels and sets the two members, so they may be used only after
  // this call.
  mNameAndSummaryPageLayout->addLayout(Headers(mNameAndSummaryPage, mTextHeader, mTextHeader2), 0, 0);
  // Lifts any height limit on the first header, so its text can wrap over as many lines as it
  // needs.
  mTextHeader->setMaximumHeight(QWIDGETSIZE_MAX);
  // Even grid rows hold content and odd ones hold spacers: 0 headers, 2 product, 4 name, 6
  // summary. A new field needs two more rows, and the rows after it move down.
  Spacer(mNameAndSummaryPageLayout, 1);
  mTextSelectProduct = Prompt(mNameAndSummaryPage, "mTextSelectProduct");
  mProductComboBox = Choice(mNameAndSummaryPage, "mProductComboBox");
  mNameAndSummaryPageLayout->addLayout(LabelAbove("layout15", mTextSelectProduct, mProductComboBox), 2, 0);
  Spacer(mNameAndSummaryPageLayout, 3);
  mTextEnterProjectName = Prompt(mNameAndSummaryPage, "mTextEnterProjectName");
  mProjectName = NameField(mNameAndSummaryPage);
  mNameAndSummaryPageLayout->addLayout(LabelAbove("layout17", mTextEnterProjectName, mProjectName), 4, 0);
  Spacer(mNameAndSummaryPageLayout, 5);
  mTextEnterProjectSummary = Prompt(mNameAndSummaryPage, "mTextEnterProjectSummary");
  mProjectSummaryPlaceholder = Placeholder(mNameAndSummaryPage, "mProjectSummaryPlaceholder", 0, 0);
  mNameAndSummaryPageLayout->addLayout(
    LabelOver("layout16", mTextEnterProjectSummary, "layout27", mProjectSummaryPlaceholder), 6, 0);
  addPage(mNameAndSummaryPage, QString());

  // Comes before the resize because the texts count towards minimumSizeHint(), which may raise the
  // size above 624 by 565.
  languageChange();
  resize(QSize(624, 565).expandedTo(minimumSizeHint()));

  // Tab goes from the product to the name to the summary. Each call links just one pair, so the
  // second must start where the first ended.
  setTabOrder(mProductComboBox, mProjectName);
  setTabOrder(mProjectName, mProjectSummaryPlaceholder);
}

EnhancementRequestWizardBase::~EnhancementRequestWizardBase() = default;

// Sets texts only and leaves the product entries alone, so calling it again keeps the member's
// choice.
void EnhancementRequestWizardBase::languageChange()
{
  setWindowTitle(tr("Request an Enhancement Assistant"));
  mTextHeader->setText(HeaderText());
  mTextHeader2->setText(Header2Text());
  mTextSelectProduct->setText(tr("Please select which product the enhancement will affect:"));
  mProductComboBox->setWhatsThis(tr("Select the product the bug is effecting from the list."));
  mTextEnterProjectName->setText(tr("Please enter a name for this project (preferably 80 characters or less):"));
  mProjectName->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. "
                                "Make the name descriptive enough to recognize later in a list."));
  mTextEnterProjectSummary->setText(
    tr("Enter a detailed description of the work that needs to be done as part of this project:"));
  mProjectSummaryPlaceholder->setWhatsThis(tr("This field describes, in plain English, what the product change will "
                                              "do for the customer and/or the company."));
  // The page carries its own header labels, so the wizard's title for it stays empty.
  setTitle(mNameAndSummaryPage, QString());
}
