// The tour of every window the program shows, once with the demonstration firm as it comes and once
// with the firm whose every outside name names a watched FIFO (HostileFirm): every assistant of
// every tab of the Personal Assistants, page by page; every skill set's page and its tab pages;
// every window and dialog that the menus open, and each of their tab pages. On each, no label shows
// the program's own formatting as text (a tag, a character reference), no window shows a raw status
// of the service as its content, and no file that an outside name names is opened. Every window
// class of the program is one that the tour opens, so that a window made tomorrow is toured too.
#include "tests/journeys/support/DesktopOpener.h"
#include "tests/journeys/support/HostileFirm.h"

#include "composer/ComposerDlg.h"
#include "composerdata/MetaGraph.h"
#include "controls/DragStarter.h"
#include "controls/LegacyTable.h"
#include "controls/LegacyWizard.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTextTableItem.h"
#include "demoservice/DemoWorkflowCentre.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/window/SelectFormsDlg.h"
#include "guides/HelpDeskDlg.h"
#include "guides/NotifyContactsDlg.h"
#include "guides/ShareFilesDlg.h"
#include "guides/ShareProjectDlg.h"
#include "guides/StartSimpleProjectDlg.h"
#include "marketplace/MarketplaceDlgBase.h"
#include "messengerdata/Outbox.h"
#include "network/tests/FakePrograms.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/LocalDatabaseConfig.h"
#include "performance/PerformanceManagerDlg.h"
#include "performance/tests/GraphWindowHost.h"
#include "platform/modal/RichTextGuard.h"
#include "platform/odb/database_config.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "services/ExportText.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "support/SupportChatWnd.h"
#include "support/SupportSendPanel.h"
#include "tests/journeys/support/DesktopInput.h"
#include "tests/support/PortSquatter.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/TestFolder.h"
#include "windows/PReg.h"
#include "workflow/projects/ProjectTaskListPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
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
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>
#include <set>
#include <string>

#include <sys/stat.h>

