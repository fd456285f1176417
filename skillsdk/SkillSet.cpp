#include "skillsdk/SkillSet.h"

#include "skillsdk/SkillSetManager.h"

#include "network/HTMLcontent.h"
#include "network/NetworkWait.h"
#include "network/ServerComm.h"
#include "session/MemberProfile.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"
#include "windows/WindowFront.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <map>

namespace
{
// The menu-bar items that skill sets installed, by identifier (Qt's menu bar has no numbers).
std::map<int, QPointer<QAction>>& menuItemsById()
{
  static std::map<int, QPointer<QAction>> items;
  return items;
}

void removeMenuItem(QMenuBar* bar, int id)
{
  auto& items = menuItemsById();
  auto const found = items.find(id);
  if (found == items.end())
    return;
  if (QAction* const action = found->second)
    bar->removeAction(action);
  items.erase(found);
}

// The main window's own events that a skill set posts.
constexpr int kRefreshStatusBarEvent = 1007;
constexpr int kRefreshTrayIconEvent = 1008;

void postToMainWindow(QEvent* event)
{
  if (QMainWindow* const window = SkillSetManager::MagentDlg)
    QCoreApplication::postEvent(window, event);
  else
    delete event;
}
} // namespace

StatusNoteEvent::StatusNoteEvent(char const* note, QWidget const* from)
    : QEvent(QEvent::Type(kType)), note(QString::fromUtf8(note ? note : "")), from(from), fromAWidget(from != nullptr)
{
}

StatusNoteEvent::~StatusNoteEvent() = default;

bool StatusNoteEvent::isForTheBar() const
{
  return !fromAWidget || (from && IsForTheBar(from));
}

bool StatusNoteEvent::IsForTheBar(QWidget const* from)
{
  // Shown with its window: a page in front, or the window of its own (a dialog) it lies in.
  return !from || from->isVisibleTo(from->window());
}

char const* const AgentSDKHelp::kSkillSetVendor = "VSK";
char const* const AgentSDKHelp::kEbbrook = "Messenger";
char const* const AgentSDKHelp::kTarnwick = "VedureraZeraruv";

SkillSetManager* SkillSet::Mmanager = nullptr;
XString SkillSet::Mcommand;
XStringList SkillSet::McommandArgs;
XString SkillSet::MappName("Vesk");
XString SkillSet::MappNameAsHTML("<font size=12><b><font face=\"Times\"><i>V</i></font>esk</b></font>");
XString SkillSet::MappLogoFile;
XString SkillSet::MprogramFolder;

SkillSet::SkillSet() = default;

SkillSet::~SkillSet()
{
  delete mIcon;
}

void SkillSet::addTabbedPage(QMainWindow*, QTabWidget*)
{
}

QMenu* SkillSet::createMenu()
{
  return nullptr;
}

void SkillSet::handleEvent(Event, void const*)
{
}

bool SkillSet::handleMessage(char const* message)
{
  // Switches as words of their own: a project or file named with one is no switch.
  XStringList const words = XCommandLineInfo::CreateXStringListFromCommandLineParams(message ? message : "");
  if (!XCommandLineInfo::IsParameterExist(words, "--skillset") ||
      !XCommandLineInfo::IsParameterExist(words, "--bringToFront"))
    return false;
  if (!mPage || !mPage->parentWidget())
    return false;
  for (QObject* at = mPage; at; at = at->parent()) {
    if (auto* const tabs = qobject_cast<QTabWidget*>(at)) {
      tabs->setCurrentIndex(tabs->indexOf(mPage));
      break;
    }
  }
  return true;
}

bool SkillSet::handleRequest(char const*)
{
  return false;
}

bool SkillSet::processAction(Action, void const*)
{
  return false;
}

void SkillSet::replaceTokens(XString&)
{
}

void SkillSet::updateStatusBar(QStatusBar*)
{
}

void SkillSet::updateTitleBar()
{
  QMainWindow* const window = SkillSetManager::MagentDlg;
  if (!window)
    return;
  XString caption(mName);
  caption << " (powered by Vesk Office) [" << getMemberName().getConst() << "] ";
  window->setWindowTitle(QString::fromUtf8(caption.getConst()));
}

void SkillSet::refreshTitleBar()
{
  if (isActiveTab())
    updateTitleBar();
}

void SkillSet::updateTrayIcon(TrayIcon&)
{
}

SmartManager& SkillSet::getDB()
{
  return SkillSetManager::GetDB();
}

XString SkillSet::getMemberName()
{
  return MemberProfile::GetMemberName(getDB(), true);
}

XString SkillSet::getMemberPassword()
{
  return MemberProfile::GetMemberPassword(getDB(), getMemberName(), true);
}

SmartData SkillSet::getOption(char const* option, SmartData const* defaultValue)
{
  return MemberProfile::GetOption(getDB(), getMemberName(), getName(), option, defaultValue);
}

void SkillSet::setOption(char const* option, SmartData const& value)
{
  MemberProfile::SetOption(getDB(), getMemberName(), getName(), option, value);
}

XString SkillSet::getDllFilePath()
{
  return GetDllFilePath(getVendor(), getName());
}

XString SkillSet::getSkillSetPath()
{
  return GetDllFilePath(getVendor(), getName());
}

int SkillSet::displaySkillSetHelp(void*)
{
  return 0;
}

void SkillSet::exitProgram(QMainWindow* window)
{
  if (window)
    window->close();
}

