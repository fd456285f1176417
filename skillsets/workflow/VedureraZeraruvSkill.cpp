#include "skillsets/workflow/VedureraZeraruvSkill.h"

#include "skillsets/workflow/VedureraZeraruvDlg.h"
#include "skillsets/workflow/WorkflowPageEvent.h"

#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/PersonalAssistantPlugins.h"
#include "composerdata/Overseer.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/window/DigitalFileDlg.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "performance/ReportGeneratorDlg.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/console.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"
#include "windows/TrayIcon.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/TemplateSelectionPanel.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMediaDevices>
#include <QMenu>
#include <QSoundEffect>
#include <QTabWidget>
#include <QUrl>

#include <memory>

char const* const VedureraZeraruvSkill::kName = "VedureraZeraruv";
char const* const VedureraZeraruvSkill::kResourceManager = "ResourceManager";
char const* const VedureraZeraruvSkill::kAssignedToolTip = "New or modified tasks are in your inbox.";
char const* const VedureraZeraruvSkill::kAvailableToolTip = "New or modified tasks are in the group inbox.";
char const* const VedureraZeraruvSkill::kAssignedFrame = "TASKASSIGNED";
char const* const VedureraZeraruvSkill::kAvailableFrame = "TASKAVAILABLE";
char const* const VedureraZeraruvSkill::kSoundFile = "cling.wav";

namespace
{
using Method = VedureraZeraruvInbox::Method;

Method method(void (VedureraZeraruvSkill::*callback)(void const*))
{
  return static_cast<Method>(callback);
}

XObject* asXObject(VedureraZeraruvSkill* skill)
{
  return static_cast<XObject*>(skill);
}
} // namespace

VedureraZeraruvSkill::VedureraZeraruvSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("workflow.png")));
}

VedureraZeraruvSkill::~VedureraZeraruvSkill()
{
  mPageTarget.forget();
  delete mIcon;
  mIcon = nullptr;
  delete mSound;
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(this);
  VeskserverCommThread::MconnectStatusChangedCBs.removeFor(this);
  // Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  ResourceCache::DestroyPrimary();
  DFileManager::Destroy();
  OpenFileManager::Destroy();
  RuzizorEdezivu::Destroy();
  VedureraZeraruvInbox::Destroy();
  Overseer::Destroy();
  std::lock_guard<std::mutex> const guard(mBaselineLock);
  mAvailableBaseline = xcptref<SmartObject>();
  mAvailableDifferingFrom = xcptref<SmartObject>();
  mAssignedBaseline = xcptref<SmartObject>();
}

VedureraZeraruvDlg* VedureraZeraruvSkill::getDlg()
{
  return static_cast<VedureraZeraruvDlg*>(mPage);
}

VedureraZeraruvInbox& VedureraZeraruvSkill::getInbox()
{
  return VedureraZeraruvInbox::Get();
}

