/*
 * Joins the messenger to the program as one of its skill sets: it starts the outbox, the
 * dispatcher and the inbox notification, puts the page among the tabs, and answers the program's
 * events, actions and command lines. Notifications can come from other threads, so the callbacks
 * raise counters, check the tray icon and post events, and the page does its part when an event
 * reaches it. The skill counts arrivals and sends while the page holds the counts last looked at;
 * the difference decides the tray icons and what is stored at exit. addTabbedPage sets mReady near
 * its end, and until then arrivals are not passed on.
 */
#include "skillsets/messenger/MessengerSkill.h"

#include "skillsets/messenger/MessengerChatRequest.h"
#include "skillsets/messenger/MessengerDlg.h"
#include "skillsets/messenger/MessengerPageCarrier.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/ChatDlgs.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessengerHelp.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgrSettingsDlg.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "network/OSutil.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/DesktopFileType.h"
#include "windows/PReg.h"
#include "windows/TrayIcon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMenu>
#include <QSoundEffect>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
char const kIMXextension[] = ".IMX";
char const kIMXtype[] = "IMX.Import";
char const kIMXdescription[] = "Vesk Messenger Exported File";
char const kIMXmime[] = "application/vesk_IMXimport";
// Written into the registered open command and looked for again by handleMessage, so both ends
// must use the same text.
char const kImportMessages[] = "--importMessages";

// The folder of a file path, with its trailing separator.
XString folderOf(XString const& path)
{
  std::string const text = path.getConst();
  // "/opt/vesk/skill.so" gives "/opt/vesk/". A bare file name gives an empty folder, so a name
  // appended to it stays relative.
  size_t const slash = text.find_last_of('/');
  return XString(slash == std::string::npos ? "" : text.substr(0, slash + 1).c_str());
}

bool fileHolds(std::string const& path, std::string const& line)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // A file that can't be opened counts as not holding the line.
  return file && text.str().find(line) != std::string::npos;
}

// Whether ".IMX" is registered to open with this program as RegisterIMXFileType would write it.
bool imxRegistrationIsCurrent(std::string const& program)
{
  XString type;
  if (!PReg::GetFileTypeForExt(kIMXextension, type) || !(type == kIMXtype))
    return false;
  XString command;
  std::string const commandKey = std::string("HKEY_CLASSES_ROOT\\") + kIMXtype + "\\Shell\\Open\\command\\";
  // The whole command has to match. For a program at /opt/vesk/vesk it is "/opt/vesk/vesk"
  // "--importMessages" "%1", so a program that has moved no longer matches and is registered anew.
  if (!PReg::GetValue(commandKey.c_str(), command, nullptr) ||
      std::string(command.getConst()) != "\"" + program + "\" \"" + kImportMessages + "\" \"%1\"")
    return false;
  DesktopFileType desktop;
  // Skips the leading dot: ".IMX" becomes "IMX".
  desktop.extension = kIMXextension + 1;
  desktop.typeName = kIMXtype;
  desktop.description = kIMXdescription;
  desktop.mime = kIMXmime;
  desktop.openCommand = {program, kImportMessages};
  // The line break is part of the search, so an Exec line that goes on with further arguments
  // doesn't pass for this one.
  return std::filesystem::exists(desktop.mimePackagePath()) &&
         fileHolds(desktop.desktopEntryPath(), "Exec=" + desktop.execLine() + "\n");
}
} // namespace

MessengerSkill::MessengerSkill()
{
  mName = "Messenger";
  mVendor = "VSK";
  // Takes up the count that kExiting stored: zero if the member had seen everything, otherwise the
  // full count.
  mInboxCount = getDB().getUint32(getNotificationOptionPath("LastReception").getConst(), 0);
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("message.png")));
}

MessengerSkill::~MessengerSkill()
{
  // A skill set made and let go without the program's end (its tests) ends its searches here.
  Messenger::EndSearches();
  // The callback lists are static and outlive this object, so each entry naming it is taken out
  // before it goes.
  Messenger::MnewMessageInInboxFn.nullify();
  UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs.removeFor(this);
  VeskserverCommThread::MconnectStatusChangedCBs.removeFor(this);
  delete mIcon;
  mIcon = nullptr;
  // The timer and the sound are made without a parent, so no other object deletes them.
  delete mKeyboardTimer;
  delete mSound;
}

