/*
 * Runs a page that lists contacts: initialize() builds the panel and ties its actions to slots,
 * which work on the selected rows through contact-centre and digital-file sessions and modal
 * dialogs. Most system callbacks only post an event through the skill's poster, and event() then
 * does the work on the widgets; a changed contact is instead taken up directly. The first
 * resource-cache event decides whether the page fills its list or goes dark. Copies of files left
 * changed by an earlier run are dealt with during construction, before the poster opens and
 * callbacks are registered. The destructor closes the poster before it leaves the callback lists.
 */
#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "skillsets/contacts/AccountExecutivesEvent.h"
#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "assistanthost/StartWizardDlg.h"
#include "contacts/AccountExecutiveDlg.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/CMimportPluginDlg.h"
#include "contacts/ContactListPanel.h"
#include "contacts/EncryptionKeyDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/LegacyCheckListItem.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "documents/contactdialogs/ContactNoteDlg.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/transfer/DigitalFileOperator.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/OpenFileRecord.h"
#include "documents/transfer/QtProcess.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "documents/window/ProgramListDlg.h"
#include "network/RichHTTPexception.h"
#include "network/ServerComm.h"
#include "profiles/ProfilerRoot.h"
#include "utility/FileFP.h"
#include "utility/XProcess.h"
#include "windows/PReg.h"
#include "contacts/CMimportPlugin.h"
#include "network/PConnection.h"
#include "officedata/documents/DefaultContact.h"
#include "messenger/SendDlgsHandler.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartWatcher.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/GetAcctExecsMessage.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/HandleDigitalItemEncryptionMessage.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/VesklistView.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

// The object name under which initialize() looks for the account executive's tool button, and
// which it gives the button when the search finds none.
char const* const RuzizorEdezivuDlg::kAcctExecButtonName = "mAcctExecAction_action_button";
// onAcctExecClicked puts this text into the query box. A combo box that is not editable takes it
// only when one of its entries has exactly this text.
char const* const RuzizorEdezivuDlg::kAccountExecutiveQuery = "Account Executive";

namespace
{
// Turns a pointer to one of the page's methods into the callbacks' general method type. The result
// may be called only on an object that really is a RuzizorEdezivuDlg, so each registration pairs
// it with this.
CallBack::Method asMethod(void (RuzizorEdezivuDlg::*method)(void const*))
{
  return static_cast<CallBack::Method>(method);
}

// Shows the failure's what() text, read as UTF-8. The catch blocks of the commands end here, so
// the failure does not travel on out of a slot into Qt's event loop.
void showError(XException const& failure)
{
  ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(failure.what()));
}

QString fromUtf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}
} // namespace

RuzizorEdezivuDlg::RuzizorEdezivuDlg(RuzizorEdezivuSkill& skill, QTabWidget* tabs)
  : RuzizorEdezivuDlgBase(tabs, nullptr, {}), mSkill(skill)
{
  setObjectName(QString::fromUtf8(RuzizorEdezivu::kDefaultCollectionID));
  // Creates mContactListPanel, from which the colour below is read, so it has to run first.
  initialize();
  // The field's own colour, whether or not it is enabled now.
  mOnlineListColor = mContactListPanel->mSearchForLineEdit->palette().color(QPalette::Active, QPalette::Base);
}

// Undoes what initialize() set up. The poster is closed first because the callbacks below can
// still fire until each one has been removed.
RuzizorEdezivuDlg::~RuzizorEdezivuDlg()
{
  // A notice already on its way is dropped from here on.
  mSkill.poster().close();
  // The session goes while the skill and its database, which it was built on, are still there.
  mContactCentre.reset();
  unregisterSystemCallbacks();
  GeneralInfoPanel::McontactChangedCBs.removeFor(this);
  GetAcctExecsMessage::MlistChangedCBs.removeFor(this);
  VedureraZeraruvInbox::MaccountUsageExceededCBs.removeFor(this);
  // The object and method must be the same pair that initialize() registered, including the cast
  // to XObject. The check keeps Get() from being reached when there is no cache.
  if (ResourceCache::IsInitialized())
    ResourceCache::Get().removeChangedCallBack(static_cast<XObject*>(this), asMethod(&RuzizorEdezivuDlg::resourceCacheChanged));
  // The page is the only one that sets it.
  HandleDigitalItemEncryptionMessage::ClearEncryptionFailedCB();
  if (SmartWatcher::IsInitialized())
    SmartWatcher::GetWatcher()->removeAllEventsForClient(this);
  // The outbox's life ends with the page, so this comes after every deregistration.
  Outbox::Destroy();
}

