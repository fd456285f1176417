/*
 * Lets the member pick a report of one type, set its criteria, and preview, print or save the
 * result. The criteria go from the database into the widgets on construction and back before a
 * report is generated; the request then carries a clone of them with the contact and project
 * identifiers added. News of the report list arrives through an Overseer callback, which only
 * posts an event, and the tree is rebuilt when the dialog handles it. handleMessage starts the
 * same generation from command-line arguments, without a choice in the tree.
 */
#include "performance/ReportGeneratorDlg.h"

#include "composerdata/Overseer.h"
#include "composerdata/ReportCriteria.h"
#include "composerdata/VevoruvAPI.h"
#include "controls/QtDateEdit.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "performance/ReportDisplayDlg.h"
#include "performance/ReportsListView.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XCommandLineInfo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>

char const* const ReportGeneratorDlg::kContactIDs = "--contactIDs";
char const* const ReportGeneratorDlg::kProjectIDs = "--projectIDs";
char const* const ReportGeneratorDlg::kDateRange = "--dateRange";
char const* const ReportGeneratorDlg::kModule = "--module";
char const* const ReportGeneratorDlg::kShowContactReport = "--showContactReport";
char const* const ReportGeneratorDlg::kShowProjectReport = "--showProjectReport";
// The default modules apply when handleMessage gets a report name without a module.
char const* const ReportGeneratorDlg::kDefaultContactModule = "repTormix.pio";
char const* const ReportGeneratorDlg::kDefaultProjectModule = "repProject.pio";

namespace
{
using AddCallBack = void (Overseer::*)(void*, CallBack::Method, void const*);
using GetTree = xcptref<SmartObject> (Overseer::*)();

// The Overseer's operations of one report type.
struct ReportTypeOperations
{
  // A reference to the Overseer's pointer, so its value is read at each lookup and not when this
  // table is initialised.
  char const* const& type;
  AddCallBack add;
  GetTree get;
};

ReportTypeOperations const kReportTypes[] = {
  {Overseer::kBinderReportType, &Overseer::addBinderReportsUpdatedCB, &Overseer::getBinderReports},
  {Overseer::kContactReportType, &Overseer::addContactReportsUpdatedCB, &Overseer::getContactReports},
  {Overseer::kPerformanceReportType, &Overseer::addPerformanceReportsUpdatedCB, &Overseer::getPerformanceReports},
  {Overseer::kProjectReportType, &Overseer::addProjectReportsUpdatedCB, &Overseer::getProjectReports},
};

// Compares the whole text, case included. The result is null for an unknown type, so callers must
// test it before they use the member pointers.
ReportTypeOperations const* operationsFor(XString const& type)
{
  for (ReportTypeOperations const& each : kReportTypes)
    if (std::strcmp(each.type, type.getConst()) == 0)
      return &each;
  return nullptr;
}

// Packs a date into one number: 5 March 2024 gives 20240000 + 300 + 5 = 20240305. An invalid date
// gives 0.
uint32_t ymdOf(QDate const& date)
{
  return date.isValid() ? uint32_t(date.year() * 10000 + date.month() * 100 + date.day()) : 0;
}

// A date written as eight digits, hyphens allowed anywhere; 0 for anything else.
uint32_t ymdOf(char const* text)
{
  XString digits(text);
  Stringer::Strip('-', digits);
  char const* const at = digits.getConst();
  // "2024-03-05" has become "20240305" here. The digit test is needed because strtoul would also
  // accept a sign or leading blanks. The calendar is not checked, so "20241399" passes as a
  // number.
  if (std::strlen(at) != 8 || std::strspn(at, "0123456789") != 8)
    return 0;
  return uint32_t(std::strtoul(at, nullptr, 10));
}

// Replaces the old content of names; a null folder leaves the list empty.
void namesOfChildren(xcptref<SmartObject> const& folder, XStringList& names)
{
  names.clear();
  if (!folder)
    return;
  // The loop has no step of its own because next both yields the name and moves on.
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.addLast(name.getConst());
  }
}
} // namespace

