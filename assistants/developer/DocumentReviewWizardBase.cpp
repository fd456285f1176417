/*
 * Builds the three-page form of the document review assistant as plain Qt widgets, leaving empty
 * group boxes where the editors and the reviewer list go. The constructor creates the widgets page
 * by page without any text, then calls languageChange() for captions, priority entries and page
 * titles, and last sets the size and connects the Add button. The small helpers above the class
 * give the pages the same margins, spacing and object names. Adding a reviewer is left to a
 * subclass through the virtual slot changeResource().
 */
#include "assistants/developer/DocumentReviewWizardBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
// Passing the page to the layout's constructor installs the layout on it, so the page owns the
// layout and no further call is needed.
QVBoxLayout* pageLayout(QWidget* page)
{
  auto* const layout = new QVBoxLayout(page);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

// The row has no parent when it is made. The page's layout takes ownership at addLayout(), so a
// row that is never added there would leak.
QHBoxLayout* row(char const* name)
{
  auto* const layout = new QHBoxLayout();
  layout->setObjectName(QString::fromLatin1(name));
  layout->setSpacing(6);
  return layout;
}

// A maximumHeight of 0, the default, means no limit; a positive value caps the label so that the
// fields and group boxes get the spare height of the page. The text is left empty for
// languageChange().
QLabel* label(QWidget* page, char const* name, int maximumHeight = 0)
{
  auto* const made = new QLabel(page);
  made->setObjectName(QString::fromLatin1(name));
  if (maximumHeight > 0)
    made->setMaximumHeight(maximumHeight);
  return made;
}

// Not editable, so the user can only pick an entry that the code has put in the list.
QComboBox* choice(QWidget* page, char const* name)
{
  auto* const made = new QComboBox(page);
  made->setObjectName(QString::fromLatin1(name));
  made->setEditable(false);
  return made;
}

// An empty, named frame that only holds a place in the layout; the wizard built on this form puts
// its own control there.
QGroupBox* placeholder(QWidget* page, char const* name)
{
  auto* const made = new QGroupBox(page);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}
} // namespace