// Order matters here: the session and the panel come first, then the toolbar and its connections,
// then the recovery of unsaved copies, which needs the session, and last the poster and the
// callbacks that post through it.
void RuzizorEdezivuDlg::initialize()
{
  SmartManager& db = mSkill.getDB();
  // The page's lasting session, made with the name and password of this moment. event() renews
  // both when kConnectionEvent arrives while the page is online.
  mContactCentre = std::make_unique<ContactCentreAPI>(db, mSkill.getMemberName().getConst(),
                                                      mSkill.getMemberPassword().getConst());
  auto* const row = new QHBoxLayout();
  RuzizorEdezivuDlgBaseLayout->addLayout(row);
  mContactListPanel = new ContactListPanel(this, nullptr, {});
  mContactListPanel->statusBar()->hide();
  row->addWidget(mContactListPanel);
  ContactListPanel* const panel = mContactListPanel;

  // Qt names no tool button: the page names the account executive's after its action.
  mAcctExecMenu = new QMenu(panel);
  mAcctExecButton = panel->Toolbar->findChild<QToolButton*>(QString::fromUtf8(kAcctExecButtonName));
  if (!mAcctExecButton) {
    // A toolbar makes a QToolButton for a plain action, so the cast holds as long as the action
    // sits on this toolbar. Naming the button lets a later findChild find it.
    mAcctExecButton = qobject_cast<QToolButton*>(panel->Toolbar->widgetForAction(panel->mAcctExecAction));
    mAcctExecButton->setObjectName(QString::fromUtf8(kAcctExecButtonName));
  }
  // The button searches for the member's contacts, its arrow drops the executives down at once.
  mAcctExecButton->setMenu(mAcctExecMenu);
  mAcctExecButton->setPopupMode(QToolButton::MenuButtonPopup);
  // The button and its action both stay off until updateAccountExecutives has handled an answer,
  // be it an empty one.
  mAcctExecButton->setEnabled(false);
  panel->mAcctExecAction->setEnabled(false);
  // Three overloads share this slot's name; the empty qOverload picks the one without parameters,
  // which drops the checked flag that clicked carries.
  connect(mAcctExecButton, &QToolButton::clicked, this, qOverload<>(&RuzizorEdezivuDlg::onAcctExecClicked));

  connect(panel->mNewAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onAddClicked);
  connect(panel->mEditAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onEditClicked);
  connect(panel->mDeleteAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onDeleteClicked);
  connect(panel->mDigitalFileAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onDigitalFileClicked);
  connect(panel->mEmailAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onEmailClicked);
  connect(panel->mNewContactNoteAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onNewContactNoteClicked);
  connect(panel->mPrivateClientSiteAction, &QAction::triggered, this,
          &RuzizorEdezivuDlg::onPrivateClientSiteClicked);
  connect(panel->mHelpAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onHelpClicked);
  connect(panel->mContactListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &RuzizorEdezivuDlg::onContactListViewDoubleClicked);
  connect(panel->mContactListView, &LegacyListView::contextMenuRequested, this,
          &RuzizorEdezivuDlg::onContactListViewContextMenuRequested);
  connect(panel->mDocSearchAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onDocSearch);
  connect(panel->mStartProjectAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onStartProjectClicked);
  connect(panel->mReportAction, &QAction::triggered, this, &RuzizorEdezivuDlg::onReportClicked);

  // May run a modal dialog, and with it an event loop, while the page is still being built. The
  // poster and the callbacks follow later, so none of their notices can arrive in the middle of
  // it.
  checkUnsavedFileList();
  // Has to come before the registrations: from the next line on, a callback may want to post.
  mSkill.poster().open(this);
  registerSystemCallbacks();
  GeneralInfoPanel::McontactChangedCBs.add(this, asMethod(&RuzizorEdezivuDlg::onContactChanged), nullptr);
  if (ResourceCache::IsInitialized())
    ResourceCache::Get().addChangedCallBack(static_cast<XObject*>(this), asMethod(&RuzizorEdezivuDlg::resourceCacheChanged), nullptr);
  VedureraZeraruvInbox::MaccountUsageExceededCBs.add(this, asMethod(&RuzizorEdezivuDlg::warnUsageLimitExceeded),
                                                      nullptr);

  // Asks for the list of account executives. The answer is announced through MlistChangedCBs,
  // joined just above in registerSystemCallbacks, and fills the button's menu. Without an outbox
  // no request goes out.
  if (Outbox::IsInstantiated()) {
    XString const member = mSkill.getMemberName();
    // Declared outside the block so that the message outlives it: the write access and the
    // transaction have ended by the time the outbox gets the message.
    xcptref<Message> request;
    {
      SmartTransaction making(db);
      request = new GetAcctExecsMessage();
      xcptref<Message>::WriteAccess const write(request);
      write->setSender(member.getConst());
      write->setRecipient(member.getConst());
    }
    Outbox::Get().saveWatcherMessageToOutbox(request);
  }
  // A dispatcher that connected, or a cache that was filled, before the page joined their lists
  // announces nothing more.
  postToPage(new LegacyCustomEvent(kConnectionEvent));
  if (ResourceCache::IsInitialized() && ResourceCache::Get().hasData())
    postToPage(new LegacyCustomEvent(kResourceCacheEvent));
}

// A changed name or password and a changed connection share one handler, since both call for the
// same renewal of the services' credentials and of the page's widgets.
void RuzizorEdezivuDlg::registerSystemCallbacks()
{
  MemberProfile::MmemberNameOrPasswordChangedCB.add(this, asMethod(&RuzizorEdezivuDlg::onConnectAttribsChanged),
                                                    nullptr);
  VeskserverCommThread::MconnectStatusChangedCBs.add(this, asMethod(&RuzizorEdezivuDlg::onConnectAttribsChanged),
                                                     nullptr);
  // One slot that is set, not a list that is joined, which is why the destructor clears it instead
  // of removing an entry.
  HandleDigitalItemEncryptionMessage::SetEncryptionFailedCB(
    CallBack(this, asMethod(&RuzizorEdezivuDlg::onItemEncryptionFailed), nullptr));
  GetAcctExecsMessage::MlistChangedCBs.add(this, asMethod(&RuzizorEdezivuDlg::onAcctExecsChanged), nullptr);
}

// Leaves only the two lists that lead to onConnectAttribsChanged. The destructor itself undoes the
// other two registrations made in registerSystemCallbacks.
void RuzizorEdezivuDlg::unregisterSystemCallbacks()
{
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(this);
  VeskserverCommThread::MconnectStatusChangedCBs.removeFor(this);
}

// Hands over an event that the caller has just created and does not touch again. Callbacks go
// through here so that their work is done in event(), not in the context of whoever fired them.
void RuzizorEdezivuDlg::postToPage(QEvent* e)
{
  mSkill.poster().post(e);
}

// No dispatcher counts as offline. The first test also keeps Get() from being reached before a
// dispatcher exists.
bool RuzizorEdezivuDlg::isOnline() const
{
  return Dispatcher::IsInitialized() && Dispatcher::Get().isConnected();
}

// Gives the current name and password to those services that exist already, then tells the page.
// While offline nothing is handed out, but the event is still posted, because updateCmdUI has to
// switch the search controls off.
void RuzizorEdezivuDlg::onConnectAttribsChanged(void const*)
{
  if (isOnline()) {
    SmartManager& db = mSkill.getDB();
    XString const name = MemberProfile::GetMemberName(db, true);
    // Looked up with the name just read, so that the pair handed to the services belongs to one
    // member.
    XString const password = MemberProfile::GetMemberPassword(db, name.getConst(), true);
    // The page's own session is the GUI thread's: it takes them up with the event below.
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Get().setMemberName(name.getConst());
    if (DFileManager::IsInitialized()) {
      DFileManager::Get().setMemberName(name.getConst());
      DFileManager::Get().setMemberPassword(password.getConst());
    }
    if (OpenFileManager::IsInitialized()) {
      OpenFileManager::Get().setMemberName(name.getConst());
      OpenFileManager::Get().setMemberPassword(password.getConst());
    }
    if (VedureraZeraruvInbox::IsInitialized()) {
      VedureraZeraruvInbox::Get().setMemberName(name.getConst());
      VedureraZeraruvInbox::Get().setMemberPassword(password.getConst());
    }
  }
  postToPage(new LegacyCustomEvent(kConnectionEvent));
}

void RuzizorEdezivuDlg::resourceCacheChanged(void const*)
{
  postToPage(new LegacyCustomEvent(kResourceCacheEvent));
}

void RuzizorEdezivuDlg::warnUsageLimitExceeded(void const*)
{
  postToPage(new LegacyCustomEvent(kUsageExceededEvent));
}

