/*
 * Collects a bug report on three checked pages and writes it as sections into the project that the
 * product request base files. next() checks the first two pages before leaving them, and
 * validateFinish checks the last one. A validator that finds an empty field goes through
 * missing(), which leads the user to the field and passes back the message. Once the fields are
 * complete, copyDlgToProject joins their texts into one description for mFiling.
 */
#include "assistants/developer/BugReportWizard.h"

#include "assistants/developer/RequestFormParts.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <array>

using namespace RequestFormParts;

namespace
{
// The products offered in the combo box, each with its matching request text. The size is part of
// the type, so it must go up with every added row; a size larger than the list would leave blank
// entries at the end. The table lasts as long as the program, which lets Products() hand out a
// view of it.
std::array<ProductRequestFiling::Product, 17> const kProducts = {{
  {"Vesk RuzizorEdezivu", "BUG-_ - Pelsa: Bug fix"},
  {"Vesk ResourceManager", "BUG-_ - Gundo: Bug fix"},
  {"Vesk VedureraZeraruv", "BUG-_ - Trelo: Bug fix"},
  {"Vesk VedureraZeraruv Xaction", "BUG-_ - Trelo: Bad Xaction"},
  {"Larkfen", "BUG-_ - Larkfen: Bug fix"},
  {"Billing Utility", "BUG-_ - billing: Bug fix"},
  {"In-House Tool", "BUG-_ - InHouseTool: Bug fix"},
  {"Vesk Server", "BUG-_ - Vesksrv: Bug fix"},
  {"Vesk Server Installer", "BUG-_ - Vesk server installer: Bug fix"},
  {"Vesk Installer", "BUG-_ - Veskinst: Bug fix"},
  {"ReBug Vesk RuzizorEdezivu", "REBUG - Pelsa: Bug fix for bug caused by bugfix"},
  {"ReBug Vesk Messenger", "REBUG - Msgr: Bug fix for bug caused by bugfix"},
  {"ReBug Vesk ResourceManager", "REBUG - Gundo: Bug fix for bug caused by bugfix"},
  {"ReBug Vesk VedureraZeraruv", "REBUG - Trelo: Bug fix for bug caused by bugfix"},
  {"PCS", "BUG-_ - Ottra: Bug fix"},
  {"Collaboration Personal Assistant", "BUG-_ - veskPA: Bug fix"},
  {"Developer Personal Assistant", "BUG-_ - devPA: Bug fix"},
}};

// Returns the bytes by value. A caller may pass constData() on only within the same statement,
// because the array is gone after it.
QByteArray textOf(QtRichTextEditorPanel const* editor)
{
  return editor->getTextField()->text().toUtf8();
}
} // namespace

std::span<ProductRequestFiling::Product const> BugReportWizard::Products()
{
  return kProducts;
}

