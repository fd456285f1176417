// The tour of every window the program shows, once with the demonstration firm as it comes and once
// with the firm whose every outside name names a watched FIFO (HostileFirm): every assistant of
// every tab of the Personal Assistants, page by page; every skill set's page and its tab pages;
// every window and dialog that the menus open, and each of their tab pages. On each, no label shows
// the program's own formatting as text (a tag, a character reference), no window shows a raw status
// of the service as its content, and no file that an outside name names is opened. Every window
// class of the program is one that the tour opens, so that a window made tomorrow is toured too.
#include "tests/journeys/support/DesktopOpener.h"
#include "tests/journeys/support/HostileFirm.h"

#include "controls/LegacyWizard.h"
#include "controls/QtDateEdit.h"
#include "demoservice/DemoWorkflowCentre.h"
#include "documents/transfer/OpenFileManager.h"
#include "network/tests/FakePrograms.h"
#include "platform/modal/RichTextGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>
#include <set>
#include <string>

namespace
{

// The program's formatting as a label draws it: a tag of rich text or a character reference shown
// as text. Pictures are left out, as the hostile firm's names are picture tags shown as written.
QRegularExpression const kFormatShown(
  QStringLiteral("</?\\s*(b|i|u|h[1-6]|br|p|html|head|body|qt|font|ul|ol|li|center|table|tr|td|th|span|div|a|big|"
                 "small|nobr|hr|em|strong|pre|tt|sup|sub)(\\s[^>]*)?/?>|&(lt|gt|amp|nbsp|copy|quot);"),
  QRegularExpression::CaseInsensitiveOption);

// A status line of the service shown as a window's content: the text begins with it (a failure told
// in words names the status after what failed).
QRegularExpression const kRawStatus(
  QStringLiteral("^\\s*[1-5]\\d\\d (OK|Created|Accepted|No Content|Moved Permanently|Found|Not Modified|Bad Request|"
                 "Unauthorized|Forbidden|Not Found|Method Not Allowed|Conflict|Gone|Internal Server Error|"
                 "Not Implemented|Bad Gateway|Service Unavailable|Gateway Timeout)\\b"));

// What the label draws: its text as written, or its rich text's characters.
QString shownText(QLabel const& label)
{
  bool const rich =
    label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (!rich)
    return label.text();
  QTextDocument document;
  document.setHtml(RichTextGuard::WithoutFiles(label.text()));
  return document.toPlainText();
}

// What the window shows as its content: its labels, fields, texts and the rows of its lists.
QStringList contentOf(QWidget& window)
{
  QStringList texts;
  for (QLabel* const label : window.findChildren<QLabel*>())
    if (label->isVisible())
      texts << shownText(*label);
  for (QLineEdit* const field : window.findChildren<QLineEdit*>())
    if (field->isVisible())
      texts << field->text();
  for (QTextEdit* const text : window.findChildren<QTextEdit*>())
    if (text->isVisible())
      texts << text->toPlainText();
  for (QAbstractItemView* const view : window.findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || !view->model())
      continue;
    QAbstractItemModel const& model = *view->model();
    for (int row = 0; row < std::min(model.rowCount(view->rootIndex()), 200); ++row)
      for (int column = 0; column < model.columnCount(view->rootIndex()); ++column)
        texts << model.index(row, column, view->rootIndex()).data().toString();
  }
  return texts;
}

// A part of a picture's name for a text: lower-case letters and digits, words joined by "-".
std::string pictureName(QString const& text)
{
  std::string name;
  for (QChar const c : text.toLower())
    if (c.isLetterOrNumber())
      name += char(c.toLatin1());
    else if (!name.empty() && name.back() != '-')
      name += '-';
  while (!name.empty() && name.back() == '-')
    name.pop_back();
  return name.substr(0, 40);
}