void VedureraZeraruvSkill::addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs)
{
  mMainWindow = mainWindow;
  initSubSystems(mainWindow);
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  ResourceCache::InitializePrimary(db, member.getConst());
  {
    SmartTransaction clearing(db);
    for (char const* option : {VedureraZeraruv::kAssignedTasks, VedureraZeraruv::kAvailableTasks})
      db.deleteBranch(VedureraZeraruv::GetOptionPath(member.getConst(), option, nullptr).getConst());
  }

  VedureraZeraruvInbox& inbox = getInbox();
  inbox.addAssignedTasksUpdateCB(asXObject(this), method(&VedureraZeraruvSkill::updateAssignedGUI), nullptr);
  inbox.addAvailableTasksUpdateCB(asXObject(this), method(&VedureraZeraruvSkill::updateAvailableGUI), nullptr);
  inbox.addLaunchActionsCB(asXObject(this), method(&VedureraZeraruvSkill::launchGUIactions), nullptr);
  inbox.addProjectSummariesUpdateCB(asXObject(this), method(&VedureraZeraruvSkill::updateProjectSummariesGUI),
                                    nullptr);
  inbox.addProjectTemplatesUpdateCB(asXObject(this), method(&VedureraZeraruvSkill::updateTemplatesGUI), nullptr);

  auto* const page = new VedureraZeraruvDlg(*this, tabs);
  mPage = page;
  mPageTarget = AnswerTarget(page);
  // An update of the inbox that came while the page was being made found no page to tell.
  tellPageOfChanges(mAssignedChanges, WorkflowPageEvent::AssignedTasksChanged, nullptr);
  tellPageOfChanges(mAvailableChanges, WorkflowPageEvent::AvailableTasksChanged, nullptr);
  insertBetweenTabs(tabs, page, XStringList("GettingStarted", "PDF Binder", "DodiridoDerarar", "RuzizorEdezivu"),
                    XStringList("PerformanceManager", "Messenger", "ResourceManager", "Marketplace", "Composer"));
  if (mIcon && !mIcon->isNull())
    tabs->setTabIcon(tabs->indexOf(page), *mIcon);

  page->enableGUI(false);
  page->updateToolbars();
  // The dispatcher may have connected before the page listened: the page learns the state now.
  postToPage(new LegacyCustomEvent(WorkflowPageEvent::RefreshConnection));

  inbox.invalidateAssignedTaskSummaries();
  inbox.invalidateAvailableTaskSummaries();
  inbox.registerProjectSummariesWatcherMessage();
  inbox.invalidateProjectTemplates(false);
}

QMenu* VedureraZeraruvSkill::createMenu()
{
  VedureraZeraruvDlg* const page = getDlg();
  if (!mMenu && page) {
    mMenu = new QMenu(page);
    mMenu->setObjectName(QStringLiteral("VedureraZeraruv Bar Menu"));
    QObject::connect(mMenu->addAction(QObject::tr("View &Time Sheet")), &QAction::triggered, page,
                     &VedureraZeraruvDlg::ViewTimeSheet);
    QObject::connect(mMenu->addAction(QObject::tr("&Settings...")), &QAction::triggered, page,
                     &VedureraZeraruvDlg::editSettings);
  }
  return mMenu;
}

void VedureraZeraruvSkill::handleEvent(Event event, void const*)
{
  if (event == kTimeFormatChanged || event == kNameFormatChanged) {
    updateAssignedGUI(nullptr);
    updateAvailableGUI(nullptr);
    updateProjectSummariesGUI(nullptr);
    updateTemplatesGUI(nullptr);
    if (event == kNameFormatChanged)
      ProjectDetailsDlg::FollowNameFormat();
  } else if (event == kToolbarSizeChanged && getDlg()) {
    getDlg()->updateToolbars();
  }
}

