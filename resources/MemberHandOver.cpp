#include "resources/MemberHandOver.h"

#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCentreAPI.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace
{
QEvent::Type const kSentEvent = QEvent::Type(QEvent::registerEventType());

// A session of the resource centre for the logged-in member.
ResourceCentreAPI memberSession()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  return ResourceCentreAPI(db, member.getConst(), password.getConst());
}
} // namespace

MemberHandOver::MemberHandOver(QString const& member) : mMember(member) {}

MemberHandOver::~MemberHandOver()
{
  if (Outbox::IsInstantiated())
    Outbox::Get().removeCallbacksFor(static_cast<XObject*>(this));
}

MemberHandOver* MemberHandOver::Start(QString const& member, xcptref<Assignee> assignee)
{
  auto* const handOver = new MemberHandOver(member);
  // Watching first: the worker may deliver the message as soon as it is queued; its report is an
  // event, handled once the message is known here.
  // Callbacks know their objects as XObjects.
  Outbox::Get().addRequestsDoneCB(static_cast<XObject*>(handOver), static_cast<CallBack::Method>(&MemberHandOver::requestsDone));
  try {
    handOver->mName =
      memberSession().transferAllMemberTasksTo(member.toUtf8().constData(), assignee, &handOver->mMessage);
  } catch (...) {
    delete handOver;
    throw;
  }
  // No report follows a message that was not queued: its check finishes at once.
  if (!handOver->mMessage)
    QCoreApplication::postEvent(handOver, new QEvent(kSentEvent));
  return handOver;
}

void MemberHandOver::requestsDone(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(kSentEvent));
}

bool MemberHandOver::event(QEvent* e)
{
  if (e->type() != kSentEvent)
    return QObject::event(e);
  check();
  return true;
}

void MemberHandOver::check()
{
  if (mDone)
    return;
  // Not queued, so there is no outcome to follow: the member stays.
  if (!mMessage) {
    finish(false, QStringLiteral("The hand-over of the tasks of member '%1' could not be followed, so the member was "
                                 "kept.").arg(mMember));
    return;
  }
  // Under way, the message is under the worker's lock until the service answers: the report
  // that follows its turn brings the outcome.
  if (Outbox::IsInstantiated() && Outbox::Get().isUnderWay(mName.getConst()))
    return;
  XString const status = mMessage->getSendStatus();
  if (status == Message::kWaitingToBeSent && !mMessage->isOld())
    return;
  if (!(status == ServerComm::kServerOK)) {
    finish(false, QStringLiteral("The tasks of member '%1' were not handed over, so the member was kept: %2")
                    .arg(mMember, QString::fromUtf8(status.getConst())));
    return;
  }
  // The deletion's request runs the events meanwhile: a report that comes then finds it under way.
  mDone = true;
  try {
    memberSession().deleteResource(mMember.toUtf8().constData());
  } catch (XException const& error) {
    finish(false, QString::fromUtf8(error.what()));
    return;
  }
  finish(true, QString());
}

void MemberHandOver::finish(bool deleted, QString const& failure)
{
  mDone = true;
  if (Outbox::IsInstantiated())
    Outbox::Get().removeCallbacksFor(static_cast<XObject*>(this));
  if (!deleted)
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), failure);
  emit finished(deleted);
  deleteLater();
}