// The untyped argument must point to a Buffer with the error text. Null is accepted and gives an
// error event with an empty text.
void RuzizorEdezivuDlg::onItemEncryptionFailed(void const* text)
{
  auto const* const failure = static_cast<Buffer const*>(text);
  postToPage(new QtErrorEvent(failure ? failure->getConst() : "", kErrorEvent, "Item Encryption Failed"));
}

// Turns the answer's text into objects before posting. A null answer, like one that cannot be
// read, posts a null list: the event has to go out in either case, because handling it is what
// enables the button.
void RuzizorEdezivuDlg::onAcctExecsChanged(void const* text)
{
  auto const* const answer = static_cast<XString const*>(text);
  xcptref<SmartObject> list;
  try {
    if (answer)
      list = mSkill.getDB().importFrom(*answer, nullptr, nullptr);
  } catch (XException const&) {
    // An answer that is no export text gives an empty menu.
    list = xcptref<SmartObject>();
  }
  postToPage(new AccountExecutivesEvent(kAccountExecutivesEvent, list));
}

// Switches on the type as an int, because the page's event numbers are not enumerators of
// QEvent::Type. Cases that break go on to the base class as well; those that return end the
// handling here. The static casts rely on each number being posted only with its own event class.
bool RuzizorEdezivuDlg::event(QEvent* e)
{
  switch (int(e->type())) {
  case kErrorEvent:
    return static_cast<QtErrorEvent*>(e)->showYourself();
  case DigitalFileOperator::kSummaryEvent:
    DigitalFileOperator::OpenDigitalItemFromSummary(this, e);
    break;
  case kAccountExecutivesEvent:
    updateAccountExecutives(e);
    break;
  case kShowDigitalFileEvent:
  case kShowGeneralTabEvent:
    showContactInfo(e);
    return true;
  case kResourceCacheEvent:
    // Only the first cache event fills the page or darkens it. That one and the later ones all go
    // on to refresh the menu.
    if (mFirstResourceEvent)
      firstResourceEvent();
    // The menu is enabled only while the cache holds the organisation.
    mSkill.refreshMenu();
    break;
  case kStartProjectEvent: {
    // The request's text is the page's.
    std::unique_ptr<XString> const text(static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data()));
    // A request without text passes on a null QString. The unique_ptr above frees the text even
    // when this call throws.
    startProjectsFor(text ? QString::fromUtf8(text->getConst()) : QString());
    return true;
  }
  case kConnectionEvent:
    // The page's own session is changed here and not in onConnectAttribsChanged. When the
    // connection is lost it keeps its last name and password, and only the widgets change.
    if (isOnline()) {
      XString const name = mSkill.getMemberName();
      mContactCentre->setMember(name.getConst());
      mContactCentre->setPassword(MemberProfile::GetMemberPassword(mSkill.getDB(), name.getConst(), true).getConst());
    }
    updateCmdUI();
    break;
  case kContactsUpdatedEvent:
    updateContactList();
    break;
  case kQueriesUpdatedEvent:
    ContactSelectorDlg::UpdateQueryList(mContactListPanel->mQueryComboBox, mContactListPanel->mSearchForLineEdit,
                                        nullptr, RuzizorEdezivu::kDefaultCollectionID);
    break;
  case kUsageExceededEvent:
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Storage Used Up"),
                       QStringLiteral("Your account has used all of its storage."));
    break;
  default:
    break;
  }
  return RuzizorEdezivuDlgBase::event(e);
}

// Decides once how the page starts. An existing but empty cache disables the page and shows the
// panel's message. A cache that is not initialised does not count as empty and takes the normal
// way.
void RuzizorEdezivuDlg::firstResourceEvent()
{
  // Cleared before anything else, so another cache event handled during the steps below cannot
  // start them a second time.
  mFirstResourceEvent = false;
  if (ResourceCache::IsInitialized() && ResourceCache::Get().isEmpty()) {
    setEnabled(false);
    // Makes updateContactList ignore results that come in later, so they do not replace the
    // message shown next.
    mWithoutOrganisation = true;
    mContactListPanel->showNonResourceMsg();
    return;
  }
  displayQueriesAndContacts();
  SmartManager& db = mSkill.getDB();
  XString const name = MemberProfile::GetMemberName(db, true);
  // Set before the callbacks run, so that a callback which reads the flag finds the wizard
  // enabled.
  StartWizardDlg::MenableWizard = true;
  StartWizardDlg::MwizardEnabled.execute();
  if (MemberProfile::GetShowAssistants(db, name.getConst()))
    (new StartWizardDlg())->show();
}

void RuzizorEdezivuDlg::updateCmdUI()
{
  bool const online = isOnline();
  ContactListPanel* const panel = mContactListPanel;
  panel->mQueryComboBox->setEnabled(online);
  panel->mSearchForLineEdit->setEnabled(online);
  panel->mSearchButton->setEnabled(online);
  panel->updateCmdUI();
  // Works on a copy of the palette and changes a single role, so the list's other colours stay.
  // Offline the list takes the page's window colour as its background; online it gets back the
  // colour the constructor read from the search field.
  QPalette colours = panel->mContactListView->palette();
  colours.setColor(QPalette::Base, online ? mOnlineListColor : palette().color(QPalette::Active, QPalette::Window));
  panel->mContactListView->setPalette(colours);
}

// Starts the page's first search. The stored options and queries are invalidated beforehand so
// that the search does not rest on old ones. The rows appear later, when kContactsUpdatedEvent
// leads to updateContactList.
void RuzizorEdezivuDlg::displayQueriesAndContacts()
{
  RuzizorEdezivu& contacts = RuzizorEdezivu::Get();
  contacts.invalidateContactOptions();
  contacts.invalidateContactQueries();
  SmartManager& db = mSkill.getDB();
  // Filled by the lookup below, which is given "Last Name" and "*" to fall back on. When it
  // returns false, the pair is stored at once, so the next lookup for this page has settings to
  // find.
  XString query;
  XString text;
  char const* const page = RuzizorEdezivu::kDefaultCollectionID;
  if (!VedureraZeraruv::GetSearchQuerySettings(db, page, query, text, "Last Name", "*"))
    VedureraZeraruv::SetSearchQuerySettings(db, page, query, text);
  contacts.setContactQuery(query, text, page);
}

void RuzizorEdezivuDlg::updateToolbars()
{
  mContactListPanel->updateToolbar();
}

void RuzizorEdezivuDlg::updateContactList()
{
  // The search asked for at start-up may be answered after the page went dark.
  if (mWithoutOrganisation)
    return;
  mContactListPanel->updateContactList(RuzizorEdezivu::kDefaultCollectionID);
}