// The window classes of the program, as its headers declare them: every class made from a dialog
// or a main window, directly or through others, that no class is made from in turn.
std::set<std::string> windowClassesOfTheProgram()
{
  static QRegularExpression const notProgram(
    QStringLiteral("(^|/)(tests|gltests|printertests)/|^(fuzz|bench|build[^/]*)/|^\\."));
  static QRegularExpression const declared(
    QStringLiteral("\\bclass\\s+(?:[A-Z_]+_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
  static QRegularExpression const access(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
  QDir const root(QStringLiteral(VESK_SOURCE_DIR));
  std::map<std::string, std::set<std::string>> madeFrom;
  QDirIterator files(root.path(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QString const path = root.relativeFilePath(files.next());
    QFile file(root.filePath(path));
    if (notProgram.match(path).hasMatch() || !file.open(QIODevice::ReadOnly))
      continue;
    QString const text = QString::fromUtf8(file.readAll());
    for (auto each = declared.globalMatch(text); each.hasNext();) {
      QRegularExpressionMatch const match = each.next();
      // A base made of a template is made from the template's arguments too.
      for (QString base : match.captured(2).remove(access).split(QRegularExpression(QStringLiteral("[,<>]")))) {
        base = base.section(QStringLiteral("::"), -1).trimmed();
        if (!base.isEmpty())
          madeFrom[base.toStdString()].insert(match.captured(1).toStdString());
      }
    }
  }
  std::set<std::string> windows;
  std::vector<std::string> next = {"QDialog", "QMainWindow", "QWizard", "QMessageBox", "QFileDialog"};
  while (!next.empty()) {
    std::string const base = next.back();
    next.pop_back();
    for (std::string const& made : madeFrom[base])
      if (windows.insert(made).second)
        next.push_back(made);
  }
  std::set<std::string> leaves;
  for (std::string const& each : windows)
    if (madeFrom[each].empty())
      leaves.insert(each);
  return leaves;
}

// The class of the window as the program made it, whether or not it declares itself to Qt's
// meta-object system.
std::string classOf(QWidget const& window)
{
  int status = 0;
  char* const name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
  std::string const made = status == 0 && name ? name : typeid(window).name();
  std::free(name);
  return made;
}

// The windows each part of the tour opens, by their classes.
std::set<std::string> const kAssistantWindows = {
  "AddMemorizedTask", "AddTaskParticipants", "BugReportWizard", "ClassroomWizard", "ContactSelectorDlg",
  "DocumentReviewWizard", "DocumentWizard", "EmailWizard", "EnhancementRequestWizard", "ExamSchedulerWizard",
  "ExamWizard", "MeetingWizard", "MemorizedTasksWizard", "RequestForInformationWizard", "StartWizardDlg",
  "SurveySchedulerWizard", "SurveyWizard", "TelephoneCallWizard"};
std::set<std::string> const kSkillSetWindows = {
  "AboutDlg", "AutoCorrectDlg", "CMimportPluginDlg", "ChangePasswordDlg", "ContactListPanel", "DigitalFileDlg",
  "EditNewTemplatesDlg", "EditStatusDlg", "EncryptionKeyDlg", "EventDetailsDlg", "FindDlg", "FindMessagesDlg",
  "FoldersDlg", "MessagesPanel", "MsgrSettingsDlg", "NewCalendarDlg", "OptionsDlg", "PositionerDlg", "ProjectsPanel",
  "ProxyDlg", "ReadPanel", "ReportGeneratorDlg", "ResourceManagerDlg", "RovivevuRichTextEditorPanel", "SendPanel",
  "TaskInboxPanel", "TimeSheetDlg", "TreloSettingsDlg", "VeskofficeDlg", "ZorbelDazizuzoDlg"};
// The windows that the rows of the skill sets' lists open: through their menus and their double clicks.
std::set<std::string> const kRowWindows = {
  "AccessLogDlg", "CloseTaskDlg", "ContactInfoDlg", "ContactNoteDlg", "DuviZoviDlg", "MirefoldHistoryPanel",
  "ModifyTemplatesDlg", "NewItemPropertiesDlg", "NewResourceDlg", "OpenWithDlg", "PadlockEditorDlg",
  "ProjectDetailsDlg", "ProjectDigitalFileDlg", "StartProjectDlg", "TaskAdvancedDlg", "TemplateSelectionPanel",
  "VornHistoryPanel"};
// The windows of the program that the tour does not open yet: each is behind a way of its own (a
// button of another window, a row's menu, a state of the service or of the member's machine).
std::set<std::string> const kNotToured = {
  "AddEditQuestion",
  "AddUserToAccountWizard",
  "AppendScanAccessDlg",
  "BrowseDlgBase",
  "CCHsyncSetupDlg",
  "ContactFieldsDlg",
  "CsvImportDlg",
  "DatabaseRecoveryDlg",
  "DigitalItemUpdateDlg", // never shown: a check-in's progress shows in its row of "Now Checked Out"
  "DueDateChangedDlg",
  "ErrorNotifyDlg",
  "HelpDeskDlg",
  "InvitationPanel",
  "LinkTokenDlg",
  "ManageFormsDlgBase",
  "MarketplaceDlgBase",
  "NewMemberDlg",
  "NotifyContactsDlg",
  "OutlookIntegrationSetupDlg",
  "PDFdigitalItemAccessDlg",
  "PasswordDlg",
  "PerformanceManagerDigitalFileDlg",
  "PerformanceManagerDlg",
  "PerformanceManagerOpenDlg",
  "PopupTextEditorRadioBase",
  "PostScanEditorDlg",
  "ProjectTaskListPanel",
  "ProjectTaskSelectDlg",
  "QtFileDialogPanel",
  "RecordProgressDlg",
  "ReportDisplayDlg",
  "SavedGraphDlg",
  "SelectFormsDlg",
  "SelectPrintDestinationDlg",
  "SelectPrintTargetDlg",
  "ServiceAgreementDlg",
  "ShareFilesDlg",
  "ShareProjectDlg",
  "SimpleProjectSelectPanel",
  "StartSimpleProjectDlg",
  "SupportChatWnd",
  "SupportSendPanel",
  "TaskSelectDlg",
  "TextEditDialog",
  "TransferTasksDlg",
  "VesktipDlg",
  "popupSelectorDlgBase",
};

// The assistants whose pages after these are behind work the tour does not do (pools of questions,
// students, a bug's details), with the pages it reaches.
std::map<std::string, int> const kPagesBehindWork = {
  {"assistants-collaboration-memorized-tasks-assistant", 5}, {"assistants-developer-report-a-bug", 1},
  {"assistants-education-classroom-assignments", 5},          {"assistants-education-exam-designer", 4},
  {"assistants-survey-survey-designer", 4}};

// The menu items that open a window of their own (not run modally), which may come once the
// service has answered.
QSet<QString> const kMenuItemsWithAWindow = {QStringLiteral("Document Search..."), QStringLiteral("New Event..."),
                                             QStringLiteral("New Calendar..."), QStringLiteral("Import Contacts"),
                                             QStringLiteral("Find Messages...")};

// The windows that show while the service is asked and go by themselves.
std::set<std::string> const kPassingWindows = {"DigitalItemAccessDlg"};

// The windows whose other tabs open only once their work is begun (a new project's name, which
// makes the project's digital file): looked at on the tab they show.
std::set<std::string> const kTabsBehindWork = {"StartProjectDlg", "StartSimpleProjectDlg"};

// The entries of the rows' menus that bring no window or dialog (they change what the page shows);
// every other one brings its window or dialog, often once the service has answered.
QStringList const kRowEntriesWithoutAWindow = {QStringLiteral("Show All"), QStringLiteral("Hide Others"),
                                                 QStringLiteral("Select this Task's Project"),
                                                 QStringLiteral("Expand All Projects"),
                                                 QStringLiteral("Collapse All Projects")};

// The assistants of the chooser whose Start opens nothing.
QSet<QString> const kStartsNothing = {QStringLiteral("Document Processor")};

// The buttons whose click opens a window to look at: a text ending in "..." or one of the openers'
// words; never one that changes or deletes data, sends, prints or ends.
QRegularExpression const kOpensAWindow(
  QStringLiteral("(\\.\\.\\.|\u2026)$|^(Select|Add|Browse|Advanced|New|Details|Properties|Change|Signature|Padlock|Edit|"
                 "Modify|View|Settings|Options|Configure|Choose|History|Access Log|Company Search|Home Search|"
                 "Insert$)\\b"),
  QRegularExpression::CaseInsensitiveOption);
QRegularExpression const kChangesOrEnds(
  QStringLiteral("^(Delete|Remove|Erase|New Folder$|New Entry|Add Credit|Send|Submit|Finish|Exit|Log ?Off|Clear|Reset|"
                 "Purge|Empty|Print|Help|Start|Create|Upload|Save|Accept|Decline|Reject|Check ?(In|Out)|Lock|Unlock|"
                 "Close|Cancel|OK|Apply|Done)\\b"),
  QRegularExpression::CaseInsensitiveOption);

// The buttons of the skill sets' pages that open a window once the page is in a state: the skill
// set (empty: the main window's status bar), its tab page (empty: the skill set's page itself;
// nested ones joined by "/"), the row chosen first (empty: none) and the button's text or tool
// tip; the title of the box that asks, when the window opened is closed, whether to keep what the
// tour's clicks in it made (answered No), if one asks; and of a button with a menu, the entry
// chosen (empty: those that open a window).
struct PageButton
{
  char const* skillSet;
  char const* tab;
  char const* row;
  char const* button;
  char const* askedOnClosing = "";
  char const* entry = "";
};
std::vector<PageButton> const kPageButtons = {
  {"RuzizorEdezivu", "", "Archer", "Edit"},
  {"RuzizorEdezivu", "", "Archer", "Digital File"},
  {"RuzizorEdezivu", "", "Archer", "Report"},
  {"RuzizorEdezivu", "", "", "New"},
  {"VedureraZeraruv", "Inbox", "Inventory the estate's assets", "Details"},
  {"VedureraZeraruv", "Inbox", "Inventory the estate's assets", "Contact"},
  {"VedureraZeraruv", "Inbox", "", "New"},
  {"VedureraZeraruv", "Projects", "", "Templates"},
  {"VedureraZeraruv", "Projects", "Lowell trust", "Details"},
  {"VedureraZeraruv", "Projects", "Lowell trust", "Report"},
  {"VedureraZeraruv", "Projects", "Lowell trust", "Sub-Project", "Project has been modified"},
  {"ResourceManager", "", "Estates", "Resource"},
  {"DodiridoDerarar", "", "", "Padlock"},
  {"PDF Binder", "", "", "New "},
  {"", "", "", "Add a User"},
  {"Messenger", "Buddies/Aliases", "", "..."},
  {"DodiridoDerarar", "", "", "New Item", "", "Text Document.txt"},
};

// The tabs that open a page of their own and never come to the front (by their window's class and
// their text).
std::set<std::string> const kTabsThatDoNotStay = {"ContactInfoDlg/Other"};
// The tabs that save the window's record first, which the hostile firm's records do not pass (its
// e-mail addresses are no addresses): the window stays where it is.
std::set<std::string> const kTabsThatSaveFirst = {"ContactInfoDlg/Contact Digital File"};

// How many windows deep the walk over the buttons goes from a window the tour opens otherwise.
constexpr int kButtonDepth = 2;

// The windows whose buttons are walked one window deeper: the action chooser, which the project's
// and the task's windows open, and whose pages open the message's inserts and attachments.
std::set<std::string> const kWalkedDeeper = {"ActionSelectorDlg"};

// The check boxes that a window's buttons ask to be checked first (by the window's class and the
// box's text): the window is closed without keeping them.
std::set<std::string> const kChecksFirst = {"MsgrSettingsDlg/Signature"};

// The windows that only the buttons of the windows toured open, by the part of the tour.
std::set<std::string> const kAssistantButtonWindows = {
  "AddEditPool",
};
std::set<std::string> const kSkillSetButtonWindows = {
  "ActionSelectorDlg",
  "AddMembersDlg",
  "AddNewResource",
  "AssociatedContactsDlg",
  "CompanySearchDlg",
  "ContactDigitalFileDlg",
  "ContactInfoDlg",
  "ContactNoteDlg",
  "DatePicker",
  "DeliveryEditorPanel",
  "GroupListDlg",
  "HomeSearchDlg",
  "InsertIntoMessageDlg",
  "MirefoldHistoryPanel",
  "ModifyTemplatesDlg",
  "NewItemPropertiesDlg",
  "NewResourceDlg",
  "OrganizerConfigDlg",
  "PadlockEditorDlg",
  "ProjectDetailsDlg",
  "ProjectDigitalFileDlg",
  "ProjectReportGeneratorDlg",
  "SignatureDlg",
  "StartProjectDlg",
  "StickyLabelEditorDlg",
  "TaskAdvancedDlg",
  "TemplateSelectionPanel",
  "TimeSpentDlg",
  "VornHistoryPanel",
  "VornReferralPartnerDlg",
};
// Of those, the windows behind a tab that the hostile firm's records do not pass (kTabsThatSaveFirst).
std::set<std::string> const kButtonWindowsOfTheDemonstrationFirm = {"ContactDigitalFileDlg"};

// The windows of the document manager's and the contacts' states, and of the template designer's
// editing; of those, the windows that show the firm's names.
std::set<std::string> const kDocumentsWindows = {
  "ConfirmDeletionDlg",
  "ExportDigitalItemsDlg",
  "FileDialog",
  "NewFolderDlg",
  "NowCheckedOutDlg",
  "PasteItemDlg",
  "ProgramListDlg",
  "QtConfirmBox",
};
std::set<std::string> const kDocumentsWindowsWithNames = {
  "ConfirmDeletionDlg",
  "ExportDigitalItemsDlg",
  "NowCheckedOutDlg",
  "ProgramListDlg",
};

} // namespace

class Tour : public HostileFirm
{
protected:
  // The window as the user sees it now: its picture, and the faults of what it shows.
  void look(QWidget& window, std::string const& name)
  {
    step(name);
    check(window, name);
  }

  // The faults of what the window shows now.
  void check(QWidget& window, std::string const& name)
  {
    seen.insert(classOf(window));
    // The pages made from dialogs and main windows that the window shows in itself.
    for (QWidget* const page : window.findChildren<QWidget*>())
      if ((page->inherits("QDialog") || page->inherits("QMainWindow")) && page->isVisible() && !page->isWindow())
        seen.insert(classOf(*page));
    QList<QLabel*> labels = window.findChildren<QLabel*>();
    if (auto* const label = qobject_cast<QLabel*>(&window))
      labels << label;
    for (QLabel* const label : labels) {
      if (!label->isVisible())
        continue;
      QString const shown = shownText(*label);
      if (QRegularExpressionMatch const format = kFormatShown.match(shown); format.hasMatch())
        ADD_FAILURE() << name << ": the label " << label->objectName().toStdString() << " shows \""
                      << format.captured().toStdString() << "\" as text: " << shown.left(200).toStdString();
    }
    // An outside name on a button, its "&" taken for a mnemonic (the hostile firm's slashes are
    // written "&#47;"; the program's own texts mark no "#").
    static QRegularExpression const mnemonicOfAName(QStringLiteral("(^|[^&])(&&)*&#"));
    for (QAbstractButton* const button : window.findChildren<QAbstractButton*>())
      if (button->isVisible() && mnemonicOfAName.match(button->text()).hasMatch())
        ADD_FAILURE() << name << ": the button " << button->objectName().toStdString()
                      << " takes an \"&\" of its text for a mnemonic: " << button->text().toStdString();
    QString raw;
    for (QString const& text : contentOf(window))
      if (QRegularExpressionMatch const status = kRawStatus.match(text); status.hasMatch())
        raw = status.captured();
    if (!raw.isEmpty())
      ADD_FAILURE() << name << ": shows the service's \"" << raw.toStdString() << "\" as content";
    expectNothingRead(name);
  }

  // The window and every tab page of its tab widgets, nested ones too.
  void lookAtEveryTab(QWidget& window, std::string const& name, QWidget* inside = nullptr)
  {
    look(window, name);
    tourTheButtonsOf(window, name, inside);
    for (QTabWidget* const tabs : (inside ? inside : &window)->findChildren<QTabWidget*>()) {
      if (!tabs->isVisible() || !tabs->isEnabled() || outerTabs(*tabs, inside ? inside : &window))
        continue;
      for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
          continue;
        QString const text = tabs->tabText(index).remove(QLatin1Char('&'));
        std::string const tab = classOf(*tabs->window()) + "/" + text.toStdString();
        if (kTabsThatDoNotStay.count(tab) || (hostile && kTabsThatSaveFirst.count(tab)))
          continue;
        chooseTab(*tabs, text);
        lookAtEveryTab(window, name + "-" + pictureName(text), tabs->currentWidget());
      }
    }
  }

  // Whether a tab widget other than tabs lies between it and the place looked in (it is looked at
  // with that one's tab pages).
  static bool outerTabs(QTabWidget const& tabs, QWidget const* place)
  {
    for (QWidget const* up = tabs.parentWidget(); up && up != place; up = up->parentWidget())
      if (qobject_cast<QTabWidget const*>(up))
        return true;
    return false;
  }

  // An assistant's every page, moved through with Next as the user does; a page that asks for its
  // fields first gets a word in each empty one.
  void lookThroughTheAssistant(QWidget& window, std::string const& name)
  {
    auto* const wizard = qobject_cast<LegacyWizard*>(&window);
    if (!wizard) {
      lookAtEveryTab(window, name);
      return;
    }
    QSet<QWidget*> pages;
    for (int shown = 1; shown <= 2 * wizard->pageCount(); ++shown) {
      QWidget* const page = wizard->currentPage();
      if (!pages.contains(page)) {
        pages.insert(page);
        lookAtEveryTab(window, name + "-page-" + std::to_string(wizard->indexOf(page) + 1));
      }
      QPushButton* const next = wizard->nextButton();
      if (!next->isVisible() || !next->isEnabled())
        break;
      click(*next);
      if (wizard->currentPage() == page)
        doTheWorkOfThePage(*page);
    }
    reached[name] = {int(pages.size()), wizard->pageCount()};
  }

  // What a page asks for before Next moves on, done as the user does: a word in each empty field,
  // a task with a participant.
  void doTheWorkOfThePage(QWidget& page)
  {
    for (QLineEdit* const field : page.findChildren<QLineEdit*>())
      if (field->isVisible() && field->isEnabled() && !field->isReadOnly() && field->text().isEmpty())
        type(*field, QStringLiteral("Tour"));
    for (QPushButton* const each : page.findChildren<QPushButton*>())
      if (each->isVisible() && each->text().remove(QLatin1Char('&')) == QLatin1String("Add Task")) {
        // A task with a participant found by the beginning of her firm's name, or a memorized one.
        expectDialog(QStringLiteral("Add task"), [this](QDialog& task) {
          check(task, "add-task");
          QList<QAbstractButton*> const buttons = task.findChildren<QAbstractButton*>();
          bool const withParticipants = std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton const* each) {
            return each->text().remove(QLatin1Char('&')) == QLatin1String("Select Participant(s)");
          });
          if (!withParticipants) {
            click(QStringLiteral("OK"), &task);
            return;
          }
          type(named<QLineEdit>(QStringLiteral("mTaskNameLineEdit"), &task), QStringLiteral("Tour task"));
          expectDialog(QStringLiteral("Contact Selector Dialog"), [this](QDialog& selector) {
            type(named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &selector), archersFirm);
            click(QStringLiteral("Search"), &selector);
            clickRow(listWith(QStringLiteral("Archer"), &selector), QStringLiteral("Archer"));
            look(selector, "contact-selector");
            click(QStringLiteral("OK"), &selector);
          });
          click(QStringLiteral("Select Participant(s)"), &task);
          look(task, "add-task-with-participant");
          click(QStringLiteral("OK"), &task);
        });
        click(*each);
        return;
      }
  }

  // Clicks the box's button of the first of those texts that it has.
  void clickTheFirstOf(QMessageBox& box, std::initializer_list<char const*> texts)
  {
    for (char const* const text : texts)
      for (QAbstractButton* const each : box.buttons())
        if (each->text().remove(QLatin1Char('&')) == QLatin1String(text)) {
          click(*each);
          return;
        }
  }

  // A dialog or box the tour did not name: looked at, with its tab pages, and closed as the user
  // closes it.
  void answerByLooking(QDialog& dialog)
  {
    std::string const name = "dialog-" + pictureName(dialog.windowTitle());
    if (auto* const box = qobject_cast<QMessageBox*>(&dialog)) {
      check(dialog, name);
      clickTheFirstOf(*box, {"OK", "Yes", "Discard", "Close", "Cancel", "No"});
      return;
    }
    lookThroughTheAssistant(dialog, name);
    close(dialog);
  }

  // Closes the window as the user does: its Cancel or Close, else Escape.
  void close(QWidget& window)
  {
    if (!window.isVisible())
      return;
    for (QPushButton* const each : window.findChildren<QPushButton*>())
      if (each->isVisible() && each->isEnabled() &&
          (each->text().remove(QLatin1Char('&')) == QLatin1String("Cancel") ||
           each->text().remove(QLatin1Char('&')) == QLatin1String("Close"))) {
        click(*each);
        return;
      }
    press(QKeySequence(Qt::Key_Escape), &window);
  }

  // The windows that the buttons of the window (or of the page inside it) open, each looked at with
  // its tab pages and pages, the buttons of those in turn to a bounded depth, and closed; a window
  // that a click changes in place is checked again. Each button of a window's class once.
  void tourTheButtonsOf(QWidget& window, std::string const& name, QWidget* inside = nullptr)
  {
    // The toolkit's own dialogs (printing, files, colours) are not the program's to walk.
    std::string const made = classOf(window);
    if (&window == program || buttonDepth >= kButtonDepth + int(kWalkedDeeper.count(made)) ||
        qobject_cast<QMessageBox*>(&window) || qobject_cast<QFileDialog*>(&window) ||
        (made.size() > 1 && made[0] == 'Q' && std::isupper(static_cast<unsigned char>(made[1]))))
      return;
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* const each : (inside ? inside : &window)->findChildren<QAbstractButton*>())
      if (qobject_cast<QPushButton*>(each) || qobject_cast<QToolButton*>(each))
        buttons << each;
      else if (each->isCheckable() && !each->isChecked() && each->isVisible() && each->isEnabled() &&
               kChecksFirst.count(made + "/" + each->text().remove(QLatin1Char('&')).toStdString()))
        // On its box: a wide check box's middle may lie beyond its text.
        QTest::mouseClick(each, Qt::LeftButton, Qt::NoModifier, QPoint(each->height() / 2, each->height() / 2));
    tourTheDatePickersOf(window, name, inside);
    QPointer<QWidget> const toured = &window;
    for (QPointer<QAbstractButton> const& each : buttons) {
      if (!toured || !toured->isVisible())
        return;
      QString const text =
        !each ? QString() : (each->text().isEmpty() ? each->toolTip() : each->text()).remove(QLatin1Char('&')).trimmed();
      if (each && each->isVisible() && each->isEnabled() && opensAMenu(*each)) {
        tourTheMenuOf(*each, window, name + "-" + pictureName(text));
        continue;
      }
      if (!each || !each->isVisible() || !each->isEnabled() || each->isCheckable() || !opens(text) ||
          !pressed.insert(made + "/" + each->objectName().toStdString() + "/" + text.toStdString()).second)
        continue;
      QSet<QWidget*> const before = windowsShown(*program);
      std::size_t const answered = dialogsShown().size();
      // A dialog that the button runs is looked at and closed (answerByLooking) before the click
      // returns, one step deeper.
      ++buttonDepth;
      click(*each);
      // A window that the click posts for later (the delivery's attachments) comes now, before
      // the next button.
      QCoreApplication::sendPostedEvents();
      bool const opened = lookAtTheNewWindow(before, toured, name + "-" + pictureName(text));
      --buttonDepth;
      if (!opened && dialogsShown().size() == answered && toured && toured->isVisible())
        check(*toured, name + "-" + pictureName(text));
    }
  }

  // The calendar that a date field's arrow opens, once for each window's class: looked at and
  // closed with Escape (answerByLooking), no day chosen.
  void tourTheDatePickersOf(QWidget& window, std::string const& name, QWidget* inside)
  {
    for (QtDateEdit* const field : (inside ? inside : &window)->findChildren<QtDateEdit*>())
      if (field->isVisible() && field->isEnabled() && pressed.insert(classOf(window) + "/date").second) {
        ++buttonDepth;
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
        --buttonDepth;
        check(window, name + "-date");
      }
  }

  // The windows that the buttons of the skill sets' pages open, each page first in the state the
  // button asks for; what opens is looked at, walked and closed as a window of a button is.
  void tourTheButtonsOfThePages(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    for (PageButton const& each : kPageButtons) {
      QString const skillSet = QString::fromUtf8(each.skillSet), tab = QString::fromUtf8(each.tab),
                    row = QString::fromUtf8(each.row), text = QString::fromUtf8(each.button);
      // No skill set: a button of the main window's own (its status bar).
      QWidget* page = &main;
      if (!skillSet.isEmpty()) {
        chooseTab(skillSets, skillSet);
        page = skillSets.currentWidget();
      }
      // A tab page inside another: their texts joined by "/".
      for (QString const& each : tab.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QTabWidget& tabs = tabsWith(each, page);
        chooseTab(tabs, each);
        page = tabs.currentWidget();
      }
      std::string const name = "button-" + pictureName(skillSet + " " + tab + " " + text);
      if (!row.isEmpty())
        clickRow(listWith(row, page), row);
      QAbstractButton& opener = button(text, page);
      if (opensAMenu(opener)) {
        tourTheMenuOf(opener, main, name, QString::fromUtf8(each.entry));
        continue;
      }
      QSet<QWidget*> const before = windowsShown(main);
      std::size_t const answered = dialogsShown().size();
      ++buttonDepth;
      click(opener);
      waitFor([&] { return newWindow(before, nullptr) || dialogsShown().size() > answered; }, "the window of " + name);
      if (*each.askedOnClosing)
        expectBox(QString::fromUtf8(each.askedOnClosing), QString(), QStringLiteral("No"));
      lookAtTheNewWindow(before, nullptr, name);
      --buttonDepth;
    }
  }

  // A window shown that was not before, other than the one toured.
  QWidget* newWindow(QSet<QWidget*> const& before, QWidget const* toured)
  {
    for (QWidget* const shown : windowsShown(*program))
      if (!before.contains(shown) && shown != toured)
        return shown;
    return nullptr;
  }

  // The window that a button or an entry opened, if one did: looked through, its buttons walked,
  // and closed.
  bool lookAtTheNewWindow(QSet<QWidget*> const& before, QWidget const* toured, std::string const& name)
  {
    QWidget* const opened = newWindow(before, toured);
    if (!opened)
      return false;
    QPointer<QWidget> const closing = opened;
    lookThroughTheAssistant(*opened, name);
    close(*opened);
    waitFor([&] { return !closing || !closing->isVisible(); }, name + "'s window closed");
    return true;
  }

  static bool opens(QString const& text)
  {
    return kOpensAWindow.match(text).hasMatch() && !kChangesOrEnds.match(text).hasMatch();
  }

  // The entries of a button's menu that open a window (or the one entry named), each chosen from
  // the menu as the user does (pressed open on the button or its arrow, as it is filled when it
  // shows), and what opens looked at and closed.
  void tourTheMenuOf(QAbstractButton& button, QWidget& window, std::string const& name, QString const& only = {})
  {
    QPointer<QAbstractButton> const opener = &button;
    std::string const key = classOf(window) + "/" + button.objectName().toStdString() + "/";
    for (QString chosen = QStringLiteral("-"); !chosen.isEmpty();) {
      if (!opener || !opener->isVisible() || !opener->isEnabled())
        return;
      // The part of the button that opens its menu: all of it, or its arrow.
      QPoint at = opener->rect().center();
      auto* const tool = qobject_cast<QToolButton*>(opener.data());
      if (tool && tool->popupMode() == QToolButton::MenuButtonPopup)
        at = QPoint(tool->width() - 4, tool->height() / 2);
      QSet<QWidget*> const before = windowsShown(*program);
      chosen.clear();
      bool taken = false;
      ++buttonDepth;
      meanwhile({{"the menu of " + name, [&] {
                    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!menu)
                      return false;
                    for (QAction* const each : menu->actions()) {
                      QString const text = each->text().remove(QLatin1Char('&'));
                      if (!each->isSeparator() && each->isVisible() && each->isEnabled() && !each->menu() &&
                          (only.isEmpty() ? opens(text) : text == only) &&
                          pressed.insert(key + text.toStdString()).second) {
                        chosen = text;
                        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(each).center());
                        return taken = true;
                      }
                    }
                    // Nothing more to take: closed as the user closes it.
                    QTest::keyClick(menu, Qt::Key_Escape);
                    return taken = true;
                  }}},
                [&] {
                  QTest::mouseClick(opener.data(), Qt::LeftButton, Qt::NoModifier, at);
                  waitFor([&] { return taken; }, "the menu of " + name);
                });
      if (!chosen.isEmpty())
        lookAtTheNewWindow(before, &window, name + "-" + pictureName(chosen));
      --buttonDepth;
    }
  }

  static bool opensAMenu(QAbstractButton const& button)
  {
    if (auto const* const push = qobject_cast<QPushButton const*>(&button))
      return push->menu() != nullptr;
    auto const* const tool = qobject_cast<QToolButton const*>(&button);
    return tool && (tool->menu() || tool->popupMode() == QToolButton::InstantPopup);
  }

  // The visible top-level windows other than the main window.
  static QSet<QWidget*> windowsShown(QMainWindow& main)
  {
    QSet<QWidget*> windows;
    for (QWidget* const top : QApplication::topLevelWidgets())
      if (top != &main && top->isVisible() && !top->inherits("QTipLabel") && !top->inherits("QMenu"))
        windows.insert(top);
    return windows;
  }

  // Ctrl+Shift+W on a contact: the Personal Assistants, every tab, and every assistant of each
  // started and looked through.
  void tourTheAssistants(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("RuzizorEdezivu"));
    clickRow(named<QAbstractItemView>(QStringLiteral("mContactListView"), &main), QStringLiteral("Archer"));
    press(QKeySequence(QStringLiteral("Ctrl+Shift+W")), &main);
    QWidget& chooser = window(QStringLiteral("Personal Assistants"));
    auto& kinds = named<QTabWidget>(QStringLiteral("mAssistantTabs"), &chooser);
    for (int kind = 0; kind < kinds.count(); ++kind) {
      QString const kindName = kinds.tabText(kind).remove(QLatin1Char('&'));
      chooseTab(kinds, kindName);
      std::string const prefix = "assistants-" + pictureName(kindName);
      look(chooser, prefix);
      QAbstractItemView* list = nullptr;
      for (QAbstractItemView* const each : kinds.currentWidget()->findChildren<QAbstractItemView*>())
        if (each->isVisible())
          list = each;
      ASSERT_NE(list, nullptr) << prefix;
      QStringList entries;
      for (int row = 0; row < list->model()->rowCount(); ++row)
        entries << list->model()->index(row, 0).data().toString();
      for (QString const& entry : entries) {
        clickRow(*list, entry);
        look(chooser, prefix + "-" + pictureName(entry));
        if (kStartsNothing.contains(entry)) {
          // Nothing comes of its Start: looked at in the chooser only.
          continue;
        }
        QSet<QWidget*> const before = windowsShown(main);
        std::size_t const answered = dialogsShown().size();
        click(named(QStringLiteral("mStartbutton"), &chooser));
        QWidget* started = nullptr;
        waitFor([&] {
          for (QWidget* const each : windowsShown(main))
            if (!before.contains(each))
              started = each;
          return started || dialogsShown().size() > answered;
        }, "the assistant " + entry.toStdString() + " started");
        if (started) {
          lookThroughTheAssistant(*started, prefix + "-" + pictureName(entry));
          QPointer<QWidget> const closing = started;
          close(*started);
          waitFor([&] { return !closing || !closing->isVisible(); }, "the assistant " + entry.toStdString() + " closed");
        }
      }
    }
    close(chooser);
    waitUntilClosed(chooser, "the Personal Assistants");
  }

  // Every skill set's page with its tab pages, and every item of the menus it brings.
  void tourTheSkillSets(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    for (int index = 0; index < skillSets.count(); ++index) {
      QString const text = skillSets.tabText(index).remove(QLatin1Char('&'));
      chooseTab(skillSets, text);
      std::string const name = "skill-set-" + pictureName(text);
      lookAtEveryTab(main, name, skillSets.currentWidget());
      if (text == QLatin1String("VedureraZeraruv"))
        tourTheInboxsDetails(main, name);
      tourTheMenus(main, name);
    }
    tourTheButtonsOfThePages(main);
  }

  // The Inbox's lower pane on a task, in each of its choices (Ctrl+1 to Ctrl+7 in the pane).
  void tourTheInboxsDetails(QMainWindow& main, std::string const& name)
  {
    QTabWidget& workflow = tabsWith(QStringLiteral("Inbox"), &main);
    chooseTab(workflow, QStringLiteral("Inbox"));
    QString const task = QStringLiteral("Inventory the estate's assets");
    clickRow(listWith(task, workflow.currentWidget()), task);
    auto& pane = named<QWidget>(QStringLiteral("TaskDetailsPane"), workflow.currentWidget());
    click(pane);
    for (QAction* const choice : pane.actions()) {
      press(choice->shortcut(), pane.window());
      waitFor([&] { return !qobject_cast<QTextEdit*>(&pane)->toPlainText().startsWith(QLatin1String("syncing ")); },
              "the Inbox's " + choice->iconText().toStdString());
      look(main, name + "-inbox-" + pictureName(choice->iconText()));
    }
    press(pane.actions().value(0)->shortcut(), pane.window());
  }

  void tourTheMenus(QMainWindow& main, std::string const& name)
  {
    static QRegularExpression const notChosen(QStringLiteral("^(E?xit|Log ?Off|Delete|Remove|Undo|Redo|Cut|Copy|Paste)"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (QAction* const menuEntry : main.menuBar()->actions()) {
      if (!menuEntry->menu() || !menuEntry->isVisible())
        continue;
      QString const menu = menuEntry->text().remove(QLatin1Char('&'));
      for (QAction* const item : menuEntry->menu()->actions()) {
        if (item->isSeparator() || !item->isVisible() || !item->isEnabled() || item->menu())
          continue;
        QString const itemText = item->text().remove(QLatin1Char('&'));
        if (notChosen.match(itemText).hasMatch() || chosen.contains(menu + "/" + itemText))
          continue;
        chosen.insert(menu + "/" + itemText);
        QSet<QWidget*> const before = windowsShown(main);
        std::size_t const answered = dialogsShown().size();
        // A dialog that the item runs is answered before the menu's click returns.
        chooseMenu(main, {menu, itemText});
        QWidget* opened = nullptr;
        auto const newWindow = [&] {
          for (QWidget* const each : windowsShown(main))
            if (!before.contains(each))
              opened = each;
          return opened != nullptr;
        };
        if (dialogsShown().size() == answered && !newWindow() && kMenuItemsWithAWindow.contains(itemText))
          waitFor(newWindow, "the window of " + itemText.toStdString());
        if (!opened && dialogsShown().size() == answered)
          look(main, name + "-" + pictureName(itemText));
        if (opened) {
          QPointer<QWidget> const closing = opened;
          lookThroughTheAssistant(*opened, name + "-" + pictureName(itemText));
          close(*opened);
          waitFor([&] { return !closing || !closing->isVisible(); }, itemText.toStdString() + "'s window closed");
        }
      }
    }
  }

  // A row of a skill set's list whose menu and double click the tour follows: where it shows, and
  // a short name of it for the pictures.
  struct TouredRow
  {
    QString skillSet;
    QString tab;
    QString text;
    std::string name;
    // What its double click does: bring a window or a dialog (often once the service has
    // answered), change what the page shows, or take the row's work (a group's task claimed, a
    // buddy's chat begun), which the tour leaves out.
    enum class DoubleClick
    {
      Window,
      Page,
      LeftOut
    } doubleClick = DoubleClick::Window;
    // The entries of its menu left out: what its double click does, what brings nothing (a folder
    // prints nothing), or what the demonstration service does not answer (a folder's properties
    // lack the time it was made).
    QStringList leftOut = {};
  };

  // The rows of every skill set's lists: a calendar, documents and a folder, a contact, tasks of
  // the Inbox and the Group Inbox, a project and a department, a message and a buddy, the
  // resources' groups.
  // With the hostile firm, the rows that bear its names.
  std::vector<TouredRow> rowsToTour(bool hostile) const
  {
    QString const ownTask = hostile ? task : QStringLiteral("Review the trust deed");
    return {{QStringLiteral("ZorbelDazizuzo"), {}, QStringLiteral("My Calendars"), "calendars", TouredRow::DoubleClick::Page},
            {QStringLiteral("DodiridoDerarar"), {}, hostile ? document : QStringLiteral("Meeting notes.txt"), "document"},
            {QStringLiteral("DodiridoDerarar"), {}, QStringLiteral("Price list.pdf"), "pdf"},
            {QStringLiteral("DodiridoDerarar"), {}, hostile ? folderName : QStringLiteral("Letters"), "folder",
             TouredRow::DoubleClick::Page,
             {QStringLiteral("Open"), QStringLiteral("Print Digital Items"), QStringLiteral("Properties...")}},
            {QStringLiteral("RuzizorEdezivu"), {}, QStringLiteral("Archer"), "contact"},
            {QStringLiteral("VedureraZeraruv"), QStringLiteral("Inbox"), ownTask, "task"},
            {QStringLiteral("VedureraZeraruv"), QStringLiteral("Group Inbox"), QStringLiteral("Value the Lowell property"),
             "group-task", TouredRow::DoubleClick::LeftOut},
            {QStringLiteral("VedureraZeraruv"), QStringLiteral("Projects"), hostile ? task : QStringLiteral("Harper estate"),
             "project"},
            {QStringLiteral("VedureraZeraruv"), QStringLiteral("Projects"), QStringLiteral("Estates"), "department",
             TouredRow::DoubleClick::Page},
            {QStringLiteral("Messenger"), QStringLiteral("Messages"), hostile ? subject : QStringLiteral("Lunch on Friday?"),
             "message", TouredRow::DoubleClick::Page},
            {QStringLiteral("Messenger"), QStringLiteral("Buddies"), QStringLiteral("Archer, Ann"), "buddy",
             TouredRow::DoubleClick::LeftOut},
            {QStringLiteral("ResourceManager"), {}, hostile ? department : QStringLiteral("Estates"), "resources",
             TouredRow::DoubleClick::Page},
            {QStringLiteral("ResourceManager"), {}, QStringLiteral("Front Desk"), "group", TouredRow::DoubleClick::Page}};
  }

  // The page of the skill set that shows the row, chosen as the user chooses it, in the main window
  // made the active one (as the desktop makes the window clicked into): the lists enable their
  // commands by where the focus is.
  QWidget& pageOf(QMainWindow& main, TouredRow const& row)
  {
    if (!main.isActiveWindow()) {
      main.activateWindow();
      waitFor([&] { return main.isActiveWindow(); }, "the main window active");
    }
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, row.skillSet);
    if (row.tab.isEmpty())
      return *skillSets.currentWidget();
    QTabWidget& tabs = tabsWith(row.tab, skillSets.currentWidget());
    chooseTab(tabs, row.tab);
    return *tabs.currentWidget();
  }

  // Every row's menu, each of its entries chosen in turn (but those that delete, send, end or
  // change the row without a window), and its double click; every window and dialog that comes
  // looked at and closed without doing its work.
  void tourTheRows(QMainWindow& main)
  {
    static QRegularExpression const notChosen(
      QStringLiteral("^(E?xit|Log ?Off|Delete|Remove|Undo|Redo|Cut|Copy|Paste|Send|Suspend|Reactivate|Empty|"
                     "Restore|Check ?In|Undo Check|Rename|Start Work|Claim|Detach|Set Priority|Promote|"
                     "New Group|New Department|Folder$|.*Chat)"),
      QRegularExpression::CaseInsensitiveOption);
    answerEveryOtherDialog([this](QDialog& dialog) { answerWithoutDoing(dialog); });
    bool const hostile = archersFirm == company;
    if (hostile) {
      // The member's task and its project, sent while he works, for the rows that bear their names.
      QTabWidget& workflow = tabsWith(QStringLiteral("Inbox"), &pageOf(main, {QStringLiteral("VedureraZeraruv"), {}, {}, {}}));
      chooseTab(workflow, QStringLiteral("Inbox"));
      row(listWith(QStringLiteral("Inventory the estate's assets"), workflow.currentWidget()),
          QStringLiteral("Inventory the estate's assets"));
      sendTheMemberATaskAndAnEvent();
    }
    for (TouredRow const& each : rowsToTour(hostile)) {
      std::string const name = "rows-" + each.name;
      std::vector<QStringList> const entries = rowMenuOf(listWith(each.text, &pageOf(main, each)), each.text, name);
      for (QStringList const& entry : entries) {
        if (notChosen.match(entry.last()).hasMatch() || each.leftOut.contains(entry.last()))
          continue;
        QAbstractItemView& list = listWith(each.text, &pageOf(main, each));
        lookAtWhatComes(main, name + "-" + pictureName(entry.join(QLatin1Char(' '))),
                        !kRowEntriesWithoutAWindow.contains(entry.last(), Qt::CaseInsensitive),
                        [&] { chooseFromTheRowMenu(list, each.text, entry); });
      }
      if (each.doubleClick == TouredRow::DoubleClick::LeftOut)
        continue;
      QAbstractItemView& list = listWith(each.text, &pageOf(main, each));
      lookAtWhatComes(main, name + "-double-click", each.doubleClick == TouredRow::DoubleClick::Window,
                      [&] { doubleClickRow(list, each.text); });
    }
  }

  // The entries of the row's menu, opened with the right button and closed again: each that is on
  // as its path (a submenu's after the submenu's text, its submenu opened as the user opens it).
  std::vector<QStringList> rowMenuOf(QAbstractItemView& view, QString const& text, std::string const& name)
  {
    clickRow(view, text);
    QModelIndex const index = row(view, text);
    std::vector<QStringList> entries;
    bool listed = false;
    QMenu* top = nullptr;
    std::vector<QAction*> submenus;
    QAction* opening = nullptr;
    auto const enter = [&](QMenu& menu, QStringList const& path) {
      for (QAction* const entry : menu.actions())
        if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled()) {
          if (entry->menu())
            submenus.push_back(entry);
          else
            entries.push_back(path + QStringList{entry->text().remove(QLatin1Char('&'))});
        }
    };
    meanwhile({{"the menu of the row " + name,
                [&] {
                  if (!top) {
                    top = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!top)
                      return false;
                    step(name + "-menu");
                    enter(*top, {});
                  }
                  if (opening) {
                    if (!opening->menu()->isVisible())
                      return false;
                    step(name + "-menu-" + pictureName(opening->text()));
                    enter(*opening->menu(), {opening->text().remove(QLatin1Char('&'))});
                    opening = nullptr;
                  }
                  // A submenu's own submenus are not followed.
                  std::erase_if(submenus, [&](QAction* each) { return !top->actions().contains(each); });
                  if (!submenus.empty()) {
                    opening = submenus.front();
                    submenus.erase(submenus.begin());
                    QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, top->actionGeometry(opening).center());
                    return false;
                  }
                  top->close();
                  return listed = true;
                }}},
              [&] {
                QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(index).center());
                waitFor([&] { return listed; }, "the menu of the row " + name);
              });
    return entries;
  }

  // Chooses the entry of the row's menu by its path, through its submenus, as the user does.
  void chooseFromTheRowMenu(QAbstractItemView& view, QString const& text, QStringList const& path)
  {
    if (path.size() == 1) {
      chooseFromRowMenu(view, text, path.first());
      return;
    }
    clickRow(view, text);
    QModelIndex const index = row(view, text);
    std::vector<Stage> stages;
    QMenu* menu = nullptr;
    int chosen = 0;
    for (QString const& entryText : path)
      stages.push_back({"the entry \"" + entryText.toStdString() + "\" of the row's menu", [&, entryText] {
                          if (!menu)
                            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                          QAction* entry = nullptr;
                          for (QAction* const each : menu ? menu->actions() : QList<QAction*>())
                            if (each->isVisible() && each->text().remove(QLatin1Char('&')) == entryText)
                              entry = each;
                          if (!menu || !menu->isVisible() || !entry || !entry->isEnabled())
                            return false;
                          QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
                          menu = entry->menu();
                          return ++chosen > 0;
                        }});
    meanwhile(stages, [&] {
      QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(index).center());
      waitFor([&] { return chosen == int(path.size()); }, "the row's menu " + path.join(QLatin1Char('/')).toStdString());
    });
  }

  // Does what opens a window or a dialog, and looks at what comes: the main window when nothing
  // else did, a window of its own with its tab pages (closed again); a dialog is answered as it runs.
  void lookAtWhatComes(QMainWindow& main, std::string const& name, bool bringsAWindow, std::function<void()> const& doing)
  {
    // The windows closed before are gone, as they are by the time the user does the next thing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSet<QWidget*> before = windowsShown(main);
    std::size_t const answered = dialogsShown().size();
    doing();
    QWidget* opened = nullptr;
    auto const newWindow = [&] {
      QSet<QWidget*> const come = windowsShown(main) - before;
      opened = come.isEmpty() ? nullptr : *come.begin();
      return opened != nullptr;
    };
    auto const came = [&] { return newWindow() || dialogsShown().size() > answered; };
    if (!came() && bringsAWindow)
      waitFor(came, "what " + name + " brings");
    // A window that shows while the service is asked, and goes: looked at, and what comes after it.
    while (opened && kPassingWindows.count(classOf(*opened))) {
      look(*opened, name + "-meanwhile");
      QPointer<QWidget> const passing = opened;
      before.insert(opened);
      opened = nullptr;
      waitFor([&] { return !passing || !passing->isVisible(); }, name + ": the window meanwhile gone");
      if (!came() && bringsAWindow)
        waitFor(came, "what " + name + " brings");
    }
    if (!opened) {
      if (dialogsShown().size() == answered)
        look(main, name);
      return;
    }
    // A window shows what it asked the service for once it has the answer (the window it replaced,
    // if any, gone meanwhile).
    waitFor([&] {
      opened = nullptr;
      if (!newWindow())
        return true;
      QStringList const content = contentOf(*opened);
      return std::none_of(content.begin(), content.end(),
                          [](QString const& text) { return text.startsWith(QLatin1String("syncing ")); });
    }, name + " answered");
    if (!opened)
      return;
    QPointer<QWidget> const closing = opened;
    if (kTabsBehindWork.count(classOf(*opened)))
      look(*opened, name);
    else
      lookThroughTheAssistant(*opened, name);
    if (closing)
      closeWithoutDoing(*closing);
    waitFor([&] { return !closing || !closing->isVisible(); }, name + "'s window closed");
  }

  // A dialog or box that a row brought: looked at, with its tab pages, and left without its work
  // done (a question answered No or Cancel).
  void answerWithoutDoing(QDialog& dialog)
  {
    std::string const name = "dialog-" + pictureName(dialog.windowTitle());
    if (auto* const box = qobject_cast<QMessageBox*>(&dialog)) {
      look(dialog, name);
      clickTheFirstOf(*box, {"No", "Discard", "Cancel", "OK", "Close"});
      return;
    }
    lookThroughTheAssistant(dialog, name);
    closeWithoutDoing(dialog);
  }

  // Closes the window without doing its work: its Cancel, else its Close, else Escape.
  void closeWithoutDoing(QWidget& window)
  {
    for (char const* const text : {"Cancel", "Close"})
      for (QPushButton* const each : window.findChildren<QPushButton*>())
        if (each->isVisible() && each->isEnabled() && each->text().remove(QLatin1Char('&')) == QLatin1String(text)) {
          click(*each);
          return;
        }
    close(window);
  }

  // A part of the tour with the demonstration firm or the hostile one, every other dialog and box
  // looked at and closed: every window of its lists seen (those its buttons open too), every
  // assistant seen page by page, and no file that a name names read.
  void runTheTour(bool hostileFirm, std::function<void(QMainWindow&)> const& walk, std::set<std::string> const& windows,
                  std::set<std::string> const& buttonWindows = {})
  {
    hostile = hostileFirm;
    if (hostileFirm) {
      ASSERT_NO_FATAL_FAILURE(giveTheFirmItsNames());
      archersFirm = company;
    }
    runProgram([&](QMainWindow& main) {
      program = &main;
      answerEveryOtherDialog([this](QDialog& dialog) { answerByLooking(dialog); });
      walk(main);
      // A box may come once the part is done (a help page's browser ending in vain): answered too.
    });
    for (std::string const& each : windows)
      EXPECT_TRUE(seen.count(each)) << each << " did not show on the tour";
    for (std::string const& each : buttonWindows)
      EXPECT_TRUE(seen.count(each) || (hostileFirm && kButtonWindowsOfTheDemonstrationFirm.count(each)))
        << each << " did not show on the tour of the buttons";
    for (auto const& [name, pages] : reached) {
      auto const behind = kPagesBehindWork.find(name);
      EXPECT_EQ(pages.first, behind == kPagesBehindWork.end() ? pages.second : behind->second)
        << name << ": the pages of the " << pages.second << " that the tour reached";
    }
    expectNothingRead("the end");
  }

  // The beginning of Ann Archer's firm's name, as the member types it to find her.
  QString archersFirm = QStringLiteral("Archer");
  std::set<std::string> seen;
  QSet<QString> chosen;
  // The main window, whose skill sets' pages the walk over the buttons leaves out, and the walk's
  // depth now, with the buttons it has pressed (by their window's class, name and text).
  QMainWindow* program = nullptr;
  int buttonDepth = 0;
  bool hostile = false;
  std::set<std::string> pressed;
  // Of each assistant toured: the pages reached, of its pages.
  std::map<std::string, std::pair<int, int>> reached;
};

