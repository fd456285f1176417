/*
 * Runs one indexed search at a time and shows its hits in five collapsible lists. search() saves a
 * request in the outbox, and the answer comes back as a posted event, which event() hands to
 * loadResults() or shows as an error. A separate request asks for the state of the index, and its
 * replies travel through a callback and a posted event into the title of the enclosing dialog.
 * Whether a list is hidden is the only record that its area is closed; it decides both what
 * search() asks for and what the destructor stores as the member's option. The result tree stays
 * in mResults while rows of the lists may refer to it.
 */
#include "workflow/requests/FastFindPanel.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/requests/IndexedFindMessage.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtMetalStyle.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Operation.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "officedata/documents/GetIndexStateMessage.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/PositionerDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Buffer.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Option keys, used both to read an area's state on opening and to store it on closing. A renamed
// key loses the state stored under the old one.
constexpr char const* kShowContactNotes = "ShowContactNotes";
constexpr char const* kShowEmails = "ShowEmails";
constexpr char const* kShowDigitalItems = "ShowDigitalItems";
constexpr char const* kShowProjects = "ShowProjects";
constexpr char const* kShowTasks = "ShowTasks";

// Only marked for translation here; showStatus() translates it on use, so the context given must
// remain the class name that tr() looks up.
char const* const kSyncing = QT_TRANSLATE_NOOP("FastFindPanel", "syncing with server...");
// The task list's first column is narrow: the note starts a little in.
char const* const kTaskSyncing = QT_TRANSLATE_NOOP("FastFindPanel", "    syncing with server...");

} // namespace

// ---- Opening ----

void FastFindPanel::OpenDlg(XStringList* contactIDs)
{
  // The dialog has no parent and deletes itself on close, and the panel goes with it as its child.
  auto* const dialog = new PositionerDlg(nullptr, kDialogName, false);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* const layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const panel = new FastFindPanel(dialog, "mPanel");
  layout->addWidget(panel);
  if (contactIDs)
    panel->searchDigitalFiles(*contactIDs);
  // Needs the panel to be inside the dialog already. Without an event the title reads "Document
  // Search (syncing with server)" until the first index state arrives.
  panel->updateCaption(nullptr);
  dialog->show();
}