// The argument points to a reference to the contact. A null pointer and a null reference are both
// ignored, as is a contact for which no summary can be made.
void RuzizorEdezivuDlg::onContactChanged(void const* contact)
{
  auto const* const changed = static_cast<xcptref<Contact> const*>(contact);
  if (!changed || !*changed)
    return;
  // A temporary parent for the summary made below. What lasts is what putContactSummary takes over
  // into the page's stored summaries.
  xcptref<SmartObject> const holder(new SmartObject());
  SmartHammer const removal(holder);
  xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(*changed), &holder);
  if (!summary)
    return;
  XString name;
  (*changed)->getName(name);
  // Replaces whatever name the summary was made with by the one the contact gives for itself,
  // before the summary is stored.
  modify(summary)->setName(name.getConst());
  // The page's stored summaries take the saved contact's; the refresh shows it in the contact's row.
  RuzizorEdezivu::Get().putContactSummary(RuzizorEdezivu::kDefaultCollectionID, summary);
  updateContactList();
}

// A given dialog does the searching itself; without one the static Find takes the list. Nothing
// happens while there is no panel.
void RuzizorEdezivuDlg::handleFind(FindDlg* dlg)
{
  if (!mContactListPanel)
    return;
  if (dlg)
    dlg->find(mContactListPanel->mContactListView);
  else
    FindDlg::Find(mContactListPanel->mContactListView);
}

void RuzizorEdezivuDlg::onContactListViewDoubleClicked(LegacyListViewItem* item)
{
  // A dynamic_cast of null gives null, so the one test below covers a click beside the rows as
  // well as a row of another class.
  auto* const row = dynamic_cast<SmartListViewItem*>(item);
  if (!row || !row->getObjectRef())
    return;
  openDigitalFile(fromUtf8(xcptref<ContactSummary>(row->getObjectRef())->getContactID()));
}

// The clicked item is not used: the actions work on the selection. They are the very actions
// connected in initialize(), so a menu entry runs the same slot as its toolbar button and shares
// its enabled state.
void RuzizorEdezivuDlg::onContactListViewContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  ContactListPanel* const panel = mContactListPanel;
  QMenu menu(this);
  menu.addActions({panel->mNewAction, panel->mEditAction, panel->mDeleteAction, panel->mDigitalFileAction});
  menu.addSeparator();
  menu.addActions({panel->mEmailAction, panel->mReportAction});
  menu.addSeparator();
  menu.addActions({panel->mNewContactNoteAction, panel->mPrivateClientSiteAction});
  menu.addSeparator();
  menu.addActions({panel->mStartWizardAction, panel->mStartProjectAction});
  menu.exec(position);
}

void RuzizorEdezivuDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, nullptr);
}

// --- The commands on the selected contacts ---

std::vector<RuzizorEdezivuDlg::SelectedContact> RuzizorEdezivuDlg::selectedContacts()
{
  // The view gathers the selected rows' objects under this temporary parent. IDs and names are
  // then copied out, so the result stays usable after the parent is gone and while a command
  // removes rows or opens windows.
  xcptref<SmartObject> const selection(new SmartObject());
  SmartHammer const removal(selection);
  mContactListPanel->mContactListView->getSelectedCollection(selection, true, false);
  std::vector<SelectedContact> contacts;
  SmartIterator each = selection->getIterToFirstAbstractChild();
  for (xcptref<SmartObject> child = each.next(nullptr); child; child = each.next(nullptr)) {
    xcptref<ContactSummary> const summary(child);
    contacts.push_back({summary->getContactID(), summary->getFormattedName()});
  }
  return contacts;
}

void RuzizorEdezivuDlg::onAddClicked()
{
  // There is no contact to load yet, so the window is asked for with a null reference. Tab 0 is
  // the General tab and tab 1 the digital file, the same numbers showContactInfo uses.
  ContactInfoDlg* const window = mSkill.showContactInfo(xcptref<Contact>());
  window->mTabWidget->setCurrentIndex(0);
  window->show();
}

void RuzizorEdezivuDlg::onEditClicked()
{
  // The try encloses the whole loop: the first contact that cannot be loaded ends the command,
  // while windows already opened stay. With A, B and C selected and B failing, only A's window is
  // shown.
  try {
    for (SelectedContact const& each : selectedContacts()) {
      SkillSet::ShowStatusNote("Loading Contact Information...", true);
      ContactInfoDlg* const window = mSkill.showContactInfo(mContactCentre->getContact(each.id.getConst()));
      window->mTabWidget->setCurrentIndex(0);
      window->show();
    }
  } catch (XException const& failure) {
    showError(failure);
  }
}

void RuzizorEdezivuDlg::onDeleteClicked()
{
  // Taken once, before the question, so the contacts deleted are the ones the question counted or
  // named, whatever happens to the selection meanwhile.
  std::vector<SelectedContact> const selection = selectedContacts();
  size_t const count = selection.size();
  if (count == 0)
    return;
  QString caption;
  QString question;
  if (count == 1) {
    caption = QStringLiteral("Confirm Contact Delete");
    question = QStringLiteral("Are you sure you want to delete '%1'?").arg(fromUtf8(selection.front().name));
  } else {
    caption = QStringLiteral("Confirm Multiple Contact Delete");
    question = QStringLiteral("Are you sure you want to delete these %1 contacts?").arg(count);
  }
  // Button 0 is Yes; any other result leaves the contacts as they are.
  if (ModalQuestion::Box(QMessageBox::Information, this, caption, question, QStringLiteral("&Yes"),
                         QStringLiteral("&No"), QString(), 0, 1) != 0)
    return;
  VesklistView* const list = mContactListPanel->mContactListView;
  try {
    for (SelectedContact const& each : selection) {
      XString const& id = each.id;
      // The contact centre comes first: when it throws, this contact's row and stored summary are
      // still in place. The rest of the selection is then not tried. With three contacts and a
      // failure on the second, the first is gone and the other two remain.
      mContactCentre->deleteContact(id.getConst(), nullptr);
      if (SmartListViewItem* const row = list->findChildWithSmartName(id, nullptr)) {
        SmartListViewItem::RemoveItem(row);
        // The refresh shows the page's stored summaries, which still name the contact.
        RuzizorEdezivu::Get().removeContactSummary(RuzizorEdezivu::kDefaultCollectionID, id.getConst());
        updateContactList();
      }
    }
  } catch (XException const& failure) {
    showError(failure);
  }
}

void RuzizorEdezivuDlg::onDigitalFileClicked()
{
  for (SelectedContact const& each : selectedContacts())
    openDigitalFile(fromUtf8(each.id));
}