namespace
{

// The program's formatting as a label draws it: a tag of rich text or a character reference shown
// as text. Pictures are left out, as the hostile firm's names are picture tags shown as written.
QRegularExpression const kFormatShown(
  QStringLiteral("</?\\s*(b|i|u|h[1-6]|br|p|html|head|body|qt|font|ul|ol|li|center|table|tr|td|th|span|div|a|big|"
                 "small|nobr|hr|em|strong|pre|tt|sup|sub)(\\s[^>]*)?/?>|&(lt|gt|amp|nbsp|copy|quot);"),
  QRegularExpression::CaseInsensitiveOption);

// A status line of the service shown as a window's content, at its beginning or after words ("The
// service could not answer the request (404 Not Found)."): a failure is told in the member's words.
QRegularExpression const kRawStatus(
  QStringLiteral("\\b[1-5]\\d\\d (OK|Created|Accepted|No Content|Moved Permanently|Found|Not Modified|Bad Request|"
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

// Each source file of the program (not of its tests, fuzzers, benchmarks or builds) whose name
// matches one of the filters: its path below the source folder, and its text.
void forEachSourceOfTheProgram(QStringList const& filters,
                               std::function<void(QString const& path, QString const& text)> const& take)
{
  static QRegularExpression const notProgram(
    QStringLiteral("(^|/)(tests|gltests|printertests)/|^(fuzz|bench|build[^/]*)/|^\\."));
  QDir const root(QStringLiteral(VESK_SOURCE_DIR));
  QDirIterator files(root.path(), filters, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QString const path = root.relativeFilePath(files.next());
    QFile file(root.filePath(path));
    if (!notProgram.match(path).hasMatch() && file.open(QIODevice::ReadOnly))
      take(path, QString::fromUtf8(file.readAll()));
  }
}

// The window classes of the program, wherever its sources declare them: every class made from a
// dialog or a main window, directly or through others, that the program makes a window of (no class
// is made from it in turn, or the program's code makes one of it).
std::set<std::string> windowClassesOfTheProgram()
{
  static QRegularExpression const declared(
    QStringLiteral("\\bclass\\s+(?:[A-Z_]+_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
  static QRegularExpression const access(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
  static QRegularExpression const notCode(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
  // Made on the heap, by a maker of pointers, or as an object of its own ("Dlg dialog(...);").
  static QRegularExpression const making(
    QStringLiteral("\\bnew\\s+(\\w+)\\s*[({;]|\\bmake_(?:unique|shared)<\\s*(\\w+)\\s*>|\\b([A-Z]\\w*)\\s+[a-z_]\\w*\\s*[({;]"));
  std::map<std::string, std::set<std::string>> madeFrom;
  std::set<std::string> madeInCode;
  forEachSourceOfTheProgram({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, [&](QString const&, QString const& text) {
    QString const code = QString(text).remove(notCode);
    for (auto each = declared.globalMatch(code); each.hasNext();) {
      QRegularExpressionMatch const match = each.next();
      // A base made of a template is made from the template's arguments too.
      for (QString base : match.captured(2).remove(access).split(QRegularExpression(QStringLiteral("[,<>]")))) {
        base = base.section(QStringLiteral("::"), -1).trimmed();
        if (!base.isEmpty())
          madeFrom[base.toStdString()].insert(match.captured(1).toStdString());
      }
    }
    for (auto each = making.globalMatch(code); each.hasNext();) {
      QRegularExpressionMatch const match = each.next();
      for (int kind = 1; kind <= 3; ++kind)
        if (match.hasCaptured(kind))
          madeInCode.insert(match.captured(kind).toStdString());
    }
  });
  std::set<std::string> windows;
  std::vector<std::string> next = {"QDialog", "QMainWindow", "QWizard", "QMessageBox", "QFileDialog"};
  while (!next.empty()) {
    std::string const base = next.back();
    next.pop_back();
    for (std::string const& made : madeFrom[base])
      if (windows.insert(made).second)
        next.push_back(made);
  }
  std::set<std::string> made;
  for (std::string const& each : windows)
    if (madeFrom[each].empty() || madeInCode.count(each))
      made.insert(each);
  return made;
}

// The class of the window as the program made it, whether or not it declares itself to Qt's
// meta-object system.
std::string classOf(QWidget const& window)
{
  int status = 0;
  char* const name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
  std::string made = status == 0 && name ? name : typeid(window).name();
  std::free(name);
  // A class of a source's own (in its unnamed namespace) by its name alone, as the sources declare it.
  if (std::size_t const scope = made.rfind("::"); scope != std::string::npos && made.find('<') == std::string::npos)
    made.erase(0, scope + 2);
  return made;
}

// The windows each part of the tour opens, by their classes.
std::set<std::string> const kAssistantWindows = {
  "AddMemorizedTask", "AddTaskParticipants", "BugReportWizard", "ClassroomWizard", "ContactSelectorDlg",
  "DocumentReviewWizard", "DocumentWizard", "EmailWizard", "EnhancementRequestWizard", "ExamSchedulerWizard",
  "ExamWizard", "MeetingWizard", "QtRichTextEditorPanel", "MemorizedTasksWizard", "RequestForInformationWizard", "StartWizardDlg",
  "SurveySchedulerWizard", "SurveyWizard", "TelephoneCallWizard"};
std::set<std::string> const kSkillSetWindows = {
  "AboutDlg", "AutoCorrectDlg", "CMimportPluginDlg", "ChangePasswordDlg", "ContactListPanel", "DigitalFileDlg",
  "EditNewTemplatesDlg", "EditStatusDlg", "EncryptionKeyDlg", "EventDetailsDlg", "FindDlg", "FindMessagesDlg",
  "FoldersDlg", "MessagesPanel", "MsgrSettingsDlg", "NewCalendarDlg", "OptionsDlg", "PositionerDlg", "ProjectsPanel",
  "ProxyDlg", "ReadPanel", "ReportGeneratorDlg", "ResourceManagerDlg", "RovivevuRichTextEditorPanel", "SendPanel",
  "NumberedBox", "TaskInboxPanel", "TimeSheetDlg", "TreloSettingsDlg", "VeskofficeDlg", "ZorbelDazizuzoDlg"};
// The windows that the rows of the skill sets' lists open: through their menus and their double clicks.
std::set<std::string> const kRowWindows = {
  "AccessLogDlg", "CloseTaskDlg", "ContactInfoDlg", "ContactNoteDlg", "DuviZoviDlg", "MirefoldHistoryPanel",
  "ModifyTemplatesDlg", "NewItemPropertiesDlg", "NewResourceDlg", "OpenWithDlg", "PadlockEditorDlg",
  "ProjectDetailsDlg", "ProjectDigitalFileDlg", "StartProjectDlg", "TaskAdvancedDlg", "TemplateSelectionPanel",
  "VornHistoryPanel", "ChatWnd", "ForwardTaskDlg", "ReplyTaskDlg", "TaskStatusDlg", "PropertiesDlg",
  "AccountExecutiveDlg", "DigitalItemAccessDlg"};
// The windows of the program that the tour does not open yet: each is behind a way of its own (a
// button of another window, a row's menu, a state of the service or of the member's machine).
std::set<std::string> const kNotToured = {
  "DigitalItemUpdateDlg", // never shown: a check-in's progress shows in its row of "Now Checked Out"
  "ManageFormsDlgBase", // a form kept for its meta-object: nothing makes it
  "StartWaitDlg", // only while the service keeps the start waiting: a login journey's hung service shows it
  "ActionSelectorDlgBase", // made only by its forms' slots that nothing calls (the windows open ActionSelectorDlg)
  "TimeSpentDlgBase", // made only by its forms' slots that their windows replace (they open TimeSpentDlg)
};

// The menu items that open a window of their own (not run modally), which may come once the
// service has answered.
QSet<QString> const kMenuItemsWithAWindow = {QStringLiteral("Document Search..."), QStringLiteral("New Event..."),
                                             QStringLiteral("New Calendar..."), QStringLiteral("Import Contacts"),
                                             QStringLiteral("Find Messages...")};

// The boxes of a failure that a member meets though he did nothing wrong, by a part of their text,
// with why he meets them; any other failure box met on the tour is a fault.
std::map<QString, char const*> const kFailuresMet = {
  {QStringLiteral("could not be printed: lp: Error - No default destination."),
   "a print on a machine with no printer set up, as the tour's machine and a member's who never added one"},
  {QStringLiteral("The demonstration service does not keep master documents."),
   "a document's master copy asked of the demonstration service, which keeps none"},
  {QStringLiteral("a supported version of Outlook is not installed on your computer"),
   "the Outlook commands on a machine without Outlook, as every Linux desktop's"},
};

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

// The entries of the rows' menus that show a page of the service in the desktop's browser.
QStringList const kRowEntriesInTheBrowser = {QStringLiteral("Preview Private Client Site")};

// The assistants of the chooser whose Start opens nothing.
QSet<QString> const kStartsNothing = {QStringLiteral("Document Processor")};

// The buttons whose click opens a window to look at: a text ending in "..." or one of the openers'
// words; never one that changes or deletes data, sends, prints or ends ("Create a New Contact"
// opens the new contact's window, which makes nothing before its OK).
QRegularExpression const kOpensAWindow(
  QStringLiteral("(\\.\\.\\.|\u2026)$|^(Select|Add|Browse|Advanced|New|Details|Properties|Change|Signature|Padlock|Edit|"
                 "Modify|View|Settings|Options|Configure|Choose|History|Access Log|Company Search|Home Search|"
                 "Insert$|Create a New Contact$)\\b"),
  QRegularExpression::CaseInsensitiveOption);
QRegularExpression const kChangesOrEnds(
  QStringLiteral("^(Delete|Remove|Erase|New Folder$|New Entry|Add Credit|Send|Submit|Finish|Exit|Log ?Off|Clear|Reset|"
                 "Purge|Empty|Print|Help|Start|Create(?! a New Contact$)|Upload|Save|Accept|Decline|Reject|Check ?(In|Out)|Lock|Unlock|"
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
// e-mail addresses are no addresses), nor a new contact's empty one (it has no name): the window
// stays where it is. A new contact's window is captioned kNewRecordCaption until it is saved.
std::set<std::string> const kTabsThatSaveFirst = {"ContactInfoDlg/Contact Digital File"};
QString const kNewRecordCaption = QStringLiteral("Contact Information");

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
  "AddEditQuestion",
  "AddNewContact",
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

// The windows that nothing in the program makes: their libraries export them for a host that
// offers them (the guided dialogs, the form chooser, the project task list, the support station's
// chat and compose windows, the marketplace's form). The tour makes each as such a host does.
std::set<std::string> const kWindowsNothingMakes = {
  "HelpDeskDlg",
  "MarketplaceDlgBase",
  "NotifyContactsDlg",
  "ProjectTaskListPanel",
  "SelectFormsDlg",
  "ShareFilesDlg",
  "ShareProjectDlg",
  "StartSimpleProjectDlg",
  "SupportChatWnd",
  "SupportSendPanel",
};
// The windows of that part of the tour: those, the panels that the step wizards show in their
// steps, and the Inbox's Record Progress, the one window of the kind that the program opens.
std::set<std::string> const kExportedWindows = [] {
  std::set<std::string> windows = kWindowsNothingMakes;
  windows.insert({
    "QtFileDialogPanel",
    "RecordProgressDlg",
    "SimpleProjectSelectPanel",
  });
  return windows;
}();

// The windows of a print job into the digital file and of a scan.
std::set<std::string> const kPrintAndScanWindows = {
  "AppendScanAccessDlg",
  "PDFdigitalItemAccessDlg",
  "PostScanEditorDlg",
  "SelectPrintDestinationDlg",
  "SelectPrintTargetDlg",
};

// The windows that the tour of the pop-ups opens.
std::set<std::string> const kPopUpWindows = {
  "AddEditPool",
  "AddEditQuestion",
  "AddUserToAccountWizard",
  "BrowseDlgBase",
  "ContactFieldsDlg",
  "ContactInfoDlg",
  "ContactSelectorDlg",
  "ExamWizard",
  "PopupTextEditorRadioBase",
  "StartWizardDlg",
  "StickyLabelEditorDlg",
  "TextEditDialog",
  "VesktipDlg",
  "popupSelectorDlgBase",
};

// The windows of the start, before the main window.
std::set<std::string> const kStartWindows = {
  "DatabaseRecoveryDlg",
  "NewMemberDlg",
  "PasswordDlg",
  "ServiceAgreementDlg",
};

std::set<std::string> const kPlugInWindows = {
  "CCHsyncSetupDlg",
  "CsvImportDlg",
  "ErrorNotifyDlg",
  "InvitationPanel",
  "OutlookIntegrationSetupDlg",
};

// The performance manager's windows, the manager made as its host makes it.
std::set<std::string> const kPerformanceWindows = {
  "PerformanceManagerDigitalFileDlg",
  "PerformanceManagerDlg",
  "PerformanceManagerOpenDlg",
  "PerformanceManagerSaveDlg",
  "ReportDisplayDlg",
  "SavedGraphDlg",
};

// The workflow's windows that come of a change made in another: a due date moved, a task's
// dependencies or same-as assignment to choose, a link token to insert, a time sheet's hours, a
// member to delete.
std::set<std::string> const kWorkflowWindows = {
  "DueDateChangedDlg",
  "LinkTokenDlg",
  "ProjectTaskSelectDlg",
  "TaskSelectDlg",
  "TransferTasksDlg",
};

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
        bool const refusesTheSave = hostile || tabs->window()->windowTitle() == kNewRecordCaption;
        if (kTabsThatDoNotStay.count(tab) || (refusesTheSave && kTabsThatSaveFirst.count(tab)))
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

  // What a page asks for before Next moves on, done as the user does: a word in each empty field
  // and text; a task with a participant, or the tasks listed ticked (memorized ones) or given a
  // participant; a section of questions; a student.
  void doTheWorkOfThePage(QWidget& page)
  {
    fillTheEmptyFieldsOf(page);
    QList<QAbstractItemView*> const lists = page.findChildren<QAbstractItemView*>();
    auto const listed = std::find_if(lists.begin(), lists.end(), [](QAbstractItemView const* each) {
      return each->isVisible() && each->model() && each->model()->rowCount(each->rootIndex()) > 0;
    });
    // A button of the page.
    auto const shown = [&](char const* text) -> QPushButton* {
      for (QPushButton* const each : page.findChildren<QPushButton*>())
        if (each->isVisible() && each->text().remove(QLatin1Char('&')) == QLatin1String(text))
          return each;
      return nullptr;
    };
    if (QPushButton* const tickAll = shown("Select All"); tickAll && listed != lists.end()) {
      click(*tickAll);
    } else if (shown("Edit Task") && listed != lists.end()) {
      // Edit Task comes on only once a row is made current some other way: the row's double click.
      QAbstractItemView& list = **listed;
      expectDialog(QStringLiteral("Edit task"), [this](QDialog& task) { giveTheTaskAParticipant(task); });
      doubleClickRow(list, list.model()->index(0, 0, list.rootIndex()).data().toString());
    } else if (QPushButton* const add = shown("Add Task")) {
      // A task with a participant found by the beginning of her firm's name, or a memorized one.
      expectDialog(QStringLiteral("Add task"), [this](QDialog& task) {
        type(named<QLineEdit>(QStringLiteral("mTaskNameLineEdit"), &task), QStringLiteral("Tour task"));
        giveTheTaskAParticipant(task);
      });
      click(*add);
    } else if (QPushButton* const section = shown("Add Section")) {
      expectDialog(QStringLiteral("Add/Edit a Section"), [this](QDialog& pool) {
        fillTheEmptyFieldsOf(pool);
        look(pool, "section");
        click(QStringLiteral("OK"), &pool);
      });
      click(*section);
    } else if (QPushButton* const students = shown("Select Student(s)")) {
      expectDialog(QStringLiteral("Contact Selector Dialog"), [this](QDialog& selector) { chooseArcher(selector); });
      click(*students);
    }
  }

  // A word in each empty field and text of the window that the member may type into.
  void fillTheEmptyFieldsOf(QWidget& window)
  {
    for (QLineEdit* const field : window.findChildren<QLineEdit*>())
      if (field->isVisible() && field->isEnabled() && !field->isReadOnly() && field->text().isEmpty())
        type(*field, QStringLiteral("Tour"));
    for (QTextEdit* const text : window.findChildren<QTextEdit*>())
      if (text->isVisible() && text->isEnabled() && !text->isReadOnly() && text->toPlainText().trimmed().isEmpty())
        type(*text, QStringLiteral("Tour"));
  }

  // The task of the dialog given Ann Archer as its participant, where it takes participants, and
  // kept.
  void giveTheTaskAParticipant(QDialog& task)
  {
    check(task, "task");
    QList<QAbstractButton*> const buttons = task.findChildren<QAbstractButton*>();
    bool const withParticipants = std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton const* each) {
      return each->text().remove(QLatin1Char('&')) == QLatin1String("Select Participant(s)");
    });
    if (withParticipants) {
      expectDialog(QStringLiteral("Contact Selector Dialog"), [this](QDialog& selector) { chooseArcher(selector); });
      click(QStringLiteral("Select Participant(s)"), &task);
      look(task, "task-with-participant");
    }
    click(QStringLiteral("OK"), &task);
  }

  // Ann Archer, found by the beginning of her firm's name, chosen in the contact selector.
  void chooseArcher(QDialog& selector)
  {
    type(named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &selector), archersFirm);
    click(QStringLiteral("Search"), &selector);
    clickRow(listWith(QStringLiteral("Archer"), &selector), QStringLiteral("Archer"));
    look(selector, "contact-selector");
    click(QStringLiteral("OK"), &selector);
  }

  // A box of a failure is one that the tour's list names, with why a member meets it.
  static void expectNoFailure(QMessageBox const& box, std::string const& name)
  {
    bool const named = std::any_of(kFailuresMet.begin(), kFailuresMet.end(),
                                   [&](auto const& failure) { return box.text().contains(failure.first); });
    if (box.icon() == QMessageBox::Critical && !named)
      ADD_FAILURE() << name << ": a failure met where the member did nothing wrong: " << box.text().toStdString();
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
      expectNoFailure(*box, name);
      clickTheFirstOf(*box, {"OK", "Yes", "Discard", "Close", "Cancel", "No"});
      return;
    }
    lookThroughTheAssistant(dialog, name);
    close(dialog);
  }

  // Closes the window as the user does: its Cancel or Close (a button, or a tool button of a main
  // window's tool bar), else Escape.
  void close(QWidget& window)
  {
    if (!window.isVisible())
      return;
    for (QAbstractButton* const each : window.findChildren<QAbstractButton*>())
      if ((qobject_cast<QPushButton*>(each) || qobject_cast<QToolButton*>(each)) && each->isVisible() && each->isEnabled() &&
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
      QSet<QWidget*> const before = windowsShown(program);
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
    for (QWidget* const shown : windowsShown(program))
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
      QSet<QWidget*> const before = windowsShown(program);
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

  // The visible top-level windows other than the main window (all of them before it is up).
  static QSet<QWidget*> windowsShown(QMainWindow const* main)
  {
    QSet<QWidget*> windows;
    for (QWidget* const top : QApplication::topLevelWidgets())
      if (top != main && top->isVisible() && !top->inherits("QTipLabel") && !top->inherits("QMenu"))
        windows.insert(top);
    return windows;
  }
  static QSet<QWidget*> windowsShown(QMainWindow const& main) { return windowsShown(&main); }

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
      tourTheMenus(main, name, skillSets, text);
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

  // The menus that the skill set's page brings, each item chosen with that page in front: one that
  // went behind another meanwhile (a page that brings itself to the front for news) is taken back
  // first.
  void tourTheMenus(QMainWindow& main, std::string const& name, QTabWidget& skillSets, QString const& skillSet)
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
        if (skillSets.tabText(skillSets.currentIndex()).remove(QLatin1Char('&')) != skillSet)
          chooseTab(skillSets, skillSet);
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
    // answered; a buddy's chat with him), change what the page shows, or take the row's work (a
    // group's task claimed), which the tour leaves out.
    enum class DoubleClick
    {
      Window,
      Page,
      LeftOut
    } doubleClick = DoubleClick::Window;
    // The entries of its menu left out: what its double click does, or what brings nothing (a
    // folder prints nothing).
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
             {QStringLiteral("Open"), QStringLiteral("Print Digital Items")}},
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
            {QStringLiteral("Messenger"), QStringLiteral("Buddies"), QStringLiteral("Archer, Ann"), "buddy"},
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
      // A window of no parent that closed (a chat) leaves the desktop's focus nowhere, and the
      // desktop gives it to no window that asks: the member clicks into the main window's menu bar
      // beyond its menus.
      if (!QTest::qWaitFor([&] { return main.isActiveWindow(); }, 1000))
        DesktopInput::click(*main.menuBar(), QPoint(main.menuBar()->width() - 8, main.menuBar()->height() / 2));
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
                     "New Group|New Department|Folder$)"),
      QRegularExpression::CaseInsensitiveOption);
    answerEveryOtherDialog([this](QDialog& dialog) { answerWithoutDoing(dialog); });
    // The desktop's browser keeps the addresses it is given, and shows no window over the program's.
    std::string const browser = TestFolder::make("browser");
    std::string const browsed = browser + "/addresses";
    TestFolder::writeFile(browsed, "");
    makeTheDesktopsDefault(writeFakeProgram(browser, "browser", "echo \"$1\" >> '" + browsed + "'\n"),
                           "vesk-tour-browser", "Tour Browser", {"x-scheme-handler/http", "x-scheme-handler/https"});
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
        bool const inTheBrowser = kRowEntriesInTheBrowser.contains(entry.last());
        std::size_t const addresses = TestFolder::readFile(browsed).size();
        lookAtWhatComes(main, name + "-" + pictureName(entry.join(QLatin1Char(' '))),
                        !inTheBrowser && !kRowEntriesWithoutAWindow.contains(entry.last(), Qt::CaseInsensitive),
                        [&] { chooseFromTheRowMenu(list, each.text, entry); });
        if (inTheBrowser)
          waitFor([&] { return TestFolder::readFile(browsed).size() > addresses; },
                  name + ": the browser given the page of " + entry.last().toStdString());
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
              [&] { rightClickRowUntilItsMenuShows(view, index, [&] { return listed; }, "the menu of the row " + name); });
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
      rightClickRowUntilItsMenuShows(view, index, [&] { return chosen == int(path.size()); },
                                     "the row's menu " + path.join(QLatin1Char('/')).toStdString());
    });
  }