void SkillSet::insertBetweenTabs(QTabWidget* tabs, QWidget* page, XStringList const& after,
                                 XStringList const& before)
{
  int index = -1;
  for (int i = tabs->count() - 1; i >= 0 && index < 0; --i)
    if (after.contains(tabs->tabText(i).toUtf8().constData()))
      index = i + 1;
  for (int i = 0; i < tabs->count() && index < 0; ++i)
    if (before.contains(tabs->tabText(i).toUtf8().constData()))
      index = i;
  if (index < 0)
    index = tabs->count();
  QString const label = QString::fromUtf8(mName.getConst());
  if (mIcon)
    tabs->insertTab(index, page, *mIcon, label);
  else
    tabs->insertTab(index, page, label);
}

void SkillSet::makeVisibleTab() const
{
  if (!mMainWindow || !mPage)
    return;
  mMainWindow->show();
  WindowFront::Bring(mMainWindow);
  for (QWidget* at = mPage->parentWidget(); at; at = at->parentWidget()) {
    if (at->objectName() == QLatin1String("mSkillSetTabs")) {
      if (auto* const tabs = qobject_cast<QTabWidget*>(at))
        tabs->setCurrentWidget(mPage);
      break;
    }
  }
}

bool SkillSet::isMemberAtWorkElsewhere() const
{
  if (!mMainWindow || !mPage)
    return false;
  // A question of the program open: what is brought to the front behind it changes what it asks about.
  if (QApplication::activeModalWidget())
    return true;
  auto const* const tabs = mMainWindow->findChild<QTabWidget const*>(QStringLiteral("mSkillSetTabs"));
  QWidget const* const front = tabs ? tabs->currentWidget() : nullptr;
  if (!front || front == mPage)
    return false;
  if (NetworkWait::IsWaitingAt(front))
    return true;
  // His last click or key went into the main window (the page in front, its menus, a window of
  // its own), not into this page nor onto the tabs' bar, whichever program he is in now.
  QWidget const* const input = NetworkWait::LastInputTarget();
  if (!input || mPage->isAncestorOf(input) || input == tabs->tabBar() || tabs->tabBar()->isAncestorOf(input))
    return false;
  for (QWidget const* at = input; at; at = at->parentWidget())
    if (at == mMainWindow)
      return true;
  return false;
}

void SkillSet::setActiveTab(bool active)
{
  mActive = active;
  QMainWindow* const window = SkillSetManager::MagentDlg;
  if (!active || !window)
    return;
  QMenuBar* const bar = window->menuBar();
  removeMenuItem(bar, kSkillSetMenuID);
  QMenu* const menu = createMenu();
  if (!menu)
    return;
  removeMenuItem(bar, kSkillSetMenuID);
  menu->setTitle(QString::fromUtf8(mName.getConst()));
  QList<QAction*> const items = bar->actions();
  QAction* const before = items.size() > kSkillSetMenuIndex ? items.at(kSkillSetMenuIndex) : nullptr;
  menuItemsById()[kSkillSetMenuID] = bar->insertMenu(before, menu);
}

void SkillSet::refreshStatusBar()
{
  postToMainWindow(new QEvent(QEvent::Type(kRefreshStatusBarEvent)));
}

void SkillSet::refreshTrayIcon()
{
  postToMainWindow(new QEvent(QEvent::Type(kRefreshTrayIconEvent)));
}

XString SkillSet::GetProgramFolder()
{
  XString folder(MprogramFolder);
  if (folder.isEmpty()) {
    folder = FileFP::GetAppPath();
    FileFP::RemoveFilename(folder);
  }
  FileFP::AddPathSeparator(folder);
  return folder;
}

XString SkillSet::GetDllFilePath(char const* vendor, char const* name)
{
  XString path = GetProgramFolder();
  FileFP::AddFilename(path, "skillsets");
  FileFP::AddFilename(path, vendor ? vendor : "");
  FileFP::AddFilename(path, name ? name : "");
  XString fileName("skillset");
  fileName << (name ? name : "");
  fileName.strip(" ");
  FileFP::AddFilename(path, PLibrary::GetFileNameForLibrary(fileName));
  return path;
}

void SkillSet::DisplayHelpTopic(char const*, char const* skillSetName, char const* topic)
{
  XString address = ServerComm::GetRemoteURLprefix();
  Stringer::Replace(address, "https", "http");
  address << "/Vesk/help/" << (skillSetName ? skillSetName : "") << "/" << (topic ? topic : "");
  HTMLcontent::OpenPageInBrowser(address);
}

void SkillSet::ShowStatusNote(char const* note, bool now, QWidget const* from)
{
  QMainWindow* const window = SkillSetManager::MagentDlg;
  if (!window)
    return;
  if (!now) {
    QCoreApplication::postEvent(window, new StatusNoteEvent(note, from));
    return;
  }
  if (!StatusNoteEvent::IsForTheBar(from))
    return;
  QStatusBar* const bar = window->statusBar();
  bar->showMessage(QString::fromUtf8(note ? note : ""), kStatusNoteShowTime);
  bar->repaint();
}

void SkillSet::EndStatusNote(char const* note)
{
  QMainWindow* const window = SkillSetManager::MagentDlg;
  if (window && note && window->statusBar()->currentMessage() == QString::fromUtf8(note))
    window->statusBar()->clearMessage();
}