ReportGeneratorDlg::ReportGeneratorDlg(char const* reportType, QWidget* parent, char const* name, bool modal,
                                       Qt::WindowFlags fl)
  : ReportGeneratorDlgBase(parent, name, modal, fl), db(SkillSetManager::GetDB()),
    reportType(reportType ? reportType : ""), answerTarget(this)
{
  if (!name)
    setObjectName(QStringLiteral("ReportGeneratorDlg"));
  Positioner::Restore(this);
  // Needed before copyFromDB, which looks up the criteria by this name.
  memberName = MemberProfile::GetMemberName(db, true);
  copyFromDB();
  Overseer& overseer = Overseer::Get();
  // Registered before the list is requested, so that the answer finds the callback in place. The
  // callback is stored with a void pointer, so the cast to XObject fixes which base address is
  // kept; the destructor must pass the same one.
  if (ReportTypeOperations const* operations = operationsFor(this->reportType))
    (overseer.*operations->add)(static_cast<XObject*>(this),
                                static_cast<CallBack::Method>(&ReportGeneratorDlg::updateReportsTree), nullptr);
  overseer.getReportsFromServer(this->reportType.getConst());
}

ReportGeneratorDlg::~ReportGeneratorDlg()
{
  Positioner::Save(this);
  answerTarget.forget();
  // Without an initialised Overseer there is nothing to unregister from, and Get is not called.
  if (!Overseer::IsInitialized())
    return;
  // Each removal waits for a run of its list in progress.
  Overseer& overseer = Overseer::Get();
  void* const self = static_cast<XObject*>(this);
  // The constructor registered with one list at most. Removing from all four saves looking the
  // type up again.
  overseer.removeBinderReportsUpdatedCBfor(self);
  overseer.removeContactReportsUpdatedCBfor(self);
  overseer.removePerformanceReportsUpdatedCBfor(self);
  overseer.removeProjectReportsUpdatedCBfor(self);
}

void ReportGeneratorDlg::setContacts(xcptref<SmartObject> folder)
{
  namesOfChildren(folder, contactIDs);
}

void ReportGeneratorDlg::setContacts(XStringList const& ids)
{
  contactIDs.copyFrom(ids);
}

void ReportGeneratorDlg::setProjects(xcptref<SmartObject> folder)
{
  namesOfChildren(folder, projectIDs);
}

// Touches no widget itself: the posted event moves the work into the dialog's own event handling.
void ReportGeneratorDlg::updateReportsTree(void const*)
{
  answerTarget.post(new QEvent(QEvent::Type(kReportsUpdatedEvent)));
}

bool ReportGeneratorDlg::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kReportsUpdatedEvent))
    copyReportsToDlg();
  return ReportGeneratorDlgBase::event(e);
}

void ReportGeneratorDlg::copyReportsToDlg()
{
  // Cleared before the checks, so an unknown type or a missing Overseer leaves an empty tree and
  // not an old list.
  mReports->clear();
  ReportTypeOperations const* operations = operationsFor(reportType);
  if (!operations || !Overseer::IsInitialized())
    return;
  // Stays open until the function returns, so the list is fetched and loaded within one
  // transaction.
  SmartTransaction reading(db);
  mReports->loadList(mReports, nullptr, (Overseer::Get().*operations->get)());
}

bool ReportGeneratorDlg::reportChosen()
{
  if (mReports->currentItem())
    return true;
  ModalQuestion::Box(QMessageBox::Information, this, tr("No report selected."),
                     tr("Please select the report you wish to view before pressing the Preview or Print buttons."));
  return false;
}

