#include "assistants/collaboration/wizards/AssistantWizardForm.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

#include <algorithm>

AssistantWizardForm::AssistantWizardForm(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags,
                                         char const* windowPicture)
  : LegacyWizard(parent, name, modal, flags)
{
  setWindowIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(windowPicture)));
  QFont title = font();
  title.setPointSize(9);
  title.setBold(true);
  setTitleFont(title);
}

AssistantWizardForm::~AssistantWizardForm() = default;

QLabel* AssistantWizardForm::addSecondPicture(QWidget* page, QGridLayout* layout, char const* name, char const* image,
                                              QSize maximum)
{
  QLabel* const picture = makePictureLabel(page, name, QString::fromLatin1(image));
  picture->setMinimumSize(50, 60);
  picture->setMaximumSize(maximum);
  picture->setAlignment(Qt::AlignVCenter);
  auto* const row = qobject_cast<QHBoxLayout*>(layout->itemAtPosition(0, 0)->layout());
  row->insertWidget(1, picture);
  return picture;
}

QLabel* AssistantWizardForm::makeRowLabel(QWidget* parent, char const* name, QSize size)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFixedSize(size);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The fixed sizes hold their texts at the font that they were measured with.
  label->setFont(measuredFont(label->font()));
  return label;
}

void AssistantWizardForm::alignLabelColumn(std::initializer_list<QLabel*> labels)
{
  int width = 0;
  for (QLabel* label : labels) {
    // The widest word, or the whole text of a one-line label, has to fit.
    QFontMetrics const metrics(label->font());
    int needed = label->minimumWidth();
    if (label->maximumHeight() <= 20) {
      needed = std::max(needed, metrics.horizontalAdvance(label->text()) + 2);
    } else {
      for (QString const& word : label->text().split(QLatin1Char(' ')))
        needed = std::max(needed, metrics.horizontalAdvance(word) + 2);
    }
    width = std::max(width, needed);
  }
  for (QLabel* label : labels)
    label->setFixedWidth(width);
}

LegacyTextEdit* AssistantWizardForm::makeNotesEdit(QWidget* parent, char const* name, QSize minimum)
{
  auto* const edit = new LegacyTextEdit(parent, name);
  edit->setMinimumSize(minimum);
  edit->setLineWidth(1);
  edit->setTextFormat(Qt::RichText);
  edit->setTabChangesFocus(true);
  return edit;
}

QtDateEdit* AssistantWizardForm::makeDateEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QtDateEdit(parent, name, QtDateEdit::GetFromYMD(PTime().getDate()));
  edit->setFixedSize(100, 20);
  return edit;
}

QtTimeEdit* AssistantWizardForm::makeTimeEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QtTimeEdit(parent, name);
  edit->setHHMMSS(80000);
  edit->setFixedSize(100, 20);
  return edit;
}

void AssistantWizardForm::setOverviewTexts(OverviewLabels const& labels, OverviewTexts const& texts)
{
  labels.headingPicture->setText(QString());
  labels.heading->setText(texts.heading);
  QString const* const steps[] = {&texts.step1, &texts.step2, &texts.step3, &texts.step4, &texts.step5, &texts.step6};
  for (size_t step = 0; step < labels.steps.size(); ++step) {
    labels.steps[step].first->setText(QString());
    labels.steps[step].second->setText(*steps[step]);
  }
  setTitle(labels.page, tr("Step 1 of 7"));
}

void AssistantWizardForm::setHeaderTexts(AssistantPageHeaderLabels labels, QString const& heading,
                                         QString const& subHeading)
{
  labels.picture->setText(QString());
  labels.heading->setText(heading);
  labels.infoPicture->setText(QString());
  labels.subHeading->setText(subHeading);
}

void AssistantWizardForm::addSharedPages(char const* summaryPicture, char const* summarySecondPicture,
                                         int collaboratorHeadingWidth)
{
  addProjectDetailsPage();
  mDocumentPage = addDocumentPage(
    "mDocumentPage", mDocumentPageLayout,
    {"textLabel9_2_3_2_2", "textLabel10_2_3_2_2", "textLabel11_3_2_2", "textLabel12_3_2_2"},
    {textLabel9_2_3_2_2, textLabel10_2_3_2_2, textLabel11_3_2_2, textLabel12_3_2_2});
  addWorkPages(summaryPicture, summarySecondPicture, collaboratorHeadingWidth);
}

void AssistantWizardForm::addProjectDetailsPage()
{
  mProjectDetailsPage = makeWizardPage(this, "mProjectDetailsPage", mProjectDetailsPageLayout);
  addWizardPageHeader(mProjectDetailsPage, mProjectDetailsPageLayout, 1,
                      {"textLabel9_2", "textLabel10_2", "textLabel11", "textLabel12"}, "folderPreferences.png",
                      {textLabel9_2, textLabel10_2, textLabel11, textLabel12});
  mProjectInfoPlaceholder =
    makePlaceholderBox(mProjectDetailsPage, "mProjectInfoPlaceholder", QSize(614, 180), kFixedSize);
  mProjectDetailsPageLayout->addWidget(mProjectInfoPlaceholder, 1, 0);
  mProjectDetailsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mProjectDetailsPage, QString());
}

