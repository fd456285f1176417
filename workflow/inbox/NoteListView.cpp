#include "workflow/inbox/NoteListView.h"

#include "controls/ProgramResourceDocument.h"
#include "workflow/inbox/TimeSpentDlg.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanel.h"
#include "messenger/ItemLink.h"
#include "objects/model/SmartIterator.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cstring>
#include <memory>

char const* const NoteListView::kComments = "Comments";
char const* const NoteListView::kSelectionInstructions = "(Select Note(s) from above to view note details)";
char const* const NoteListView::kTimeSheetEntry = "TimeSheetEntry";
char const* const NoteListView::kDuviZoviTimeEntry = "DuviZoviEntry";
char const* const NoteListView::kTimeSpentColumn = "Time Spent";

namespace
{
char const* const kDate = "Date";
char const* const kNoValue = "-----";
char const* const kNoName = "----------";
char const* const kProjectTask = "Project/Task";
char const* const kResource = "Resource";
char const* const kNoComments = "(no comments)";

NoteListView::TimeSpentDialogFactory& timeSpentDialogFactory()
{
  static NoteListView::TimeSpentDialogFactory factory;
  return factory;
}

XString hoursOf(double minutes)
{
  XString text;
  text.fromFloat(minutes != 0.0 ? minutes * (1.0 / 60) : 0.0, 2);
  return text;
}

double minutesOf(xcptref<SmartObject> const& note)
{
  return note->getDouble(ProgressNote::kTimeSpent, 0.0);
}

XString escaped(XString const& text)
{
  return XString(QString::fromUtf8(text.getConst()).toHtmlEscaped().toUtf8().constData());
}

// The widgets of the time-spent dialog that only take the time, hidden when only a comment is
// asked for.
char const* const kTimeEntryWidgets[] = {
  "mRecordTimeSpentOn",   "mTimeSpentType",   "mTimeSpentHoursRadio", "mTimeSpentHours",
  "mTimeSpentSeperator",  "mTimeSpentMinutes", "mTimeSpentRangeRadio", "mTimeSpentRangeStart",
  "mTimeRangeSeperator",  "mTimeSpentRangeEnd",
};
} // namespace

NoteListViewItem::NoteListViewItem(SmartListView* list) : SmartListViewItem(list) {}

NoteListViewItem::NoteListViewItem(NoteListViewItem* parent) : SmartListViewItem(parent) {}

NoteListViewItem::NoteListViewItem(SmartListView* list, NoteListViewItem* after) : SmartListViewItem(list, after) {}

QString NoteListViewItem::key(int column, bool ascending) const
{
  XString sortKey;
  if (GetSortStr(dynamic_cast<NoteListView*>(listView()), sortKey, getObjectRef(), column))
    return QString::fromUtf8(sortKey.getConst());
  return SmartListViewItem::key(column, ascending);
}

bool NoteListViewItem::GetSortStr(NoteListView* list, XString& key, xcptref<SmartObject> note, int column)
{
  if (!list || !note || list->columnText(column) != QLatin1String(kDate))
    return false;
  PTime date;
  xcptref<ProgressNote>(note)->getDate(date);
  key << date.getDateTime();
  return true;
}

void NoteListView::SetTimeSpentDialogFactory(TimeSpentDialogFactory factory)
{
  timeSpentDialogFactory() = std::move(factory);
}

NoteListView::NoteListView(QWidget* parent, char const* name) : SmartListView(parent, name) {}

NoteListView::~NoteListView() = default;

void NoteListView::CopyFromToList(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox,
                                  signed char action)
{
  list->clear();
  int const timeColumn = list->getColumnWithText(kTimeSpentColumn, false);
  if (timeColumn >= 0)
    list->setColumnAlignment(timeColumn, Qt::AlignRight);
  double total = 0.0;
  if (notes) {
    NoteListViewItem* last = nullptr;
    SmartIterator children = notes->getIterToFirstAbstractChild();
    while (!children.isNull()) {
      xcptref<SmartObject> const note = children.next(nullptr);
      // Anything else kept among the notes is no row.
      if (!note || !note->isDerivedFrom(ProgressNote::GetType()))
        continue;
      if (action == -1 || note->getUint8(ProgressNote::kAction, 0) == uint8_t(action))
        last = list->addToList(note, total, inbox, last);
    }
  }
  ShowTotalTimeSpent(list, total);
}

