#pragma once
#include "performance/ReportDisplayDlgBase.h"

#include "utility/XString.h"

// The window of one generated report: the member searches, prints and saves it, and follows its
// links to items of the suite. Shown, it deletes itself when closed; the report generator also makes
// one unshown only to print or to save.
class ReportDisplayDlg : public ReportDisplayDlgBase
{
  Q_OBJECT

public:
  // Status-bar notes stay this long.
  static constexpr int kNoteMilliseconds = 2000;

  ReportDisplayDlg(char const* report, QWidget* parent, char const* name, Qt::WindowFlags fl);
  ~ReportDisplayDlg() override;

  // The report after the page-break style sheet, each page-break marker alone on its line turned
  // into its printable form.
  XString getPrintableReport();
  // Prints the printable report on the default printer; what went wrong, or the empty text.
  XString printReport();

public slots:
  void onHelpActionActivated() override;
  void onWhatsThisActionActivated() override;
  // A printer's refusal is shown in the status bar.
  void onPrintActionActivated() override;
  void onSaveAsActionActivated() override;
  void onFindActionActivated() override;
  void onFindAgainActionActivated() override;
  void onFindAgainReverseActionActivated() override;
  // Suite links go to the skill sets and web pages to the browser, after the link's checks;
  // the window keeps showing the report.
  void openLink(QString const& iURL) override;
  // Writes the printable report to the remembered file, asking for one first when there is none.
  // The file is replaced whole or not at all.
  virtual void save();

protected:
  QString fileName;
  XString reportText;
};