// The member name is looked up through db, so db must stay declared before member in the class:
// members are initialised in the order of declaration.
FastFindPanel::FastFindPanel(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : FastFindPanelBase(parent, name, flags), db(SkillSetManager::GetDB()),
    member(MemberProfile::GetMemberName(db, true)), mAnswers(this)
{
  initialize();
}

// The order matters: answers are cut off first, then the requests and callbacks go, and the area
// states are read while the lists still exist. The lists are emptied before dropResults(), as
// their rows can refer to records in the result tree.
FastFindPanel::~FastFindPanel()
{
  // Nothing the worker answers from now on reaches the panel.
  mAnswers.forget();
  cancelFind();
  if (!mIndexRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mIndexRequest);
  // Waits for a run of the callbacks in progress.
  GetIndexStateMessage::MindexChangedCBs.removeFor(this);
  for (Area const& area : areas())
    storeAreaState(area.list, area.key);
  for (Area const& area : areas())
    area.list->clear();
  dropResults();
}

// Ties each expander to its list and option key for the loops of the destructor. initialize()
// names the same five with their defaults, so a new area has to be added in both places.
std::vector<FastFindPanel::Area> FastFindPanel::areas() const
{
  return {{mContactNotesExpander, mContactNoteList, kShowContactNotes},
          {mEmailsExpander, mEmailList, kShowEmails},
          {mItemsExpander, mDigitalItemList, kShowDigitalItems},
          {mProjectsExpander, mProjectList, kShowProjects},
          {mTasksExpander, mTaskList, kShowTasks}};
}

void FastFindPanel::initialize()
{
  for (QPushButton* button : {mItemsExpander, mDigitalItems, mContactNotesExpander, mContactNotes, mEmailsExpander,
                              mEmails, mProjectsExpander, mProjects, mTasksExpander, mTasks, mOptionsExpander,
                              mMoreOptions}) {
    QPalette colours = button->palette();
    colours.setColor(QPalette::Button, QColor(QtMetalStyle::kMetalStyleBackground));
    colours.setColor(QPalette::Window, QColor(QtMetalStyle::kMetalStyleBackground));
    colours.setColor(QPalette::ButtonText, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::black);
    button->setPalette(colours);
    // Qt paints the palette's background for a child widget only if this is set.
    button->setAutoFillBackground(true);
  }
  connect(mTaskList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &FastFindPanel::taskDoubleClicked);
  initArea(mContactNotesExpander, mContactNoteList, kShowContactNotes, false);
  initArea(mEmailsExpander, mEmailList, kShowEmails, false);
  // The one area open by default. A member with no stored options therefore searches digital items
  // alone until another area is opened.
  initArea(mItemsExpander, mDigitalItemList, kShowDigitalItems, true);
  initArea(mProjectsExpander, mProjectList, kShowProjects, false);
  initArea(mTasksExpander, mTaskList, kShowTasks, false);
  mContactNoteList->setColumnAlignment(2, Qt::AlignRight);
  mDigitalItemList->setColumnAlignment(2, Qt::AlignRight);
  mOptionsExpander->hide();
  mMoreOptions->hide();
  mMoreOptionsFrame->hide();
  queueIndexStateMessage();
}

// Starts no search. The contacts are kept for each later search(); an empty list leaves the
// request without a contact restriction.
void FastFindPanel::searchDigitalFiles(XStringList const& contactIDs)
{
  mContactIDs.copyFrom(contactIDs);
}

// ---- Areas ----

void FastFindPanel::initArea(QPushButton* expander, LegacyListView* list, char const* key, bool defaultValue)
{
  showArea(expander, list, VedureraZeraruv::GetBooleanOption(db, member, key, defaultValue, kOptionsBranch));
}

// The one place where arrow and visibility change, so that the two can't disagree.
void FastFindPanel::showArea(QPushButton* expander, LegacyListView* list, bool open)
{
  expander->setIcon(QIcon(QtMIMEfactory::GetPixmap(open ? QStringLiteral("downArrow.png")
                                                        : QStringLiteral("rightArrow.png"))));
  list->setVisible(open);
}

// Only shows or hides the list. An area opened after a search was sent isn't part of that search
// and needs a new one to get hits.
void FastFindPanel::toggleArea(QPushButton* expander, LegacyListView* list)
{
  showArea(expander, list, list->isHidden());
}

void FastFindPanel::storeAreaState(LegacyListView* list, char const* key)
{
  // isHidden() rather than isVisible(): the latter is also false for an open list whose window
  // isn't shown, and every area would then be stored as closed.
  VedureraZeraruv::SetOption(db, member, key, !list->isHidden(), kOptionsBranch);
}

void FastFindPanel::showContactNotes()
{
  toggleArea(mContactNotesExpander, mContactNoteList);
}

void FastFindPanel::showEmails()
{
  toggleArea(mEmailsExpander, mEmailList);
}

void FastFindPanel::showItems()
{
  toggleArea(mItemsExpander, mDigitalItemList);
}

void FastFindPanel::showProjects()
{
  toggleArea(mProjectsExpander, mProjectList);
}

void FastFindPanel::showTasks()
{
  toggleArea(mTasksExpander, mTaskList);
}

// ---- Index state ----

void FastFindPanel::queueIndexStateMessage()
{
  // Registered before the request goes out, so that a quick answer finds the callback in place.
  GetIndexStateMessage::MindexChangedCBs.add(this, static_cast<CallBack::Method>(&FastFindPanel::indexStateUpdated),
                                             nullptr);
  xcptref<GetIndexStateMessage> request;
  {
    SmartTransaction making(db);
    request = new GetIndexStateMessage();
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
  }
  // The identifier is kept so that the destructor can cancel the request.
  mIndexRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// Touches no widget, as it may run outside the panel's thread: it only posts an event, and
// updateCaption() does the rest. A null numLeft becomes an empty text, which is shown as still
// syncing.
void FastFindPanel::indexStateUpdated(void const* numLeft)
{
  auto* const event = new QtAVevent(kIndexStateEvent);
  event->setAttributeValue(kNumLeft, numLeft ? static_cast<char const*>(numLeft) : "");
  mAnswers.post(event);
}

// Turns the reported count into words: "0" gives the up-to-date text, "1" gives "1 update
// remaining", and "2" gives "2 updates remaining". An empty text, "-1" or "12x" isn't a count and
// gives the syncing text.
QString FastFindPanel::IndexStateText(QString const& numLeft)
{
  bool number = false;
  uint64_t const count = numLeft.toULongLong(&number);
  // Digits only: no sign, no blanks.
  number = number && !numLeft.isEmpty() && numLeft.front().isDigit();
  if (!number)
    return tr("syncing with server");
  if (count == 0)
    return tr("index is up-to-date");
  Buffer digits;
  digits.setFancy(true);
  digits.appendInteger(count, false);
  return tr("index is being updated; %1 update%2 remaining")
    .arg(QString::fromUtf8(digits.getConst()), count == 1 ? QString() : QStringLiteral("s"));
}

// Climbs to the nearest enclosing dialog, as the panel may sit several widgets deep. With no
// dialog above it, nothing happens.
void FastFindPanel::updateCaption(QtAVevent* event)
{
  QString const numLeft = event ? event->getValueFor(kNumLeft) : QString();
  for (QWidget* up = parentWidget(); up; up = up->parentWidget())
    if (auto* const dialog = qobject_cast<QDialog*>(up)) {
      dialog->setWindowTitle(tr("Document Search (%1)").arg(IndexStateText(numLeft)));
      return;
    }
}

// ---- Searching ----

void FastFindPanel::cancelFind()
{
  // The request is cancelled before the queue is emptied; the other way round, it could still post
  // an answer behind the emptying. An empty identifier means that no search is outstanding.
  if (!mFindRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mFindRequest);
  mFindRequest = "";
  // Answers it posted before the cancellation: errors go, hits are removed unseen.
  QCoreApplication::removePostedEvents(this, kErrorEvent);
  // A results event carries a tree of objects that must be removed, so it can't just be dropped
  // from the queue like an error. It is delivered at once instead, and the flag makes
  // loadResults() remove the tree without touching the lists. The flag must be reset straight
  // after, or the next real hits would be thrown away too.
  mDiscarding = true;
  QCoreApplication::sendPostedEvents(this, kResultsEvent);
  mDiscarding = false;
}

void FastFindPanel::search()
{
  // Without this, late hits of the previous search could fill the lists of the new one.
  cancelFind();
  xcptref<IndexedFindMessage> request;
  {
    SmartTransaction making(db);
    request = new IndexedFindMessage(this, kResultsEvent);
  }
  showStatus(mDigitalItemList, kSyncing);
  showStatus(mProjectList, kSyncing);
  showStatus(mTaskList, kTaskSyncing);
  // Held in a named variable so that the pointer passed to setSearchWords() below stays valid
  // during the call.
  QByteArray const words = mSearchFor->text().toUtf8();
  {
    SmartTransaction making(db);
    xcptref<IndexedFindMessage>::WriteAccess const write(request);
    // Closed areas aren't searched; their lists get the "no results" row when the answer comes.
    write->searchForContactNotes(!mContactNoteList->isHidden());
    write->searchForEmails(!mEmailList->isHidden());
    write->searchForDigitalItems(!mDigitalItemList->isHidden());
    write->searchForProjects(!mProjectList->isHidden());
    write->searchForTasks(!mTaskList->isHidden());
    write->setSearchWords(words.constData());
    write->setRecipient(member);
    write->setSender(member);
    if (mContactIDs.getLength() > 0) {
      // The request gets a copy, so mContactIDs stays as it is for the next search.
      XStringList contacts;
      contacts.copyFrom(mContactIDs);
      write->searchDigitalFiles(contacts);
    }
  }
  // Sent only once all fields are set and the transaction has ended. cancelFind() needs the
  // identifier.
  mFindRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  QByteArray const note = tr("Searching for \"%1\"").arg(mSearchFor->text()).toUtf8();
  SkillSet::ShowStatusNote(note.constData(), true);
}

// Replaces the rows by a single note. The list is disabled so that the note can't be picked like a
// hit; loadResults() enables it again when there are hits.
void FastFindPanel::showStatus(LegacyListView* list, char const* text)
{
  list->clear();
  list->setEnabled(false);
  (new LegacyListViewItem(list))->setText(0, tr(text));
}

void FastFindPanel::dropResults()
{
  if (!mResults)
    return;
  SmartHammer const removal(mResults);
  mResults = xcptref<SmartObject>();
}

void FastFindPanel::loadResults(SmartEvent* event)
{
  xcptref<SmartObject> const results = event->getObjectRef();
  // True only while cancelFind() is emptying the queue. The running search, if any, is left alone.
  if (mDiscarding) {
    if (results)
      SmartHammer const removal(results);
    return;
  }
  // The search is answered, so a later cancelFind() has nothing to cancel.
  mFindRequest = "";
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // Shared by all rows of this class, so it has to be set before the lists are filled.
  DigitalFileListViewItem::MnameFormat = MemberProfile::GetNameFormat(db, member);
  // A null result, a missing child and a child without children all come back as an empty
  // reference, so each ends in the "no results" row.
  auto const childOf = [&](char const* name) {
    xcptref<SmartObject> const child = results ? results->getChildWithName(name) : xcptref<SmartObject>();
    return child && child->getNumChildren() > 0 ? child : xcptref<SmartObject>();
  };
  // One transaction for the whole fill: each read outside one would end a transaction of its own.
  SmartTransaction reading(db);
  for (auto [name, list] : {std::pair<char const*, DigitalFileTreeView*>{"Emails", mEmailList},
                            {"DigitalItems", mDigitalItemList},
                            {"ContactNotes", mContactNoteList}}) {
    if (xcptref<SmartObject> const hits = childOf(name)) {
      list->setEnabled(true);
      list->copyFromToList(hits, true);
    } else {
      showStatus(list, kNoResults);
    }
  }
  if (xcptref<SmartObject> const hits = childOf("Projects")) {
    mProjectList->setEnabled(true);
    // Takes away the syncing note, or the rows of the previous search, before the new ones are
    // added.
    mProjectList->clear();
    ProjectListView::PopulateList(hits, mProjectList, inbox, nullptr);
  } else {
    showStatus(mProjectList, kNoResults);
  }
  if (xcptref<SmartObject> const hits = childOf("Tasks")) {
    mTaskList->setEnabled(true);
    mTaskList->clear();
    TaskListView::PopulateList(hits, mTaskList, inbox, false, 0, nullptr);
  } else {
    showStatus(mTaskList, kNoResults);
  }
  // The old tree goes only now, when the lists have been refilled and no longer show its records.
  // The new one is then kept for as long as its rows are shown.
  dropResults();
  mResults = results;
}

// The event numbers say only which kind of answer is meant, so each cast checks that the event
// really has the matching class. Handled events still go on to the base class.
bool FastFindPanel::event(QEvent* event)
{
  switch (int(event->type())) {
  case kErrorEvent:
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
      mFindRequest = "";
      ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Full content indexing not enabled"),
                         error->getErrorMsg());
    }
    break;
  case kIndexStateEvent:
    if (auto* const state = dynamic_cast<QtAVevent*>(event))
      updateCaption(state);
    break;
  case kResultsEvent:
    if (auto* const results = dynamic_cast<SmartEvent*>(event))
      loadResults(results);
    break;
  default:
    break;
  }
  return FastFindPanelBase::event(event);
}

