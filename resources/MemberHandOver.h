#pragma once
// The hand-over of all of a member's tasks to an assignee, and then the member's deletion. The
// hand-over only waits in the outbox as a bulk message; the member is deleted once the outbox has
// delivered it, so that no task is left with a member who no longer exists. A hand-over that the
// outbox could not deliver keeps the member and is reported in an "Error" box.
//
// The outbox tells of carried-out requests on its worker once their outcome is stored; the
// handler only posts an event, and the follow-up runs on the GUI thread. The object outlives the
// dialog that started it and deletes itself when done.
#include "objects/model/xcptref.h"
#include "utility/XObject.h"
#include "utility/XString.h"

#include <QObject>
#include <QString>

class Assignee;
class Message;

class MemberHandOver : public QObject, public XObject
{
  Q_OBJECT

public:
  // Queues the hand-over (throws XException when it cannot be queued) and follows it.
  static MemberHandOver* Start(QString const& member, xcptref<Assignee> assignee);
  ~MemberHandOver() override;

  QString member() const { return mMember; }

signals:
  // The member was deleted on the resource centre (true), or kept (false) after a failure that
  // was reported.
  void finished(bool deleted);

protected:
  bool event(QEvent* e) override;

private:
  explicit MemberHandOver(QString const& member);
  // On the outbox's worker.
  void requestsDone(void const*);
  // Where the message stands now; finishes when it was delivered or failed.
  void check();
  // A failure's text goes into the "Error" box.
  void finish(bool deleted, QString const& failure);

  QString mMember;
  // The queued hand-over, also once the outbox has filed it away, and its name in the outbox.
  xcptref<Message> mMessage;
  XString mName;
  // Finished, or the deletion is under way.
  bool mDone = false;
};