  // Does what opens a window or a dialog, and looks at what comes: the main window when nothing
  // else did, a window of its own with its tab pages (closed again); a dialog is answered as it runs;
  // a page goes to the desktop's browser.
  void lookAtWhatComes(QMainWindow& main, std::string const& name, bool bringsAWindow, std::function<void()> const& doing)
  {
    // The windows closed before are gone, as they are by the time the user does the next thing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSet<QWidget*> before = windowsShown(main);
    std::size_t const answered = dialogsShown().size();
    std::size_t const browsed = JourneyDesktop::openedInTheBrowser().size();
    doing();
    QWidget* opened = nullptr;
    auto const newWindow = [&] {
      QSet<QWidget*> const come = windowsShown(main) - before;
      opened = come.isEmpty() ? nullptr : *come.begin();
      return opened != nullptr;
    };
    auto const came = [&] {
      return newWindow() || dialogsShown().size() > answered || JourneyDesktop::openedInTheBrowser().size() > browsed;
    };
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
      expectNoFailure(*box, name);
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
  // assistant seen page by page, and no file that a name names read. The program starts with the
  // arguments (by default as a new user's first start).
  void runTheTour(bool hostileFirm, std::function<void(QMainWindow&)> const& walk, std::set<std::string> const& windows,
                  std::set<std::string> const& buttonWindows = {}, std::vector<std::string> const& arguments = {})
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
    }, arguments);
    for (std::string const& each : windows)
      EXPECT_TRUE(seen.count(each)) << each << " did not show on the tour";
    for (std::string const& each : buttonWindows)
      EXPECT_TRUE(seen.count(each) || (hostileFirm && kButtonWindowsOfTheDemonstrationFirm.count(each)))
        << each << " did not show on the tour of the buttons";
    for (auto const& [name, pages] : reached)
      EXPECT_EQ(pages.first, pages.second) << name << ": the pages of the " << pages.second << " that the tour reached";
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

// The windows that nothing in the program makes, made as a host that links their libraries makes
// them, in the program's process against its session: each looked at with its tab pages and
// buttons, every step of a step wizard reached with what it asks for (a contact, a file), and each
// closed without its work done. And the Inbox's Record Progress, which the program does open.
class TourOfTheExported : public Tour
{
protected:
  void tourTheExportedWindows(QMainWindow& main)
  {
    answerEveryOtherDialog([this](QDialog& dialog) { answerWithoutDoing(dialog); });
    tourTheRecordOfProgress(main);
    {
      NotifyContactsDlg wizard(&main);
      tourTheStepWizard(wizard, wizard, "exported-notify-contacts");
    }
    {
      ShareFilesDlg wizard(&main);
      tourTheStepWizard(wizard, wizard, "exported-share-files", [&] { chooseTheSharedFile(wizard); });
    }
    {
      ShareProjectDlg wizard(&main);
      tourTheStepWizard(wizard, wizard, "exported-share-project");
    }
    {
      StartSimpleProjectDlg wizard(&main);
      tourTheStepWizard(wizard, wizard, "exported-start-group-project");
    }
    {
      HelpDeskDlg helpDesk(&main);
      tourTheDialog(helpDesk, "exported-help-desk");
    }
    {
      SelectFormsDlg forms(&main);
      tourTheDialog(forms, "exported-select-forms", [&] { chooseAForm(forms); });
    }
    {
      ProjectTaskListPanel tasks;
      tourTheWindow(tasks, "exported-project-task-list");
    }
    {
      MarketplaceDlgBase marketplace;
      tourTheWindow(marketplace, "exported-marketplace");
    }
    tourTheSupportStation();
  }

  // Record Progress on a task of the member's, from the Inbox's tool bar: the dialog looked at with
  // its tab pages and cancelled. With the hostile firm, on the task that bears its name.
  void tourTheRecordOfProgress(QMainWindow& main)
  {
    QString const estate = QStringLiteral("Inventory the estate's assets");
    QWidget& inbox = pageOf(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Inbox"), {}, {}});
    if (hostile) {
      row(listWith(estate, &inbox), estate);
      sendTheMemberATaskAndAnEvent();
    }
    QString const chosen = hostile ? task : estate;
    clickRow(listWith(chosen, &inbox), chosen);
    lookAtWhatComes(main, "exported-record-progress", true, [&] { click(QStringLiteral("Progress"), &inbox); });
  }

  // A step wizard shown as its host shows it: each step looked at with its tab pages and buttons
  // once the service has answered, and Next pressed after what the step asks for (on step 1 Ann
  // Archer chosen; on a middle step work()); on the last step each earlier step's text pressed (a
  // warning, or that step shown again) and Back, where it shows; then Cancel.
  void tourTheStepWizard(QDialog& wizard, StepFrame& frame, std::string const& name,
                         std::function<void()> const& work = {})
  {
    bringUp(wizard);
    int const last = frame.stepCount();
    auto const shownStep = [&] {
      for (int step = 1; step <= last; ++step)
        if (frame.stepArrow(step)->isVisibleTo(&wizard))
          return step;
      return 0;
    };
    auto const next = [&](int to) {
      click(*frame.mNextButton);
      EXPECT_EQ(shownStep(), to) << name << ": Next";
    };
    for (int step = 1; step <= last; ++step) {
      waitFor([&] {
        QStringList const content = contentOf(wizard);
        return std::none_of(content.begin(), content.end(),
                            [](QString const& text) { return text.startsWith(QLatin1String("syncing ")); });
      }, name + ": step " + std::to_string(step) + " answered");
      lookAtEveryTab(wizard, name + "-step-" + std::to_string(step));
      if (step == 1)
        chooseArcher(wizard);
      else if (step < last && work)
        work();
      if (step < last)
        next(step + 1);
    }
    for (int step = 1; step < last; ++step) {
      click(*frame.stepText(step));
      if (shownStep() == last)
        continue;
      look(wizard, name + "-again-step-" + std::to_string(shownStep()));
      while (shownStep() < last && shownStep() > 0)
        next(shownStep() + 1);
    }
    if (frame.mBackButton->isVisible()) {
      click(*frame.mBackButton);
      look(wizard, name + "-back-to-step-" + std::to_string(shownStep()));
      next(last);
    }
    click(*frame.mCancelButton);
    EXPECT_FALSE(wizard.isVisible()) << name << ": Cancel";
  }

  // Ann Archer, found in the contact list by the beginning of her firm's name, and chosen.
  void chooseArcher(QWidget& inside)
  {
    type(named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &inside), archersFirm);
    click(QStringLiteral("Search"), &inside);
    clickRow(listWith(QStringLiteral("Archer"), &inside), QStringLiteral("Archer"));
  }

  // A letter of the member's home folder, chosen in the wizard's file dialog as he chooses it: the
  // home folder among the places, then the file.
  void chooseTheSharedFile(QWidget& wizard)
  {
    QString const letter = QStringLiteral("Engagement letter.txt");
    TestFolder::writeFile(QDir::home().filePath(letter).toStdString(), "The terms of the engagement.\n");
    auto& places = named<QAbstractItemView>(QStringLiteral("sidebar"), &wizard);
    clickRow(places, QDir::home().dirName());
    clickRow(listWith(letter, &wizard), letter);
  }

  // A dialog shown as its host shows it: looked at with its tab pages and buttons, and again after
  // work() where there is some, and cancelled.
  void tourTheDialog(QDialog& dialog, std::string const& name, std::function<void()> const& work = {})
  {
    bringUp(dialog);
    lookAtEveryTab(dialog, name);
    if (work) {
      work();
      look(dialog, name + "-worked");
    }
    closeWithoutDoing(dialog);
    EXPECT_FALSE(dialog.isVisible()) << name << ": closed";
  }

  // The window shown and made the active one, as its host shows it.
  void bringUp(QWidget& window)
  {
    window.show();
    waitFor([&] {
      // A box that comes meanwhile (a failure told while the window fills) takes the activation,
      // and gives none back when it goes.
      if (!window.isActiveWindow() && !QApplication::activeModalWidget())
        window.activateWindow();
      return window.isActiveWindow();
    }, "the window \"" + window.windowTitle().toStdString() + "\" active");
  }

  // A form of the firm's, found as the member finds it: the forms' folders opened all at once on
  // the top one (its "*" key), and the form chosen.
  void chooseAForm(QWidget& chooser)
  {
    QAbstractItemView& forms = listWith(QStringLiteral("Forms"), &chooser);
    clickRow(forms, QStringLiteral("Forms"));
    press(QKeySequence(Qt::Key_Asterisk), &chooser);
    clickRow(forms, QStringLiteral("Client intake"));
    EXPECT_TRUE(button(QStringLiteral("OK"), &chooser).isEnabled()) << "the form chooser's OK on a form";
  }

  // A panel or form shown as a window of its own: looked at with its tab pages and buttons, and
  // closed as the close button of its title bar closes it (the desktop's request to close it).
  void tourTheWindow(QWidget& window, std::string const& name)
  {
    bringUp(window);
    lookAtEveryTab(window, name);
    window.windowHandle()->close();
    EXPECT_FALSE(window.isVisible()) << name << ": closed";
  }

  // The support station's windows as a host that offers support opens them: its compose window to
  // ann, and ann's chat as the station begins it (with the hostile firm, its first line names a
  // watched file), closed with its Close.
  void tourTheSupportStation()
  {
    {
      SupportSendPanel compose("ann", "A question about the Inbox", nullptr, false, nullptr);
      bringUp(compose);
      lookAtEveryTab(compose, "exported-support-send");
      closeWithoutDoing(compose);
      EXPECT_FALSE(compose.isVisible()) << "the support's compose window closed";
    }
    SmartManager& db = SkillSetManager::GetDB();
    QByteArray const first =
      (hostile ? naming("u", QStringLiteral("How can we help?")) : QStringLiteral("How can we help?")).toUtf8();
    QPointer<ChatWnd> const chat = SupportChatWnd::AcceptChat(MemberProfile::GetMemberName(db, true).getConst(), "ann",
                                                              Outbox::Get().getVFS(), first.constData());
    waitFor([&] { return chat && chat->isActiveWindow(); }, "the support chat active");
    lookAtEveryTab(*chat, "exported-support-chat");
    click(QStringLiteral("Close"), chat);
    waitFor([&] { return !chat || !chat->isVisible(); }, "the support chat closed");
  }
};

