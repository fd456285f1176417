/*
 * Shows one report and prints or saves it from the same stored text. The browser gets that text as
 * it came, while printing and saving both go through getPrintableReport. save and
 * onSaveAsActionActivated work as a pair: the first asks through the second when no file is known,
 * and the second comes back to the first once it has a name. The window's position is restored on
 * construction and stored on destruction.
 */
#include "performance/ReportDisplayDlg.h"

#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "platform/plenmor/HTMLpage.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/Stringer.h"

#include <QSaveFile>
#include <QStatusBar>
#include <QTextBrowser>
#include <QWhatsThis>

ReportDisplayDlg::ReportDisplayDlg(char const* report, QWidget* parent, char const* name, Qt::WindowFlags fl)
  : ReportDisplayDlgBase(parent, name, fl), reportText(report ? report : "")
{
  // Closing deletes the object, so an instance on the stack must not be closed.
  setAttribute(Qt::WA_DeleteOnClose);
  if (!name)
    setObjectName(QStringLiteral("ReportDisplayDlg"));
  Positioner::Restore(this);
  mTextBrowser->setHtml(QString::fromUtf8(reportText.getConst()));
}

ReportDisplayDlg::~ReportDisplayDlg()
{
  Positioner::Save(this);
}

// Works on a copy, so reportText stays as the browser shows it. The line breaks around a marker
// belong to the match and are replaced with it; a marker that ends the report without a line break
// after it stays as it is.
XString ReportDisplayDlg::getPrintableReport()
{
  XString text(HTMLpage::kPageBreakStyleSheet);
  text << reportText.getConst();
  XString marker("\n");
  marker << HTMLpage::kPageBreak << "\n";
  Stringer::Replace(text, marker.getConst(), HTMLpage::kPageBreakForPrint);
  return text;
}

void ReportDisplayDlg::onHelpActionActivated()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "reportGenerator.html");
}

void ReportDisplayDlg::onWhatsThisActionActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

XString ReportDisplayDlg::printReport()
{
  XString printable = getPrintableReport();
  return MshtmlLibrary::PrintHtml(printable, false, nullptr, nullptr, nullptr);
}

void ReportDisplayDlg::onPrintActionActivated()
{
  XString const failure = printReport();
  if (!failure.isEmpty())
    statusBar()->showMessage(QString::fromUtf8(failure.getConst()), kNoteMilliseconds);
}

void ReportDisplayDlg::onSaveAsActionActivated()
{
  QString const chosen = FileDialog::GetSaveFileNameA(QString(), QString(), this);
  // Cancelling leaves fileName alone, so a file chosen earlier is still remembered.
  if (chosen.isEmpty()) {
    statusBar()->showMessage(tr("Saving aborted"), kNoteMilliseconds);
    return;
  }
  // Set before the call, so that save finds a name and does not ask again.
  fileName = chosen;
  save();
}

void ReportDisplayDlg::save()
{
  if (fileName.isNull()) {
    onSaveAsActionActivated();
    return;
  }
  // Written beside the file and put in its place at the end, so that a failed save leaves the old
  // file whole.
  QSaveFile file(fileName);
  XString const printable = getPrintableReport();
  // The order matters: commit runs only after the whole text went out. If 900 of 1000 bytes were
  // written, the comparison fails and commit is skipped.
  bool const saved = file.open(QIODevice::WriteOnly)
                     && file.write(printable.getConst(), qint64(printable.getLength())) == qint64(printable.getLength())
                     && file.commit();
  if (!saved) {
    statusBar()->showMessage(tr("Could not write to %1").arg(fileName), kNoteMilliseconds);
    return;
  }
  mTextBrowser->document()->setModified(false);
  setWindowTitle(fileName);
  statusBar()->showMessage(tr("File %1 saved").arg(fileName), kNoteMilliseconds);
}

void ReportDisplayDlg::onFindActionActivated()
{
  FindDlg::Display(mTextBrowser, nullptr, false, {});
}

void ReportDisplayDlg::onFindAgainActionActivated()
{
  FindDlg::Find(mTextBrowser, true);
}

void ReportDisplayDlg::onFindAgainReverseActionActivated()
{
  FindDlg::Find(mTextBrowser, false);
}

void ReportDisplayDlg::openLink(QString const& iURL)
{
  RovivevuRichTextEditControl::OpenLink(iURL);
  // Loading the text anew also clears the selection and puts the cursor back at the start.
  mTextBrowser->setHtml(QString::fromUtf8(reportText.getConst()));
}