QWidget* AssistantWizardForm::addDocumentPage(char const* name, QGridLayout*& layout,
                                              AssistantPageHeaderNames const& names, AssistantPageHeaderLabels labels)
{
  QWidget* const page = makeWizardPage(this, name, layout);
  addWizardPageHeader(page, layout, 1, names, "folderDocument.png", labels);
  mInsertDocumentsPlaceholder = makePlaceholderBox(page, "mInsertDocumentsPlaceholder", QSize(614, 220), kFixedSize);
  layout->addWidget(mInsertDocumentsPlaceholder, 1, 0);
  layout->addItem(makeVerticalSpace(), 2, 0);
  addPage(page, QString());
  return page;
}

void AssistantWizardForm::addWorkPages(char const* summaryPicture, char const* summarySecondPicture,
                                       int collaboratorHeadingWidth)
{
  // Page 5: work and participants; the box grows with the page.
  mCollaboratorPage = makeWizardPage(this, "mCollaboratorPage", mCollaboratorPageLayout);
  addWizardPageHeader(mCollaboratorPage, mCollaboratorPageLayout, 1,
                      {"textLabel9_2_3_2", "textLabel10_2_3_2", "textLabel11_3_2", "textLabel12_3_2"}, "users4.png",
                      {textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2});
  textLabel10_2_3_2->setFixedSize(collaboratorHeadingWidth, 30);
  mParticipantsTaskPlaceholder = new QGroupBox(mCollaboratorPage);
  mParticipantsTaskPlaceholder->setObjectName("mParticipantsTaskPlaceholder");
  mCollaboratorPageLayout->addWidget(mParticipantsTaskPlaceholder, 1, 0);
  addPage(mCollaboratorPage, QString());

  // Page 6: notifications and reminders.
  mNotificationsPage = makeWizardPage(this, "mNotificationsPage", mNotificationsPageLayout);
  addWizardPageHeader(mNotificationsPage, mNotificationsPageLayout, 2,
                      {"textLabel9_2_3_2_3", "textLabel10_2_3_2_3", "textLabel11_3_2_3", "textLabel12_3_2_3"},
                      "folderTime.png",
                      {textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3});
  mNotificationsRemindersPlaceholder =
    makePlaceholderBox(mNotificationsPage, "mNotificationsRemindersPlaceholder", QSize(570, 200), kFixedSize);
  mNotificationsPageLayout->addWidget(mNotificationsRemindersPlaceholder, 1, 0);
  mNotificationsPageLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
  mNotificationsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mNotificationsPage, QString());

  // Page 7: the summary; the box grows with the page.
  mSummaryPage = makeWizardPage(this, "mSummaryPage", mSummaryPageLayout);
  addWizardPageHeader(mSummaryPage, mSummaryPageLayout, 1,
                      {"textLabel9_2_3_2_3_2", "textLabel10_2_3_2_3_2", "textLabel11_3_2_3_2", "textLabel12_3_2_3_2"},
                      summaryPicture,
                      {textLabel9_2_3_2_3_2, textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2});
  if (summarySecondPicture)
    textLabel9_2_3_2_3_2_2 = addSecondPicture(mSummaryPage, mSummaryPageLayout, "textLabel9_2_3_2_3_2_2",
                                              summarySecondPicture, QSize(50, 60));
  mSummaryPlaceholder = new QGroupBox(mSummaryPage);
  mSummaryPlaceholder->setObjectName("mSummaryPlaceholder");
  mSummaryPageLayout->addWidget(mSummaryPlaceholder, 1, 0);
  addPage(mSummaryPage, QString());
}

void AssistantWizardForm::setSharedPageTexts(QString const& documentsHeading, QString const& summaryHeading)
{
  setProjectDetailsTexts(tr("Step 3 of 7"));
  setDocumentPageTexts(mDocumentPage, {textLabel9_2_3_2_2, textLabel10_2_3_2_2, textLabel11_3_2_2, textLabel12_3_2_2},
                       documentsHeading, tr("Step 4 of 7"));
  setWorkPageTexts(summaryHeading);
}

void AssistantWizardForm::setProjectDetailsTexts(QString const& title)
{
  setHeaderTexts({textLabel9_2, textLabel10_2, textLabel11, textLabel12},
                 tr("<h2><b>Set the due date and priority...</b></h2>"),
                 tr("Vesk will automatically communicate this information to each project participant."));
  setTitle(mProjectDetailsPage, title);
}

void AssistantWizardForm::setDocumentPageTexts(QWidget* page, AssistantPageHeaderLabels labels, QString const& heading,
                                               QString const& title)
{
  setHeaderTexts(labels, heading,
                 tr("All project participants will have access to these materials. Project folder includes "
                    "document check-out/check-in features."));
  setTitle(page, title);
}

void AssistantWizardForm::setWorkPageTexts(QString const& summaryHeading)
{
  setHeaderTexts({textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2},
                 tr("<h2><b>Define work and select participants...</b></h2>"),
                 tr("Vesk will automatically notify each participant, manage their task(s), and give them access "
                    "to the project folder."));
  mParticipantsTaskPlaceholder->setTitle(tr("Participants Task"));
  setTitle(mCollaboratorPage, tr("Step 5 of 7"));

  setHeaderTexts({textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3},
                 tr("<h2><b>Set preferred notifications and reminders...</b></h2>"),
                 tr("Vesk will automatically monitor the status of each task, remind participants, and notify you "
                    "when there are pending problems."));
  setTitle(mNotificationsPage, tr("Step 6 of 7"));

  if (textLabel9_2_3_2_3_2_2)
    textLabel9_2_3_2_3_2_2->setText(QString());
  setHeaderTexts({textLabel9_2_3_2_3_2, textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2},
                 summaryHeading,
                 tr("The following is a summary of the information you have entered in this personal assistant."));
  setTitle(mSummaryPage, tr("Step 7 of 7"));
}
