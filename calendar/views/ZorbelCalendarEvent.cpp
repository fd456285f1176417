/*
 * Handles the mouse, menus, drags and drops of one event widget. A left click opens the event or
 * lists its project's documents, a right click shows a menu, and leaving the widget with the
 * button held starts a drag. Most actions only pass work on: to the panel found among the parents,
 * to the owner, or to the outbox. The document list arrives later through event() and is kept in
 * mItemsAnswer, which this widget must remove from the store again. Drops are sorted by origin
 * first and by content second.
 */
#include "calendar/views/ZorbelCalendarEvent.h"

#include "calendar/views/DazizuzoMonthlyWidget.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtAction.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventTime.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalFileCommand.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/LoadItemsMessage.h"
#include "documents/transfer/MemberIdentity.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/ContactSummaryTable.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdint>

char const* const ZorbelCalendarEvent::kContactCollection = RuzizorEdezivu::kDefaultCollectionID;

namespace
{

void eventShowError(QString const& text)
{
  ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), text);
}

// QDrag takes over the data, and exec() returns only when the drag has ended. Other events are
// processed meanwhile.
void runQtDrag(ZorbelCalendarEvent* source, QMimeData* data)
{
  auto* const drag = new QDrag(source);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

ZorbelCalendarEvent::DragStarter& dragStarter()
{
  // Made on first use, so SetDragStarter() works no matter when static objects elsewhere are set
  // up.
  static ZorbelCalendarEvent::DragStarter starter = runQtDrag;
  return starter;
}

QPointer<ZorbelCalendarEvent>& draggedEvent()
{
  // A QPointer turns null if the widget is destroyed during its drag, for instance when the views
  // are refilled, so Dragged() cannot return a dangling pointer.
  static QPointer<ZorbelCalendarEvent> dragged;
  return dragged;
}

} // namespace

void ZorbelCalendarEvent::SetDragStarter(DragStarter starter)
{
  // An empty starter brings Qt's own drag back. The stored function is thus never empty, and
  // dragIfHeld() calls it without a check.
  dragStarter() = starter ? std::move(starter) : DragStarter(runQtDrag);
}

ZorbelCalendarEvent* ZorbelCalendarEvent::Dragged()
{
  return draggedEvent();
}

ZorbelCalendarEvent::ZorbelCalendarEvent(QWidget* parent, unsigned long taskID, bool hasAttachments)
  : QtCalendarEvent(parent, long(taskID), hasAttachments)
{
  // Without this, the widget would get no drag events, and a drop on it would not reach
  // dropEvent().
  setAcceptDrops(true);
  setMouseTracking(true);
}

ZorbelCalendarEvent::~ZorbelCalendarEvent()
{
  // Has to happen in this class's destructor: the call may deliver a waiting answer to event(),
  // and once the body is left that would run the base class's version.
  cancelAttachments();
}

void ZorbelCalendarEvent::setSummary(xcptref<SmartObject> summary)
{
  mSummary = summary;
}

xcptref<TaskSummary> ZorbelCalendarEvent::summary() const
{
  return xcptref<TaskSummary>(mSummary);
}

unsigned long ZorbelCalendarEvent::getTaskID() const
{
  // Before the view hands it the summary, the widget knows the identifier it was made with.
  return mSummary ? summary()->getID() : (unsigned long)id();
}

PTime ZorbelCalendarEvent::startTime() const
{
  // Needs the summary, as do the length and the project folder; only getTaskID() can do without
  // it.
  return QuenbyCalendarNavPanel::EventStart(*summary().operator->(), nullptr);
}

unsigned long ZorbelCalendarEvent::numMinutesInEvent() const
{
  return QuenbyCalendarNavPanel::EventMinutes(*summary().operator->());
}

XString ZorbelCalendarEvent::projectFolder() const
{
  // The folder path is kProjects followed by the project's number as a child, so project 42 has
  // its documents in the folder "42" below it.
  return SmartPath(DigitalItem::kProjects, std::to_string(summary()->getProjectID()).c_str());
}