// Null until addTabbedPage has made the page, so callers that can run earlier must test it.
MessengerDlg* MessengerSkill::getDlg() const
{
  return static_cast<MessengerDlg*>(mPage);
}

// A null name gives the path of the notification branch itself.
SmartPath MessengerSkill::getNotificationOptionPath(char const* name)
{
  SmartPath path;
  Messenger::GetOptionsPath(getMemberName().getConst(), path);
  path.addBranch(MsgrSettingsDlg::kNotification);
  if (name)
    path.addBranch(name);
  return path;
}

void MessengerSkill::addTabbedPage(QMainWindow* window, QTabWidget* tabs)
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  mMainWindow = window;
  registerIMXFileType();
  // The marker is stored only when exactly two skill sets are loaded and one of them is
  // VarsketManager.
  if (Mmanager && Mmanager->getLength() == 2 && Mmanager->getSkillWithName("VarsketManager")) {
    SmartPath marker(MemberProfile::kVendor);
    marker.addBranch("QtMessenger");
    SmartTransaction marking(db);
    db.set(marker.getConst());
  }
  // The outbox and the inbox callback are set up before the dispatcher starts below, so that mail
  // it hands over finds them in place. The outbox is also needed for the request saved further
  // down.
  startOutbox(password);
  startFront();
  UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs.add(
    this, static_cast<CallBack::Method>(&MessengerSkill::numRequestsChanged), nullptr);
  Dispatcher::InitializePrimary(db);
  auto* const page = new MessengerDlg(this, tabs);
  mPage = page;
  insertBetweenTabs(tabs, page,
                    XStringList("GettingStarted", "PDF Binder", "DodiridoDerarar", "RuzizorEdezivu", "VedureraZeraruv",
                                "PerformanceManager"),
                    XStringList("ResourceManager", "Marketplace", "Composer"));
  page->updateToolbars();
  VeskserverCommThread::MconnectStatusChangedCBs.add(
    this, static_cast<CallBack::Method>(&MessengerSkill::connectStatusChanged), nullptr);
  // Declared outside the block so that the write access and the transaction have both ended before
  // the outbox gets the request. The member is both its sender and its recipient.
  xcptref<Message> request;
  {
    SmartTransaction making(db);
    request = new UpdateBuddyRequestsMessage();
    xcptref<Message>::WriteAccess const write(request);
    write->setSender(member.getConst());
    write->setRecipient(member.getConst());
  }
  Outbox::Get().saveMessageToOutbox(request);
  // Set before the call below, which returns at once while this is false, and after the page
  // exists, because showNewMessage uses the page without testing it.
  mReady = true;
  // Messages that arrived before the tab existed are counted and announced now.
  newMessageInInbox(nullptr);
}

void MessengerSkill::initLibrary(char const* path, char const* loaderFileName, char const* loaderFolder)
{
  SkillSet::initLibrary(path, loaderFileName, loaderFolder);
  // Skill sets whose tabs come before this one start the dispatcher, and a mail it hands over
  // before the front is there would be dropped: the front starts as soon as the module is loaded.
  startFront();
}

void MessengerSkill::startFront()
{
  // Registered before the messenger is initialized, so a message reported while that runs isn't
  // missed.
  Messenger::MnewMessageInInboxFn.setCallBack(this, static_cast<CallBack::Method>(&MessengerSkill::newMessageInInbox),
                                             nullptr);
  SmartManager& db = getDB();
  Messenger::InitializePrimary(db, MemberProfile::GetMemberName(db, true).getConst());
}

