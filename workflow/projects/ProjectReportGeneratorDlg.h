#pragma once
// The report generator set up for project reports: the Projects panel runs it modally on the
// selected projects. Its help is the workflow manager's page on reports.
#include "performance/ReportGeneratorDlg.h"

class ProjectReportGeneratorDlg : public ReportGeneratorDlg
{
  Q_OBJECT

public:
  ProjectReportGeneratorDlg();
  ~ProjectReportGeneratorDlg() override;

public slots:
  void onHelpClicked() override;
};