NoteListViewItem* NoteListView::addToList(xcptref<SmartObject> note, double& totalMinutes,
                                          VedureraZeraruvInbox& inbox, NoteListViewItem* after)
{
  auto* const row = new NoteListViewItem(this, after);
  copyFromToItem(note, row, inbox);
  totalMinutes += minutesOf(note);
  return row;
}

void NoteListView::copyFromToItem(xcptref<SmartObject> note, NoteListViewItem* row, VedureraZeraruvInbox& inbox)
{
  int const projectTaskColumn = getColumnWithText(kProjectTask, false);
  int const timeColumn = getColumnWithText(kTimeSpentColumn, false);
  for (int column = 0; column < columns(); ++column) {
    XString const key = getSafeColumnTitle(static_cast<unsigned char>(column));
    XString const text = getValue(note, key, inbox);
    if (column == 0)
      setNoteIcon(note, row);
    else if (column == timeColumn)
      row->setRenameEnabled(column, true);
    else if (column == projectTaskColumn)
      setProjectTaskIcon(note, row, static_cast<unsigned char>(column));
    if (key == kComments)
      row->setRenameEnabled(column, true);
    row->setText(column, QCoreApplication::translate("NoteListView", text.getConst()));
  }
  setDataForItem(row, note);
}

XString NoteListView::getValue(xcptref<SmartObject> note, char const* key, VedureraZeraruvInbox& inbox)
{
  if (std::strstr(key, "TimeSpent"))
    return getTimeSpent(note);
  if (std::strcmp(key, "ProjectTask") == 0)
    return getParentName(note);
  if (std::strcmp(key, ProgressNote::kDate) == 0)
    return GetDateTime(note, inbox);
  if (std::strcmp(key, ProgressNote::kAction) == 0 || std::strcmp(key, "Type") == 0)
    return GetActionText(inbox, note, false);
  if (std::strcmp(key, kComments) == 0)
    return getCommentText(note, kComments);
  if (std::strcmp(key, kResource) == 0) {
    XString const fullName = note->getXString(ProgressNote::kFullName, "");
    return fullName.isEmpty() ? xcptref<ProgressNote>(note)->getAddedBy() : fullName;
  }
  if (std::strcmp(key, "Task") == 0) {
    if (!xcptref<ProgressNote>(note)->isForTask())
      return XString(kNoValue);
    xcptref<SmartObject> const container = note->getParent(1);
    xcptref<SmartObject> const task = container ? container->getParent(1) : nullptr;
    return task ? task->getXString(WorkflowTask::kTaskName, "") : XString();
  }
  return SmartListView::getValue(note, key);
}

XString NoteListView::getCommentText(xcptref<SmartObject> note, char const* key)
{
  XString const stored = note->getXString(key, "");
  QString const plain = QtRichTextEditorPanel::GetPlainTextFrom(stored.getConst());
  constexpr qsizetype kPreviewLength = 60;
  qsizetype const lineEnd = plain.indexOf(QLatin1Char('\n'));
  QString preview;
  if (lineEnd >= 0)
    preview = plain.left(std::min(lineEnd, kPreviewLength)) + QStringLiteral("...");
  else if (plain.size() > kPreviewLength)
    preview = plain.left(kPreviewLength) + QStringLiteral("...");
  else
    preview = plain;
  preview = preview.trimmed();
  if (preview.isEmpty())
    return XString(kNoComments);
  return XString(preview.toUtf8().constData());
}

XString NoteListView::getParentName(xcptref<SmartObject> note)
{
  XString name = note->getXString(ProgressNote::kProjectName, "");
  if (name.isEmpty())
    name = note->getXString(ProgressNote::kTaskName, "");
  return name.isEmpty() ? XString(kNoName) : name;
}

XString NoteListView::getTimeSpent(xcptref<SmartObject> note)
{
  double const minutes = minutesOf(note);
  return minutes != 0.0 ? hoursOf(minutes) : XString(kNoValue);
}

XString NoteListView::GetActionText(VedureraZeraruvInbox& inbox, xcptref<SmartObject> note, bool withAuthor)
{
  xcptref<ProgressNote> const progress(note);
  ProgressNote::Action const action = progress->getAction();
  XString format;
  if (action == ProgressNote::kTaskDueDateChanged || action == ProgressNote::kProjectDueDateChanged)
    format = MemberProfile::GetTimeFormatString(inbox.getDB(), inbox.getMemberName());
  return progress->getActionText(format, withAuthor);
}