void MessengerSkill::startOutbox(XString const& password)
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  // The stored password wins; the one passed in is used only when none is stored.
  XString stored = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  if (stored.isEmpty())
    stored = password;
  Outbox::InitializePrimary(db, member.getConst(), stored.getConst());
  // The outbox keeps the object as the callback's XObject.
  Outbox::Get().addMessageSentCB(static_cast<XObject*>(this),
                                 static_cast<CallBack::Method>(&MessengerSkill::messageSent), nullptr);
  // Switched on after messageSent is registered, so that a message sent straight away is counted.
  Outbox::Get().setInternetConnection(true);
}

QMenu* MessengerSkill::createMenu()
{
  // The menu is made once and then handed out again. Before the page exists the result is null and
  // a later call can still make it. The page is its parent and deletes it.
  if (mMenu || !mPage)
    return mMenu;
  mMenu = new QMenu(mPage);
  mMenu->setObjectName(QStringLiteral("Messenger Bar Menu"));
  MessengerDlg* const page = getDlg();
  mMenu->addAction(QStringLiteral("&Update Your Status..."), page, &MessengerDlg::onUpdateYourStatus);
  mMenu->addAction(QStringLiteral("&View Your Friends' Status"), page, &MessengerDlg::onViewFriendStatus);
  mMenu->addAction(QStringLiteral("&Manage Folders..."), page, &MessengerDlg::onManageFolders);
  mMenu->addAction(QStringLiteral("Member &Profile..."), page, &MessengerDlg::onMemberProfile);
  mMenu->addAction(QStringLiteral("&Find Messages..."), page, &MessengerDlg::FindMessages);
  mMenu->addAction(QStringLiteral("&Settings..."), page, &MessengerDlg::editSettings);
  return mMenu;
}

void MessengerSkill::handleEvent(Event event, void const*)
{
  try {
    MessengerDlg* const page = getDlg();
    switch (event) {
    // Events can come before the tab exists, hence the test for a page here and in the cases
    // below.
    case kTimeFormatChanged:
      if (page)
        page->refreshViews();
      break;
    case kExiting: {
      // The searches work in the session, which goes before the skill sets do.
      Messenger::EndSearches();
      uint32_t const seen = page ? page->mSeenInboxCount.load() : 0;
      // With 7 counted and 5 seen, 7 and 5 are stored; with 7 and 7, both are stored as zero.
      // Without a page nothing counts as seen.
      bool const allSeen = mInboxCount == seen;
      SmartManager& db = getDB();
      SmartTransaction storing(db);
      db.set(getNotificationOptionPath("LastReception").getConst(), allSeen ? uint32_t(0) : mInboxCount.load());
      db.set(getNotificationOptionPath("LastInboxRedraw").getConst(), allSeen ? uint32_t(0) : seen);
      // Get() is called only if the chat windows were set up in this run.
      if (ChatDlgs::IsInitialized())
        ChatDlgs::Get().removeAllWnd();
      break;
    }
    case kToolbarSizeChanged:
      if (page)
        page->updateToolbars();
      break;
    default:
      break;
    }
  } catch (...) {
    // An event reaches every skill set; one that fails here must not stop the others.
  }
}

// True means the line was dealt with here. An import goes before a chat when both options are
// given, and a line with neither goes to the base class.
bool MessengerSkill::handleMessage(char const* line)
{
  XString const file = XCommandLineInfo::GetParamValue(line, kImportMessages);
  XString const chat = XCommandLineInfo::GetParamValue(line, "--chat");
  if (!file.isEmpty()) {
    MessagesPanel::ImportFromFileCmdLine(mMainWindow, file.getConst(), Outbox::Get().getVFS(), getDB());
    return true;
  }
  if (chat.isEmpty())
    return SkillSet::handleMessage(line);
  XStringList const values = XCommandLineInfo::GetParamValues(line, "--chat", 2);
  // Missing values become empty texts, which are refused below. The test for empty comes before
  // the look at the first character.
  XString const recipient = values.getLength() > 0 ? XString(values.getAtIndex(0)) : XString();
  XString const question = values.getLength() > 1 ? XString(values.getAtIndex(1)) : XString();
  // A value that is the next option is no value.
  if (recipient.isEmpty() || question.isEmpty() || recipient.getConst()[0] == '-' || question.getConst()[0] == '-') {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Invalid Inputs"),
                       QStringLiteral("The chat request did not contain either a valid recipient name or an initial "
                                      "question."));
    return false;
  }
  postChatRequest(getMemberName().getConst(), recipient.getConst(), question.getConst());
  return true;
}