QuenbyCalendarNavPanel* ZorbelCalendarEvent::panel() const
{
  // Looks the panel up on each call instead of storing it. Outside a panel the result is null, and
  // the callers then do nothing or refuse the drop.
  for (QWidget* up = parentWidget(); up; up = up->parentWidget())
    if (auto* const found = qobject_cast<QuenbyCalendarNavPanel*>(up))
      return found;
  return nullptr;
}

QDate ZorbelCalendarEvent::day() const
{
  // The nearest enclosing cell decides: a month cell by its date, a column of the week or day view
  // by its own. With neither, the invalid date makes the panel refuse a drop.
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* const month = qobject_cast<QtEventDate*>(up))
      return month->date();
    if (auto* const week = qobject_cast<QtEventTime*>(up))
      return week->getDate();
  }
  return QDate();
}

// Mouse ---------------------------------------------------------------------------------------

void ZorbelCalendarEvent::enterEvent(QEnterEvent*)
{
  setCursor(Qt::PointingHandCursor);
}

void ZorbelCalendarEvent::leaveEvent(QEvent*)
{
  setCursor(Qt::ArrowCursor);
  // One of two places where a drag can begin; mouseMoveEvent() covers the time in which the held
  // button keeps the mouse with this widget.
  dragIfHeld();
}

void ZorbelCalendarEvent::mousePressEvent(QMouseEvent* e)
{
  // Remembered because a leave event carries no button state, and dragIfHeld() needs it.
  mButtonState = int(e->buttons());
  e->accept();
  // The right button acts on the press. The left one waits for its release, since until then the
  // press may still turn into a drag.
  if (e->button() != Qt::RightButton)
    return;
  QPoint const at = e->globalPosition().toPoint();
  if (isMouseOverAttachment(e))
    showAttachmentMenu(at);
  else
    showEventMenu(at);
}

void ZorbelCalendarEvent::mouseReleaseEvent(QMouseEvent* e)
{
  // After the release buttons() no longer holds the left button, so leaving the widget later
  // starts no drag.
  mButtonState = int(e->buttons());
  e->accept();
  if (e->button() != Qt::LeftButton)
    return;
  if (isMouseOverAttachment(e))
    showAttachmentListMenu(e->globalPosition().toPoint());
  else
    viewEvent();
}

void ZorbelCalendarEvent::mouseMoveEvent(QMouseEvent* e)
{
  // While the button is held the pointer belongs to this widget, so leaving it shows here.
  if (!rect().contains(e->position().toPoint()))
    dragIfHeld();
}

void ZorbelCalendarEvent::dragIfHeld()
{
  if (!(mButtonState & Qt::LeftButton))
    return;
  // Cleared before the drag starts. The starter may process further move and leave events, and
  // these would otherwise start a second drag from the same press.
  mButtonState = 0;
  auto* const data = new QMimeData();
  data->setText(QStringLiteral("Event"));
  // The previous value is kept and put back, so a drag started within another one does not lose
  // the outer one's source.
  QPointer<ZorbelCalendarEvent> const outer = draggedEvent();
  draggedEvent() = this;
  // The widget may be gone when this returns, if its view was refilled during the drag. What
  // follows uses only a local and a static, and must not touch members.
  dragStarter()(this, data);
  draggedEvent() = outer;
}

bool ZorbelCalendarEvent::isMouseOverAttachment(QMouseEvent* e) const
{
  // A label without text under the pointer is taken for the attachment picture. The event's name
  // is a label with text, and a point without a child gives null, so both count as the event
  // itself.
  auto const* const label = qobject_cast<QLabel const*>(childAt(e->position().toPoint()));
  return label && label->text().isEmpty();
}

// The event's menu --------------------------------------------------------------------------------