XString NoteListView::GetDateTime(xcptref<SmartObject> note, VedureraZeraruvInbox& inbox)
{
  PTime date;
  xcptref<ProgressNote>(note)->getDate(date);
  return date.toString(MemberProfile::GetTimeFormatString(inbox.getDB(), inbox.getMemberName()),
                       PTime::kDefaultMaxDateStringLen);
}

char const* NoteListView::NoteIconName(unsigned action)
{
  switch (action) {
  case ProgressNote::kTimeRecorded:
    return "form.png";
  case ProgressNote::kDuviZoviEntry:
  case ProgressNote::kTimeSheetEntry:
    return "duviZovi.png";
  case ProgressNote::kTaskAssigned:
    return "noteAssignedTask.png";
  case ProgressNote::kTaskClaimed:
    return "noteAvailableTask.png";
  case ProgressNote::kTaskTransferred:
    return "noteTransferTask.png";
  case ProgressNote::kTaskClosed:
    return "noteClosedTask.png";
  case ProgressNote::kTaskSuspended:
    return "noteSuspendedTask.png";
  case ProgressNote::kTaskWaitingOnDependency:
    return "noteWaitingTask.png";
  case ProgressNote::kTaskWaitingOnFormSubmission:
    return "noteWaitingTaskOnForm.png";
  case ProgressNote::kActionPerformed:
    return "actionPerformed.png";
  case ProgressNote::kTaskCreated:
    return "newTask.png";
  case ProgressNote::kProjectCreated:
  case ProgressNote::kProjectReopened:
    return "startProject.png";
  case ProgressNote::kTaskReactivated:
    return "reactivateTask.png";
  case ProgressNote::kProjectClosed:
    return "closedProject.png";
  case ProgressNote::kTaskDueDateChanged:
    return "taskDueDateChanged.png";
  case ProgressNote::kProjectDueDateChanged:
    return "projectDueDateChanged.png";
  case ProgressNote::kProjectNameChanged:
    return "projectNameChanged.png";
  case ProgressNote::kProjectCancelled:
    return "cancelProject.png";
  case ProgressNote::kTaskDeleted:
    return "delete.png";
  case ProgressNote::kProjectParentageChanged:
    return "subProject.png";
  default:
    return "noteTaskWithError.png";
  }
}

void NoteListView::setNoteIcon(xcptref<SmartObject> note, NoteListViewItem* row)
{
  row->setPixmap(0, QtMIMEfactory::GetPixmap(NoteIconName(note->getUint8(ProgressNote::kAction, 0))));
}

void NoteListView::setProjectTaskIcon(xcptref<SmartObject> note, NoteListViewItem* row, unsigned char column)
{
  if (!note->getXString(ProgressNote::kProjectName, "").isEmpty())
    row->setPixmap(column, QtMIMEfactory::GetPixmap("project.png"));
  else if (!note->getXString(ProgressNote::kTaskName, "").isEmpty())
    row->setPixmap(column, QtMIMEfactory::GetPixmap("assignedTask.png"));
}

void NoteListView::ShowTotalTimeSpent(NoteListView* list)
{
  double total = 0.0;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
    if (xcptref<SmartObject> const note = ObjectOf(row))
      total += minutesOf(note);
  ShowTotalTimeSpent(list, total);
}

void NoteListView::ShowTotalTimeSpent(NoteListView* list, double totalMinutes)
{
  for (int column = 0; column < list->columns(); ++column) {
    if (list->getSafeColumnTitle(static_cast<unsigned char>(column)).find("TimeSpent") < 0)
      continue;
    XString title("Time Spent ( ");
    title << hoursOf(totalMinutes) << " Total Hours)";
    list->setColumnText(column, QString::fromUtf8(title.getConst()));
    return;
  }
}