// The windows of a print job into the digital file and of a scan, as the member meets them: a
// document that another program prints to the program's printer (lp, through a CUPS scheduler of
// the journey's own) while no document manager window has been activated and the destination
// dialog is switched off in the options, and again once it is on; pages scanned from SANE's test
// scanner in the Documents page. Each is looked at and left without its work done: the editor
// closed, the destination dialog cancelled, and a transfer, its OK given while the service is
// held, cancelled before the service answers. Nothing is stored where the print or the scans
// would go.
class TourOfPrintsAndScans : public Tour
{
protected:
  void SetUp() override
  {
    Tour::SetUp();
    SaneTestBackend::Configure();
  }

  void tourThePrintAndTheScans(QMainWindow& main)
  {
    std::string const stored = askService(kStoreRoot);
    tourThePrint(main, stored);
    waitFor([&] { return askService(kStoreRoot) == stored; }, "the store as before the print");
    tourTheScans(main);
    EXPECT_EQ(askService(kStoreRoot), stored) << "a print or a scan left without its work done was stored";
  }

  void tourThePrint(QMainWindow& main, std::string const& stored)
  {
    PrivateCups cups(TestFolder::make("cups"));
    // The printer's queue hands its jobs to the program's spool folder, made by now.
    ASSERT_TRUE(cups.start(std::string(std::getenv("XDG_DATA_HOME")) + "/Vesk/print-spool")) << cups.errorLog();
    switchTheDestinationDialog(main, false);
    std::string const letter = TestFolder::make("printed") + "/letter.pdf";
    {
      QPdfWriter writer(QString::fromStdString(letter));
      QPainter painter(&writer);
      painter.drawText(400, 400, QStringLiteral("A letter printed by another program"));
    }
    ASSERT_EQ(PrivateCups::run(QString::fromLatin1(PrivateCups::kLp),
                               {QStringLiteral("-d"), QStringLiteral("Vesk_Digital_File"), QString::fromStdString(letter)}),
              0)
      << cups.errorLog();
    // No document manager window has been activated: the printer asks the member to open one.
    QWidget& target = window(QStringLiteral("Select where the item should be stored"));
    look(target, "print-target");
    // The dialog switched on again, the job is asked for once more.
    switchTheDestinationDialog(main, true);
    expectDialog(QStringLiteral("Select Print/Scan Destination"), [this](QDialog& dialog) {
      lookAtTheDestination(dialog, "print-destination");
      stopService();
      click(QStringLiteral("OK"), &dialog);
    });
    click(QStringLiteral("OK"), &target);
    cancelTheTransfer("print-import", QStringLiteral("Importing Item(s)"));
    waitFor([&] { return askService(kStoreRoot) == stored; }, "the store as before the print");
    // Another letter, to be appended to the price list chosen in the destination dialog: the
    // fetch of the price list, waiting for the held service, cancelled.
    expectDialog(QStringLiteral("Select Print/Scan Destination"), [this](QDialog& dialog) {
      lookAtTheDestination(dialog, "print-destination-to-append");
      clickRow(named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &dialog), QStringLiteral("Price list.pdf"));
      stopService();
      click(QStringLiteral("OK"), &dialog);
    });
    ASSERT_EQ(PrivateCups::run(QString::fromLatin1(PrivateCups::kLp),
                               {QStringLiteral("-d"), QStringLiteral("Vesk_Digital_File"), QString::fromStdString(letter)}),
              0)
      << cups.errorLog();
    cancelTheTransfer("print-append", QStringLiteral("Opening Item"));
  }

  void tourTheScans(QMainWindow& main)
  {
    bringToTheFront(main);
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("DodiridoDerarar"));
    // A document of the store's top chosen: what the scan goes beside.
    QString const notes = hostile ? document : QStringLiteral("Meeting notes.txt");
    auto& items = named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), skillSets.currentWidget());
    // As the user waits for the list to be no more greyed.
    waitFor([&] { return items.isEnabled() && hasRow(items, notes); }, "the store's top listed");
    clickRow(items, notes);
    // The editor closed with its title bar's button: nothing is handed on.
    QWidget& editor = scanned(main, "scan-editor");
    editor.close();
    waitUntilClosed(editor, "the Post-scan Editor");
    expectDialog(QStringLiteral("Select Print/Scan Destination"), [this](QDialog& dialog) {
      lookAtTheDestination(dialog, "scan-destination");
      click(QStringLiteral("Cancel"), &dialog);
    });
    finishEditing(scanned(main, "scan-editor-to-cancel"));
    expectDialog(QStringLiteral("Select Print/Scan Destination"), [this](QDialog& dialog) {
      lookAtTheDestination(dialog, "scan-destination-to-transfer");
      stopService();
      click(QStringLiteral("OK"), &dialog);
    });
    finishEditing(scanned(main, "scan-editor-to-transfer"));
    cancelTheTransfer("scan-append", QStringLiteral("Importing Item(s)"));
  }

  // Edit, Options: "Show "Select Destination" dialog for printing & scanning" set so, and OK.
  void switchTheDestinationDialog(QMainWindow& main, bool on)
  {
    expectDialog(QStringLiteral("Options"), [this, on](QDialog& options) {
      auto& show = named<QCheckBox>(QStringLiteral("mShowSelectDestDlgCheckBox"), &options);
      if (show.isChecked() != on)
        // On its box: a wide check box's middle may lie beyond its text.
        QTest::mouseClick(&show, Qt::LeftButton, Qt::NoModifier, QPoint(show.height() / 2, show.height() / 2));
      EXPECT_EQ(show.isChecked(), on);
      click(QStringLiteral("OK"), &options);
    });
    chooseMenu(main, {QStringLiteral("Edit"), QStringLiteral("Options...")});
  }

  // The destination dialog once its document manager shows the member's own store.
  void lookAtTheDestination(QDialog& dialog, std::string const& name)
  {
    auto& folders = named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &dialog);
    auto& items = named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &dialog);
    QString const letters = hostile ? folderName : QStringLiteral("Letters");
    waitFor([&] { return items.isEnabled() && hasRow(folders, letters) && hasRow(items, letters); },
            name + ": the member's own store");
    look(dialog, name);
  }

  // The scan button of the Documents page pressed in the main window: the Post-scan Editor with
  // the page, looked at.
  QWidget& scanned(QMainWindow& main, std::string const& name)
  {
    bringToTheFront(main);
    click(named<QToolButton>(QStringLiteral("mScanAction_action_button"), &main));
    QWidget& editor = window(QStringLiteral("Post-scan Editor"));
    auto& previews = named<QListWidget>(QStringLiteral("Previews"), &editor);
    waitFor([&] { return previews.count() == 1; }, name + ": the page scanned");
    look(editor, name);
    return editor;
  }

  // The main window made the active one, as the desktop makes the window clicked into: the lists
  // enable their commands by where the focus is.
  void bringToTheFront(QMainWindow& main)
  {
    if (!main.isActiveWindow()) {
      main.activateWindow();
      waitFor([&] { return main.isActiveWindow(); }, "the main window active");
    }
  }

  // Done: the pages handed on, the editor gone.
  void finishEditing(QWidget& editor)
  {
    QToolButton* done = nullptr;
    for (QToolButton* const each : editor.findChildren<QToolButton*>())
      if (each->defaultAction() && each->defaultAction()->objectName() == QLatin1String("mDoneAction"))
        done = each;
    ASSERT_TRUE(done);
    QPointer<QWidget> const closing = &editor;
    click(*done);
    if (closing)
      waitUntilClosed(*closing, "the Post-scan Editor");
  }

  // The transfer that the destination's OK began, waiting for the held service: looked at,
  // cancelled, and gone once the service answers.
  void cancelTheTransfer(std::string const& name, QString const& title)
  {
    QWidget& transfer = window(title);
    look(transfer, name);
    click(QStringLiteral("Cancel"), &transfer);
    continueService();
    waitUntilClosed(transfer, name);
  }

  // What the member's own store holds at its top, where a print or a scan goes by default.
  static constexpr char const* kStoreRoot =
    "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems&contactID=DefaultContact"
    "&path=Remote%20File%20Vorrelin~";
};

// The composer's and the text cells' pop-ups, and the windows inside the contacts' and the
// assistants' windows: the composer tab as the skill set that places it makes it, its drop-downs
// and the "..." of its cells; the text cell of the control library's tables; the contact fields
// that the sticky label's Insert offers; the assistant that adds users to the account; the tip
// that comes once an exam is saved.
class TourOfThePopUps : public Tour
{
protected:
  void tourThePopUps(QMainWindow& main)
  {
    tourTheComposer(main);
    tourTheTextCell();
    tourTheContactFields(main);
    QWidget& chooser = personalAssistants(main);
    tourTheAddUserAssistant(main, chooser);
    tourTheExamsTip(main, chooser);
    close(chooser);
    waitUntilClosed(chooser, "the Personal Assistants");
  }