void ZorbelCalendarEvent::showEventMenu(QPoint pos)
{
  // Built at the first right click and reused; as a child of the widget it is destroyed along with
  // it. popup() does not wait for a choice.
  if (!mEventMenu) {
    mEventMenu = new QMenu(this);
    mEventMenu->setObjectName(QStringLiteral("Event Menu"));
    mEventMenu->addAction(QtMIMEfactory::GetPixmap(QStringLiteral("editTask.png")), tr("View Event"), this,
                          &ZorbelCalendarEvent::viewEvent);
    mEventMenu->addAction(QtMIMEfactory::GetPixmap(QStringLiteral("newTask.png")), tr("New Event On This Day"), this,
                          &ZorbelCalendarEvent::newEvent);
    mEventMenu->addAction(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png")), tr("Delete Event"), this,
                          &ZorbelCalendarEvent::deleteEvent);
  }
  mEventMenu->popup(pos);
}

void ZorbelCalendarEvent::viewEvent()
{
  if (QuenbyCalendarNavPanel* const found = panel())
    found->displayEvent(long(getTaskID()));
}

void ZorbelCalendarEvent::newEvent()
{
  // Only a day cell of the month view has a day; the cells of the week and day views are times.
  QtEventDate* cell = nullptr;
  // Climbs until the first cell of either kind. A time cell ends the search with nothing posted.
  for (QWidget* up = parentWidget(); up && !cell; up = up->parentWidget()) {
    if (qobject_cast<QtEventTime*>(up))
      return;
    cell = qobject_cast<QtEventDate*>(up);
  }
  QuenbyCalendarNavPanel* const found = panel();
  // Only a day number is sent, and the owner reads it as a day of the shown month. A cell whose
  // number is below 1 cannot be named that way and posts nothing.
  if (!cell || !found || !found->owner() || cell->dayOfMonth() < 1)
    return;
  QApplication::postEvent(found->owner(), new LegacyCustomEvent(QuenbyCalendarNavPanel::kNewEventOnDayEvent,
                                                                 reinterpret_cast<void*>(intptr_t(cell->dayOfMonth()))));
}

void ZorbelCalendarEvent::deleteEvent()
{
  ModalQuestion question;
  question.icon = QMessageBox::Question;
  question.parent = this;
  question.caption = tr("Delete Event");
  question.text = tr("Are you sure you want to delete this event?");
  question.buttons = QMessageBox::Yes | QMessageBox::Cancel;
  // Cancel is the default, so pressing Enter by habit deletes nothing.
  question.defaultButton = QMessageBox::Cancel;
  if (ModalQuestion::Ask(question).button != QMessageBox::Yes)
    return;
  try {
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    XStringList tasks;
    tasks.addLast(WorkflowTask::GetTaskID(uint32_t(getTaskID())));
    // The note accompanies the change of status and records that the task was closed and by whom.
    // It is made in the inbox's database, in a transaction that ends before the update is sent.
    xcptref<ProgressNote> note;
    {
      SmartTransaction making(inbox.getDB());
      note = new ProgressNote();
      modify(note)->setAction(ProgressNote::kTaskClosed);
      modify(note)->setNoteType(ProgressNote::kTaskType);
      modify(note)->setAddedBy(inbox.getMemberName().getConst());
      modify(note)->setDate(PTime());
    }
    // The task of a deleted event is closed: the calendar centre lists only open tasks.
    DadavediVuraraAPI(inbox).updateTaskStatus(tasks, WorkflowTask::kClosed, note, false);
  } catch (XException const& failure) {
    eventShowError(QString::fromUtf8(failure.what()));
  }
}

// The documents of the project ------------------------------------------------------------------