void NoteListView::AddNewNoteItem(NoteListView* list)
{
  // One entry row at a time: the one made before goes.
  for (char const* entry : {kTimeSheetEntry, kDuviZoviTimeEntry})
    if (LegacyListViewItem* const old = list->getItemWithSmartName(entry)) {
      list->takeItem(old);
      delete old;
    }

  bool hasDateColumn = false;
  for (int column = 0; column < list->columns(); ++column)
    hasDateColumn = hasDateColumn || list->columnText(column) == QLatin1String(kDate);
  int entryColumn = -1;
  for (int column = 0; column < list->columns() && entryColumn < 0; ++column)
    if ((column == 0 && list->columnText(0) == QLatin1String(kComments)) ||
        list->columnText(column) == QLatin1String(kDate))
      entryColumn = column;
  if (entryColumn < 0)
    return;

  auto* const row = new NoteListViewItem(list, dynamic_cast<NoteListViewItem*>(list->lastItem()));
  row->setPixmap(0, QtMIMEfactory::GetPixmap("newDuviZovi.png"));
  for (int column = 0; column < list->columns(); ++column) {
    QString const title = list->columnText(column);
    if (column == entryColumn)
      row->setText(column, QStringLiteral("New Entry"));
    else if (title == QLatin1String(kProjectTask) || title.contains(QLatin1String(kTimeSpentColumn)) ||
             title == QLatin1String(kResource) || (title == QLatin1String(kComments) && column != 0))
      row->setText(column, QString::fromLatin1(kNoName));
    if (title != QLatin1String(kResource) && title != QLatin1String(kDate))
      row->setRenameEnabled(column, true);
  }

  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setName(hasDateColumn ? kDuviZoviTimeEntry : kTimeSheetEntry);
  list->setDataForItem(row, note);
}

namespace
{
bool readHours(QString text, double& hours)
{
  text = text.trimmed();
  if (text.isEmpty()) {
    hours = 0;
    return true;
  }
  // The thousands separators that the number check lets through.
  text.remove(QLatin1Char(','));
  bool number = false;
  hours = text.toDouble(&number);
  return number;
}
} // namespace

bool NoteListView::ReadHoursCell(LegacyListViewItem* row, int column, char const* previous, double& minutes)
{
  if (!AssureItemIsFloat(row, static_cast<unsigned long>(column), previous))
    return false;
  double hours = 0;
  if (!readHours(row->text(column), hours) || hours < 0 || hours > kMostHoursPerEntry) {
    RefuseEntry(row, column, QStringLiteral("Invalid Entry"),
                QStringLiteral("The time spent must be from 0 to %1 hours.").arg(kMostHoursPerEntry), previous);
    return false;
  }
  minutes = hours * 60;
  return true;
}

double NoteListView::MinutesInCell(LegacyListViewItem* row, int column)
{
  double hours = 0;
  return readHours(row->text(column), hours) ? hours * 60 : 0;
}

XString NoteListView::CommentsFromCell(LegacyListViewItem* row, int column)
{
  QString const typed = row->text(column);
  if (typed == QLatin1String(kNoName) || typed == QLatin1String(kNoComments) || typed.trimmed().isEmpty())
    return XString();
  return XString(QtRichTextEditorPanel::GetRichTextFrom(typed.toUtf8().constData()).toUtf8().constData());
}

bool NoteListView::isCommentEdited(xcptref<SmartObject> note, LegacyListViewItem* row, int column)
{
  return row->text(column) != QString::fromUtf8(getCommentText(note, kComments).getConst());
}

void NoteListView::SelectNotes(NoteListView* list, QTextEdit* pane, VedureraZeraruvInbox& inbox)
{
  XString html;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      if (auto* const noteRow = dynamic_cast<NoteListViewItem*>(row))
        AddToDisplayStr(list, html, noteRow, inbox);
  if (html.isEmpty())
    html << "<B>" << kSelectionInstructions << "</B>";
  pane->setHtml(QString::fromUtf8(html.getConst()));
}

void NoteListView::AddToDisplayStr(NoteListView*, XString& html, NoteListViewItem* row, VedureraZeraruvInbox& inbox)
{
  if (xcptref<SmartObject> const note = row->getObjectRef())
    AddToDisplayStr(xcptref<ProgressNote>(note), html, inbox, true);
}

void NoteListView::AddToDisplayStr(xcptref<ProgressNote> note, XString& html, VedureraZeraruvInbox& inbox,
                                   bool withAction)
{
  html << "<DL><DT><B>" << escaped(GetDateTime(note, inbox)) << " - "
       << escaped(withAction ? GetActionText(inbox, note, true) : note->getAddedBy()) << "</B></DT>";
  XString const comments = note->getComments();
  if (!comments.isEmpty())
    html << "<DD>" << SafeCommentsHTML(comments) << "</DD>";
  html << "</DL><BR>";
}

