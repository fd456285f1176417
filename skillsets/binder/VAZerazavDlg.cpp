#include "skillsets/binder/VAZerazavDlg.h"

#include "binder/data/BinderManager.h"
#include "binder/data/BinderStatsMsg.h"
#include "binder/data/OrganizerRequests.h"
#include "binder/data/PageNames.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "binder/window/PDFcreator.h"
#include "binder/window/PDFprogressPopup.h"
#include "controls/PagePoster.h"
#include "controls/QtErrorEvent.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XStringList.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cstring>
#include <exception>
#include <string>

namespace {

// The window that the dispatcher's callbacks post to: the last one made, until it goes.
PagePoster& windowPoster()
{
  static PagePoster poster;
  return poster;
}

// The dispatched message as the object of a new event of type.
SmartEvent* eventWithMessage(int type, void const* dispatch)
{
  auto* const event = new SmartEvent(type);
  event->setObjectRef(xcptref<SmartObject>(static_cast<Dispatch const*>(dispatch)->getMessage()));
  return event;
}

} // namespace

VAZerazavDlg::VAZerazavDlg(VAZerazavSkill* skill, QWidget* parent)
  : VAZerazavDlgBase(parent, nullptr, Qt::WindowFlags()), mSkill(skill)
{
  newPDFview();
  // The preview shows a page at a size that can be read beside the settings.
  splitter3->setSizes({11, 9});
  requestOrganizerNames();
  refreshOrganizers();
  SmartManager& db = SkillSetManager::GetDB();
  mSecondsIncrement->setText(QString::number(
    BinderManager::GetUint32Option(db, BinderManager::kCheckDirInterval, BinderManager::kIntervalDefault)));
  mAutoRotatePages->setChecked(BinderManager::GetUint32Option(db, BinderManager::kAutoRotatePages, 0) != 0);
  mFilterBlankPages->setChecked(BinderManager::GetUint32Option(db, BinderManager::kFilterBlankPages, 0) != 0);
  mScanFromThisWorkstation->setChecked(
    BinderManager::GetUint32Option(db, BinderManager::kScanFromThisWorkstation, 0) != 0);
  windowPoster().open(this);
  RefreshCallBacks::Bind(RecognitionProgressMsg::MshowProgressCB, CallBack(&VAZerazavDlg::showProgressCB, nullptr));
  updateConfigurationButtons();
}

VAZerazavDlg::~VAZerazavDlg()
{
  // Whatever the dispatcher still delivers is dropped from now on.
  windowPoster().closeFor(this);
  if (mProgressMsg) {
    SmartTransaction removing(SkillSetManager::GetDB());
    modify(mProgressMsg)->shatter();
  }
  deleteProgressPopup();
  if (mAwaitingPrint && DigitalFilePrinter::Get().hasPrintHandler())
    DigitalFilePrinter::Get().overridePrintHandler(CallBack());
}

void VAZerazavDlg::startCheckTimer(int seconds)
{
  if (seconds < 1)
    seconds = int(BinderManager::kIntervalDefault);
  int const previous = mTimerId;
  mTimerId = startTimer(seconds * 1000);
  if (previous)
    killTimer(previous);
}

bool VAZerazavDlg::event(QEvent* event)
{
  switch (int(event->type())) {
  case kAssemblyEvent:
    handleAssembly(event);
    return true;
  case kOrganizerNamesEvent:
    handleOrganizerNames(event);
    return true;
  case kProgressEvent:
    handleProgress(event);
    return true;
  case kStatsEvent:
    handleStats(event);
    return true;
  case kErrorEvent:
    handleError(event);
    return true;
  default:
    return VAZerazavDlgBase::event(event);
  }
}

