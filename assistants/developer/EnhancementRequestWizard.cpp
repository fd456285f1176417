/*
 * Runs the one-page enhancement request: it offers the products, checks that a name and a summary
 * were entered, and writes both into the project that mFiling holds. The base class
 * ProductRequestWizard drives the steps and calls the overrides here for the page to finish on,
 * the check, the text to file and the task to close. The typed summary is only read, never
 * changed, so the page still shows it if filing fails.
 */
#include "assistants/developer/EnhancementRequestWizard.h"

#include "assistants/developer/RequestFormParts.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <memory>

using namespace RequestFormParts;

namespace
{
// Each pair is the entry shown to the member and the name of the workflow template it stands for.
// The template name is used to fetch the template, so it must match the stored name exactly. The
// order here does not matter to the list, which is sorted when it is loaded.
std::array<ProductRequestFiling::Product, 8> const kProducts = {{
  {"Automated Tester", "NEW-_ - AutoTest: Product Change"},
  {"In-House Tool", "NEW-_ - InHouse Tool: Product Change"},
  {"Vesk Installer", "NEW-_ - Veskinst: Product Change"},
  {"Vesk RuzizorEdezivu", "NEW-_ - Pelsa: Product Change"},
  {"Vesk Messenger", "NEW-_ - Msgr: Product Change"},
  {"Vesk VedureraZeraruv", "NEW-_ - Trelo: Product Change"},
  {"Vesk Server Installer", "NEW-_ - Trelo: Product Change"},
  {"PCS", "NEW-_ - Ottra: Product Change"},
}};
} // namespace

// One HTML fragment without html or body tags, because it is inserted into an existing document.
// The hints in angle brackets are written with &lt; and &gt; so that they show as text and are not
// read as tags.
char const* const EnhancementRequestWizard::kSections =
  "<p><b>REQUIREMENTS:</b></p>"
  "<p>&lt; This field identifies each specific objective that must be met before this project can be considered "
  "successfully completed.  For the most part, IMPLEMENTATION DETAILS ARE NOT PART OF THE REQUIREMENTS; requirements "
  "do not say how something will be done, only what needs to be accomplished.<br>Requirements are written with our "
  "customer as the audience.  If customers will not be directly affected by the completion of this project, the "
  "requirements are written with our company's owners as the audience.  A project's requirements justify why we're "
  "even bothering to complete the project - what's the benefit. &gt;<p>"
  "<p><b>HIGH-LEVEL DESIGN:</b></p>"
  "<p>&lt; This field describes how the user experience will change to achieve this project's objectives - to meet "
  "this project's requirements.  Use plain English, and be sure that each of the requirements listed above will be "
  "met.  If any dialogs are to be added or modified, include a screenshot in this project's \"High Level Design\" "
  "related items folder.  ANYTHING that will be presented to the user MUST be included in this high-level design.  "
  "This includes e-mail message texts, error messages, new dialogs, web pages, etc. &gt;</p>"
  "<p><b>LOW-LEVEL DESIGN:</b></p>"
  "<p>&lt; This field describes how the code (.cpp & .h files, .html files, perl scripts, configuration files, etc.) "
  "will be changed to implement the high-level design and ultimately meet this project's requirements.  This field "
  "is filled in as part of task 06. &gt;</p>"
  "<p><b>AREAS TO TEST:</b></p>"
  "<p>&lt; This field helps the tester(s) identify where to focus their testing efforts.  This may involve running "
  "through existing parts of one or more test matrices.  It may also involve adding items to one or more test "
  "matrices.  Identify each part of the system that may have been affected by this project's changes here. &gt;</p>";

std::span<ProductRequestFiling::Product const> EnhancementRequestWizard::Products()
{
  return kProducts;
}

// The base class builds the form first, so the placeholder group box already exists when the
// summary editor is made for it.
EnhancementRequestWizard::EnhancementRequestWizard(char const* department, char const* memberName,
                                                   char const* parentProjectID, QWidget* parent, char const* name,
                                                   bool modal, Qt::WindowFlags flags)
  : ProductRequestWizard(department, memberName, parentProjectID, parent, name, modal, flags),
    mSummaryEditor(Editor(mProjectSummaryPlaceholder))
{
  loadProductsCombo(kProducts);
  // Finish can be pressed from the start, even with empty fields; validateFinish() does the
  // checking. With a single page there is nothing to go back to, so the Back button is hidden.
  setFinishEnabled(mNameAndSummaryPage, true);
  backButton()->hide();
}

EnhancementRequestWizard::~EnhancementRequestWizard() = default;

QWidget* EnhancementRequestWizard::finishPage() const
{
  return mNameAndSummaryPage;
}

bool EnhancementRequestWizard::validateFinish(XString& message)
{
  return validatePage1(message);
}

void EnhancementRequestWizard::show()
{
  EnhancementRequestWizardBase::show();
  setInitialPageFocus();
}

void EnhancementRequestWizard::help() {}

// The product is the first field in the tab order, so the member can work down the page from
// there.
void EnhancementRequestWizard::setInitialPageFocus()
{
  mProductComboBox->setFocus();
}

// Checks the name before the summary and reports only the first one missing: with both empty, the
// message asks for the name. The message is left untouched when the page is complete.
bool EnhancementRequestWizard::validatePage1(XString& message)
{
  QWidget* empty = nullptr;
  char const* text = nullptr;
  if (mProjectName->text().isEmpty()) {
    empty = mProjectName;
    text = "Please give the project a name.";
  } else if (IsEmpty(mSummaryEditor)) {
    // Focus must go to the text field inside the panel, so that the member can type at once.
    empty = mSummaryEditor->getTextField();
    text = "Please describe the enhancement.";
  }
  if (!empty)
    return true;
  // The page is brought to the front before the focus is set, so the field that gets it is
  // visible.
  showPage(mNameAndSummaryPage);
  empty->setFocus();
  message = tr(text).toUtf8().constData();
  return false;
}

// The task is found by its full name, so kFirstTaskName must equal the name used in the templates.
// If no task has that name, nothing is closed and no error is raised.
void EnhancementRequestWizard::closeTask1()
{
  mFiling.closeTask(kFirstTaskName);
}

// Needs a project already loaded from the template, since the name and description are written
// straight into it.
void EnhancementRequestWizard::copyDlgToProject()
{
  XString const name = projectName();
  // The sections go after the summary as an appended paragraph would, in a copy of the document.
  std::unique_ptr<QTextDocument> const filed(mSummaryEditor->getTextField()->document()->clone());
  // The cursor moves to the end and opens a new paragraph first; otherwise the first section
  // heading would join the last line of the summary.
  QTextCursor end(filed.get());
  end.movePosition(QTextCursor::End);
  end.insertBlock();
  end.insertHtml(QString::fromUtf8(kSections));
  // The header goes in after the sections, but lands above the summary because it is placed at the
  // start of the body. The filed text then reads: SUMMARY, the member's text, REQUIREMENTS and the
  // rest.
  XString const description = insertSectionHeader("<b>SUMMARY:</b>", filed->toHtml().toUtf8().constData());
  mFiling.setNameAndDescription(name, description);
}