// The document manager's and the contacts' states, each made as it comes about for the member: a
// document asked about before it goes to the Trash, exported while the service is slow to answer,
// files imported over names taken, a document checked out in the "Now Checked Out" window, and one
// still open in its program when the member ends the program; and the template designer's new
// folder and its paste of several kinds. Each question is answered without its work done: nothing
// is deleted, exported, imported, checked in or pasted.
class TourOfTheDocuments : public Tour
{
protected:
  void tourTheDocumentsStates(QMainWindow& main)
  {
    QString const notes = hostile ? document : QStringLiteral("Meeting notes.txt");
    opened = installAnOpener();
    showTheDocuments(main);
    QAbstractItemView& list = named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &main);
    askBeforeDeleting(list, notes);
    exportWhileTheServiceWaits(main, list, notes);
    if (!hostile)
      importOverTakenNames(main);
    checkOutAndCancel(list, notes);
    endWithTheProgramStillOpen(main, list, notes);
    if (!hostile)
      tourTheTemplateDesignersEditing(main);
  }

  void showTheDocuments(QMainWindow& main)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("DodiridoDerarar"));
    row(named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &main), QStringLiteral("Price list.pdf"));
  }

  // The row chosen as the user chooses it: another first, as a click on the row chosen already
  // would begin its rename.
  void choose(QAbstractItemView& list, QString const& text)
  {
    clickRow(list, QStringLiteral("Reports"));
    clickRow(list, text);
  }

  // The Delete key on a document: the question, answered No; the document stays.
  void askBeforeDeleting(QAbstractItemView& list, QString const& notes)
  {
    choose(list, notes);
    expectDialog(QStringLiteral("Confirm File Delete"), [this](QDialog& box) {
      look(box, "documents-delete-question");
      clickTheFirstOf(*qobject_cast<QMessageBox*>(&box), {"No"});
    });
    press(QKeySequence(Qt::Key_Delete));
    look(*list.window(), "documents-not-deleted");
    EXPECT_TRUE(hasRow(list, notes));
  }

  // Export while the service does not answer: the export's window, left with Cancel; nothing is
  // written.
  void exportWhileTheServiceWaits(QMainWindow& main, QAbstractItemView& list, QString const& notes)
  {
    std::string const destination = TestFolder::make("exported");
    choose(list, notes);
    expectDialog(QStringLiteral("Choose export destination directory"), [&](QDialog& dialog) {
      look(dialog, "documents-export-destination");
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &dialog), QString::fromStdString(destination));
      press(QKeySequence(Qt::Key_Return), &dialog);
    });
    stopService();
    QSet<QWidget*> const before = windowsShown(main);
    click(QStringLiteral("Export"), &main);
    QPointer<QWidget> const exporting = waitForWindowOf("ExportDigitalItemsDlg", before, "the export under way");
    look(*exporting, "documents-exporting");
    click(QStringLiteral("Cancel"), exporting);
    waitFor([&] { return !exporting || !exporting->isVisible(); }, "the export stopped");
    continueService();
    EXPECT_TRUE(QDir(QString::fromStdString(destination)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }

  // The first new window of that class, waited for.
  QWidget* waitForWindowOf(std::string const& made, QSet<QWidget*> const& before, std::string const& what)
  {
    QWidget* found = nullptr;
    waitFor([&] {
      for (QWidget* const each : windowsShown(*program))
        if (!before.contains(each) && classOf(*each) == made)
          found = each;
      return found != nullptr;
    }, what);
    return found;
  }

  // Two files of the member's home imported over the names the folder has: the program's file
  // dialog, and the question about the first name taken, answered Cancel; nothing is imported.
  void importOverTakenNames(QMainWindow& main)
  {
    std::string const home = std::getenv("HOME");
    for (char const* const name : {"Meeting notes.txt", "Price list.pdf"})
      TestFolder::writeFile(home + "/" + name, "the member's own");
    std::string const stored = askService(kItemsOfThePage);
    expectDialog(QStringLiteral("Select one or more files to insert"), [this](QDialog& dialog) {
      look(dialog, "documents-import-files");
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &dialog), QStringLiteral("\"Meeting notes.txt\" \"Price list.pdf\""));
      press(QKeySequence(Qt::Key_Return), &dialog);
    });
    bool asked = false;
    expectDialog(QStringLiteral("Problem during import"), [&](QDialog& box) {
      look(box, "documents-import-name-taken");
      click(QStringLiteral("Cancel"), &box);
      asked = true;
    });
    QSet<QWidget*> const before = windowsShown(main);
    click(QStringLiteral("Import"), &main);
    waitFor([&] { return asked; }, "the question about a name taken");
    waitFor([&] { return windowsShown(main) - before == QSet<QWidget*>(); }, "the import ended");
    EXPECT_EQ(askService(kItemsOfThePage), stored);
  }

  // A document opened for editing: the "Now Checked Out" window with its row, whose check-out is
  // cancelled (the lock released, the copy gone).
  void checkOutAndCancel(QAbstractItemView& list, QString const& notes)
  {
    doubleClickRow(list, notes);
    QWidget& checkedOut = window(QStringLiteral("Now Checked Out..."));
    QWidget& item = named<QWidget>(notes, &checkedOut);
    look(checkedOut, "documents-now-checked-out");
    QPointer<QWidget> const row = &item;
    click(button(QStringLiteral("Cancel Check-out"), &item));
    waitFor([&] { return !row; }, "the check-out cancelled");
    waitFor([&] { return !checkedOut.isVisible(); }, "the checked-out window gone");
  }

  // Without the "Now Checked Out" window, a document opened for editing stays with its program;
  // the member ends the program while it runs: the list of the programs still running, answered
  // Cancel, and the program goes on. The document's program ends, and the program can end.
  void endWithTheProgramStillOpen(QMainWindow& main, QAbstractItemView& list, QString const& notes)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("RuzizorEdezivu"));
    chooseMenu(main, {QStringLiteral("RuzizorEdezivu"), QStringLiteral("Enable \"Now Checked Out\" Dialog")});
    chooseTab(skillSets, QStringLiteral("DodiridoDerarar"));
    std::filesystem::remove(opened + "/" + notes.toStdString());
    doubleClickRow(list, notes);
    waitFor([&] { return QFileInfo::exists(QString::fromStdString(opened) + "/" + notes); }, "the document open in its program");
    bool asked = false;
    expectDialog(QStringLiteral("Running Programs Launched By Vesk"), [&](QDialog& dialog) {
      look(dialog, "contacts-programs-still-running");
      click(QStringLiteral("Cancel"), &dialog);
      asked = true;
    });
    endThroughFileExit(main);
    EXPECT_TRUE(asked);
    look(main, "contacts-exit-put-off");
    ASSERT_TRUE(main.isVisible());
    endTheOpeners();
    waitFor([] { return OpenFileManager::Get().getFileString().isEmpty(); }, "the document's program ended");
  }

  // The template designer (Projects, Templates): a new folder asked for and cancelled; a
  // template and one of its tasks copied, and a paste onto the template, which asks which kind to
  // paste: cancelled.
  void tourTheTemplateDesignersEditing(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("VedureraZeraruv"));
    QTabWidget& workflow = tabsWith(QStringLiteral("Projects"), skillSets.currentWidget());
    chooseTab(workflow, QStringLiteral("Projects"));
    click(button(QStringLiteral("Templates"), workflow.currentWidget()));
    QWidget& designer = window(QStringLiteral("Template Designer"));
    look(designer, "templates-designer");
    QWidget& edits = named<QWidget>(QStringLiteral("mEditToolbar"), &designer);
    expectDialog(QStringLiteral("New Folder"), [this](QDialog& dialog) {
      look(dialog, "templates-new-folder");
      click(QStringLiteral("Cancel"), &dialog);
    });
    click(button(QStringLiteral("New Folder"), &edits));
    // The department that holds the templates, chosen from the address's drop-down tree.
    QString const initiatives = QString::fromUtf8(DemoWorkflowCentre::kInitiatives);
    click(*named<QWidget>(QStringLiteral("mLocationComboBox"), &designer).findChild<QLineEdit*>());
    QAbstractItemView* places = nullptr;
    waitFor([&] { return (places = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget())) != nullptr; },
            "the address's drop-down");
    clickRow(*places, initiatives);
    // Its first template comes with its tasks.
    QString const bugFix = QString::fromUtf8(DemoWorkflowCentre::kBugTemplate);
    auto& overview = named<QAbstractItemView>(QStringLiteral("mOverviewList"), &designer);
    QString const task = QStringLiteral("02) reproduce and fix the bug");
    clickRow(overview, task);
    look(designer, "templates-bug-fix");
    click(button(QStringLiteral("Copy"), &edits));
    clickRow(overview, bugFix);
    click(button(QStringLiteral("Copy"), &edits));
    expectDialog(QStringLiteral("Mulitple Item Types in Clipboard"), [this](QDialog& dialog) {
      look(dialog, "templates-paste-which");
      click(QStringLiteral("Cancel"), &dialog);
    });
    click(button(QStringLiteral("Paste"), &edits));
    look(designer, "templates-not-pasted");
    // The copies asked the template to be kept first, which the demonstration does not keep: it
    // is left without its changes.
    expectBox(QStringLiteral("Project has been modified"), QString(), QStringLiteral("No"));
    closeWithoutDoing(designer);
    waitUntilClosed(designer, "the template designer");
  }

  // The desktop's program for the page's documents (PDF and text), registered in the test's own
  // XDG folders: it keeps a copy of each file it is given in the folder it answers, and runs on
  // until endTheOpeners.
  std::string installAnOpener()
  {
    std::string const folder = TestFolder::make("opener");
    std::string const kept = TestFolder::make("opened");
    ending = folder + "/end";
    // Bounded, should the tour stop before it ends them.
    std::string const program = writeFakeProgram(
      folder, "opener", "cp \"$1\" '" + kept + "/'\nfor i in $(seq 6000); do [ -e '" + ending + "' ] && exit 0; sleep 0.1; done\n");
    makeTheDesktopsDefault(program, "vesk-tour-opener", "Tour Opener", {"application/pdf", "text/plain"});
    return kept;
  }

  void endTheOpeners()
  {
    if (!ending.empty())
      TestFolder::writeFile(ending, "");
  }

  void TearDown() override
  {
    endTheOpeners();
    Tour::TearDown();
  }

  static inline std::string const kItemsOfThePage =
    "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=Remote%20File%20Vorrelin~";
  std::string opened;
  std::string ending;
};