void VAZerazavDlg::handleError(QEvent* event)
{
  auto* const error = dynamic_cast<QtErrorEvent*>(event);
  if (!error)
    return;
  QString const text = error->getErrorMsg().toHtmlEscaped();
  if (error->getErrorTitle() == QLatin1String(kStatsErrorTitle)) {
    reportOnce(kStatsErrorTitle, QStringLiteral("The binder statistics could not be fetched: ") + text);
    return;
  }
  // The outbox carries out one request after the other, and the names were asked for before any
  // document: while they are awaited, an error is theirs.
  if (mOrganizerNamesPending) {
    mOrganizerNamesPending = false;
    log(QStringLiteral("The organizer names could not be fetched: ") + text);
    return;
  }
  // The organize request failed: the organizer will send nothing for this document.
  if (mBusy)
    failBinding(error->getErrorMsg());
  else
    log(QStringLiteral("The service refused a request: ") + text);
}

void VAZerazavDlg::assemblerCB(void const* dispatch)
{
  windowPoster().post(eventWithMessage(kAssemblyEvent, dispatch));
}

void VAZerazavDlg::showProgressCB(void const* dispatch)
{
  windowPoster().post(eventWithMessage(kProgressEvent, dispatch));
}

void VAZerazavDlg::binderStatsCB(void const* dispatch)
{
  // The message only says that the statistics changed; they are asked for here, on the
  // dispatcher's task, so the window never waits for the service.
  try {
    xcptref<SmartObject> const stats = static_cast<Dispatch const*>(dispatch)->getDispatcher().getObjectsFromServer(
      BinderManager::kVendor, BinderManager::kServerSystem, "&function=getStats");
    auto* const event = new SmartEvent(kStatsEvent);
    event->setObjectRef(stats);
    windowPoster().post(event);
  } catch (std::exception const& error) {
    windowPoster().post(new QtErrorEvent(error.what(), kErrorEvent, kStatsErrorTitle));
  }
}

void VAZerazavDlg::requestOrganizerNames()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  xcptref<Message> request;
  {
    SmartTransaction making(db);
    request = new GetOrganizerListMessage(this, kOrganizerNamesEvent);
    xcptref<Message>::WriteAccess const addressing(request);
    addressing->setRecipient(member);
    addressing->setSender(member);
  }
  mOrganizerNamesPending = true;
  Outbox::Get().saveMessageToOutbox(request);
}

void VAZerazavDlg::handleOrganizerNames(QEvent* event)
{
  mOrganizerNamesPending = false;
  SmartManager& db = SkillSetManager::GetDB();
  XStringList names;
  {
    SmartTransaction reading(db);
    xcptref<SmartObject> const answer = static_cast<SmartEvent*>(event)->getObjectRef();
    if (!answer)
      return;
    SmartHammer const removing(answer);
    answer->getChildNames(names);
  }
  if (names.getLength() == 0) {
    log(QStringLiteral("The service offers no organizers; the organizers known before stay."));
    return;
  }
  std::string joined;
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    joined += std::string(joined.empty() ? "" : "\n") + names.getNext(it);
  BinderManager::SetOption(db, BinderManager::kOrganizerList, joined.c_str());
}

void VAZerazavDlg::handleProgress(QEvent* event)
{
  SmartManager& db = SkillSetManager::GetDB();
  xcptref<RecognitionProgressMsg> note;
  {
    SmartTransaction reading(db);
    xcptref<SmartObject> const carried = static_cast<SmartEvent*>(event)->getObjectRef();
    if (!carried || !carried->isDerivedFrom(RecognitionProgressMsg::GetType())) {
      log(QStringLiteral("A progress note from the service could not be read."));
      return;
    }
    if (mProgressMsg)
      modify(mProgressMsg)->shatter();
    mProgressMsg = carried;
    note = xcptref<RecognitionProgressMsg>(carried);
  }
  uint32_t page = 0;
  {
    SmartTransaction reading(db);
    page = note->getPageNumber();
    log(QStringLiteral("Recognized page ") + QString::number(page) + QStringLiteral(" as ") +
        escaped(note->getBookmark().getConst()) + QStringLiteral(", with a certainty of ") +
        QString::number(note->getCertainty()) + QStringLiteral("%"));
  }
  if (!mProgressPopup)
    mProgressPopup = new PDFprogressPopup(mPDFcreator, "Progress");
  mProgressPopup->show();
  // A page the view does not have (the service counts them) leaves the view where it is.
  if (page >= 1 && page <= uint32_t(mPDFcreator->pageCount()))
    mPDFcreator->setCurrentPage(int(page), true);
  SmartTransaction reading(db);
  mProgressPopup->startAnimation(note);
}