bool MessengerSkill::processAction(Action action, void const* data)
{
  switch (action) {
  case kFind:
    if (!isActiveTab() || !getDlg())
      return false;
    // The action's data is the find dialog, passed as a const pointer, so the const has to be cast
    // away.
    getDlg()->find(static_cast<FindDlg*>(const_cast<void*>(data)));
    return true;
  case kQueryExit:
    // True vetoes the exit, so without a page there is no veto.
    return getDlg() && getDlg()->queryExit();
  case kServiceLink:
    postChatRequest(getMemberName().getConst(), "support", "I need help with Vesk");
    return true;
  case kGettingStarted:
    DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "gettingStarted.html");
    return true;
  case kBrandApplication:
    // The program takes the messenger's name and logo only when this is the sole skill set loaded.
    if (!Mmanager || Mmanager->getLength() != 1)
      return false;
    MappName = "Messenger (powered by Vesk Office)";
    MappNameAsHTML = "<b>Messenger</b>";
    MappLogoFile = folderOf(getDllFilePath());
    MappLogoFile << "serviceLink.png";
    return true;
  default:
    return false;
  }
}

void MessengerSkill::updateTitleBar()
{
  // Runs first because the status is appended to the title the window then has: a title "Vesk"
  // becomes "Vesk- (Away)".
  SkillSet::updateTitleBar();
  if (!mMainWindow)
    return;
  XString const member = getMemberName();
  xcptref<SmartObject> const own = Buddy::GetBuddy(getDB(), member.getConst(), member.getConst());
  // Stands when the member has no buddy entry of his own to read a status from.
  QString status = QStringLiteral("Away");
  if (own) {
    xcptref<Buddy>::ReadAccess const buddy{xcptref<Buddy>(own)};
    status = QString::fromUtf8(buddy->getStatusString().getConst());
  }
  mMainWindow->setWindowTitle(mMainWindow->windowTitle() + QStringLiteral("- (") + status + QStringLiteral(")"));
}

void MessengerSkill::updateTrayIcon(TrayIcon& icon)
{
  // Both flags keep what the icon was last given, so that checkTrayIcon can tell whether anything
  // has changed.
  mTrayInbox = hasNewInboxMessages();
  if (mTrayInbox)
    icon.addNextFrame("MSGRTRAY", 1000, "Messenger - New Message(s) in Inbox.");
  mTrayOutbox = hasUnsentOutboxMessages();
  if (mTrayOutbox)
    icon.addNextFrame("MSGROUTBOX", 1000, "Messenger - Unsent Message(s) in Outbox.");
}

bool MessengerSkill::useTrayIcon()
{
  // The icon and the pop-up are on unless switched off; the sound is off unless switched on.
  return getDB().getBoolean(getNotificationOptionPath(MsgrSettingsDlg::kIcon).getConst(), true);
}

bool MessengerSkill::shouldPopUp()
{
  return mReady && mMainWindow && getDB().getBoolean(getNotificationOptionPath(MsgrSettingsDlg::kPopUp).getConst(), true);
}

bool MessengerSkill::shouldPlaySound()
{
  return mReady && getDB().getBoolean(getNotificationOptionPath(MsgrSettingsDlg::kPlaySound).getConst(), false);
}

bool MessengerSkill::hasNewInboxMessages()
{
  MessengerDlg* const page = getDlg();
  // With 5 counted and 4 seen there is something new; once the page has caught up to 5 there
  // isn't. Switching the icon off also makes this false.
  return useTrayIcon() && page && page->mSeenInboxCount < mInboxCount;
}