bool NoteListView::IsAllowedLink(QString const& address)
{
  if (address.startsWith(QLatin1String(ItemLink::kScheme), Qt::CaseInsensitive))
    return true;
  QString const scheme = QUrl(address).scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

XString NoteListView::SafeCommentsHTML(XString const& comments)
{
  QString const text = QString::fromUtf8(comments.getConst());
  ProgramResourceDocument document;
  if (Qt::mightBeRichText(text))
    document.setHtml(text);
  else
    document.setPlainText(text);
  // Every link the pane could follow is one of ours or a web page; other anchors become text.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
      QTextFragment const fragment = part.fragment();
      QTextCharFormat const format = fragment.charFormat();
      if (!format.isAnchor() || IsAllowedLink(format.anchorHref()))
        continue;
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      QTextCharFormat plain = format;
      plain.setAnchor(false);
      plain.setAnchorHref(QString());
      plain.setAnchorNames({});
      // Nor does it look like one.
      plain.clearForeground();
      plain.setFontUnderline(false);
      cursor.setCharFormat(plain);
    }
  }
  QString body = document.toHtml();
  qsizetype const open = body.indexOf(QLatin1String("<body"));
  qsizetype const start = open < 0 ? -1 : body.indexOf(QLatin1Char('>'), open);
  qsizetype const end = body.lastIndexOf(QLatin1String("</body>"));
  if (start >= 0 && end > start)
    body = body.mid(start + 1, end - start - 1);
  return XString(body.trimmed().toUtf8().constData());
}

QDialog* NoteListView::MakeTimeSpentDialog(TimeSpentRequest const& request)
{
  if (timeSpentDialogFactory())
    return timeSpentDialogFactory()(request);
  if (!request.inbox)
    return nullptr;
  VedureraZeraruvInbox& inbox = *request.inbox;
  if (request.existingNote && request.day)
    return new TimeSpentDlg(request.note, inbox, *request.day, true, request.caption);
  if (request.existingNote)
    return new TimeSpentDlg(request.note, inbox, true, request.action, request.caption);
  if (request.day)
    return new TimeSpentDlg(request.notes, inbox, *request.day, request.caption);
  return new TimeSpentDlg(request.notes, inbox, request.action, request.caption);
}

bool NoteListView::RunTimeSpentDialog(TimeSpentRequest const& request, bool notesOnly)
{
  std::unique_ptr<QDialog> const dialog(MakeTimeSpentDialog(request));
  if (!dialog)
    return false;
  if (notesOnly) {
    for (char const* name : {"mTimeSpentDate", "mTimeSpentTime"})
      if (QWidget* const field = dialog->findChild<QWidget*>(QString::fromLatin1(name)))
        field->setEnabled(false);
    for (char const* name : kTimeEntryWidgets)
      if (QWidget* const widget = dialog->findChild<QWidget*>(QString::fromLatin1(name)))
        widget->hide();
  }
  return ModalQuestion::Run(dialog.get()) == QDialog::Accepted;
}

bool NoteListView::NewNote(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox,
                           ProgressNote::Action action, signed char filter, bool refresh, char const* caption,
                           bool notesOnly)
{
  TimeSpentRequest request;
  request.notes = notes;
  request.inbox = &inbox;
  request.action = action;
  request.caption = caption;
  if (!RunTimeSpentDialog(request, notesOnly))
    return false;
  if (refresh)
    CopyFromToList(notes, list, inbox, filter);
  return true;
}

bool NoteListView::NewNote(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox,
                           PTime& date, signed char filter)
{
  TimeSpentRequest request;
  request.notes = notes;
  request.inbox = &inbox;
  request.day = &date;
  if (!RunTimeSpentDialog(request, false))
    return false;
  CopyFromToList(notes, list, inbox, filter);
  return true;
}

bool NoteListView::ViewNote(xcptref<SmartObject> notes, xcptref<ProgressNote> note, NoteListView* list,
                            VedureraZeraruvInbox& inbox, ProgressNote::Action action)
{
  TimeSpentRequest request;
  request.notes = notes;
  request.note = note;
  request.inbox = &inbox;
  request.action = action;
  request.existingNote = true;
  if (!RunTimeSpentDialog(request, false))
    return false;
  CopyFromToList(notes, list, inbox, static_cast<signed char>(action));
  return true;
}

bool NoteListView::ViewNote(xcptref<SmartObject> notes, xcptref<ProgressNote> note, NoteListView* list,
                            VedureraZeraruvInbox& inbox, PTime& date)
{
  TimeSpentRequest request;
  request.notes = notes;
  request.note = note;
  request.inbox = &inbox;
  request.day = &date;
  request.existingNote = true;
  if (!RunTimeSpentDialog(request, false))
    return false;
  CopyFromToList(notes, list, inbox, -1);
  return true;
}