XString ReportGeneratorDlg::generateReport()
{
  XString report;
  if (!reportChosen())
    return report;
  // Both texts are taken out of the transaction's block, so that it has ended before the server is
  // asked.
  XString name, module;
  {
    SmartTransaction reading(db);
    xcptref<SmartObject> const chosen = SmartListView::ObjectOf(mReports->currentItem());
    if (!chosen)
      return report;
    name = SmartListView::NameOf(chosen);
    module = chosen->getXString("", "");
  }
  if (name.isEmpty() || module.isEmpty())
    return report;
  // Has to come first, because getReportFromServer reads the criteria from the database and not
  // from the widgets.
  copyToDB();
  getReportFromServer(name.getConst(), module.getConst(), report);
  return report;
}

// report is assigned only when the call succeeds. An exception passes on to the caller after the
// clone has been removed, and leaves report as it was.
void ReportGeneratorDlg::getReportFromServer(char const* reportName, char const* module, XString& report)
{
  // Declared outside the block because the clone outlives the transaction that makes it: it is
  // filled here, sent with the request and shattered in a transaction of its own.
  xcptref<ReportCriteria> copy;
  {
    SmartTransaction copying(db);
    copy = ReportCriteria::GetFor(db, memberName.getConst())->deepClone(true);
    modify(copy)->setContactIDs(contactIDs);
    modify(copy)->setProjectIDs(projectIDs);
  }
  XString const password = MemberProfile::GetMemberPassword(db, memberName.getConst(), true);
  // The copy goes whatever the answer: the stored criteria never keep the identifiers.
  auto discardCopy = [&] {
    SmartTransaction removing(db);
    modify(copy)->shatter();
  };
  try {
    VevoruvAPI api(db, memberName.getConst(), password.getConst());
    report = api.generateReport(reportName, module, reportType.getConst(), copy);
  } catch (...) {
    discardCopy();
    throw;
  }
  discardCopy();
}

void ReportGeneratorDlg::onPreviewClicked()
{
  // Checked here as well as in generateReport, so that without a choice the dialog stays open and
  // no empty window appears.
  if (!reportChosen())
    return;
  // The window made from this text has no parent, so it outlives this dialog and deletes itself
  // when closed.
  XString const html = generateReport();
  (new ReportDisplayDlg(html.getConst(), nullptr, nullptr, Qt::Window))->show();
  accept();
}

void ReportGeneratorDlg::onPrintClicked()
{
  if (!reportChosen())
    return;
  XString const html = generateReport();
  // Lives on the stack and is never shown: it serves only to prepare and print the text. This
  // dialog stays open afterwards.
  ReportDisplayDlg display(html.getConst(), nullptr, nullptr, Qt::Window);
  XString const failure = display.printReport();
  if (!failure.isEmpty())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Print"), QString::fromUtf8(failure.getConst()));
}

void ReportGeneratorDlg::onSaveAsClicked()
{
  if (!reportChosen())
    return;
  XString const html = generateReport();
  ReportDisplayDlg display(html.getConst(), nullptr, nullptr, Qt::Window);
  // Asking for the name and writing the file are left to the window's own slot, so saving works as
  // it does from a shown report.
  display.onSaveAsActionActivated();
}

// The two dates matter only with a date range, and the starting number and the page-break choice
// only when numbering runs on across contacts.
void ReportGeneratorDlg::enableWidgets()
{
  bool const range = mUseDateRange->isChecked();
  mStartDate->setEnabled(range);
  mEndDate->setEnabled(range);
  bool const sequential = mDontResetPageNumbers->isChecked();
  mStartPageNumber->setEnabled(sequential);
  mBreakPageBetweenContacts->setEnabled(sequential);
}

void ReportGeneratorDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "reportGenerator.html");
}