  // Nothing in the program places the composer tab: it is made as a skill set that places it
  // makes it, on the main window's tab widget with the skill set that owns it, and taken away
  // again once toured.
  void tourTheComposer(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    SkillSet* const owner = SkillSet::GetSkillsManager()->getSkillWithName("DodiridoDerarar");
    ASSERT_NE(owner, nullptr);
    auto* const composer = new ComposerDlg(*owner, &skillSets);
    skillSets.addTab(composer, QStringLiteral("Composer"));
    chooseTab(skillSets, QStringLiteral("Composer"));
    lookAtEveryTab(main, "composer", composer);
    auto& pages = named<QTabWidget>(QStringLiteral("composerTabWidget"), composer);
    // The selector that every drop-down of the pages runs, from each.
    for (auto const& [page, dropDown] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("Forms"), QStringLiteral("dataItemDropDown_Forms")},
           {QStringLiteral("Reports"), QStringLiteral("reportDropDown")},
           {QStringLiteral("Reports"), QStringLiteral("dataItemDropDown_Reports")},
           {QStringLiteral("Queries/Monitors"), QStringLiteral("queryDropDown")},
           {QStringLiteral("Queries/Monitors"), QStringLiteral("monitorDropDown")},
           {QStringLiteral("Queries/Monitors"), QStringLiteral("dataItemDropDown_Queries")},
           {QStringLiteral("Data"), QStringLiteral("dataItemDropDown_Data")}}) {
      chooseTab(pages, page);
      std::string const name = "composer-" + pictureName(dropDown);
      expectDialog(QStringLiteral("Form1"), [this, name](QDialog& selector) {
        look(selector, name);
        close(selector);
      });
      click(named<QToolButton>(dropDown, composer));
    }
    // The pictures and the pages of the private client site, in the default contact's file.
    for (QString const& button : {QStringLiteral("manageImages_Btn"), QStringLiteral("manageWebsite_Btn")}) {
      std::size_t const answered = dialogsShown().size();
      click(named<QToolButton>(button, composer));
      waitFor([&] { return dialogsShown().size() > answered; }, "what " + button.toStdString() + " brings");
    }
    // The forms' browser and the description editor, from the "..." of the forms table's cells.
    chooseTab(pages, QStringLiteral("Forms"));
    chooseTab(tabsWith(QStringLiteral("Details"), pages.currentWidget()), QStringLiteral("Details"));
    auto& forms = named<QAbstractItemView>(QStringLiteral("tableFormsDetails"), composer);
    for (auto const& [column, title] : std::vector<std::pair<int, QString>>{{2, QStringLiteral("Browse")},
                                                                            {3, QStringLiteral("Description Editor")}})
      lookAtTheCellsEditor(forms, column, title, "composer-" + pictureName(title));
    skillSets.removeTab(skillSets.indexOf(composer));
    delete composer;
  }

  // The dialog that the "..." of the cell's editor opens, the cell edited as the user edits it
  // (clicked, which makes it current): looked at and left without its text taken.
  void lookAtTheCellsEditor(QAbstractItemView& table, int column, QString const& title, std::string const& name)
  {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualRect(table.model()->index(0, column)).center());
    QWidget* editor = nullptr;
    waitFor([&] {
      for (QWidget* const each : table.findChildren<QWidget*>(QStringLiteral("qt_editor_te")))
        if (each->isVisible())
          editor = each;
      return editor != nullptr;
    }, name + ": the cell's editor");
    step(name + "-cell");
    expectDialog(title, [this, name](QDialog& dialog) {
      look(dialog, name);
      closeWithoutDoing(dialog);
    });
    click(named<QPushButton>(QStringLiteral("pushButton"), editor));
  }

  // Nothing in the program makes a table with the control library's text cell: a table of one is
  // made as a window of a caller's would, and its cell's "..." opens the text editor.
  void tourTheTextCell()
  {
    LegacyTable table(1, 1);
    table.setWindowTitle(QStringLiteral("Notes"));
    table.setItem(0, 0, new QtTextTableItem(&table, QStringLiteral("Call the bank."), LegacyTableItem::WhenCurrent));
    table.resize(400, 200);
    table.show();
    waitFor([&] { return QTest::qWaitForWindowExposed(&table, 100); }, "the table shown");
    lookAtTheCellsEditor(table, 0, QStringLiteral("TextEditDialog"), "text-cell");
  }

  // The fields of a contact that the sticky label's format may name, from the Insert of the
  // sticky label's editor of Ann Archer's window (its label put on first); closed without any
  // chosen, the editor without keeping its change.
  void tourTheContactFields(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("RuzizorEdezivu"));
    QSet<QWidget*> const before = windowsShown(main);
    clickRow(named<QAbstractItemView>(QStringLiteral("mContactListView"), &main), QStringLiteral("Archer"));
    click(QStringLiteral("Edit"), skillSets.currentWidget());
    QWidget* contact = nullptr;
    waitFor([&] { return (contact = newWindow(before, nullptr)) != nullptr; }, "Ann Archer's window");
    QPointer<QWidget> const closing = contact;
    look(*contact, "contact");
    expectDialog(QStringLiteral("Sticky Label"), [this](QDialog& editor) {
      look(editor, "sticky-label");
      auto& labelled = named<QCheckBox>(QStringLiteral("mStickyLabelCheckBox"), &editor);
      if (!labelled.isChecked())
        QTest::mouseClick(&labelled, Qt::LeftButton, Qt::NoModifier, QPoint(labelled.height() / 2, labelled.height() / 2));
      expectDialog(QStringLiteral("Predefined Fields"), [this](QDialog& fields) {
        look(fields, "contact-fields");
        closeWithoutDoing(fields);
      });
      click(named<QPushButton>(QStringLiteral("mInsertButton"), &editor));
      closeWithoutDoing(editor);
    });
    click(named<QPushButton>(QStringLiteral("mEditStickyLabel"), contact));
    closeWithoutDoing(*contact);
    waitFor([&] { return !closing || !closing->isVisible(); }, "Ann Archer's window closed");
  }

  // The Personal Assistants, from the contacts' Assistant on Ann Archer.
  QWidget& personalAssistants(QMainWindow& main)
  {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("RuzizorEdezivu"));
    clickRow(named<QAbstractItemView>(QStringLiteral("mContactListView"), &main), QStringLiteral("Archer"));
    click(QStringLiteral("Assistant"), skillSets.currentWidget());
    QWidget& chooser = window(QStringLiteral("Personal Assistants"));
    look(chooser, "personal-assistants");
    return chooser;
  }

  // The window that the click in the chooser starts: looked through page by page, doing each
  // page's work, and left there.
  QWidget& startedBy(QMainWindow& main, std::function<void()> const& clicking, std::string const& name)
  {
    QSet<QWidget*> const before = windowsShown(main);
    clicking();
    QWidget* started = nullptr;
    waitFor([&] { return (started = newWindow(before, nullptr)) != nullptr; }, name + " started");
    lookThroughTheAssistant(*started, name);
    return *started;
  }

  // The assistant that invites contacts to be users of the account, which the collaboration tab
  // offers its administrator: every page, closed without sending.
  void tourTheAddUserAssistant(QMainWindow& main, QWidget& chooser)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mAssistantTabs"), &chooser), QStringLiteral("Collaboration"));
    QWidget& assistant = startedBy(main, [&] { click(QStringLiteral("Add User(s) to this Vesk Account"), &chooser); },
                                   "add-user");
    QPointer<QWidget> const closing = &assistant;
    close(assistant);
    waitFor([&] { return !closing || !closing->isVisible(); }, "the add-user assistant closed");
  }

  // The tip that the exam designer shows once an exam is saved: an exam with a section and a
  // question made as the user makes them, and saved (for the member alone; nothing is sent).
  void tourTheExamsTip(QMainWindow& main, QWidget& chooser)
  {
    auto& kinds = named<QTabWidget>(QStringLiteral("mAssistantTabs"), &chooser);
    chooseTab(kinds, QStringLiteral("Education"));
    clickRow(listWith(QStringLiteral("Exam Designer"), kinds.currentWidget()), QStringLiteral("Exam Designer"));
    QWidget& designer =
      startedBy(main, [&] { click(named(QStringLiteral("mStartbutton"), &chooser)); }, "exam-designer");
    QPointer<QWidget> const saved = &designer;
    expectDialog(QStringLiteral("Add/Edit Question"), [this](QDialog& question) {
      fillTheEmptyFieldsOf(question);
      click(named<QPushButton>(QStringLiteral("mAddAnswerButton"), &question));
      QLineEdit* answer = nullptr;
      waitFor([&] {
        for (QLineEdit* const each : named<QWidget>(QStringLiteral("mAnswers"), &question).findChildren<QLineEdit*>())
          if (each->isVisible())
            answer = each;
        return answer != nullptr;
      }, "the answer's field");
      QTest::keyClicks(answer, QStringLiteral("4"));
      QTest::keyClick(answer, Qt::Key_Return);
      look(question, "exam-question");
      click(QStringLiteral("OK"), &question);
    });
    click(QStringLiteral("Add Question"), &designer);
    expectDialog(QStringLiteral("Exam Created"), [this](QDialog& tip) {
      look(tip, "exam-tip");
      click(QStringLiteral("OK"), &tip);
    });
    click(QStringLiteral("Finish"), &designer);
    waitFor([&] { return !saved || !saved->isVisible(); }, "the exam saved");
  }
};

// The windows of the start, before the main window: the service's terms and the sign-up of a new
// user, the login box of a member whose password is not kept (a mistyped one refused), and the
// questions of a start whose local database was cut short or whose server cannot be reached. Each
// is looked at with its buttons walked and left as the user goes on with the start. None shows
// what the service sent: the demonstration firm is enough.
class TourOfTheStart : public Tour
{
protected:
  // The first start: the terms looked at and agreed to; the sign-up looked at in both its views,
  // a trial account asked for with nothing filled in, a mistyped password refused, then the
  // member's own logged in with.
  void expectTheFirstLogin() override
  {
    expectDialog(QStringLiteral("You must agree to the"), [this](QDialog& agreement) {
      lookAtEveryTab(agreement, "start-service-agreement");
      click(named(QStringLiteral("mAgreePushButton"), &agreement));
    });
    expectDialog(QStringLiteral("Create a Trial Kit Account"), [this](QDialog& signUp) {
      lookAtEveryTab(signUp, "start-new-member");
      // Nothing filled in: the box that asks for the first name, and nothing is sent.
      expectDialog(QStringLiteral("Vesk Office"), [this](QDialog& box) {
        look(box, "start-new-member-without-a-name");
        click(button(QStringLiteral("OK"), &box));
      });
      click(button(QStringLiteral("Create Trial Account"), &signUp));
      click(named(QStringLiteral("AlreadyMember"), &signUp));
      waitFor([&] { return button(QStringLiteral("Login"), &signUp).isVisible(); }, "the login form");
      lookAtEveryTab(signUp, "start-new-member-login");
      type(named<QLineEdit>(QStringLiteral("MemberName"), &signUp), QString::fromLatin1(kMember));
      type(named<QLineEdit>(QStringLiteral("Password"), &signUp), QStringLiteral("mistyped"));
      // Refused: the member goes back to his password rather than to the proxy's settings.
      expectDialog(QStringLiteral("Could not register"), [this](QDialog& box) {
        look(box, "start-new-member-login-refused");
        click(button(QStringLiteral("No"), &box));
      });
      click(button(QStringLiteral("Login"), &signUp));
      type(named<QLineEdit>(QStringLiteral("Password"), &signUp), QString::fromStdString(password()));
      click(button(QStringLiteral("Login"), &signUp));
    });
  }

  // The login box, looked at; a mistyped password refused with its box, then the member's own.
  void expectTheLoginBox()
  {
    expectDialog(QStringLiteral("Account Login"), [this](QDialog& login) {
      lookAtEveryTab(login, "start-login");
      type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QStringLiteral("mistyped"));
      click(QStringLiteral("OK"), &login);
    });
    expectDialog(QStringLiteral("Login/Password Mismatch"), [this](QDialog& box) {
      look(box, "start-login-refused");
      click(button(QStringLiteral("OK"), &box));
    });
    expectDialog(QStringLiteral("Account Login"), [this](QDialog& login) {
      look(login, "start-login-again");
      type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QString::fromStdString(password()));
      click(QStringLiteral("OK"), &login);
    });
  }

  // The start goes on to the main window, which is looked at.
  void lookAtTheMainWindow(QMainWindow& main) { look(main, "start-main-window"); }
};

// The windows of the contact manager's plug-ins (the client database's synchronisation, the CSV
// import of a file the member gives, the Outlook integration on a machine with Outlook), the
// messenger's notice of a message the post office could not deliver, and the calendar's invitation
// of contacts dropped on a calendar.
class TourOfThePlugIns : public Tour
{
protected:
  void TearDown() override
  {
    DragStarter::Set(nullptr);
    Tour::TearDown();
  }