// Brings forward a window that is already open under the contact's ID, which spares a second
// request to the contact centre; otherwise it loads the contact and opens one.
void RuzizorEdezivuDlg::openDigitalFile(QString const& contactID)
{
  SkillSet::ShowStatusNote("Loading Contact's Digital File...", true);
  if (QWidget* const open = QtObjectFinder::FindTopLevelWidget(contactID)) {
    open->show();
    open->activateWindow();
    open->raise();
    return;
  }
  // Caught here for each contact, so onDigitalFileClicked goes on to the next selected contact
  // after a failure, unlike onEditClicked, which stops.
  try {
    ContactInfoDlg* const window = mSkill.showContactInfo(mContactCentre->getContact(contactID.toUtf8().constData()));
    window->show();
    window->activateWindow();
  } catch (XException const& failure) {
    showError(failure);
  }
}

// Collects the addresses of the selected rows and opens one send window for all of them. Rows
// without an address are passed over, and with no address at all the window still opens.
void RuzizorEdezivuDlg::onEmailClicked()
{
  VesklistView* const list = mContactListPanel->mContactListView;
  // Negative when the list has no email column; each row then counts as having no address.
  int const column = list->getColumnWithText(ContactSummary::kEmail, true);
  unsigned long const selected = list->getSelectedCount();
  QStringList recipients;
  XString firstName;
  XString memberName;
  char const* preference = nullptr;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
    if (!list->isSelected(row))
      continue;
    QString const address = column >= 0 ? row->text(column) : QString();
    if (!address.isEmpty())
      recipients << address;
    auto* const item = dynamic_cast<SmartListViewItem*>(row);
    // Only a single selected contact gets a personal letter with instructions and the preference
    // message. With two or more, the first name stays empty and so does the body.
    if (selected == 1 && item && item->getObjectRef()) {
      xcptref<ContactSummary> const summary(item->getObjectRef());
      firstName = summary->getFirstName();
      memberName = summary->getVESKmemberName();
      preference = DigitalFileDlg::kEmailPreferenceMsg;
    }
  }
  if (!SendDlgsHandler::IsInitialized())
    return;
  // Stays empty without a first name, even when just one contact is selected.
  XString body;
  if (!firstName.isEmpty())
    body = DigitalFileDlg::GetPrivateClientSiteInstructions(mSkill.getDB(), memberName.getConst(), firstName.getConst());
  // Addresses are joined by the outbox's separator and a blank; a single address gets neither. The
  // bytes are held in a named variable because the pointer passed below has to stay valid during
  // the call.
  QByteArray const to = recipients.join(QString(QChar(Outbox::kSeparator)) + QLatin1Char(' ')).toUtf8();
  SendDlgsHandler::Get().createSendWindow(mSkill.getMemberName().getConst(), to.constData(), nullptr, body.getConst(),
                                          true, preference);
}

void RuzizorEdezivuDlg::onNewContactNoteClicked()
{
  // A session for this command alone, made with the current name and password.
  ContactCentreAPI session(mSkill.getDB(), mSkill.getMemberName().getConst(), mSkill.getMemberPassword().getConst());
  try {
    for (SelectedContact const& each : selectedContacts()) {
      XString const& id = each.id;
      xcptref<Contact> const contact = session.getContact(id.getConst());
      // The editor keeps the note's path for its lifetime: the path goes with the editor.
      auto* const path = new QString();
      auto* const editor = new ContactNoteDlg(id.getConst(), contact, true, *path, DigitalItem::kContactNotes,
                                              xcptref<ContactNote>(), nullptr, this, nullptr, false, 0);
      // QObject emits destroyed from its own destructor, after the editor's destructor has
      // finished, so the path is still there for the editor's last use. This covers both closing
      // the editor and its deletion along with the page, its parent.
      connect(editor, &QObject::destroyed, [path] { delete path; });
      editor->setAttribute(Qt::WA_DeleteOnClose);
      editor->show();
    }
  } catch (XException const& failure) {
    showError(failure);
  }
}

void RuzizorEdezivuDlg::onPrivateClientSiteClicked()
{
  DigitalFileAPI files(mSkill.getDB(), mSkill.getMemberName().getConst(), mSkill.getMemberPassword().getConst());
  for (SelectedContact const& each : selectedContacts())
    // Refuses every address but http and https.
    HTMLcontent::OpenPageInBrowser(files.getPrivateSiteURL(each.id.getConst()).getConst());
}

// Gives the contact's open window, looked up by the contact's name, or else a new one from the
// skill. The qobject_cast makes a window of another class count as none. A null contact gives
// null, which both callers test for.
ContactInfoDlg* RuzizorEdezivuDlg::getContactInfoDlg(xcptref<Contact> contact)
{
  if (!contact)
    return nullptr;
  XString name;
  contact->getName(name);
  if (auto* const open = qobject_cast<ContactInfoDlg*>(QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(name.getConst()))))
    return open;
  return mSkill.showContactInfo(contact);
}

// Opens the contact that the event carries. A first argument, when there is one, is a tab's label
// and outweighs the event's type. Without it, kShowDigitalFileEvent gives tab 1 and
// kShowGeneralTabEvent tab 0.
void RuzizorEdezivuDlg::showContactInfo(QEvent* e)
{
  auto* const request = dynamic_cast<SmartEvent*>(e);
  if (!request)
    return;
  xcptref<Contact> const contact(request->getObjectRef());
  QByteArray const tab = request->getValueFor(OperationRequestMessage::kArgument1).toUtf8();
  if (!tab.isEmpty())
    showContactInfo(contact, tab.constData());
  else
    showContactInfo(contact, int(e->type()) == kShowDigitalFileEvent ? 1 : 0);
}

void RuzizorEdezivuDlg::showContactInfo(xcptref<Contact> contact, int page)
{
  ContactInfoDlg* const window = getContactInfoDlg(contact);
  if (!window)
    return;
  if (window->mTabWidget->currentIndex() != page)
    window->mTabWidget->setCurrentIndex(page);
  window->show();
  window->activateWindow();
}

void RuzizorEdezivuDlg::showContactInfo(xcptref<Contact> contact, char const* tabLabel)
{
  ContactInfoDlg* const window = getContactInfoDlg(contact);
  if (!window)
    return;
  QTabWidget* const tabs = window->mTabWidget;
  // Must equal the tab's text exactly, including case. When no tab has this label, the window is
  // still shown, on the tab it was on.
  QString const label = QString::fromUtf8(tabLabel);
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == label) {
      if (i != tabs->currentIndex())
        tabs->setCurrentIndex(i);
      break;
    }
  window->show();
  window->activateWindow();
}

// --- Copies changed in an earlier run ---