void ZorbelCalendarEvent::showAttachmentMenu(QPoint pos)
{
  if (!mAttachmentMenu) {
    mAttachmentMenu = new QMenu(this);
    mAttachmentMenu->setObjectName(QStringLiteral("Attachment Menu"));
    // Documents are removed in the project's digital file; the calendar offers no removal.
    QAction* const remove =
      mAttachmentMenu->addAction(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png")), tr("Delete Attachment"));
    remove->setEnabled(false);
  }
  mAttachmentMenu->popup(pos);
}

void ZorbelCalendarEvent::showAttachmentListMenu(QPoint)
{
  // Drops the earlier request and listing first, so that at most one answer is awaited and a
  // second click does not open two menus.
  cancelAttachments();
  try {
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, true);
    XString const folder = projectFolder();
    xcptref<LoadItemsMessage> request;
    {
      SmartTransaction making(db);
      // The answer is addressed to this widget and arrives as kAttachmentsEvent; the menu is built
      // only then.
      request = new LoadItemsMessage(this, kAttachmentsEvent);
      modify(request)->setRecipient(member.getConst());
      modify(request)->setSender(member.getConst());
      modify(request)->setContactID(Contact::kDefaultContact);
      modify(request)->setFolderPath(folder.getConst());
      modify(request)->setNeedSubFolders(false);
    }
    // The identifier is what cancelAttachments() needs to withdraw the request. Empty means that
    // nothing is awaited.
    mItemsRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  } catch (XException const& failure) {
    eventShowError(QString::fromUtf8(failure.what()));
  }
}

void ZorbelCalendarEvent::cancelAttachments()
{
  if (!mItemsRequest.isEmpty()) {
    // The destructor comes here too, perhaps when no outbox exists any more; Get() is called only
    // if there is one.
    if (Outbox::IsInstantiated())
      Outbox::Get().cancelMessage(mItemsRequest.getConst());
    mItemsRequest = XString();
    // An answer posted before the cancel is taken now, and dropped.
    mDroppingAnswers = true;
    // Delivers waiting answers to this widget right now. The flag makes takeAttachments() remove
    // their listings from the store instead of showing them.
    QCoreApplication::sendPostedEvents(this, kAttachmentsEvent);
    mDroppingAnswers = false;
  }
  if (mItemsAnswer) {
    SmartTransaction removing(SkillSetManager::GetDB());
    // The listing is an object in the store, so letting go of the reference is not enough: it is
    // removed in a transaction, and the reference is cleared afterwards.
    modify(mItemsAnswer)->shatter();
    mItemsAnswer = nullptr;
  }
}

bool ZorbelCalendarEvent::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kAttachmentsEvent))
    takeAttachments(e);
  return QtCalendarEvent::event(e);
}

void ZorbelCalendarEvent::takeAttachments(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  xcptref<SmartObject> const listing = answer ? answer->getObjectRef() : xcptref<SmartObject>();
  if (!listing)
    return;
  // Nobody will look at this listing any more, so it is removed at once and mItemsAnswer stays as
  // it was.
  if (mDroppingAnswers) {
    SmartTransaction removing(SkillSetManager::GetDB());
    modify(listing)->shatter();
    return;
  }
  // The request has been answered and must not be cancelled later.
  mItemsRequest = XString();
  if (mItemsAnswer) {
    SmartTransaction removing(SkillSetManager::GetDB());
    modify(mItemsAnswer)->shatter();
  }
  mItemsAnswer = listing;
  displayAttachmentList();
}

namespace
{

// The documents of a folder's listing: the store lists them under "Items~DigitalFile".
xcptref<SmartObject> eventDocumentsOf(xcptref<SmartObject> const& listing)
{
  // An empty listing gives an empty result, which the callers test once for both cases.
  return listing ? listing->getChildWithName(SmartPath(LoadItemsMessage::kItems, Contact::kDigitalFile).getConst())
                 : xcptref<SmartObject>();
}

} // namespace