  // The contact manager's "Import Contacts" chooser, where the member chooses a plug-in.
  QWidget& importChooser(QMainWindow& main)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("RuzizorEdezivu"));
    chooseMenu(main, {QStringLiteral("RuzizorEdezivu"), QStringLiteral("Import Contacts")});
    QWidget& chooser = window(QStringLiteral("Contact Manager Import Plugin Dialog"));
    look(chooser, "import-chooser");
    return chooser;
  }

  // The client database's set-up, chosen in the chooser, with its tabs and buttons, cancelled.
  void tourTheClientSynchronisation(QMainWindow& main)
  {
    QWidget& chooser = importChooser(main);
    expectDialog(QStringLiteral("Setup CCH database synchronization"), [this](QDialog& setup) {
      lookThroughTheAssistant(setup, "client-synchronisation");
      closeWithoutDoing(setup);
    });
    doubleClickRow(listWith(QStringLiteral("Frayne"), &chooser), QStringLiteral("Frayne"));
    waitUntilClosed(chooser, "the import chooser");
  }

  // A CSV file the member gives to the importer: the file chosen, the import window with its
  // column titles matched to the contacts' attributes, looked through and closed without importing.
  void tourTheCsvImport(QMainWindow& main, QString const& file)
  {
    QWidget& chooser = importChooser(main);
    expectDialog(QStringLiteral("Select one file to import"), [&](QDialog& files) {
      check(files, "csv-file-chosen");
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &files), file);
      press(QKeySequence(Qt::Key_Return), &files);
    });
    doubleClickRow(listWith(QStringLiteral("Hollin Import Plugin"), &chooser), QStringLiteral("Hollin Import Plugin"));
    QWidget& import = window(QStringLiteral("CSV Import: "));
    row(named<QAbstractItemView>(QStringLiteral("mMapListView"), &import), QStringLiteral("FirstName"));
    QPointer<QWidget> const closing = &import;
    lookThroughTheAssistant(import, "csv-import");
    if (closing)
      closeWithoutDoing(*closing);
    waitFor([&] { return !closing || !closing->isVisible(); }, "the import window closed");
  }

  // A mail sent by Quick Send to a name that is no member's: the post office refuses it, and the
  // notice that it could not be delivered comes, looked at and closed.
  void tourTheUndeliveredNotice(QMainWindow& main)
  {
    QTabWidget& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("Messenger"));
    QWidget& page = *skillSets.currentWidget();
    waitFor([&] { return page.isEnabled(); }, "the messenger's page taking input");
    expectDialog(QStringLiteral("Message cannot be delivered"), [this](QDialog& notice) {
      lookThroughTheAssistant(notice, "undelivered-notice");
      closeWithoutDoing(notice);
    });
    type(named<QComboBox>(QStringLiteral("mQuickToEditableCombo"), &page), QStringLiteral("nobody"));
    type(named<QLineEdit>(QStringLiteral("mQuickMessageEdit"), &page), QStringLiteral("Are you in today?"));
    click(named(QStringLiteral("mQuickSendButton"), &page));
    waitFor([&] { return seen.count("ErrorNotifyDlg") > 0; }, "the notice of the undelivered mail");
  }

  // A contact of the calendar's contacts pane dropped on the member's calendar "Work": the
  // invitation to share it, looked through and cancelled, nothing sent.
  void tourTheInvitation(QMainWindow& main)
  {
    QTabWidget& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(skillSets, QStringLiteral("ZorbelDazizuzo"));
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("Show Contacts")});
    // Ann Archer found by her firm's name, and the member's calendars opened with the arrow key.
    QWidget& contacts = named(QStringLiteral("mContactsWindow"), &main);
    type(named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &contacts), archersFirm);
    click(named(QStringLiteral("mSearchButton"), &contacts));
    QAbstractItemView& calendars = named<QAbstractItemView>(QStringLiteral("mCalendars"), &main);
    clickRow(calendars, QStringLiteral("My Calendars"));
    press(QKeySequence(Qt::Key_Right), &main);
    QModelIndex const work = row(calendars, QStringLiteral("Work"));
    waitFor([&] { return calendars.visualRect(work).isValid(); }, "Work shown among My Calendars");
    step("invitation-before-the-drop");
    QSet<QWidget*> const before = windowsShown(main);
    dropRow(listWith(QStringLiteral("Archer"), &contacts), QStringLiteral("Archer"), calendars, QStringLiteral("Work"));
    QWidget* invitation = nullptr;
    waitFor([&] { return (invitation = newWindow(before, nullptr)) != nullptr; }, "the invitation");
    QPointer<QWidget> const closing = invitation;
    lookThroughTheAssistant(*invitation, "invitation");
    if (closing)
      closeWithoutDoing(*closing);
    waitFor([&] { return !closing || !closing->isVisible(); }, "the invitation closed");
  }

  // Drags the row of one list onto the row of another with the left button. The source list starts
  // the drag from the press and the moves beyond the drag distance; Qt's drag loop would grab the X
  // server's pointer, which the journey's events never reach, so the list hands its drag here and
  // the target's viewport gets the enter, the move and the drop that the loop delivers.
  void dropRow(QAbstractItemView& source, QString const& text, QAbstractItemView& target, QString const& onto)
  {
    QModelIndex const to = row(target, onto);
    QPoint const dropAt = target.visualRect(to).center();
    QPoint const pressAt = source.visualRect(row(source, text)).center();
    bool accepted = false;
    DragStarter::Set([&](QWidget*, QMimeData* data, QPixmap const&) {
      std::unique_ptr<QMimeData> const dragged(data);
      Qt::DropActions const offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
      QDragEnterEvent enter(dropAt, offered, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &enter);
      QDragMoveEvent move(dropAt, offered, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &move);
      QDropEvent drop(QPointF(dropAt), offered, data, Qt::LeftButton, Qt::NoModifier);
      drop.setDropAction(Qt::CopyAction);
      QApplication::sendEvent(target.viewport(), &drop);
      accepted = move.isAccepted() && drop.isAccepted();
    });
    // The first move makes the list ready to drag, the next one beyond the distance starts it.
    QTest::mousePress(source.viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseMove(source.viewport(), pressAt + QPoint(0, 1));
    QTest::mouseMove(source.viewport(), pressAt + QPoint(0, 2 * QApplication::startDragDistance()));
    DragStarter::Set(nullptr);
    QTest::mouseRelease(target.viewport(), Qt::LeftButton, Qt::NoModifier, dropAt);
    if (!accepted)
      stop("the row \"" + onto.toStdString() + "\" refused the drag of \"" + text.toStdString() + "\"");
  }

  // Outlook on the member's machine, as its installation leaves it: its program where the
  // registry's App Paths name it, and its automation object with the contact folders of the store.
  void installOutlook(QByteArray const& store)
  {
    std::string const program = TestFolder::make("outlook") + "/OUTLOOK";
    TestFolder::writeFile(program, "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
    ASSERT_TRUE(PReg::SetValue(
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe\\", program.c_str(), false));
    outlook = std::make_unique<OutlookFixture>(store);
  }

  // The Outlook integration's set-up, which comes by itself once while the member has not decided
  // (when the contact manager first makes its menu), and again from its item of that menu: looked
  // through and cancelled both times.
  void tourTheOutlookIntegration(QMainWindow& main)
  {
    expectTheOutlookSetUp("outlook-setup-by-itself");
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("RuzizorEdezivu"));
    waitFor([&] { return seen.count("OutlookIntegrationSetupDlg") > 0; }, "the Outlook integration's set-up by itself");
    expectTheOutlookSetUp("outlook-setup-from-the-menu");
    chooseMenu(main, {QStringLiteral("RuzizorEdezivu"), QStringLiteral("Outlook Integration Setup")});
  }

  // The set-up, once it lists the machine's Outlook folders: looked through and cancelled.
  void expectTheOutlookSetUp(std::string const& name)
  {
    expectDialog(QStringLiteral("Outlook Integration Setup"), [this, name](QDialog& setup) {
      row(named<QAbstractItemView>(QStringLiteral("mFolderListView"), &setup), QStringLiteral("Contacts"));
      lookThroughTheAssistant(setup, name);
      closeWithoutDoing(setup);
    });
  }

  // The Outlook store of the member's machine: the contact folders, one of them named as given.
  static QByteArray outlookStore(QString const& clients)
  {
    return QStringLiteral(R"({"folders": [{"name": "Contacts", "default": true, "items": [],
                                         "folders": [{"name": %1}, {"name": "Suppliers"}]}]})")
      .arg(QString::fromUtf8(QJsonDocument(QJsonArray{clients}).toJson(QJsonDocument::Compact)).mid(1).chopped(1))
      .toUtf8();
  }

  // Everything of this part, one after the other; the Outlook's set-up first, which comes by itself.
  void tourThePlugIns(QMainWindow& main, QString const& csvFile)
  {
    tourTheOutlookIntegration(main);
    tourTheClientSynchronisation(main);
    tourTheCsvImport(main, csvFile);
    tourTheInvitation(main);
  }

  std::unique_ptr<OutlookFixture> outlook;
};