namespace
{
// The record's place in its contact's file, when its path is the one the open-file manager gives
// that place's copy; a path anywhere else is no copy of the contact's, and is never touched.
bool placeOfCopy(OpenFileRecord const& record, DigitalFilePath& place)
{
  // Goes there and back: folder and item name are derived from the local path, joined with the
  // record's contact ID and turned into a path again, which must equal the recorded one character
  // for character. The contact ID is taken from the record, not from the path. place is filled in
  // even when the answer is false.
  DigitalFilePath found;
  OpenFileManager::FromFilePath(record.localPath.toUtf8().constData(), found);
  place = DigitalFilePath(record.contactID.toUtf8().constData(), found.getFolderPath().getConst(),
                          found.getItemName().getConst());
  try {
    return fromUtf8(OpenFileManager::ToFilePath(place)) == record.localPath;
  } catch (XException const&) {
    // A name that can be no local name.
    return false;
  }
}

// A copy that still exists is offered when it changed after the recorded time, is a master
// item's, or is a tax return (whose state files travel with it).
bool isOffered(OpenFileRecord const& record)
{
  QFileInfo const copy(record.localPath);
  if (!copy.exists())
    return false;
  // Both times are compared in whole seconds. For a record of 10:00:05, a copy written at
  // 10:00:05.700 counts as unchanged and one written at 10:00:06 as changed.
  QDateTime const recorded = QDateTime::fromString(record.recorded, Qt::TextDate);
  // The recorded time has whole seconds; one that cannot be read cannot tell the copy unchanged.
  bool const later =
    !recorded.isValid() || copy.lastModified().toSecsSinceEpoch() > recorded.toSecsSinceEpoch();
  QByteArray const path = record.localPath.toUtf8();
  return later || record.isMaster() || DigitalItem::IsEstateTaxReturnFile(path.constData()) ||
         DigitalItem::IsFiduciaryReturnFile(path.constData());
}
} // namespace

void RuzizorEdezivuDlg::checkUnsavedFileList()
{
  // The list is the open-file manager's, and so are the saves.
  if (!OpenFileManager::IsInitialized())
    return;
  OpenFileManager& files = OpenFileManager::Get();
  try {
    QString const text = files.getFileString();
    // Nothing was recorded, so the stored list is left alone.
    if (text.isEmpty())
      return;
    // Stays empty while that window exists, which clears the stored list below.
    QList<OpenFileRecord> left;
    // The window lists the copies itself and saves them back.
    if (!NowCheckedOutDlg::IsInitialized())
      left = recoverUnsavedFiles(OpenFileRecord::Parse(text));
    // Puts the records still to be dealt with in place of the old list. If the recovery throws,
    // this line is not reached and the stored list stays as it was.
    files.setFileString(OpenFileRecord::Join(left));
  } catch (XException const& failure) {
    showError(failure);
  }
}

// Works in three steps: it sorts the records into copies to offer and copies to release, asks once
// about all offers, then saves or releases each one. The result holds the records that failed on
// the way, in their old order, so that the next run tries them again.
QList<OpenFileRecord> RuzizorEdezivuDlg::recoverUnsavedFiles(QList<OpenFileRecord> const& records)
{
  DigitalFileAPI session(mSkill.getDB(), mSkill.getMemberName().getConst(), mSkill.getMemberPassword().getConst());
  ProgramListDlg dialog(nullptr, nullptr, false, 0);
  dialog.mTextLabel->setText(QStringLiteral("The following files have been changed, would you like to save them?"));
  dialog.mOKPushButton->setText(QStringLiteral("&Yes"));
  dialog.mCancelPushButton->setText(QStringLiteral("&No"));

  // Each row keeps its own record: equal names and numbers never mix two contacts up.
  struct Pending
  {
    qsizetype record;
    DigitalFilePath place;
    LegacyCheckListItem* row;  // null: released without a question
  };
  std::vector<Pending> offers;
  // Released only once the offered copies are saved: a master item's release takes its whole
  // folder, where a changed copy may wait for its save.
  std::vector<Pending> releases;
  // One flag for each record, set only where a failure leaves it undone. Of four records where
  // only the third fails, the returned list holds just that one.
  std::vector<bool> keep(size_t(records.size()), false);
  // Each new row goes in after this one, so the rows keep the order of the records. Null stands
  // for the first row.
  LegacyCheckListItem* last = nullptr;
  for (qsizetype i = 0; i < records.size(); ++i) {
    OpenFileRecord const& record = records[i];
    DigitalFilePath place;
    if (!placeOfCopy(record, place)) {
      qWarning("The unsaved-file list names no copy of contact \"%s\" in \"%s\"; the record is dropped.",
               record.contactID.toUtf8().constData(), record.localPath.toUtf8().constData());
      continue;
    }
    try {
      // Throws when the contact cannot be loaded. The record is then neither offered nor released
      // in this run.
      xcptref<Contact> const contact = mContactCentre->getContact(record.contactID.toUtf8().constData());
      QString const clientName = fromUtf8(contact->getFirstName()) + u' ' + fromUtf8(contact->getLastName());
      QString const ssn = fromUtf8(contact->getXString(Contact::kSSNTIN, ""));
      if (isOffered(record)) {
        last = new LegacyCheckListItem(dialog.mProgramListView, last, clientName, LegacyCheckListItem::CheckBox);
        last->setText(1, ssn);
        // The separators are changed for display only; saving and releasing build the path again
        // from place.
        last->setText(2, fromUtf8(place.getDigitalPath(false)).replace(u'/', QChar::fromLatin1(SmartPath::GetSeparator())));
        // Not just for show: the column is read back after the dialog and decides whether the copy
        // is treated as a master item.
        last->setText(3, record.master.toInt() == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
        last->setText(4, record.recorded);
        last->setText(5, record.program);
        // Rows start ticked, so answering Yes straight away saves everything that is listed.
        last->setOn(true);
        offers.push_back({i, place, last});
      } else {
        releases.push_back({i, place, nullptr});
      }
    } catch (XException const& failure) {
      showError(failure);
      keep[size_t(i)] = true;
    }
  }

  // The dialog runs only when there is something to offer. Any answer but Yes leaves save false,
  // and the offered copies are then released without being saved.
  bool const save = !offers.empty() && ModalQuestion::Run(&dialog) == QDialog::Accepted;
  // Puts the releases behind the offers. If records 0 and 2 are releases and 1 and 3 are offers,
  // the order of work is 1, 3, 0, 2; the stored index still leads each one to its own record and
  // flag.
  offers.insert(offers.end(), releases.begin(), releases.end());
  for (Pending const& offer : offers) {
    OpenFileRecord const& record = records[offer.record];
    SmartPath const item(offer.place.getDigitalPath(false).getConst());
    bool const master = offer.row ? offer.row->text(3) == QLatin1String("Yes") : record.isMaster();
    try {
      // Three cases end in a release without a save: the dialog was declined, the copy was never
      // offered, or its row was unticked. The null test must stand before isOn(), since releases
      // have no row.
      if (!save || !offer.row || !offer.row->isOn()) {
        QtProcess::UnlockFiles(record.contactID, item, record.localPath, master, &session);
      } else if (!QtProcess::SaveFiles(record.contactID, item, record.localPath, master,
                                       QDateTime::fromString(record.recorded, Qt::TextDate), true, &session)) {
        // A save that returns false explains itself here, while one that throws is shown by the
        // catch below. Both keep the record for the next run, and the loop goes on with the next
        // copy.
        ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("File recovery failed"),
                           QStringLiteral("Cann't save file '") + record.localPath + QStringLiteral("' to ") +
                             offer.row->text(0) + QStringLiteral("'s digital file '") + offer.row->text(2) +
                             QStringLiteral("'.\nIf the program '") + record.program +
                             QStringLiteral("' is running, quit the program and add the file to the contact's "
                                            "digital file."));
        keep[size_t(offer.record)] = true;
      }
    } catch (XException const& failure) {
      showError(failure);
      keep[size_t(offer.record)] = true;
    }
  }

  QList<OpenFileRecord> left;
  for (qsizetype i = 0; i < records.size(); ++i)
    if (keep[size_t(i)])
      left += records[i];
  return left;
}