void ZorbelCalendarEvent::displayAttachmentList()
{
  xcptref<SmartObject> const documents = eventDocumentsOf(mItemsAnswer);
  if (!documents)
    return;
  XStringList names;
  documents->getChildNames(names);
  if (!mAttachmentListMenu) {
    mAttachmentListMenu = new QMenu(this);
    mAttachmentListMenu->setObjectName(QStringLiteral("Attachment List Menu"));
  }
  // Unlike the other two menus this one is refilled for each listing, because its entries are that
  // folder's documents.
  mAttachmentListMenu->clear();
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    // getNext() also moves the position on, which is why the loop header has no step of its own.
    char const* const name = names.getNext(it);
    QString const text = QString::fromUtf8(name);
    // The document's name serves as text and as the action's name; openAttachment() reads it back
    // from there to find the document.
    auto* const action = new QtAction(text, QIcon(QtMIMEfactory::GetFilePixmap(text)), text, QKeySequence(), this,
                                      name, false);
    connect(action, qOverload<QtAction*>(&QtAction::actionActivated), this, &ZorbelCalendarEvent::openAttachment);
    mAttachmentListMenu->addAction(action);
  }
  // The answer comes some time after the click, so the menu opens where the pointer is now.
  mAttachmentListMenu->popup(QCursor::pos());
}

void ZorbelCalendarEvent::openAttachment(QtAction* action)
{
  // Looked up afresh, since the listing may have been dropped or replaced while the menu was open.
  // A name no longer found opens nothing.
  xcptref<SmartObject> const documents = eventDocumentsOf(mItemsAnswer);
  if (!documents || !action)
    return;
  QByteArray const name = action->objectName().toUtf8();
  xcptref<SmartObject> const document = documents->getChildWithName(name.constData());
  if (!document)
    return;
  XString const folder = projectFolder();
  DigitalFilePath path(Contact::kDefaultContact, folder.getConst(), name.constData());
  try {
    DigitalItemAccessDlg::OpenFile(this, document, path, mOpenedPath, nullptr, false, true, nullptr, nullptr);
  } catch (XException const& failure) {
    eventShowError(QString::fromUtf8(failure.what()));
  }
}

// Drops -----------------------------------------------------------------------------------------

void ZorbelCalendarEvent::dragEnterEvent(QDragEnterEvent* e)
{
  // Entering and dropping take the same decisions; dropEvent() tells them apart by the event's
  // type.
  dropEvent(e);
}

void ZorbelCalendarEvent::dropEvent(QDropEvent* e)
{
  // An event dropped on another is dropped on the day that holds it.
  QObject* const source = DazizuzoMonthlyWidget::SourceOf(e);
  // Must come before the look at the data: an event's drag also carries text, "Event", and would
  // otherwise end in the text branch below.
  if (DazizuzoMonthlyWidget::IsEventDrag(source)) {
    if (QuenbyCalendarNavPanel* const view = panel())
      view->takeEventDrop(source, day(), e);
    else
      e->ignore();
    return;
  }
  // Anything else may enter. What it holds is examined only at the drop.
  if (e->type() == QEvent::DragEnter) {
    e->acceptProposedAction();
    return;
  }
  QMimeData const* const data = e->mimeData();
  // Files are tested before text, because a drag of files often offers its paths as text too.
  if (data && data->hasUrls()) {
    e->acceptProposedAction();
    dropDesktopFiles(data->urls());
  } else if (data && data->hasText()) {
    e->acceptProposedAction();
    QString const text = data->text();
    if (text.startsWith(QLatin1String(DigitalItem::kContacts)))
      dropContact(text);
  } else {
    e->ignore();
  }
}

void ZorbelCalendarEvent::dropDesktopFiles(QList<QUrl> const& urls)
{
  QStringList files;
  QStringList refused;
  for (QUrl const& url : urls) {
    // A web address gives an empty path and a folder fails isFile(), so both are refused. With two
    // files and one link dropped, the box names the link and the two files are still added.
    QString const path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!path.isEmpty() && QFileInfo(path).isFile())
      files << path;
    else
      refused << url.toDisplayString();
  }
  if (!refused.isEmpty())
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Error"),
                       tr("Only files of this computer can be added to an event. These are not added:\n") +
                         refused.join(QLatin1Char('\n')));
  if (files.isEmpty())
    return;
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member.getConst(), me.password.getConst());
    QString const folder = QString::fromUtf8(projectFolder().getConst());
    QString const contact = QString::fromUtf8(Contact::kDefaultContact);
    // The files are imported before the task gets actions that open them. If an import throws, no
    // actions are added at all, while files imported before it remain.
    for (QString const& file : files)
      DigitalFileCommand::ImportFiles(file, contact, folder, &api, false, false);
    addOpenFileActionsToEvent(WorkflowTask::GetTaskID(uint32_t(getTaskID())).getConst(), files);
  } catch (XException const& failure) {
    eventShowError(QString::fromUtf8(failure.what()));
  }
}