// ---- Opening hits ----

void FastFindPanel::OpenItemLink(DigitalFilePath const& path, char const* operation)
{
  // Builds a complete link text and cuts the address out of it: a "b" c comes down to b. The front
  // has to be cut first, or the second cut would stop at the opening quote.
  XString link = RovivevuRichTextEditControl::CreateRoviVevu(path.getContactID(), path.getDigitalPath(false),
                                                             operation, static_cast<unsigned long*>(nullptr));
  // The address between the first two double quotes.
  link.trimTo("\"", true);
  link.trimPast("\"", true);
  RovivevuRichTextEditControl::OpenLink(QString::fromUtf8(link.getConst()));
}

void FastFindPanel::itemDoubleClicked(LegacyListViewItem* item, QPoint const&, int column)
{
  // The note set by showStatus() is a plain row without a record, so it is ignored here, as is a
  // null item.
  auto* const row = dynamic_cast<SmartListViewItem*>(item);
  xcptref<SmartObject> const record = row ? row->getObjectRef() : xcptref<SmartObject>();
  if (!record)
    return;
  DigitalFilePath path;
  path.setDigitalPath(record->getXString(DigitalItem::kOriginalLocation, "").getConst());
  // For a message the item name in the path is taken from the text in the row's first column.
  if (record->isOfType(DigitalMessage::GetType()))
    path.setItemName(item->text(0).toUtf8().constData());
  char const* operation = Operation::kOpenDigitalItem;
  // The column decides what opens: the original location opens the file, or the project if the
  // path starts in the projects folder; other columns open the item itself.
  if (column == kOriginalLocationColumn) {
    if (path.getFirstFolderName() == DigitalItem::kProjects) {
      openProjectSelectRelatedItem(path);
      return;
    }
    operation = Operation::kOpenDigitalFile;
  }
  OpenItemLink(path, operation);
}

void FastFindPanel::openProjectSelectRelatedItem(DigitalFilePath const& location)
{
  DigitalFilePath path = location;
  if (path.getContactID() == Contact::kDefaultContact) {
    // The first folder is the projects folder and the next one names the project: from
    // kProjects/P7/Plans, P7 is left in front.
    path.removeFirstFolder();
    XString const projectID = path.getFirstFolderName();
    ProjectDetailsDlg::OpenProjectDetails(nullptr, VedureraZeraruvInbox::Get(), projectID, 0,
                                          ProjectDetailsPanel::kDocumentsTab);
    return;
  }
  path.setItemName(nullptr);
  // Keeps the first two folders at most: kProjects/P7/Plans/Old loses Old, then Plans. A shorter
  // path stays as it is.
  while (path.getNumFolderNames() > 2)
    path.removeLastFolder();
  OpenItemLink(path.shiftToItemName(), Operation::kOpenDigitalItem);
}

void FastFindPanel::taskDoubleClicked(LegacyListViewItem*)
{
  // The task is picked through the list, so the clicked row passed in isn't needed.
  TaskListView::PickTask(mTaskList, VedureraZeraruvInbox::Get(), true, false, true, false, true);
}