bool VedureraZeraruvSkill::handleMessage(char const* commandLine)
{
  char const* const line = commandLine ? commandLine : "";
  XStringList arguments = XCommandLineInfo::CreateXStringListFromCommandLineParams(line);
  VedureraZeraruvDlg* const page = getDlg();

  if (XCommandLineInfo::IsParameterExist(arguments, ReportGeneratorDlg::kShowProjectReport)) {
    if (!page) {
      // Reports travel through the office data that the tab starts.
      console::to_log("The project report of a command line is skipped: the workflow tab is not added yet\n");
    } else {
      // The reports come from the performance data, which the contact manager starts; alone, this
      // skill set does.
      Overseer::InitializePrimary(getDB(), getInbox().getMemberName().getConst(),
                                  getInbox().getMemberPassword().getConst());
      ReportGeneratorDlg report(Overseer::kProjectReportType, nullptr, nullptr, true, {});
      report.handleMessage(arguments);
    }
  }

  XString const project = XCommandLineInfo::GetParamValue(arguments, "--openProject");
  if (!project.isEmpty() && page) {
    SmartPath const path(project.getConst());
    SmartPath const projectID = path.getBranch(0);
    if (projectID.getLength() > 0)
      ProjectDetailsDlg::OpenProjectDetails(page, getInbox(), projectID.getConst(), 0,
                                            ProjectDetailsPanel::kGeneralTab);
  }

  XString const parenting = XCommandLineInfo::GetParamValue(arguments, "--newProjectParent");
  if (!parenting.isEmpty()) {
    QString const value = QString::fromUtf8(parenting.getConst());
    int const colon = value.indexOf(QLatin1Char(':'));
    QString const child = colon < 0 ? QString() : value.left(colon);
    QString const parent = colon < 0 ? QString() : value.mid(colon + 1);
    if (!child.isEmpty() && !parent.isEmpty()) {
      XStringList children;
      children.addLast(child.toUtf8().constData());
      DadavediVuraraAPI(getInbox()).makeSubProject(children, parent.toUtf8().constData());
    }
  }

  XString const templateFile = XCommandLineInfo::GetParamValue(arguments, "--importTemplate");
  if (!templateFile.isEmpty()) {
    XString const department =
      ResourceCache::IsInitialized() ? ResourceCache::Get().getDeptFor(getInbox().getMemberName().getConst()) : XString();
    if (department.isEmpty()) {
      ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Unable to import"),
                         QStringLiteral("Unable to import .PTX file. Logged-in Vesk user MUST belong to a department in "
                                        "order to import a template."));
    } else {
      XString destination(department);
      destination << "\n";
      if (TemplateSelectionPanel::ImportTemplate(page, templateFile.getConst(), destination.getConst(), false, nullptr,
                                                 nullptr))
        ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Template Imported"),
                           QStringLiteral("Your template has been imported successfully."));
    }
  }

  if (XCommandLineInfo::IsParameterExist(arguments, "--showProjectsTab") && page)
    page->mVedureraZeraruvTabs->setCurrentIndex(VedureraZeraruvDlg::kProjectsTab);

  return SkillSet::handleMessage(line);
}

bool VedureraZeraruvSkill::processAction(Action action, void const* data)
{
  switch (action) {
  case kQueryExit:
    return !confirmProjectDlgsClosure();
  case kFind:
    if (!isActiveTab() || !getDlg())
      return false;
    getDlg()->handleFind(static_cast<FindDlg*>(const_cast<void*>(data)));
    return true;
  case kGettingStarted:
    DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                     "gettingStarted.html");
    return true;
  case kBrandApplication:
    if (GetSkillsManager() && GetSkillsManager()->getSkillWithName(ResourceCentreAPI::kSkillSet))
      return false;
    MappName = "VedureraZeraruv (powered by Vesk Office)";
    MappNameAsHTML = "<b>VedureraZeraruv</b>";
    refreshTitleBar();
    return true;
  default:
    return false;
  }
}

bool VedureraZeraruvSkill::confirmProjectDlgsClosure()
{
  bool all = true;
  for (QWidget* const widget : QApplication::topLevelWidgets()) {
    QString const name = widget->objectName();
    if (name.startsWith(QLatin1String("ProjectDetails:"))) {
      if (auto* const details = qobject_cast<ProjectDetailsDlg*>(widget))
        all = details->rejectDlg() && all;
    } else if (name.startsWith(QLatin1String(StartProjectDlg::kStartProjectDlg))) {
      if (auto* const start = qobject_cast<StartProjectDlg*>(widget))
        all = start->rejectDlg() && all;
    } else if (name.startsWith(QLatin1String(ModifyTemplatesDlg::kModifyTemplatesDlg))) {
      if (auto* const designer = qobject_cast<ModifyTemplatesDlg*>(widget))
        all = designer->rejectDlg() && all;
    }
  }
  return all;
}

void VedureraZeraruvSkill::updateTrayIcon(TrayIcon& icon)
{
  mAssignedFlashing = shouldAssignedIconFlash(true);
  if (mAssignedFlashing)
    icon.addNextFrame(kAssignedFrame, kFrameMs, kAssignedToolTip);
  mAvailableFlashing = shouldAvailableIconFlash(true);
  if (mAvailableFlashing)
    icon.addNextFrame(kAvailableFrame, kFrameMs, kAvailableToolTip);
}

