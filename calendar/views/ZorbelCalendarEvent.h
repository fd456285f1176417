#pragma once
// One event in the month, week and day views: its label (start and task name) and, when the task
// has documents to open, the attachment icon. A left click opens the event's details, one on the
// icon lists the documents of the task's project and opens the one chosen; a right click offers
// the event's menu, or the icon's. Pressing the left button and leaving the widget drags the event,
// which the month view moves to the day it is dropped on. Local files dropped on the event become
// documents of its project and open-file actions of its task; a drag of contacts opens an
// invitation mail to them.
#include "controls/QtCalendarEvent.h"

#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

class QMenu;
class QMimeData;
class QuenbyCalendarNavPanel;
class QtAction;
class SmartObject;
class TaskSummary;

class ZorbelCalendarEvent : public QtCalendarEvent
{
  Q_OBJECT

public:
  // The answer of the documents request.
  static constexpr int kAttachmentsEvent = 1008;
  // The contacts an invitation looks the dropped identifiers up in: the member's own collection.
  static char const* const kContactCollection;

  // Runs the drag of an event widget's data (owned by the starter from then on); the default runs
  // Qt's drag loop, which a journey replaces to deliver the drop itself.
  using DragStarter = std::function<void(ZorbelCalendarEvent* source, QMimeData* data)>;
  static void SetDragStarter(DragStarter starter);
  // The event widget whose drag runs now, for a drop whose event names no source; null when none.
  static ZorbelCalendarEvent* Dragged();

  ZorbelCalendarEvent(QWidget* parent, unsigned long taskID, bool hasAttachments);
  ~ZorbelCalendarEvent() override;

  void setSummary(xcptref<SmartObject> summary);
  xcptref<TaskSummary> summary() const;
  unsigned long getTaskID() const;
  // The rule of the navigation panel: the end is the due date, the length the estimated time.
  PTime startTime() const;
  unsigned long numMinutesInEvent() const;
  // The digital-file folder of the task's project: "Projects~<project id>".
  XString projectFolder() const;

  // Withdraws a documents request still under way and drops the last answer.
  void cancelAttachments();
  void displayAttachmentList();
  void showAttachmentListMenu(QPoint pos);
  void showAttachmentMenu(QPoint pos);
  void showEventMenu(QPoint pos);
  bool isMouseOverAttachment(QMouseEvent* e) const;

  QMenu* eventMenu() const { return mEventMenu; }
  QMenu* attachmentMenu() const { return mAttachmentMenu; }
  QMenu* attachmentListMenu() const { return mAttachmentListMenu; }

public slots:
  virtual void viewEvent();
  // A new event on this day: only from a day cell of the month view.
  virtual void newEvent();
  // Asks, then cancels the event's task; the views lose it at their next refill.
  virtual void deleteEvent();
  virtual void openAttachment(QtAction* action);

protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

  // The dropped contact list: "Contacts", then one identifier a line.
  void dropContact(QString const& text);
  // Files of this computer become documents of the project, then open-file actions of the task;
  // anything else is refused with a note.
  void dropDesktopFiles(QList<QUrl> const& urls);
  void addOpenFileActionsToEvent(char const* taskID, QStringList const& files);

private:
  // The first navigation panel above the widget; null outside one.
  QuenbyCalendarNavPanel* panel() const;
  // The day whose cell holds the widget; invalid outside one.
  QDate day() const;
  // Drags the event when the left button is still held.
  void dragIfHeld();
  void takeAttachments(QEvent* e);

  int mButtonState = 0;
  xcptref<SmartObject> mSummary;
  QMenu* mAttachmentListMenu = nullptr;
  QMenu* mAttachmentMenu = nullptr;
  QMenu* mEventMenu = nullptr;
  // The outbox's name of the documents request under way; empty when none.
  XString mItemsRequest;
  // While a withdrawn request's answer is taken: it is dropped unseen.
  bool mDroppingAnswers = false;
  xcptref<SmartObject> mItemsAnswer;
  // Where the opening of a document writes its path; the opening forgets it when this widget goes.
  QString mOpenedPath;
};