// The base is constructed first, so the placeholders exist when Editor is called on them. The
// editors must be there before the body touches the two step lists.
BugReportWizard::BugReportWizard(char const* department, char const* memberName, char const* parentProjectID,
                                 QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : ProductRequestWizard(department, memberName, parentProjectID, parent, name, modal, flags),
    mDescriptionEditor(Editor(mProjectDescriptionPlaceholder)),
    mImpactOnCompanyEditor(Editor(mImpactOnCompanyPlaceholder)),
    mImpactOnCustomerEditor(Editor(mImpactOnCustomerPlaceholder)),
    mStepsToReproduceEditor(Editor(mStepsToReproducePlaceholder)),
    mStepsToWorkaroundEditor(Editor(mStepsToWorkaroundPlaceholder))
{
  mStepsToReproduceEditor->insertNumberList();
  mStepsToWorkaroundEditor->insertNumberList();
  loadProductsCombo(kProducts);
  // Finish becomes available on the impacts page, the only one for which it is enabled here.
  setFinishEnabled(mImpactsPage, true);
}

BugReportWizard::~BugReportWizard() = default;

QWidget* BugReportWizard::finishPage() const
{
  return mImpactsPage;
}

// The impacts page is the only one left to check: next() has already let the user past the first
// two.
bool BugReportWizard::validateFinish(XString& message)
{
  return validatePage3(message);
}

void BugReportWizard::show()
{
  BugReportWizardBase::show();
  setInitialPageFocus();
}

// Going back checks nothing, so a half-filled page can be left in this direction.
void BugReportWizard::back()
{
  BugReportWizardBase::back();
  setInitialPageFocus();
}

void BugReportWizard::next()
{
  XString message;
  QWidget* const page = currentPage();
  // Pages other than these two count as complete and can be left at once.
  bool const complete = page == mNameAndDescriptionPage           ? validatePage1(message)
                        : page == mStepsReproduceAndWorkaroundPage ? validatePage2(message)
                                                                   : true;
  if (!complete) {
    // The message was stored as UTF-8 by missing() and is turned back the same way.
    ShowMissing(this, QString::fromUtf8(message.getConst()));
    return;
  }
  BugReportWizardBase::next();
  setInitialPageFocus();
}

void BugReportWizard::help() {}

// Puts the cursor where the user starts on the page just shown, so it has to run after the page
// change. On a page not named here the focus stays as it is.
void BugReportWizard::setInitialPageFocus()
{
  QWidget* const page = currentPage();
  if (page == mNameAndDescriptionPage)
    mProductComboBox->setFocus();
  else if (page == mStepsReproduceAndWorkaroundPage)
    mStepsToReproduceEditor->getTextField()->setFocus();
  else if (page == mImpactsPage)
    mImpactOnCustomerEditor->getTextField()->setFocus();
}

// Shows the page before setting the focus, so that the field is visible when it receives it. It
// always returns false, which lets a validator report the gap and fail in one return statement.
bool BugReportWizard::missing(QWidget* page, QWidget* field, char const* text, XString& message)
{
  showPage(page);
  field->setFocus();
  message = tr(text).toUtf8().constData();
  return false;
}

// The checks of a page stop at the first gap, so the user hears of one field at a time. The
// message is left untouched when the page is complete.
bool BugReportWizard::validatePage1(XString& message)
{
  if (mProjectName->text().isEmpty())
    return missing(mNameAndDescriptionPage, mProjectName, "Please give the project a name.", message);
  if (IsEmpty(mDescriptionEditor))
    return missing(mNameAndDescriptionPage, mDescriptionEditor->getTextField(), "Please describe the bug.", message);
  return true;
}

bool BugReportWizard::validatePage2(XString& message)
{
  if (IsEmpty(mStepsToReproduceEditor))
    return missing(mStepsReproduceAndWorkaroundPage, mStepsToReproduceEditor->getTextField(),
                   "Please enter the steps to reproduce the bug.", message);
  if (IsEmpty(mStepsToWorkaroundEditor))
    return missing(mStepsReproduceAndWorkaroundPage, mStepsToWorkaroundEditor->getTextField(),
                   "Please enter the steps to workaround the bug.", message);
  return true;
}

// Asks for the customer before the company, starting with the field that receives the focus when
// the page opens.
bool BugReportWizard::validatePage3(XString& message)
{
  if (IsEmpty(mImpactOnCustomerEditor))
    return missing(mImpactsPage, mImpactOnCustomerEditor->getTextField(),
                   "Please provide the impact the bug has on the customer.", message);
  if (IsEmpty(mImpactOnCompanyEditor))
    return missing(mImpactsPage, mImpactOnCompanyEditor->getTextField(),
                   "Please provide the impact the bug has on the company.", message);
  return true;
}

void BugReportWizard::closeTask1()
{
  mFiling.closeTask(kFirstTaskName);
}

// The order of the statements is the order of the sections in the description.
void BugReportWizard::copyDlgToProject()
{
  XString const name = projectName();
  XString description = insertSectionHeader("<b>DESCRIPTION OF BUG:</b>", textOf(mDescriptionEditor).constData());
  // The operating system is a plain choice without an editor, so its heading and paragraph are
  // written out here. With Linux selected, the section is a bold heading followed by a paragraph
  // that reads Linux.
  description << "<p><b>OPERATING SYSTEM:</b></p><p>" << mOperatingSystemComboBox->currentText().toUtf8().constData()
              << "</p>";
  description << insertSectionHeader("<b>STEPS TO REPRODUCE:</b>", textOf(mStepsToReproduceEditor).constData());
  description << insertSectionHeader("<b>DESCRIPTION OF WORK-AROUND:</b>",
                                     textOf(mStepsToWorkaroundEditor).constData());
  description << insertSectionHeader("<b>IMPACT ON CUSTOMER:</b>", textOf(mImpactOnCustomerEditor).constData());
  description << insertSectionHeader("<b>IMPACT ON COMPANY:</b>", textOf(mImpactOnCompanyEditor).constData());
  mFiling.setNameAndDescription(name, description);
}