// --- The account executives ---

void RuzizorEdezivuDlg::updateAccountExecutives(QEvent* e)
{
  // The menu is built afresh for each answer, so the entries' numbers are valid only until the
  // next one. A null list leaves it empty.
  mAcctExecMenu->clear();
  auto* const answer = static_cast<AccountExecutivesEvent*>(e);
  if (xcptref<SmartObject> const list = answer->getObjectRef()) {
    XStringList names;
    SmartIterator each = list->getIterToFirstAbstractChild();
    for (xcptref<SmartObject> child = each.next(nullptr); child; child = each.next(nullptr)) {
      // A missing part of the name counts as empty, but the blank is added regardless.
      // onAcctExecClicked() builds the member's own name in the same form, so both ways search
      // alike.
      XString name = child->getXString(ContactSummary::kFirstName, "");
      name += " ";
      name += child->getXString(ContactSummary::kLastName, "");
      names.addLast(name.getConst());
    }
    // Sorted before the numbering below, so the numbers follow the order on screen.
    names.sort();
    QPixmap const image = QtMIMEfactory::GetPixmap(QStringLiteral("relatedContact.png"));
    int id = 0;
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      QAction* const item = mAcctExecMenu->addAction(image, QString::fromUtf8(names.getAtIndex(i)));
      // Numbers start at 1, because an action without data reads as 0 and must not match an entry.
      // Equal names get separate entries with different numbers but the same search text.
      item->setData(++id);
      // The number is captured by value, so each entry keeps its own: the third name in the sorted
      // list calls onAcctExecClicked(3).
      connect(item, &QAction::triggered, this, [this, id] { onAcctExecClicked(id); });
    }
  }
  // Reached for an empty list too, because a click on the button itself searches by the member's
  // own name and needs no menu entry.
  mAcctExecButton->setEnabled(true);
  mContactListPanel->mAcctExecAction->setEnabled(true);
}

void RuzizorEdezivuDlg::onAcctExecClicked(int id)
{
  // Finds the entry by the number in its data and searches for its text, which is the executive's
  // name. A number the current menu does not have does nothing.
  for (QAction* const item : mAcctExecMenu->actions())
    if (item->data().toInt() == id) {
      onAcctExecClicked(item->text().toUtf8().constData());
      return;
    }
}

void RuzizorEdezivuDlg::onAcctExecClicked()
{
  // Goes from the member name to a contact ID and from there to the contact, both out of the
  // cache, to get the name that the search needs.
  ResourceCache& cache = ResourceCache::Get();
  XString const id = cache.getContactIDfor(mSkill.getMemberName().getConst());
  // Without the member's contact the reference throws the object model's null-reference error.
  xcptref<Contact> const own = cache.getContactFor(id.getConst());
  XString name = own->getFirstName();
  name += " ";
  name += own->getLastName();
  onAcctExecClicked(name.getConst());
}

void RuzizorEdezivuDlg::onAcctExecClicked(char const* name)
{
  // Works the visible search controls instead of asking the contact centre itself, so the page
  // shows what was searched for. Query and text must both be set before onSearchClicked is called.
  ContactListPanel* const panel = mContactListPanel;
  panel->mQueryComboBox->setCurrentText(QString::fromUtf8(kAccountExecutiveQuery));
  panel->mSearchForLineEdit->setText(QString::fromUtf8(name));
  panel->onSearchClicked();
}

void RuzizorEdezivuDlg::onSetAccountExecutive()
{
  std::vector<SelectedContact> const selection = selectedContacts();
  if (selection.empty()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("No Contact Selected"),
                       QStringLiteral("You have not selected any contacts to set the Account Executive for."));
    return;
  }
  // The IDs are gathered before the dialog runs, so the change applies to the contacts that were
  // selected when the command was given.
  XStringList ids;
  for (SelectedContact const& each : selection)
    ids.addLast(each.id.getConst());
  AccountExecutiveDlg dialog(nullptr, nullptr, nullptr, false, {});
  dialog.mCurrentAccountExecutive->setText(QStringLiteral("Select below"));
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  // Made only after the dialog was accepted, so it has the name and password valid at that time.
  // All selected contacts go into one call, with the same executive and the same two permissions.
  ContactCentreAPI session(mSkill.getDB(), mSkill.getMemberName().getConst(), mSkill.getMemberPassword().getConst());
  session.setAccountExecutive(ids, dialog.mExecutiveContactID.getConst(), dialog.mPCSpost->isChecked(),
                              dialog.mPCSview->isChecked());
}

// Runs the key dialog while mEncryptionKeyDlg points to it, so that other code can reach the open
// dialog. state must be a value of EncryptionKeyDlgState, as it is cast unchecked. True means the
// dialog was accepted.
bool RuzizorEdezivuDlg::runOpenKeyDialog(int state)
{
  std::unique_ptr<EncryptionKeyDlg> dialog(
    new EncryptionKeyDlg(static_cast<EncryptionKeyDlg::EncryptionKeyDlgState>(state)));
  mEncryptionKeyDlg = dialog.get();
  int result = QDialog::Rejected;
  try {
    result = ModalQuestion::Run(dialog.get());
  } catch (...) {
    // Both ways out clear the pointer before the unique_ptr destroys the dialog; otherwise it
    // would go on pointing to a deleted object.
    mEncryptionKeyDlg = nullptr;
    throw;
  }
  mEncryptionKeyDlg = nullptr;
  return result == QDialog::Accepted;
}