void ReportGeneratorDlg::copyFrom(xcptref<ReportCriteria> criteria)
{
  uint32_t const end = criteria->getEndDate().getDate();
  uint32_t const start = criteria->getStartDate().getDate();
  mBreakPageBetweenContacts->setChecked(criteria->getBoolean(ReportCriteria::kBreakPageBetweenContacts, false));
  mShowDateTimeStamp->setChecked(criteria->getBoolean(ReportCriteria::kShowDateTimeStamp, false));
  // One stored flag drives a pair of opposite buttons. When it is missing, numbering is not reset.
  bool const reset = criteria->getBoolean(ReportCriteria::kResetPageNumbers, false);
  mDontResetPageNumbers->setChecked(!reset);
  mResetPageNumbers->setChecked(reset);
  bool const range = criteria->getBoolean(ReportCriteria::kUseDateRange, false);
  mDontUseDateRange->setChecked(!range);
  mUseDateRange->setChecked(range);
  mEndDate->setYMD(end);
  mStartDate->setYMD(start);
  mStartPageNumber->setText(QString::number(criteria->getSint32(ReportCriteria::kStartingPageNumber, 1)));
  // Must come last, since it reads the buttons set above.
  enableWidgets();
}

void ReportGeneratorDlg::copyTo(xcptref<ReportCriteria> criteria)
{
  // The dates are passed on even when the range is switched off, with the button's state as the
  // third argument. A date that is not valid goes as 0.
  modify(criteria)->useDateRange(ymdOf(mStartDate->date()), ymdOf(mEndDate->date()), mUseDateRange->isChecked());
  modify(criteria)->setValue(ReportCriteria::kBreakPageBetweenContacts, mBreakPageBetweenContacts->isChecked());
  modify(criteria)->setValue(ReportCriteria::kResetPageNumbers, mResetPageNumbers->isChecked());
  modify(criteria)->setValue(ReportCriteria::kShowDateTimeStamp, mShowDateTimeStamp->isChecked());
  // Qt 3's reading: 0 for a text that is no number.
  int32_t const startPage = mStartPageNumber->text().trimmed().toInt();
  modify(criteria)->setValue(ReportCriteria::kStartingPageNumber, startPage);
}

void ReportGeneratorDlg::copyFromDB()
{
  // Held open while copyFrom reads the fields of the criteria.
  SmartTransaction reading(db);
  copyFrom(ReportCriteria::GetFor(db, memberName.getConst()));
}

void ReportGeneratorDlg::copyToDB()
{
  SmartTransaction storing(db);
  copyTo(ReportCriteria::GetFor(db, memberName.getConst()));
}

// A switch that is absent leaves its list or dates as they were, so a message may set only some of
// them.
void ReportGeneratorDlg::handleMessage(XStringList& args)
{
  auto valueOf = [&args](char const* key) { return XCommandLineInfo::GetParamValue(args, key); };
  if (args.contains(kContactIDs))
    contactIDs.split(valueOf(kContactIDs).getConst(), ' ');
  if (args.contains(kProjectIDs))
    projectIDs.split(valueOf(kProjectIDs).getConst(), ' ');
  if (args.contains(kDateRange)) {
    XStringList days;
    // The separator is a dot because the dates may contain hyphens: "2024-01-01.2024-03-31" gives
    // 20240101 and 20240331. A single date is both first and last, which makes a range of one day.
    days.split(valueOf(kDateRange).getConst(), '.');
    mStartDate->setYMD(ymdOf(days.getFirst()));
    mEndDate->setYMD(ymdOf(days.getLast()));
    mUseDateRange->setChecked(true);
  }
  XString module = valueOf(kModule);
  // A contact report named without a module gets the default one; a module given with --module is
  // kept.
  XString reportName = valueOf(kShowContactReport);
  if (!reportName.isEmpty() && module.isEmpty())
    module = kDefaultContactModule;
  if (XString const projectReport = valueOf(kShowProjectReport); !projectReport.isEmpty()) {
    reportName = projectReport;
    if (module.isEmpty())
      module = kDefaultProjectModule;
  }
  // Without a report name the message has only filled in the dialog: nothing is stored and no
  // report is requested.
  if (reportName.isEmpty())
    return;
  // Stored first, as in generateReport, so that the request's clone includes a date range set
  // above.
  copyToDB();
  XString html;
  getReportFromServer(reportName.getConst(), module.getConst(), html);
  (new ReportDisplayDlg(html.getConst(), nullptr, nullptr, Qt::Window))->show();
}
