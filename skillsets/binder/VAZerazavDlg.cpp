#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/PageNames.h"
#include "binder/window/PDFcreator.h"
#include "binder/window/PDFprogressPopup.h"
#include "controls/QtErrorEvent.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "network/HTMLcontent.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstring>
#include <exception>
#include <string>

VAZerazavDlg::VAZerazavDlg(QWidget* parent, char const* name)
  : VAZerazavDlgBase(parent, name)
{
  newPDFview();
}

VAZerazavDlg::~VAZerazavDlg()
{
  deleteProgressPopup();
  if (mAwaitingPrint && DigitalFilePrinter::Get().hasPrintHandler())
    DigitalFilePrinter::Get().overridePrintHandler(CallBack());
}

bool VAZerazavDlg::event(QEvent* event)
{
  switch (int(event->type())) {
  case kAssemblyEvent:
    handleAssembly(event);
    return true;
  case kErrorEvent:
    // The organize request failed: the organizer will send nothing for this document.
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event); error && mBusy)
      failBinding(error->getErrorMsg());
    return true;
  default:
    return VAZerazavDlgBase::event(event);
  }
}

void VAZerazavDlg::log(QString const& line)
{
  mLog->append(line);
  // The newest line stays in sight.
  mLog->verticalScrollBar()->setValue(mLog->verticalScrollBar()->maximum());
}

void VAZerazavDlg::runStep(std::function<void()> const& step)
{
  try {
    step();
  } catch (std::exception const& e) {
    failBinding(QString::fromUtf8(e.what()));
  }
}

void VAZerazavDlg::failBinding(QString const& reason)
{
  log(QStringLiteral("Binding failed: ") + reason.toHtmlEscaped());
  if (mAwaitingPrint) {
    mAwaitingPrint = false;
    DigitalFilePrinter::Get().overridePrintHandler(CallBack());
  }
  if (!mFileName.isEmpty())
    deleteWorkFolder();
  deleteProgressPopup();
  try {
    newPDFview();
  } catch (std::exception const&) {
    // The view stays as it is; the next binding opens its own document in it.
  }
  mBusy = false;
}

void VAZerazavDlg::deleteWorkFolder()
{
  XString workFolder = mFileName;
  FileFP::SetExtension(workFolder, nullptr);
  XString const originals = getOriginalsFolder();
  FileFP::DeleteDirectory(workFolder, originals.getConst());
}

void VAZerazavDlg::deleteProgressPopup()
{
  delete mProgressPopup;
  mProgressPopup = nullptr;
}

void VAZerazavDlg::newPDFview()
{
  delete mPDFcreator;
  mPDFcreator = nullptr;
  mPDFcreator = new PDFcreator(mPreviewGroup, nullptr, Qt::WindowFlags());
  mPreviewGroupLayout->insertWidget(0, mPDFcreator, 0);
}

namespace {

// One folder of an organizer's configuration: the "in" folder before its first line feed, the "out"
// folder after it; both empty without a line feed.
XString configuredFolder(xcptref<SmartObject> const& organizer, bool out)
{
  if (!organizer)
    return XString();
  SmartTransaction reading(SkillSetManager::GetDB());
  XString const value = organizer->getXString("", "");
  char const* const text = value.getConst();
  char const* const lineFeed = text ? std::strchr(text, '\n') : nullptr;
  if (!lineFeed)
    return XString();
  return out ? XString(lineFeed + 1) : XString(std::string(text, lineFeed).c_str());
}

} // namespace

XString VAZerazavDlg::getInFolder() const
{
  return configuredFolder(mOrganizer, false);
}

XString VAZerazavDlg::getOutFolder() const
{
  return configuredFolder(mOrganizer, true);
}

XString VAZerazavDlg::getOriginalsFolder() const
{
  XString folder = getOutFolder();
  FileFP::AddFilename(folder, kOriginalsFolder);
  return folder;
}

XString VAZerazavDlg::getWorkFolder() const
{
  XString folder = getOriginalsFolder();
  FileFP::AddFilename(folder, mFileName.getConst());
  FileFP::SetExtension(folder, nullptr);
  return folder;
}

DigitalFilePath VAZerazavDlg::getCachePath() const
{
  XString bareName = mFileName;
  FileFP::SetExtension(bareName, nullptr);
  DigitalFilePath path(Contact::kDefaultContact, nullptr, nullptr);
  path / kCacheFolder / MemberProfile::GetMemberName(SkillSetManager::GetDB(), false).getConst() /
    bareName.getConst();
  return path;
}

XString VAZerazavDlg::getPageName(int page, char const* extension)
{
  XString name = PageNames::Of(uint32_t(page));
  if (extension)
    name << "." << extension;
  return name;
}

XString VAZerazavDlg::getOutFile() const
{
  XString path = getOutFolder();
  FileFP::AddFilename(path, mFileName.getConst());
  HTMLcontent::GetNextFileIndex(path);
  return path;
}

bool VAZerazavDlg::deliverPrintedJob()
{
  DigitalFilePrinter& printer = DigitalFilePrinter::Get();
  printer.deliverAnnouncedJobs();
  if (!mAwaitingPrint)
    return true;
  mAwaitingPrint = false;
  printer.overridePrintHandler(CallBack());
  log(QStringLiteral("The printer brought no page."));
  return false;
}