// The performance manager, made as its host makes it: nothing of the program makes the window (its
// library gives it to a performance-manager skill set), so the tour makes it in the program's
// process on the program's session, as that host does, and the member works in it: its Open, Save
// As and Report; a saved graph file of his, which the host opens through its import, with its
// graphs, its report and its own Open.
class TourOfThePerformanceManager : public Tour
{
protected:
  void tourThePerformanceManager(QMainWindow&)
  {
    auto manager = std::make_unique<PerformanceManagerDlg>(hostSkillSet, nullptr, kMember);
    graphHost = std::make_unique<GraphWindowHost>(manager.get());
    manager->show();
    waitFor([&] { return manager->windowHandle() && manager->windowHandle()->isExposed(); },
            "the performance manager on the screen");
    lookThroughTheAssistant(*manager, "performance-manager");
    lookThroughTheToolbarOf(*manager, "performance-manager",
                            {{"Open", "Open"}, {"Save As", "Save to Digital Folder"}, {"Report", "Report Generator"}});

    graphHost->importFile(savedGraph());
    QWidget& saved = window(QStringLiteral("Firm performance"));
    // It opens with the graph of its first row drawn; each graph is drawn as its row is chosen.
    lookAtTheGraph(saved, QString(), "saved-graph");
    lookThroughTheAssistant(saved, "saved-graph");
    for (QString const& graph : {office(), QStringLiteral("Firm")}) {
      clickRow(listWith(graph, &saved), graph);
      lookAtTheGraph(saved, graph, "saved-graph-" + pictureName(graph));
    }
    // A double click on the front wedge of the firm's ring, Estates at its top, drills down to the
    // office's graph. The ring fills the chart's shorter side, its wedges three quarters out.
    auto& chart = *saved.findChild<QWidget*>(QStringLiteral("perfgraph1"));
    QPoint const estates(chart.width() / 2, chart.height() / 2 - std::min(chart.width(), chart.height()) * 3 / 8);
    // Its tip, which a right click on it shows, names the office.
    QSet<QWidget*> const beforeTheTip = windowsShown(*program);
    QTest::mouseClick(&chart, Qt::RightButton, Qt::NoModifier, estates);
    waitFor([&] { return newWindow(beforeTheTip, &saved) != nullptr; }, "the tip of Estates");
    QPointer<QWidget> const tip = newWindow(beforeTheTip, &saved);
    look(*tip, "saved-graph-tip");
    QTest::keyClick(tip.data(), Qt::Key_Escape);
    waitFor([&] { return !tip || !tip->isVisible(); }, "the tip of Estates gone");
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, estates);
    lookAtTheGraph(saved, office(), "saved-graph-drill-down");
    // The report node opens the report saved with it in a window of its own.
    QSet<QWidget*> const before = windowsShown(*program);
    clickRow(listWith(QStringLiteral("Quarterly review"), &saved), QStringLiteral("Quarterly review"));
    waitFor([&] { return newWindow(before, &saved) != nullptr; }, "the saved report");
    QWidget& report = *newWindow(before, &saved);
    lookThroughTheAssistant(report, "saved-graph-report");
    closeThroughTheDesktop(report, "the saved report");
    lookThroughTheToolbarOf(saved, "saved-graph", {{"Open", "Open"}});
    closeThroughTheDesktop(saved, "the saved graph");
    closeThroughTheDesktop(*manager, "the performance manager");
    // Closing hides the window; its host deletes it.
    manager.reset();
  }

  // The graph of that title (any, for none) drawn in the window: looked at.
  void lookAtTheGraph(QWidget& window, QString const& title, std::string const& name)
  {
    QPointer<QWidget> const chart = window.findChild<QWidget*>(QStringLiteral("perfgraph1"));
    QPointer<QLabel> const heading = window.findChild<QLabel*>(QStringLiteral("mPerfgraphTitle"));
    waitFor([&] {
      return chart && chart->isVisible() && heading && !heading->text().isEmpty() &&
             (title.isEmpty() || heading->text() == title);
    }, name + ": the graph " + title.toStdString());
    look(window, name);
  }

  // Each tool button of the window and the dialog that it brings (by the start of its title):
  // looked at (once its digital file has come, if it shows one) with its tab pages and buttons,
  // and closed without its work done.
  void lookThroughTheToolbarOf(QWidget& window, std::string const& name,
                               std::vector<std::pair<char const*, char const*>> const& buttons)
  {
    for (auto const& [text, title] : buttons) {
      std::string const part = name + "-" + pictureName(QString::fromUtf8(text));
      std::size_t const answered = dialogsShown().size();
      expectDialog(QString::fromUtf8(title), [this, part](QDialog& dialog) {
        // The member's digital file, when the dialog shows it, with its folders.
        if (QPointer<QWidget> const files = dialog.findChild<QWidget*>(QStringLiteral("mDigitalFileFrame")))
          waitFor([&] {
            QStringList const content = files ? contentOf(*files) : QStringList();
            return !content.isEmpty() && std::none_of(content.begin(), content.end(), [](QString const& each) {
              return each.startsWith(QLatin1String("syncing "));
            });
          }, part + ": the digital file");
        lookThroughTheAssistant(dialog, part);
        closeWithoutDoing(dialog);
      });
      click(button(QString::fromUtf8(text), &window));
      EXPECT_GT(dialogsShown().size(), answered) << part << " brought no dialog";
    }
  }

  // The window closed as the user closes it, with the close button of its title bar.
  void closeThroughTheDesktop(QWidget& window, std::string const& what)
  {
    DesktopInput::close(window);
    waitUntilClosed(window, what);
  }

  // The office whose graph the firm's drills down to: with the hostile firm, its department.
  QString office() const { return hostile ? department : QStringLiteral("Wills"); }

  // A saved graph file that the member keeps, as the gallery writes it into his digital folder:
  // the firm's graph, whose Estates (their tip naming the office) drill down to the office's graph,
  // the office's graph, and the quarter's report with the text saved with it, which names the
  // office; with the data of both graphs.
  std::string savedGraph()
  {
    SmartTransaction making(SkillSetManager::GetDB());
    auto const graph = [](QString const& title, std::vector<char const*> const& wedges) {
      xcptref<MetaGraph> const made(new MetaGraph());
      modify(made)->setValue(PerformanceGraph::kTitle, title.toUtf8().constData());
      for (char const* const wedge : wedges) {
        XString path(PerformanceGraph::kPrimary);
        path << "~" << wedge;
        modify(made)->setValue(path, QString::fromUtf8(wedge).toLower().toUtf8().constData());
      }
      return made;
    };
    auto const data = [](std::vector<std::pair<char const*, int>> const& statuses) {
      xcptref<SmartObject> const made(new SmartObject());
      for (auto const& [key, status] : statuses)
        modify(made)->setValue(key, uint8_t(status));
      return made;
    };
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<MetaGraph> const graphs(new MetaGraph());
    xcptref<MetaGraph> const firm = graph(QStringLiteral("Firm"), {"Estates", "Trusts", "Tax"});
    xcptref<SmartObject> const estates = firm->getChildWithName("Primary~Estates");
    modify(estates)->addChild(PerformanceGraph::kDrillDown, graph(office(), {"Probate", "Letters"}));
    modify(estates)->setValue(PerformanceGraph::kToolTip, ("Estates of " + office()).toUtf8().constData());
    modify(graphs)->addChild("Firm", firm);
    modify(graphs)->addChild("Office", graph(office(), {"Probate", "Letters"}));
    xcptref<SmartObject> const report(new SmartObject());
    modify(report)->setValue("ReportTitle", "Quarterly review");
    modify(report)->setValue("ReportModule", "repQuarterly.pio");
    modify(report)->setValue("ReportData", ("<h1>Quarterly review</h1><p>" + office() + " closed twelve estates.</p>")
                                             .toUtf8()
                                             .constData());
    modify(graphs)->addChild("Report", report);
    modify(root)->addChild(MetaGraph::kMetaGraphs, graphs);
    xcptref<SmartObject> const figures(new SmartObject());
    modify(figures)->addChild("Firm", data({{"estates", 1}, {"trusts", 2}, {"tax", 3}}));
    modify(figures)->addChild(office().toUtf8().constData(), data({{"probate", 2}, {"letters", 3}}));
    modify(root)->addChild("Data", figures);
    std::string const text = services::exportText(root);
    modify(root)->shatter();
    std::string const path = folder.path + "/Firm performance.vpg";
    std::ofstream(path) << text;
    return path;
  }

  HostSkillSet hostSkillSet;
  // The Overseer calls the host back for as long as it lives: to the program's end.
  std::unique_ptr<GraphWindowHost> graphHost;
};

// The workflow's windows that another window brings when the member changes something in it:
// the question of a changed due date (a project's and a task's), the choosers of a task's
// dependencies and of its same-as assignment, the name and address of a link token chosen for a
// new action's delivery, the time sheet's chooser of a project or task once hours are typed, and
// the transfer of a member's open tasks that the resource centre asks for
// before it deletes him. Each is answered without doing its work, and the window it came from is
// left without keeping the change that brought it.
class TourOfTheWorkflow : public Tour
{
protected:
  void tourTheWorkflowsQuestions(QMainWindow& main)
  {
    if (hostile) {
      // Sent while he works: the member's task and its project of the firm's name, and a task of
      // that name in the Harper estate.
      QWidget& inbox = pageOf(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Inbox"), {}, {}});
      row(listWith(QStringLiteral("Inventory the estate's assets"), &inbox), QStringLiteral("Inventory the estate's assets"));
      sendTheMemberATaskAndAnEvent();
      EXPECT_EQ(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=1&projectID=1201",
                           withValue(askService("/serverComm?expert=DadavediVurara&function=getTask&taskID=601"),
                                     " TaskName ", task.toStdString()))
                  .rfind("200 OK", 0),
                0u);
      row(listWith(task, &inbox), task);
    }
    // What the service holds of the project, the task and the firm's members, which the walk
    // leaves as it found them.
    std::vector<std::string> const kept = {"/serverComm?expert=PostOffice&function=getResourceCache",
                                           "/serverComm?expert=DadavediVurara&function=getProject&id=1201",
                                           "/serverComm?expert=DadavediVurara&function=getTask&taskID=602"};
    std::vector<std::string> held;
    for (std::string const& each : kept)
      held.push_back(askService(each));
    tourTheProjectsQuestions(main, QStringLiteral("Harper estate"), QStringLiteral("Notify the beneficiaries"));
    tourTheTasksQuestion(main, hostile ? task : QStringLiteral("File the probate petition"));
    tourTheTimeSheetsChooser(main);
    tourTheTransferOfTasks(main);
    for (std::size_t each = 0; each < kept.size(); ++each)
      EXPECT_EQ(askService(kept[each]), held[each]) << kept[each] << " changed by the walk";
  }

  // The project's details: its due date moved a day and OK asks how its tasks follow (Cancel, and
  // the window closed with Cancel); the later task's dependencies and, in its details, the task
  // whose assignment it takes, each chooser cancelled; the link token of a new action's delivery.
  void tourTheProjectsQuestions(QMainWindow& main, QString const& project, QString const& later)
  {
    QWidget& details = openThe(main, project);
    QAbstractItemView& tasks = listWith(later, &details);
    moveADayOn(named<QtDateEdit>(QStringLiteral("mProjectDueDate"), &details));
    askedAndCancelled(QStringLiteral("Due Date Changed"), "due-date-changed-project");
    click(QStringLiteral("OK"), &details);
    look(details, "project-due-date-kept");

    clickRow(tasks, later);
    askedAndCancelled(QStringLiteral("Select Dependencies for "), "task-dependencies");
    click(button(QStringLiteral("Dependencies"), &details));

    clickRow(tasks, later);
    QSet<QWidget*> const before = windowsShown(main);
    click(button(QStringLiteral("Details"), &details));
    QWidget* taskDetails = nullptr;
    waitFor([&] { return (taskDetails = newWindow(before, &details)) != nullptr; }, "the task's details");
    click(named<QAbstractButton>(QStringLiteral("mTaskAssignmentSelectPrevTaskCheck"), taskDetails));
    askedAndCancelled(QStringLiteral("Set to same assignment as task"), "task-same-as");
    click(named<QAbstractButton>(QStringLiteral("mTaskAssignmentSelectPrevTaskButton"), taskDetails));
    leave(*taskDetails, "the task's details");

    // A new scheduled action's delivery: the link token, chosen among the firm's tokens to insert
    // into its subject, asks for its name and address; cancelled, nothing is inserted, and the
    // action is cancelled.
    chooseTab(tabsWith(QStringLiteral("Action Scheduler"), &details), QStringLiteral("Action Scheduler"));
    expectDialog(QStringLiteral("Create action for project"), [this](QDialog& action) {
      auto& subject = named<QLineEdit>(QStringLiteral("mDeliverySubject"), &action);
      QString const given = subject.text();
      click(subject);
      expectDialog(QStringLiteral("Insert into Text"), [this](QDialog& insert) {
        clickRow(listWith(QStringLiteral("(Link:)"), &insert), QStringLiteral("(Link:)"));
        look(insert, "delivery-tokens");
        askedAndCancelled(QStringLiteral("Enter Link Information"), "link-token");
        click(QStringLiteral("OK"), &insert);
      });
      click(button(QStringLiteral("Insert"), &action));
      EXPECT_EQ(subject.text(), given) << "a cancelled link inserts nothing";
      closeWithoutDoing(action);
    });
    click(button(QStringLiteral("New"), tabsWith(QStringLiteral("Action Scheduler"), &details).currentWidget()));
    leave(details, "the project's details");
  }

  // The task's details from the Inbox: its due date moved a day and OK asks whether its project
  // follows (Cancel), the window closed with Cancel.
  void tourTheTasksQuestion(QMainWindow& main, QString const& taskName)
  {
    QWidget& inbox = pageOf(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Inbox"), {}, {}});
    clickRow(listWith(taskName, &inbox), taskName);
    QSet<QWidget*> const before = windowsShown(main);
    click(QStringLiteral("Details"), &inbox);
    QWidget* details = nullptr;
    waitFor([&] { return (details = newWindow(before, nullptr)) != nullptr; }, "the task's details");
    auto& name = named<QLineEdit>(QStringLiteral("mTaskName"), details);
    waitFor([&] { return name.text() == taskName; }, "the task's details loaded");
    moveADayOn(named<QtDateEdit>(QStringLiteral("mTaskDueDate"), details));
    askedAndCancelled(QStringLiteral("Due Date Changed"), "due-date-changed-task");
    click(QStringLiteral("OK"), details);
    look(*details, "task-due-date-kept");
    leave(*details, "the task's details");
  }

  // The time sheet of the day: a new entry's comment and hours typed into its row bring the
  // chooser of its project or task, left with Escape (which takes the one shown); the sheet is
  // closed with Cancel, which sends nothing.
  void tourTheTimeSheetsChooser(QMainWindow& main)
  {
    expectDialog(QStringLiteral("Time Sheet"), [this](QDialog& sheet) {
      auto& entries = named<QAbstractItemView>(QStringLiteral("mTimeSheetList"), &sheet);
      clickRow(entries, QStringLiteral("New Entry"));
      typeIntoTheCell(entries, QStringLiteral("Tour"));
      expectDialog(QStringLiteral("ProjectTaskSelectDlgBase"), [this](QDialog& chooser) {
        look(chooser, "time-sheet-project-or-task");
        press(QKeySequence(Qt::Key_Escape), &chooser);
      });
      typeIntoTheCell(entries, QStringLiteral("1"));
      look(sheet, "time-sheet-entry-unsent");
      click(QStringLiteral("Cancel"), &sheet);
    });
    chooseMenu(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("View Time Sheet")});
  }

