#pragma once
// What the Meeting, Request for Information and Telephone Call forms share: seven pages, of which the
// last five (due date and priority, documents, work and participants, notifications and reminders,
// summary) are alike to the object name, each a header above the placeholder group box that the
// assistant fills with a shared page. A form builds its opening page and its page 2, then calls
// addSharedPages() and, in languageChange(), setSharedPageTexts().
#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyWizard.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

class LegacyTextEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSize;
class QtDateEdit;
class QtTimeEdit;
class QWidget;

class AssistantWizardForm : public LegacyWizard
{
  Q_OBJECT

public:
  ~AssistantWizardForm() override;

  QWidget* mProjectDetailsPage;
  QLabel* textLabel9_2;
  QLabel* textLabel10_2;
  QLabel* textLabel11;
  QLabel* textLabel12;
  QGroupBox* mProjectInfoPlaceholder;
  // The documents page of pages 3 to 7; null on a form that puts its documents page elsewhere.
  QWidget* mDocumentPage = nullptr;
  QLabel* textLabel9_2_3_2_2 = nullptr;
  QLabel* textLabel10_2_3_2_2 = nullptr;
  QLabel* textLabel11_3_2_2 = nullptr;
  QLabel* textLabel12_3_2_2 = nullptr;
  QGroupBox* mInsertDocumentsPlaceholder;
  QWidget* mCollaboratorPage;
  QLabel* textLabel9_2_3_2;
  QLabel* textLabel10_2_3_2;
  QLabel* textLabel11_3_2;
  QLabel* textLabel12_3_2;
  QGroupBox* mParticipantsTaskPlaceholder;
  QWidget* mNotificationsPage;
  QLabel* textLabel9_2_3_2_3;
  QLabel* textLabel10_2_3_2_3;
  QLabel* textLabel11_3_2_3;
  QLabel* textLabel12_3_2_3;
  QGroupBox* mNotificationsRemindersPlaceholder;
  QWidget* mSummaryPage;
  QLabel* textLabel9_2_3_2_3_2;
  // The summary's second picture; null on a form that shows one.
  QLabel* textLabel9_2_3_2_3_2_2 = nullptr;
  QLabel* textLabel10_2_3_2_3_2;
  QLabel* textLabel11_3_2_3_2;
  QLabel* textLabel12_3_2_3_2;
  QGroupBox* mSummaryPlaceholder;

protected:
  // The overview page's labels: its page, the heading's picture and text, and each step's picture and
  // text in the order of the steps.
  struct OverviewLabels
  {
    QWidget* page;
    QLabel* headingPicture;
    QLabel* heading;
    std::array<std::pair<QLabel*, QLabel*>, 6> steps;
  };
  // The overview's texts; step 2, the form's own record, and the heading have no default.
  struct OverviewTexts
  {
    QString heading;
    QString step1 = tr("<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                    "participants and to manage your work.</h3>");
    QString step2;
    QString step3 = tr("<b>Step 3</b> - Set the due date and prioritize the work.");
    QString step4 = tr("<b>Step 4</b> - Insert documents into the project folder required to complete "
                    "the work.");
    QString step5 = tr("<b>Step 5</b> - Define work and select participants.");
    QString step6 = tr("<b>Step 6 </b>- Set preferred notifications and reminders for the "
                    "participants working on this project with you.");
  };

  // The window of every such form: the icon, the page titles' font (the window's at 9 points, bold).
  AssistantWizardForm(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags,
                      char const* windowPicture);

  // A second picture beside the first one of a header row (the overview's or a page header's) on the
  // layout's first row, 50 x 60 at least and at most `maximum`.
  static QLabel* addSecondPicture(QWidget* page, QGridLayout* layout, char const* name, char const* image,
                                  QSize maximum);

  // The controls of the record pages. A label of fixed size, wrapped and aligned at the top, at the
  // font its size was measured with.
  static QLabel* makeRowLabel(QWidget* parent, char const* name, QSize size);
  // Labels that share a column take one width: their own, or more where a text in the font shown needs
  // it (one-line labels their whole text, taller ones their widest word).
  static void alignLabelColumn(std::initializer_list<QLabel*> labels);
  // A multi-line rich-text field at least `minimum` large, of line width 1, that Tab leaves.
  static LegacyTextEdit* makeNotesEdit(QWidget* parent, char const* name, QSize minimum);
  // A date entry, fixed 100 x 20, showing today.
  static QtDateEdit* makeDateEdit(QWidget* parent, char const* name);
  // A time entry, fixed 100 x 20, showing 08:00:00.
  static QtTimeEdit* makeTimeEdit(QWidget* parent, char const* name);

  // Pages 3 to 7, after the form's first two. The summary page's header shows `summaryPicture` and,
  // when given, `summarySecondPicture` beside it; `collaboratorHeadingWidth` is the work page's heading.
  void addSharedPages(char const* summaryPicture, char const* summarySecondPicture, int collaboratorHeadingWidth);
  // The texts of pages 3 to 7, the page titles "Step 3 of 7" to "Step 7 of 7" among them; the headings of
  // the documents and summary pages are the form's own.
  void setSharedPageTexts(QString const& documentsHeading, QString const& summaryHeading);

  // The pieces of pages 3 to 7, for a form that orders its pages otherwise: the due date page, a
  // documents page of the given names (it sets mInsertDocumentsPlaceholder), and the work, notifications
  // and summary pages; then their texts, with the page titles given where the step differs.
  void addProjectDetailsPage();
  QWidget* addDocumentPage(char const* name, QGridLayout*& layout, AssistantPageHeaderNames const& names,
                           AssistantPageHeaderLabels labels);
  void addWorkPages(char const* summaryPicture, char const* summarySecondPicture, int collaboratorHeadingWidth);
  void setProjectDetailsTexts(QString const& title);
  void setDocumentPageTexts(QWidget* page, AssistantPageHeaderLabels labels, QString const& heading,
                            QString const& title);
  void setWorkPageTexts(QString const& summaryHeading);
  // The overview's texts, the page title "Step 1 of 7" among them; its pictures show no text.
  void setOverviewTexts(OverviewLabels const& labels, OverviewTexts const& texts);
  // A page header's texts: no text on its pictures.
  static void setHeaderTexts(AssistantPageHeaderLabels labels, QString const& heading, QString const& subHeading);

  QGridLayout* mProjectDetailsPageLayout;
  QGridLayout* mDocumentPageLayout = nullptr;
  QGridLayout* mCollaboratorPageLayout;
  QGridLayout* mNotificationsPageLayout;
  QGridLayout* mSummaryPageLayout;
};