void ZorbelCalendarEvent::addOpenFileActionsToEvent(char const* taskID, QStringList const& files)
{
  XStringList tasks;
  tasks.addLast(taskID);
  XStringList names;
  // Only the bare file name goes into the action, without its folder: "/home/plan.txt" becomes
  // "plan.txt".
  for (QString const& file : files)
    names.addLast(QFileInfo(file).fileName().toUtf8().constData());
  DadavediVuraraAPI(VedureraZeraruvInbox::Get()).addOpenFileActionsToTasks(tasks, names);
}

void ZorbelCalendarEvent::dropContact(QString const& text)
{
  // Declared outside the try block, so addresses found before a failure are kept and the
  // invitation still opens.
  QStringList recipients;
  try {
    std::shared_ptr<ContactSummaryTable const> const contacts =
      RuzizorEdezivu::Get().getContactSummaryTable(kContactCollection);
    QStringList lines = text.split(QLatin1Char('\n'));
    // The first line names the kind of data, and the contact identifiers follow one per line.
    // split() returns at least one part, so there is always a line to remove.
    lines.removeFirst();
    for (QString const& line : lines) {
      // Trimming also takes off a carriage return left over from line ends of two characters.
      QByteArray const contactID = line.trimmed().toUtf8();
      // "~" would make the identifier a path below another child.
      if (!contacts || contactID.isEmpty() || contactID.contains(SmartPath::GetSeparator()))
        continue;
      size_t const contact = contacts->find(std::string_view(contactID.constData(), size_t(contactID.size())));
      if (contact == ContactSummaryTable::kNotFound)
        continue;
      std::string_view const address = contacts->valueAt(contact, ContactSummary::kEmail);
      // A string_view need not end in a zero byte, so its length is passed along. Contacts without
      // an address are left out.
      QString const email = QString::fromUtf8(address.data(), qsizetype(address.size()));
      if (!email.isEmpty())
        recipients << email;
    }
  } catch (XException const& failure) {
    // Without the contact data there is nobody to look up: the member fills in the recipients.
    qWarning("The invitation's contacts cannot be read: %s", failure.what());
  }
  QString const name = QString::fromUtf8(summary()->getTaskName().getConst());
  QString const subject = QStringLiteral("You're invited to ") + name;
  // Plain text at this point, with start and length as the calendar shows them: an estimate of 1.5
  // hours reads "last for 90 minutes". It is escaped as a whole below, so a task name containing
  // "<" cannot become markup.
  QString const body = QStringLiteral("The date is set for ") + name + QStringLiteral(" -- it's scheduled to start on ") +
                       QString::fromUtf8(startTime().toString().getConst()) + QStringLiteral(" and last for ") +
                       QString::number(numMinutesInEvent()) + QStringLiteral(" minutes.  Hope you can make it!");
  // The mail's body is rich text: the task name is shown as written and the blanks are kept.
  QString const html =
    QStringLiteral("<html><body><p style=\"white-space:pre-wrap\">") + body.toHtmlEscaped() + QStringLiteral("</p></body></html>");
  auto* const mail = new SendPanel(recipients.join(QLatin1Char(',')).toUtf8().constData(), subject.toUtf8().constData(),
                                   html.toUtf8().constData(), false, nullptr, nullptr, "EventInvitation", Qt::Window);
  // No pointer to the window is kept, so closing it has to delete it. show() returns at once;
  // being application modal, the window blocks the others until it is closed.
  mail->setAttribute(Qt::WA_DeleteOnClose);
  mail->setWindowModality(Qt::ApplicationModal);
  mail->show();
}