  // Ann, who has open tasks, deleted from her department on the resource manager's page: the
  // resource centre refuses, and the transfer of her tasks is asked for (Cancel: she stays).
  void tourTheTransferOfTasks(QMainWindow& main)
  {
    QWidget& page = pageOf(main, {QStringLiteral("ResourceManager"), {}, {}, {}});
    auto& resources = named<QAbstractItemView>(QStringLiteral("mResourceTreeView"), &page);
    QModelIndex const estates = row(resources, QStringLiteral("Estates"));
    QModelIndex ann;
    waitFor([&] {
      for (int each = 0; each < resources.model()->rowCount(estates) && !ann.isValid(); ++each)
        if (QModelIndex const member = resources.model()->index(each, 0, estates);
            member.data().toString() == QLatin1String("Archer, Ann"))
          ann = member;
      return ann.isValid();
    }, "ann among the members of the department");
    if (resources.visualRect(ann).isEmpty())
      doubleClickRow(resources, QStringLiteral("Estates"));
    waitFor([&] { return !resources.visualRect(ann).isEmpty(); }, "the department's members shown");
    QTest::mouseClick(resources.viewport(), Qt::LeftButton, Qt::NoModifier, resources.visualRect(ann).center());
    waitFor([&] { return resources.selectionModel()->isSelected(ann); }, "ann chosen");
    expectBox(QStringLiteral("Confirm Resource Delete"), QStringLiteral("Archer, Ann"), QStringLiteral("Yes"));
    askedAndCancelled(QStringLiteral("Transfer Tasks"), "transfer-tasks");
    click(button(QStringLiteral("Delete"), &page));
    row(resources, QStringLiteral("Archer, Ann"));
    look(main, "member-kept");
  }

  // The project's details, opened from its row on the Projects page.
  QWidget& openThe(QMainWindow& main, QString const& project)
  {
    QWidget& projects = pageOf(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Projects"), {}, {}});
    QSet<QWidget*> const before = windowsShown(main);
    doubleClickRow(listWith(project, &projects), project);
    QWidget* details = nullptr;
    waitFor([&] { return (details = newWindow(before, nullptr)) != nullptr; }, "the project's details");
    return *details;
  }

  // The date a day on, with the Up key in its field.
  void moveADayOn(QtDateEdit& date)
  {
    QDate const was = date.date();
    auto* const field = date.findChild<QLineEdit*>();
    if (!field)
      stop("no field in the date");
    click(*field);
    press(QKeySequence(Qt::Key_Up), date.window());
    waitFor([&] { return date.date() != was; }, "the date a day on");
  }

  // The dialog of the title, when it comes: looked at and left with Cancel.
  void askedAndCancelled(QString const& title, std::string const& name)
  {
    expectDialog(title, [this, name](QDialog& asked) {
      look(asked, name);
      closeWithoutDoing(asked);
    });
  }

  // The window closed with its Cancel, its change not kept.
  void leave(QWidget& window, std::string const& what)
  {
    QPointer<QWidget> const closing = &window;
    closeWithoutDoing(window);
    waitFor([&] { return !closing || !closing->isVisible(); }, what + " closed");
    // Gone, as it is by the time the user does the next thing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Types the text into the list's open cell and takes it with Return; the cell is gone after.
  void typeIntoTheCell(QAbstractItemView& list, QString const& text)
  {
    QPointer<QLineEdit> const cell = &named<QLineEdit>(QStringLiteral("qt_renamebox"), list.viewport());
    type(*cell, text);
    QTest::keyClick(cell.data(), Qt::Key_Return);
    waitFor([&] { return !cell || !cell->isVisible() || cell->text() != text; }, "the cell taken");
  }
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
         &kExportedWindows,
         &kPrintAndScanWindows,
         &kPopUpWindows,
         &kStartWindows,
         &kPlugInWindows,
         &kPerformanceWindows,
         &kWorkflowWindows,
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

// The windows that nothing in the program makes stay so: no source of the program but the
// window's own names it in its code (its header's inclusion and its constants aside), so that a
// window that something begins to open is toured the way the member reaches it.
TEST(TourList, NothingInTheProgramMakesTheWindowsThatItsLibrariesExport)
{
  std::set<std::string> const windows = windowClassesOfTheProgram();
  std::vector<std::pair<QString, QRegularExpression>> named;
  for (std::string const& each : kWindowsNothingMakes) {
    EXPECT_TRUE(windows.count(each)) << each << " is no window class of the program";
    QString const window = QString::fromStdString(each);
    named.emplace_back(window, QRegularExpression(QStringLiteral("\\b%1\\b(?!\\s*::\\s*k[A-Z])").arg(window)));
  }
  static QRegularExpression const notCode(QStringLiteral("//[^\\n]*|/\\*.*?\\*/|#\\s*include[^\\n]*"),
                                          QRegularExpression::DotMatchesEverythingOption);
  std::string making;
  QStringList const sources = {QStringLiteral("*.h"), QStringLiteral("*.cpp")};
  forEachSourceOfTheProgram(sources, [&](QString const& path, QString const& text) {
    QString const code = QString(text).remove(notCode);
    for (auto const& [window, mention] : named)
      if (QFileInfo(path).completeBaseName() != window && mention.match(code).hasMatch())
        making += " " + path.toStdString() + " (" + window.toStdString() + ")";
  });
  EXPECT_EQ(making, "") << "sources of the program that make a window listed as made by nothing: tour it as the "
                           "member reaches it";
}

TEST_F(TourOfTheExported, TheExportedWindowsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheExportedWindows(main); }, kExportedWindows);
}

TEST_F(TourOfTheExported, TheExportedWindowsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheExportedWindows(main); }, kExportedWindows);
}

TEST_F(TourOfPrintsAndScans, ThePrintAndTheScansOfTheDemonstrationFirm)
{
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
    GTEST_SKIP() << "no CUPS scheduler can run here";
  runTheTour(false, [this](QMainWindow& main) { tourThePrintAndTheScans(main); }, kPrintAndScanWindows);
}

TEST_F(TourOfPrintsAndScans, ThePrintAndTheScansOfTheHostileFirm)
{
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
    GTEST_SKIP() << "no CUPS scheduler can run here";
  runTheTour(true, [this](QMainWindow& main) { tourThePrintAndTheScans(main); }, kPrintAndScanWindows);
}

TEST_F(TourOfThePopUps, ThePopUpsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourThePopUps(main); }, kPopUpWindows);
}

TEST_F(TourOfThePopUps, ThePopUpsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourThePopUps(main); }, kPopUpWindows);
}

// A new user's first start, the start after its local database was cut short (as a full disk or a
// lost power leaves it), and a start while another program holds the database's port; each a
// start of its own, as the member starts the program again.
TEST_F(TourOfTheStart, TheStartOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { lookAtTheMainWindow(main); }, {"NewMemberDlg", "ServiceAgreementDlg"});
  EXPECT_TRUE(runAfterARestart("TheStartAfterTheDatabaseWasCutShort"));
  EXPECT_TRUE(runAfterARestart("TheStartWhileAnotherProgramHoldsTheDatabasesPort"));
}

// The database's file cut in half: the box that sets it aside, answered OK; the new database
// knows no password of the member, whom the login box asks.
TEST_F(TourOfTheStart, DISABLED_TheStartAfterTheDatabaseWasCutShort)
{
  std::string const storage = database_config::storage_path(LocalDatabaseConfig::DefaultPath(), 0);
  std::filesystem::resize_file(storage, std::filesystem::file_size(storage) / 2);
  expectDialog(QStringLiteral("Database Auto-Recovery Wizard"), [this](QDialog& box) {
    look(box, "start-database-cut-short");
    click(button(QStringLiteral("OK"), &box));
  });
  expectTheLoginBox();
  runTheTour(false, [this](QMainWindow& main) { lookAtTheMainWindow(main); }, {"PasswordDlg"}, {},
             {"-m", kMember});
}

// The member's database named on the command line while another program holds its port: the
// recovery dialog, looked at; the other program ends and the member tries again.
TEST_F(TourOfTheStart, DISABLED_TheStartWhileAnotherProgramHoldsTheDatabasesPort)
{
  std::string const config = LocalDatabaseConfig::DefaultPath();
  PortSquatter other(LocalDatabaseConfig::LocalPorts(config).at(0));
  ASSERT_TRUE(other.listening);
  expectDialog(QStringLiteral("Database Auto-Recovery Wizard"), [&](QDialog& recovery) {
    lookAtEveryTab(recovery, "start-database-unreachable");
    other.stop();
    click(button(QStringLiteral("Try Again"), &recovery));
  });
  runTheTour(false, [this](QMainWindow& main) { lookAtTheMainWindow(main); }, {"DatabaseRecoveryDlg"}, {},
             {"-m", kMember, "-db", config});
}

TEST_F(TourOfThePlugIns, ThePlugInsOfTheDemonstrationFirm)
{
  installOutlook(outlookStore(QStringLiteral("Clients")));
  runTheTour(false, [this](QMainWindow& main) {
    tourThePlugIns(main, QStringLiteral(DEMO_CONTACTS_CSV));
    tourTheUndeliveredNotice(main);
  }, kPlugInWindows);
}

TEST_F(TourOfThePlugIns, ThePlugInsOfTheHostileFirm)
{
  // A file whose titles and values name files of the member's, one whose title comes twice (which
  // the import's box names), and an Outlook folder so named.
  std::string const folder = TestFolder::make("import");
  QString const title = naming("i", QStringLiteral("First Name")), value = naming("v", QStringLiteral("Ann"));
  std::string const file = folder + "/contacts.csv", twice = folder + "/twice.csv";
  TestFolder::writeFile(file, QStringLiteral("First Name,%1,Work Email\nAnn,%2,ann@example.com\n").arg(title, value).toStdString());
  TestFolder::writeFile(twice, QStringLiteral("%1,%1\n%2,%2\n").arg(title, value).toStdString());
  installOutlook(outlookStore(naming("o", QStringLiteral("Clients"))));
  std::set<std::string> windows = kPlugInWindows;
  // The notice shows no outside text.
  windows.erase("ErrorNotifyDlg");
  runTheTour(true, [&](QMainWindow& main) {
    tourThePlugIns(main, QString::fromStdString(file));
    expectDialog(QStringLiteral("Duplicate Column"), [this](QDialog& box) {
      look(box, "csv-import-duplicate-column");
      click(QStringLiteral("OK"), &box);
    });
    tourTheCsvImport(main, QString::fromStdString(twice));
  }, windows);
}

TEST_F(TourOfThePerformanceManager, ThePerformanceManagerOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourThePerformanceManager(main); }, kPerformanceWindows);
}

TEST_F(TourOfThePerformanceManager, ThePerformanceManagerOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourThePerformanceManager(main); }, kPerformanceWindows);
}

TEST_F(TourOfTheWorkflow, TheWorkflowsQuestionsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheWorkflowsQuestions(main); }, kWorkflowWindows);
}

TEST_F(TourOfTheWorkflow, TheWorkflowsQuestionsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheWorkflowsQuestions(main); }, kWorkflowWindows);
}

TEST_F(TourOfTheDocuments, TheDocumentsOfTheDemonstrationFirm)
{
  runTheTour(false, [this](QMainWindow& main) { tourTheDocumentsStates(main); }, kDocumentsWindows);
}

TEST_F(TourOfTheDocuments, TheDocumentsOfTheHostileFirm)
{
  runTheTour(true, [this](QMainWindow& main) { tourTheDocumentsStates(main); }, kDocumentsWindowsWithNames);
}