// Every window class of the program is one that the tour opens, or one it names as not yet toured.
TEST(TourList, EveryWindowOfTheProgramIsToured)
{
  // A window that two parts reach is listed by each.
  std::set<std::string> listed;
  for (auto const* const toured : {
         &kAssistantWindows,
         &kAssistantButtonWindows,
         &kSkillSetWindows,
         &kSkillSetButtonWindows,
         &kRowWindows,
         &kDocumentsWindows,
       })
    listed.insert(toured->begin(), toured->end());
  for (std::string const& each : kNotToured)
    EXPECT_TRUE(listed.insert(each).second) << each << " is toured and listed as not toured";
  std::string missing;
  for (std::string const& each : windowClassesOfTheProgram())
    if (!listed.count(each))
      missing += " \"" + each + "\",";
  EXPECT_EQ(missing, "") << "windows of the program that the tour does not open";
}

TEST_F(Tour, TheAssistantsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheAssistants(main); }, kAssistantWindows, kAssistantButtonWindows);
}

TEST_F(Tour, TheAssistantsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheAssistants(main); }, kAssistantWindows, kAssistantButtonWindows);
}

TEST_F(Tour, TheSkillSetsAndTheirMenusOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheSkillSets(main); }, kSkillSetWindows, kSkillSetButtonWindows);
}

TEST_F(Tour, TheSkillSetsAndTheirMenusOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheSkillSets(main); }, kSkillSetWindows, kSkillSetButtonWindows);
}

TEST_F(Tour, TheRowsOfTheListsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheRows(main); }, kRowWindows);
}

TEST_F(Tour, TheRowsOfTheListsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheRows(main); }, kRowWindows);
}

TEST_F(TourOfTheDocuments, TheDocumentsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheDocumentsStates(main); }, kDocumentsWindows);
}

TEST_F(TourOfTheDocuments, TheDocumentsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheDocumentsStates(main); }, kDocumentsWindowsWithNames);
}