void RuzizorEdezivuDlg::onCreateEncryptionKey()
{
  // The key dialog needs the inbox's account information, so its absence ends the command before
  // any dialog opens. The condition is thrown as an HTTP 412 failure with its text as a page, not
  // shown in a box here.
  if (!VedureraZeraruvInbox::IsInitialized() || !VedureraZeraruvInbox::Get().getAccountInfo())
    throw RichHTTPexception(PConnection::k412preconditionFailed,
                            "<html><body>You must be online & synchronized with the server before you can create an "
                            "encryption key.</body></html>");
  if (runOpenKeyDialog(EncryptionKeyDlg::kCreateKey)) {
    // Only an accepted dialog leads here; a cancelled one leaves the menu alone and starts no
    // search for a key.
    mSkill.refreshMenu();
    mSkill.lookForEncryptionKey();
  }
}

void RuzizorEdezivuDlg::onRemasterEncryptionKey()
{
  // Not the open key dialog: arriving drives leave its list alone.
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kRebuildKey);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    mSkill.lookForEncryptionKey();
}

void RuzizorEdezivuDlg::onCopyEncryptionKey()
{
  runOpenKeyDialog(EncryptionKeyDlg::kCopyKey);
}

void RuzizorEdezivuDlg::onEditDefaultDigitalFile()
{
  EditNewTemplatesDlg dialog(SmartPath(DefaultContact::kNewContactsDefaultDigitalFile), false, this);
  dialog.setWindowTitle(QStringLiteral("Edit a New Contact's Default Digital File"));
  ModalQuestion::Run(&dialog);
}

void RuzizorEdezivuDlg::onImportClicked()
{
  // Not modal, so it must outlive this method: it is created on the heap without a parent and
  // deletes itself when closed.
  auto* const dialog = new CMimportPluginDlg(nullptr, "Import Contacts", false);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void RuzizorEdezivuDlg::onNowCheckedOutEnabled()
{
  mSkill.onNowCheckedOutEnabled();
}

// Works as a switch. With the menu's Outlook item ticked the command takes the plug-in away;
// otherwise it starts the installation. Without Outlook on the computer neither happens.
void RuzizorEdezivuDlg::onEnableOutlookIntegration()
{
  XString outlook;
  if (!PReg::GetPathToApp("outlook.exe", outlook) || outlook.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Outlook Not Installed"),
                       QStringLiteral("This operation cannot be performed because a supported version of Outlook is not "
                                      "installed on your computer"));
    return;
  }
  // The menu and its item may both be missing; that counts as not ticked and goes on to the
  // installation.
  if (mSkill.getSkillMenu() && mSkill.getOutlookItem() && mSkill.getOutlookItem()->isChecked()) {
    removeOutlookPlugin();
    return;
  }
  XString const member = mSkill.getMemberName();
  // The member's stored EnableOutlook entry is removed before the helper is started.
  mSkill.getDB().deleteBranch(
    SmartPath(ProfilerRoot::kVendor, "WexleyCentre", "Entities", member.getConst(), "EnableOutlook").getConst());
  spawnOutlookPlugin();
}

namespace
{
// "axe.exe" and the path in double quotes, which the system runs once at its next start.
void removeAtNextStart(char const* valueName, XString const& file)
{
  XString path(PReg::kRunOnce);
  path << valueName;
  // The quotes keep a path with blanks together as one argument: C:\My Files\a.dll becomes axe.exe
  // "C:\My Files\a.dll".
  XString command("axe.exe \"");
  command << file.getConst() << "\"";
  PReg::SetValue(path.getConst(), command.getConst(), false);
}
} // namespace

// Takes two libraries out of use: Wexley.dll in the plug-in folder beside the skill's own library,
// and Marrowin.dll beside the application. Windows does not delete a library that is loaded, so
// both are left to the next start, which is why the user is told to reboot.
bool RuzizorEdezivuDlg::removeOutlookPlugin()
{
  XString wexley(QFileInfo(QString::fromUtf8(mSkill.getDllFilePath().getConst())).absolutePath().toUtf8().constData());
  wexley << "/" << CMimportPlugin::kImportPluginDir << "/Wexley.dll";
  removeAtNextStart("remove Wexley", wexley);

  XString marrowin(QFileInfo(QString::fromUtf8(FileFP::GetAppPath().getConst())).absolutePath().toUtf8().constData());
  marrowin << "/Marrowin.dll";
  XString regsvr32;
  // A second lookup for the case that the first gives no path. If both come up empty, the
  // unregistering is skipped and the rest still runs.
  if (!PReg::GetPathToApp("regsvr32.exe", regsvr32) || regsvr32.isEmpty())
    regsvr32 = FileFP::FindFileInvEnvPath("regsvr32.exe");
  // An argument vector, never a shell: the paths stay single arguments.
  if (!regsvr32.isEmpty())
    XProcess::Start(XStringList(regsvr32.getConst(), "/s", "/u", marrowin.getConst()));
  // Stands after the unregistering, because regsvr32 has to load the library to call its
  // unregister function, and so needs the file.
  removeAtNextStart("remove Marrowin", marrowin);

  ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Disabling Outlook Integration"),
                     QStringLiteral("Vesk's integration with Outlook will not be completely disabled\nuntil you have "
                                    "rebooted your computer."));
  return true;
}

// Starts the installation helper and returns true once it has been started, without waiting for
// its outcome. A missing program and a failed start both end in the same box and false.
bool RuzizorEdezivuDlg::spawnOutlookPlugin()
{
  XString program;
  if (PReg::GetPathToApp("Veskoffice.exe", program) && !program.isEmpty()) {
    // The helper lies one folder above the program's: C:\Vesk\bin\Veskoffice.exe leads to
    // C:/Vesk/bin, then to C:/Vesk, and so to C:/Vesk/VSKinst.exe.
    QDir installation = QFileInfo(QString::fromUtf8(program.getConst())).absoluteDir();
    installation.cdUp();
    QByteArray const helper = installation.absoluteFilePath(QStringLiteral("VSKinst.exe")).toUtf8();
    // A negative result means the process did not start. The server's port goes along as the last
    // argument.
    if (XProcess::Start(XStringList(helper.constData(), "outlookPlugin", "-s", ServerComm::GetServerPort())) >= 0)
      return true;
  }
  ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Cannot locate VSKinst.exe"),
                     QStringLiteral("This operation cannot be run without VSKinst.exe installed \non your computer. "
                                    "Reinstalling Vesk will install this file."));
  return false;
}