bool MessengerSkill::hasUnsentOutboxMessages()
{
  MessengerDlg* const page = getDlg();
  // An undelivered message alone is not enough: the sent count must also have moved since the
  // member last looked at the Outbox. The option is tested first, which spares the walk through
  // the outbox when the icon is off.
  return useTrayIcon() && hasUndeliveredOutboxMessage() && page && page->mSeenOutboxCount < mSentCount;
}

bool MessengerSkill::hasUndeliveredOutboxMessage()
{
  // Asked before Get(), since this can run before startOutbox has made the outbox.
  if (!Outbox::IsInstantiated())
    return false;
  // The outbox's own file system belongs to its task: the calling task reads through one of its own.
  SmartManager& db = getDB();
  db.attach();
  XString const member = getMemberName();
  SmartVFS vfs(db, Messenger::GetVFSystem(db, member.getConst()), "");
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(Outbox::kOutbox);
  xcptref<SmartObject> const items = folder ? folder->getItemsReadOnly() : xcptref<SmartObject>();
  if (!items)
    return false;
  Outbox& outbox = Outbox::Get();
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const item = it.next(&name);
    // A request under way is locked until the service answers: it is passed over, never waited for
    // (a request is never a mail that failed).
    if (!item || outbox.isUnderWay(name) || !item->isOfType(Message::GetType()))
      continue;
    Message::MessageType const type = xcptref<Message>(item)->getMessageType();
    // One message of either type settles the answer, so the walk stops there.
    if (type == 9 || type == 10)
      return true;
  }
  return false;
}

// Called after each counted arrival or send. It compares the present state with the flags of
// updateTrayIcon, so the icon is rebuilt only when one of them has turned.
void MessengerSkill::checkTrayIcon()
{
  if (hasNewInboxMessages() != mTrayInbox)
    refreshTrayIcon();
  if (hasUnsentOutboxMessages() != mTrayOutbox)
    refreshTrayIcon();
}

void MessengerSkill::postToPage(int type, void* data)
{
  mPoster.post(new LegacyCustomEvent(type, data));
}

// Serves both the --chat option and the service link. The chat isn't opened here but when the page
// receives the BeginChat event.
void MessengerSkill::postChatRequest(char const* member, char const* recipients, char const* question)
{
  mPoster.post(new MessengerPageCarrier<MessengerChatRequest>(
    MessengerPageEvent::BeginChat, std::make_unique<MessengerChatRequest>(member, recipients, question)));
}

void MessengerSkill::newMessageInInbox(void const* name)
{
  if (!mReady)
    return;
  // Counts only if a message is still waiting to be announced, so the call from addTabbedPage with
  // nothing waiting leaves the count alone.
  if (!Messenger::Get().getNextUnannounced().isEmpty())
    ++mInboxCount;
  checkTrayIcon();
  // The page lists the message by its name; without one it lists the Inbox again.
  mPoster.post(new MessengerPageCarrier<XString>(
    MessengerPageEvent::NewMessage, name ? std::make_unique<XString>(static_cast<char const*>(name)) : nullptr));
}

void MessengerSkill::messageSent(void const* data)
{
  // Raised before the icon is checked, because the check compares this count with the page's.
  ++mSentCount;
  checkTrayIcon();
  postToPage(MessengerPageEvent::MessageSent, const_cast<void*>(data));
}

void MessengerSkill::numRequestsChanged(void const*)
{
  // Before the page is ready the change is dropped.
  if (mReady)
    postToPage(MessengerPageEvent::RequestsChanged);
}

void MessengerSkill::connectStatusChanged(void const*)
{
  try {
    postToPage(MessengerPageEvent::ConnectStatusChanged);
  } catch (...) {
    // Run by a connection thread, which must not end by it.
  }
}

void MessengerSkill::announceNewMessage()
{
  // One message is handled per call; with none waiting nothing happens.
  XString const name = Messenger::Get().getNextUnannounced();
  if (name.isEmpty())
    return;
  if (shouldPopUp())
    showNewMessage(name.getConst());
  if (shouldPlaySound())
    playNewMessageSound();
  // Reported last: if showing it or playing the sound throws, the message is not marked as
  // announced.
  Messenger::Get().reportAnnounced(name.getConst());
}

