#pragma once
#include "performance/ReportGeneratorDlgBase.h"

#include "objects/model/xcptref.h"
#include "skillsdk/AnswerTarget.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class ReportCriteria;
class SmartManager;
class SmartObject;

// The dialog in which the member picks one of the report modules the server offers for a kind of
// report (the Overseer's report types), sets the criteria, and previews, prints or saves the report
// the server builds for the chosen contacts or projects. The criteria are the member's stored ones,
// written back whenever a report is generated; the identifiers go only on a copy made for one
// request. It is also the engine of the report command lines (handleMessage), unshown.
class ReportGeneratorDlg : public ReportGeneratorDlgBase
{
  Q_OBJECT

public:
  // The report tree of the dialog's type was replaced.
  static constexpr int kReportsUpdatedEvent = 1000;
  // Command-line keys.
  static char const* const kContactIDs;
  static char const* const kProjectIDs;
  static char const* const kDateRange;
  static char const* const kModule;
  static char const* const kShowContactReport;
  static char const* const kShowProjectReport;
  // The modules of command-line reports that name none.
  static char const* const kDefaultContactModule;
  static char const* const kDefaultProjectModule;

  // Asks the Overseer for the tree of reportType at once; the list shows "syncing with server..."
  // until it arrives.
  ReportGeneratorDlg(char const* reportType, QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl);
  ~ReportGeneratorDlg() override;

  // The names of the folder's children, replacing those held.
  void setContacts(xcptref<SmartObject> folder);
  void setContacts(XStringList const& ids);
  void setProjects(xcptref<SmartObject> folder);
  // A command line of the keys above: a report named by kShowContactReport or kShowProjectReport is
  // generated and shown in a report window; the dialog itself stays unshown. The server's errors
  // are thrown.
  void handleMessage(XStringList& args);

  bool event(QEvent* e) override;

public slots:
  void onPreviewClicked() override;
  void onPrintClicked() override;
  void onSaveAsClicked() override;
  void enableWidgets() override;
  void onHelpClicked() override;

protected:
  void copyFrom(xcptref<ReportCriteria> criteria);
  void copyTo(xcptref<ReportCriteria> criteria);
  void copyFromDB();
  void copyToDB();
  void copyReportsToDlg();
  // The selected report as the server builds it: empty (after saying so) with no selection, and
  // empty for an item without report or module.
  XString generateReport();
  void getReportFromServer(char const* reportName, char const* module, XString& report);
  // Runs on the thread that stored the tree: it only posts kReportsUpdatedEvent.
  void updateReportsTree(void const*);

  XStringList contactIDs;
  SmartManager& db;
  XString memberName;
  XStringList projectIDs;
  XString reportType;

private:
  // Whether a report is selected; says so in a box when none is.
  bool reportChosen();
  // The dialog while it lives, for the reports-updated callback on the worker.
  AnswerTarget answerTarget;
};