void VedureraZeraruvSkill::refreshTrayIcon()
{
  if (shouldAssignedIconFlash(false) != mAssignedFlashing)
    SkillSet::refreshTrayIcon();
  if (shouldAvailableIconFlash(false) != mAvailableFlashing)
    SkillSet::refreshTrayIcon();
}

bool VedureraZeraruvSkill::shouldAssignedIconFlash(bool maySound)
{
  VedureraZeraruvDlg* const page = getDlg();
  if (!page || !VedureraZeraruvInbox::IsInitialized() || mAssignedUpdates.load() <= page->assignedSeen())
    return false;
  SmartManager& db = getInbox().getDB();
  XString const member = getInbox().getMemberName();
  xcptref<SmartObject> const snapshot =
    VedureraZeraruv::CloneSmartRefOption(db, member.getConst(), VedureraZeraruv::kAssignedTasksNew, nullptr);
  SmartHammer const shatterer(snapshot);
  bool const flash = !getInbox().doAssignedTasksMatch(snapshot);
  if (maySound && flash && !mAssignedFlashing && doesUserWantAudio(VedureraZeraruv::kAssignedTasksNew))
    playNewTaskAudio();
  return flash;
}

bool VedureraZeraruvSkill::shouldAvailableIconFlash(bool maySound)
{
  VedureraZeraruvDlg* const page = getDlg();
  if (!page || !VedureraZeraruvInbox::IsInitialized() || mAvailableUpdates.load() <= page->availableSeen())
    return false;
  // The cached group inbox against the stored baseline, as the last update compared them on the
  // inbox's thread: a task of the inbox missing from it is new.
  bool flash = true;
  bool newTasks = false;
  {
    std::lock_guard<std::mutex> const guard(mBaselineLock);
    if (!mAvailableDifferingFrom.isNull()) {
      newTasks = !mAvailableDiffering.missing.empty();
      flash = newTasks || !mAvailableDiffering.unequal.empty();
    }
  }
  if (maySound && newTasks && !mAvailableFlashing && doesUserWantAudio(VedureraZeraruv::kAvailableTasksNew))
    playNewTaskAudio();
  return flash;
}

bool VedureraZeraruvSkill::doesUserWantAudio(char const* kind)
{
  char const* const option = XString(kind) == VedureraZeraruv::kAssignedTasksNew
                               ? VedureraZeraruv::kOptionPlaySoundInbox
                               : VedureraZeraruv::kOptionPlaySoundGroupInbox;
  return VedureraZeraruv::GetBooleanOption(getInbox().getDB(), getInbox().getMemberName().getConst(), option, false,
                                           nullptr);
}

VedureraZeraruvSkill::NewTaskAudio VedureraZeraruvSkill::MplayNewTaskAudio = &VedureraZeraruvSkill::PlayNewTaskAudio;

void VedureraZeraruvSkill::PlayNewTaskAudio(VedureraZeraruvSkill& skill)
{
  QString const sound =
    QFileInfo(QString::fromUtf8(skill.getSkillSetPath().getConst())).absolutePath() + QLatin1Char('/') + kSoundFile;
  if (QMediaDevices::audioOutputs().isEmpty() || !QFileInfo::exists(sound)) {
    QApplication::beep();
    return;
  }
  if (!skill.mSound)
    skill.mSound = new QSoundEffect();
  skill.mSound->setSource(QUrl::fromLocalFile(sound));
  skill.mSound->play();
}

void VedureraZeraruvSkill::registerPTXfiles()
{
  XString const program = FileFP::GetAppPath();
  if (!PReg::RegisterFileType(".PTX", "PTX.Import", "Vesk VedureraZeraruv Exported Template File", program.getConst(),
                              "application/Vesk_PTXimport", "--importTemplate", nullptr, true))
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Unable to Register"),
                       QStringLiteral("Vesk was unable to register the .PTX file type with the system registry.\n"
                                      "If this file type is not registered, you will not be able to double-click\n"
                                      "on .PTX files to import the file's messages into Vesk.\n\n"
                                      "To register file types, you must be logged in to your computer as an "
                                      "administrator.\nIf you are not this computer's administrator, ask your "
                                      "administrator to run\nVesk once or register the .PTX file type manually."));
}