void MessengerSkill::showNewMessage(char const* name)
{
  // The tray icon and the sound tell him; the message waits in the inbox.
  if (isMemberAtWorkElsewhere())
    return;
  makeVisibleTab();
  // The page is used without a test: announceNewMessage comes here only if shouldPopUp holds,
  // which needs mReady, set after the page was made.
  getDlg()->showMessage(name);
  // Comes after the message is shown, so keys the member is still typing for something else don't
  // act on it.
  lockKeyboard();
}

void MessengerSkill::playNewMessageSound()
{
  QString const sound = QString::fromUtf8(folderOf(getSkillSetPath()).getConst()) + QStringLiteral("chimes.wav");
  // Without an audio output or the sound file, the system beep takes its place.
  if (QMediaDevices::audioOutputs().isEmpty() || !QFileInfo::exists(sound)) {
    QApplication::beep();
    return;
  }
  // Made at the first use and kept, because play() returns while the sound is still running and a
  // local object would cut it off.
  if (!mSound)
    mSound = new QSoundEffect();
  mSound->setSource(QUrl::fromLocalFile(sound));
  mSound->play();
}

void MessengerSkill::lockKeyboard()
{
  uint8_t const seconds = getDB().getUint8(getNotificationOptionPath(MsgrSettingsDlg::kDisableKeyboard).getConst(),
                                           MsgrSettingsDlg::kDefaultDisabledKbdSecs);
  MessengerDlg* const page = getDlg();
  // Zero seconds turns the lock off.
  if (!page || seconds == 0)
    return;
  page->setEnabled(false);
  // A lock already running is replaced, and the wait starts anew: with 3 seconds set and a second
  // message after 2, the page opens again 5 seconds after the first.
  delete mKeyboardTimer;
  mKeyboardTimer = new QTimer();
  mKeyboardTimer->setSingleShot(true);
  // The page is the receiver, so the connection ends with it and a late timeout can't reach a page
  // that is gone.
  QObject::connect(mKeyboardTimer, &QTimer::timeout, page, &MessengerDlg::enableMessenger);
  // The setting is in seconds and the timer takes milliseconds: 5 becomes 5000, and the largest
  // value, 255, becomes 255000.
  mKeyboardTimer->start(int(seconds) * 1000);
}

// Null until the first lock. Each new lock deletes the timer and makes another, so the pointer
// must not be kept.
QTimer* MessengerSkill::keyboardTimer() const
{
  return mKeyboardTimer;
}

bool MessengerSkill::RegisterIMXFileType()
{
  std::string const program = FileFP::GetAppPath().getConst();
  // A registration that is already right counts as success and nothing is written, so an ordinary
  // start leaves the system's settings alone.
  if (imxRegistrationIsCurrent(program))
    return true;
  return PReg::RegisterFileType(kIMXextension, kIMXtype, kIMXdescription, program.c_str(), kIMXmime, kImportMessages,
                                nullptr, true);
}

// The system is tested first, so where no registration is needed none is tried. A failure brings
// up the warning and the start goes on.
void MessengerSkill::registerIMXFileType()
{
  // Windows 6 and later keep file types per user and need no registration here.
  if (int(OSutil::GetOS()) == 3 || RegisterIMXFileType())
    return;
  ModalQuestion::Box(
    QMessageBox::Warning, nullptr, QStringLiteral("Unable to Register"),
    QStringLiteral("Vesk was unable to register the .IMX file type with the system registry.\nIf this file type is "
                   "not registered, you will not be able to double-click\non .IMX files to import the file's messages "
                   "into Vesk.\n\nTo register file types, you must be logged in to your computer as an "
                   "administrator.\nIf you are not this computer's administrator, ask your administrator to run\n"
                   "Vesk once or register the .IMX file type manually."));
}

// The C linkage keeps the name undecorated, so that it can be looked up in the loaded module. If
// there is no memory for the object the result is null.
extern "C" PLibrary* GetLibrary(char const*)
{
  return new (std::nothrow) MessengerSkill;
}