void VAZerazavDlg::handleStats(QEvent* event)
{
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const stats = static_cast<SmartEvent*>(event)->getObjectRef();
  SmartHammer const removing(stats);
  XString const text = stats ? stats->getXString(BinderStatsMsg::kMsg, "") : XString();
  if (text.isEmpty()) {
    reportOnce(kStatsErrorTitle, QStringLiteral("The binder statistics from the service hold no text."));
    return;
  }
  reportOnce(kStatsErrorTitle, QString());
  mStats->setText(QString::fromUtf8(text.getConst()));
}

void VAZerazavDlg::timerEvent(QTimerEvent*)
{
  if (mBusy)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  // The scan goes on at the next tick whatever this one met.
  try {
    XStringList names;
    xcptref<SmartObject> organizers;
    {
      SmartTransaction reading(db);
      organizers = BinderManager::GetOrganizers(db);
      if (!organizers)
        return;
      organizers->getChildNames(names);
    }
    for (MeatIter it = names.getFirstHook(); !it.isNull() && !mBusy;) {
      char const* const name = names.getNext(it);
      XString inFolder;
      XString outFolder;
      bool configured = false;
      {
        SmartTransaction reading(db);
        mOrganizer = organizers->getChildWithName(name);
        configured = BinderManager::FoldersOf(mOrganizer, inFolder, outFolder) && !inFolder.isEmpty() &&
                     !outFolder.isEmpty();
      }
      if (checkInFolder(name, inFolder, configured))
        FileFP::IterateOverFilesIn(inFolder, InFileCB, this);
    }
  } catch (std::exception const& error) {
    reportOnce("scan", QStringLiteral("The \"in\" folders could not be looked into: ") +
                            escaped(error.what()));
  }
  // A file this look did not come to is looked at twice again.
  mLastLook.swap(mThisLook);
  mThisLook.clear();
}

bool VAZerazavDlg::checkInFolder(char const* organizer, XString const& inFolder, bool configured)
{
  QString const name = escaped(organizer);
  QFileInfo const info(QString::fromUtf8(inFolder.getConst()));
  QString const folder = QStringLiteral("The \"in\" folder ") + escaped(inFolder) + QStringLiteral(" of ") + name;
  QString problem;
  if (!configured)
    problem = QStringLiteral("The folder configuration of ") + name +
              QStringLiteral(" names no \"in\" and \"out\" folder; it is not looked into.");
  else if (!info.exists())
    problem = folder + QStringLiteral(" does not exist.");
  else if (!info.isDir())
    problem = folder + QStringLiteral(" is no folder.");
  else if (!info.isReadable() || !info.isExecutable())
    problem = folder + QStringLiteral(" cannot be read.");
  reportOnce(std::string("scan:") + organizer, problem);
  return problem.isEmpty();
}

void VAZerazavDlg::reportOnce(std::string const& key, QString const& problem)
{
  QString& last = mProblems[key];
  if (problem != last && !problem.isEmpty())
    log(problem);
  last = problem;
}

QString VAZerazavDlg::escaped(char const* text)
{
  return QString::fromUtf8(text).toHtmlEscaped();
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
  log(QStringLiteral("Binding failed: ") + PDFcreator::DescriptionOf(reason).toHtmlEscaped());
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

// One folder of an organizer's configuration.
XString configuredFolder(xcptref<SmartObject> const& organizer, bool out)
{
  SmartTransaction reading(SkillSetManager::GetDB());
  XString inFolder;
  XString outFolder;
  BinderManager::FoldersOf(organizer, inFolder, outFolder);
  return out ? outFolder : inFolder;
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