void VedureraZeraruvSkill::registerSystemCallbacks()
{
  auto const callback = static_cast<CallBack::Method>(&VedureraZeraruvSkill::onConnectAttribsChanged);
  MemberProfile::MmemberNameOrPasswordChangedCB.add(this, callback, nullptr);
  VeskserverCommThread::MconnectStatusChangedCBs.add(this, callback, nullptr);
  CreateTaskMessage::MhandleFailureMessageCB.setCallBack(&VedureraZeraruvSkill::OnCreateTaskFailed, nullptr);
}

void VedureraZeraruvSkill::OnCreateTaskFailed(void const* error)
{
  std::unique_ptr<XString const> const text(static_cast<XString const*>(error));
  QString const said = QString::fromUtf8(text ? text->getConst() : "");
  // Told on the GUI thread.
  QMetaObject::invokeMethod(
    qApp,
    [said] {
      ModalQuestion::Box(QMessageBox::Warning, nullptr, QObject::tr("New Task"),
                         QObject::tr("The task could not be created: %1").arg(said));
    },
    Qt::QueuedConnection);
}

void VedureraZeraruvSkill::storeAssignedBaseline(xcptref<SmartObject> const& seen)
{
  storeBaseline(VedureraZeraruv::kAssignedTasksNew, seen, mAssignedBaseline);
}

void VedureraZeraruvSkill::storeAvailableBaseline(xcptref<SmartObject> const& seen)
{
  storeBaseline(VedureraZeraruv::kAvailableTasksNew, seen, mAvailableBaseline);
}

void VedureraZeraruvSkill::storeBaseline(char const* option, xcptref<SmartObject> const& seen,
                                         xcptref<SmartObject>& baseline)
{
  VedureraZeraruvInbox& inbox = getInbox();
  VedureraZeraruv::SetOption(inbox.getDB(), inbox.getMemberName().getConst(), option, seen, nullptr);
  std::lock_guard<std::mutex> const guard(mBaselineLock);
  baseline = xcptref<SmartObject>();
}

void VedureraZeraruvSkill::countUpdate(xcptref<SmartObject> const& summaries, xcptref<SmartObject>& baseline,
                                       char const* option, bool available, XStringList const* names,
                                       std::atomic<uint32_t>& updates)
{
  VedureraZeraruvInbox& inbox = getInbox();
  std::lock_guard<std::mutex> const guard(mBaselineLock);
  if (baseline.isNull())
    baseline = VedureraZeraruv::CloneSmartRefOption(inbox.getDB(), inbox.getMemberName().getConst(), option, nullptr);
  bool changed;
  if (baseline.isNull()) {
    changed = summaries->getNumChildren() > 0;
  } else if (available) {
    // Against the first baseline every task is compared, else the tasks the update names. A
    // baseline renewed is what the member saw of the cached tasks: those that differed from the
    // one before are compared again too, as only they and the named ones may differ from it.
    bool const first = mAvailableDifferingFrom.isNull();
    bool const renewed = baseline != mAvailableDifferingFrom;
    mAvailableDifferingFrom = baseline;
    XStringList compared;
    if (renewed && names) {
      for (auto const* noted : {&mAvailableDiffering.missing, &mAvailableDiffering.unequal})
        for (std::string const& name : *noted)
          compared.addLast(name.c_str());
      compared.addLast(*names);
    }
    inbox.noteDifferingAvailableTasks(baseline, first || !names ? nullptr : renewed ? &compared : names,
                                      mAvailableDiffering);
    changed = !mAvailableDiffering.missing.empty() || !mAvailableDiffering.unequal.empty();
  } else {
    changed = !inbox.doAssignedTasksMatch(baseline);
  }
  if (changed)
    ++updates;
}

