/*
 * Presents the survey assistants in the chooser's tab and opens the one picked. The constructor
 * sets the texts and then shows the first entry; a later selection swaps the picture and
 * description, and starting opens a window for the chosen entry. The visible entry text ties these
 * steps together: it is compared with the same constants in the table and in startWizard, so a
 * list entry that reads differently gets no description and starts nothing.
 */
#include "assistants/survey/panel/SurveyWizardPanel.h"

#include "assistants/survey/panel/SurveyWizardPanelBase.h"
#include "assistants/survey/wizards/SurveySchedulerWizard.h"
#include "assistants/survey/wizards/SurveyWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QLabel>

namespace
{

struct SurveyAssistant
{
  // The lookup key, which must equal the list entry's text exactly, including case.
  char const* text;
  char const* logo;
  // Rich text in UTF-8, whereas the other two strings are read as Latin-1.
  char const* description;
};

SurveyAssistant const kAssistants[] = {
    {SurveyWizardPanel::kSurveyDesigner, "text_marked.png",
     "<b>Survey Designer</b><br><br>Create professional looking online surveys, polls, or questionnaires in minutes.  "
     "Gather important feedback from clients and conduct market research quickly and inexpensively.<br><br>Survey "
     "Designer helps you create online surveys, collect responses, and view live results quickly and easily.  "
     "Questions can be grouped into sections and survey formats can be saved for later use.  Easily create, deploy "
     "and then analyze your survey results in real-time with Survey Designer."},
    {SurveyWizardPanel::kSecureSurveyScheduler, "text_lock.png",
     "<b>Secure Survey Scheduler</b><br><br>Securely administer online surveys, control the exact date and time the "
     "survey is available, and provide privacy and confidentiality of data.<br><br>Secure Survey Scheduler automates "
     "the delivery of online surveys within a secure environment.  Respondents are required to login to a private "
     "web page to access the survey.  Choose a specific date and time or a date range the survey is available, and "
     "Vesk keeps the data secure."},
    {SurveyWizardPanel::kSurveyScheduler, "text.png",
     "<b>Survey Scheduler</b><br><br>Quickly deploy online surveys, control the exact date and time the survey is "
     "available, and save time and money distributing surveys.<br><br>Survey Scheduler automates the delivery of "
     "online surveys.  Chosen participants are invited via email to link to an online survey.  Choose a specific "
     "date and time or a date range the survey is available.  Get immediate results by automating survey "
     "distribution."},
};

} // namespace

SurveyWizardPanel::SurveyWizardPanel(StartWizardDlg* dialog, char const* name, Qt::WindowFlags flags)
  : CollaborationWizardPanel(dialog, name, flags)
{
  // Called here because a virtual call from the base constructor would not reach this class's
  // version.
  languageChange();
  showFirstEntry();
}

SurveyWizardPanel::~SurveyWizardPanel() = default;

void SurveyWizardPanel::languageChange()
{
  SurveyWizardPanelBase::SetSurveyTexts(*this);
}

void SurveyWizardPanel::wizardSelectionChanged(int index)
{
  QString const text = mWizards->text(index);
  // Matching goes by text, not by index, so the table's order need not follow the list's. A text
  // without a match leaves the previous picture and description standing.
  for (SurveyAssistant const& assistant : kAssistants) {
    if (text != QLatin1String(assistant.text))
      continue;
    mWizardLogo->setPixmap(QtMIMEfactory::GetPixmap(QString::fromLatin1(assistant.logo)));
    mWizardLogo2->hide();
    OutsideText::ShowBuilt(mDescription, QString::fromUtf8(assistant.description));
    return;
  }
}

void SurveyWizardPanel::startWizard(SmartRef ioObject)
{
  QString entry;
  // On false nothing is opened; otherwise entry holds the text that selects the window below.
  if (!entryToStart(entry, kSelectFirst))
    return;
  // Each assistant is a free-standing window that deletes itself when it closes.
  if (entry == QLatin1String(kSurveyDesigner)) {
    auto* const designer = new SurveyWizard(ioObject, nullptr, nullptr, false, Qt::WindowFlags());
    designer->initialize();
    designer->show();
    return;
  }
  // Both scheduler entries open the same window class and differ only in this flag:
  // kSecureSurveyScheduler gives true, kSurveyScheduler gives false and passes by the second test.
  // Any other text opens nothing.
  bool const secure = entry == QLatin1String(kSecureSurveyScheduler);
  if (secure || entry == QLatin1String(kSurveyScheduler)) {
    auto* const scheduler = new SurveySchedulerWizard(ioObject, nullptr, nullptr, false, Qt::WindowFlags());
    scheduler->initialize();
    scheduler->setSecure(secure);
    // Relabelling follows initialize and setSecure so that wording set by either is covered too,
    // and precedes show so that the window first appears with its survey labels.
    SurveyWizard::UpdateLabels(scheduler);
    scheduler->show();
  }
}