DocumentReviewWizardBase::DocumentReviewWizardBase(QWidget* parent, char const* name, bool modal,
                                                   Qt::WindowFlags flags)
  : LegacyWizard(parent, name, modal, flags)
{
  // An empty name counts as no name, so the object can be found by its class name in both cases.
  if (!name || !*name)
    setObjectName(QStringLiteral("DocumentReviewWizardBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("wizard.png")));

  // The page's parent is the wizard and each control's parent is its page, so Qt deletes them all
  // with the wizard and no destructor code is needed.
  mDescriptionPage = new QWidget(this);
  mDescriptionPage->setObjectName(QStringLiteral("mDescriptionPage"));
  QVBoxLayout* const descriptionLayout = pageLayout(mDescriptionPage);
  textLabel1 = label(mDescriptionPage, "textLabel1", 20);
  descriptionLayout->addWidget(textLabel1);
  mSummary = new QLineEdit(mDescriptionPage);
  mSummary->setObjectName(QStringLiteral("mSummary"));
  descriptionLayout->addWidget(mSummary);
  // The cap of 38 has to hold two lines of text, since the caption set in languageChange()
  // contains a line break. A longer caption needs a larger cap here.
  textLabel2 = label(mDescriptionPage, "textLabel2", 38);
  descriptionLayout->addWidget(textLabel2);
  mProjectDescriptionPlaceholder = placeholder(mDescriptionPage, "mProjectDescriptionPlaceholder");
  descriptionLayout->addWidget(mProjectDescriptionPlaceholder);
  // Pages are shown in the order they are added, and the titles say "Step 1 of 3" and so on, so
  // the order of the addPage() calls and those titles must be changed together. The title stays
  // empty until languageChange().
  addPage(mDescriptionPage, QString());

  mProjectDetailsPage = new QWidget(this);
  mProjectDetailsPage->setObjectName(QStringLiteral("mProjectDetailsPage"));
  QVBoxLayout* const detailsLayout = pageLayout(mProjectDetailsPage);
  QHBoxLayout* const layout8 = row("layout8");
  textLabel5 = label(mProjectDetailsPage, "textLabel5");
  layout8->addWidget(textLabel5);
  // The date starts as today in local time, worked out from the current time in seconds since the
  // epoch.
  mDueDate = new QtDateEdit(mProjectDetailsPage, "mDueDate", QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  layout8->addWidget(mDueDate);
  mDueDateTime = new QtTimeEdit(mProjectDetailsPage, "mDueDateTime");
  layout8->addWidget(mDueDateTime);
  // The expanding spacer takes up the width left in the row, which keeps the label and its fields
  // together at the left. The two rows below do the same.
  layout8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  detailsLayout->addLayout(layout8);
  QHBoxLayout* const layout14 = row("layout14");
  textLabel6 = label(mProjectDetailsPage, "textLabel6");
  layout14->addWidget(textLabel6);
  mPriority = choice(mProjectDetailsPage, "mPriority");
  layout14->addWidget(mPriority);
  layout14->addItem(new QSpacerItem(270, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  detailsLayout->addLayout(layout14);
  QHBoxLayout* const layout13 = row("layout13");
  textLabel7 = label(mProjectDetailsPage, "textLabel7");
  layout13->addWidget(textLabel7);
  // The department list stays empty here; unlike the priorities, its entries are not fixed texts
  // of the form.
  mDepartment = choice(mProjectDetailsPage, "mDepartment");
  layout13->addWidget(mDepartment);
  layout13->addItem(new QSpacerItem(228, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  detailsLayout->addLayout(layout13);
  // A vertical spacer takes the remaining height, so the three rows stay at the top of the page
  // instead of spreading out.
  detailsLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  addPage(mProjectDetailsPage, QString());

  mCollaboratorPage = new QWidget(this);
  mCollaboratorPage->setObjectName(QStringLiteral("mCollaboratorPage"));
  QVBoxLayout* const collaboratorLayout = pageLayout(mCollaboratorPage);
  QHBoxLayout* const layout15 = row("layout15");
  textLabel12 = label(mCollaboratorPage, "textLabel12", 20);
  layout15->addWidget(textLabel12);
  mChangeResource = new QPushButton(mCollaboratorPage);
  mChangeResource->setObjectName(QStringLiteral("mChangeResource"));
  mChangeResource->setMaximumWidth(100);
  mChangeResource->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("newContact.png")));
  layout15->addWidget(mChangeResource);
  collaboratorLayout->addLayout(layout15);
  mResourcesPlaceholder = placeholder(mCollaboratorPage, "mResourcesPlaceholder");
  collaboratorLayout->addWidget(mResourcesPlaceholder);
  textLabel10 = label(mCollaboratorPage, "textLabel10", 20);
  collaboratorLayout->addWidget(textLabel10);
  mTaskSummary = new QLineEdit(mCollaboratorPage);
  mTaskSummary->setObjectName(QStringLiteral("mTaskSummary"));
  collaboratorLayout->addWidget(mTaskSummary);
  // Three lines of text go into this label, hence the higher cap of 50.
  textLabel9 = label(mCollaboratorPage, "textLabel9", 50);
  collaboratorLayout->addWidget(textLabel9);
  mTaskDescriptionPlaceholder = placeholder(mCollaboratorPage, "mTaskDescriptionPlaceholder");
  collaboratorLayout->addWidget(mTaskDescriptionPlaceholder);
  addPage(mCollaboratorPage, QString());

  // Must come after all widgets and pages exist, because it writes to each of them. Called from a
  // constructor, it runs this class's version even if a subclass overrides it.
  languageChange();
  // At least 600 by 480, but never below what the contents ask for: a hint of 640 by 400 gives 640
  // by 480. The texts must be set first, because they add to the hint.
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));
  // The slot is virtual, so a click runs the override of a subclass although the base class's
  // member is named here.
  connect(mChangeResource, &QPushButton::clicked, this, &DocumentReviewWizardBase::changeResource);
}

DocumentReviewWizardBase::~DocumentReviewWizardBase() = default;

// Reached only when a subclass does not override the slot; it then leaves a line in the log and
// changes nothing.
void DocumentReviewWizardBase::changeResource()
{
  qWarning("DocumentReviewWizardBase::changeResource(): Not implemented yet");
}

void DocumentReviewWizardBase::nextResource()
{
  qWarning("DocumentReviewWizardBase::nextResource(): Not implemented yet");
}

void DocumentReviewWizardBase::languageChange()
{
  setWindowTitle(tr("Document Review ..."));
  textLabel1->setText(tr("Please enter a brief summary (preferably 80 characters or less) of this project:"));
  textLabel2->setText(tr("Now enter a detailed description of the work that needs to be done as part of this "
                         "project.\nInclude any details that may be required to complete this work:"));
  textLabel5->setText(tr("By when must this work be done?"));
  textLabel6->setText(tr("What's the priority of this work?"));
  // Emptied first so that a second call replaces the five entries instead of adding five more. The
  // order matters to code that goes by index: Top is 0, Normal is 2 and Bottom is 4.
  mPriority->clear();
  mPriority->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("priorityTop.png")), tr("Top"));
  mPriority->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("priorityHigh.png")), tr("High"));
  mPriority->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("priorityNormal.png")), tr("Normal"));
  mPriority->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("priorityLow.png")), tr("Low"));
  mPriority->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("priorityBottom.png")), tr("Bottom"));
  textLabel7->setText(tr("In which department will most of this work be done?"));
  textLabel12->setText(tr("Please select the resource that must complete this work:"));
  // The ampersand makes A the button's shortcut key; a translation should keep one in its text.
  mChangeResource->setText(tr("&Add"));
  textLabel10->setText(tr("Now enter a brief summary (preferably 80 characters or less) of this task:"));
  textLabel9->setText(tr("Finally describe, in detail, what this resource needs to do to complete their portion of "
                         "the work,\nwhat to do when the work is complete, and what they should do if they require "
                         "assistance\ncompleting their work."));
  setTitle(mDescriptionPage, tr("Step 1 of 3: describe the work to be done ..."));
  setTitle(mProjectDetailsPage, tr("Step 2 of 3: Select due date, priority, etc."));
  setTitle(mCollaboratorPage, tr("Step 3 of 3: add document collaborators ..."));
}