void VedureraZeraruvSkill::updateAssignedGUI(void const* items)
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  xcptref<SmartObject> const summaries = getInbox().getAssignedTaskSummaries();
  if (summaries.isNull())
    return;
  countUpdate(summaries, mAssignedBaseline, VedureraZeraruv::kAssignedTasksNew, false, nullptr, mAssignedUpdates);
  tellPageOfChanges(mAssignedChanges, WorkflowPageEvent::AssignedTasksChanged, static_cast<XStringList const*>(items));
}

void VedureraZeraruvSkill::tellPageOfChanges(PendingTaskChanges& changes, int type, XStringList const* names)
{
  std::lock_guard<std::mutex> const guard(mTellLock);
  // One event while the page has not taken the changes yet: it takes all that came meanwhile. With
  // no page to tell nothing stays noted, or no later update would tell the page made after it; that
  // page takes every task once it is there.
  if (changes.add(names) && !postToPage(new LegacyCustomEvent(type))) {
    XStringList untold;
    changes.take(untold);
  }
}

void VedureraZeraruvSkill::updateAvailableGUI(void const* items)
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  xcptref<SmartObject> const summaries = getInbox().getAvailableTaskSummaries();
  if (summaries.isNull()) {
    {
      std::lock_guard<std::mutex> const guard(mBaselineLock);
      if (mAvailableBaseline.isNull())
        mAvailableBaseline = xcptref<SmartObject>(new SmartObject());
    }
    tellPageOfChanges(mAvailableChanges, WorkflowPageEvent::AvailableTasksChanged, nullptr);
    return;
  }
  countUpdate(summaries, mAvailableBaseline, VedureraZeraruv::kAvailableTasksNew, true,
              static_cast<XStringList const*>(items), mAvailableUpdates);
  tellPageOfChanges(mAvailableChanges, WorkflowPageEvent::AvailableTasksChanged, static_cast<XStringList const*>(items));
}

void VedureraZeraruvSkill::updateProjectSummariesGUI(void const* items)
{
  postGUIupdate(WorkflowPageEvent::ProjectSummariesChanged, items);
}

void VedureraZeraruvSkill::updateTemplatesGUI(void const*)
{
  postToPage(new LegacyCustomEvent(WorkflowPageEvent::ProjectTemplatesChanged));
}

void VedureraZeraruvSkill::launchGUIactions(void const*)
{
  postToPage(new LegacyCustomEvent(WorkflowPageEvent::LaunchActions));
}

void VedureraZeraruvSkill::onConnectAttribsChanged(void const*)
{
  bool const connected = VedureraZeraruvInbox::IsInitialized() && Dispatcher::IsInitialized() &&
                         Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kConnected;
  postToPage(new LegacyCustomEvent(WorkflowPageEvent::ConnectionChanged,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(connected ? 1 : 0))));
  if (!connected)
    return;
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, member, false);
  getInbox().setMemberName(member.getConst());
  getInbox().setMemberPassword(password.getConst());
  if (DFileManager::IsInitialized()) {
    DFileManager::Get().setMemberName(member.getConst());
    DFileManager::Get().setMemberPassword(password.getConst());
  }
}

void VedureraZeraruvSkill::postGUIupdate(int type, void const* items)
{
  auto* const event = new SmartEvent(type);
  if (items)
    event->setAttributeValues("Items", *static_cast<XStringList const*>(items));
  postToPage(event);
}

bool VedureraZeraruvSkill::postToPage(QEvent* event)
{
  return mPageTarget.post(event);
}

extern "C" PLibrary* GetLibrary(char const*)
{
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
  XString const module = SkillSet::GetDllFilePath("VSK", VedureraZeraruvSkill::kName);
  QString const folder = QFileInfo(QString::fromUtf8(module.getConst())).absolutePath() + QLatin1Char('/') +
                         PersonalAssistantPlugin::kPluginDir;
  PersonalAssistantPlugins::SetPluginsPath(folder.toUtf8().constData());
  return new (std::nothrow) VedureraZeraruvSkill;
}
