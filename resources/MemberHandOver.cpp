#include "resources/MemberHandOver.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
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
    Outbox::Get().removeCallbacksFor(this);
}

MemberHandOver* MemberHandOver::Start(QString const& member, xcptref<Assignee> assignee)
{
  auto* const handOver = new MemberHandOver(member);
  // Watching first: the worker may deliver the message before the name is back.
  Outbox::Get().addMessageSentCB(handOver, static_cast<CallBack::Method>(&MemberHandOver::messagesSent), nullptr);
  try {
    handOver->mMessageName = memberSession().transferAllMemberTasksTo(member.toUtf8().constData(), assignee);
  } catch (...) {
    delete handOver;
    throw;
  }
  // A pass that ran before the name was known is caught up with here.
  QCoreApplication::postEvent(handOver, new QEvent(kSentEvent));
  return handOver;
}

void MemberHandOver::messagesSent(void const*)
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
  if (mDone || mMessageName.isEmpty())
    return;
  if (!Outbox::IsInstantiated()) {
    finish(false, QStringLiteral("The outbox was closed before the tasks of member '%1' were handed over, so the member "
                                 "was kept.").arg(mMember));
    return;
  }
  xcptref<SmartObject> const waiting = Outbox::Get().getOutboxRef()->getChildWithName(mMessageName.getConst());
  if (waiting) {
    if (!waiting->isDerivedFrom(Message::GetType()))
      return;
    xcptref<Message> const message(waiting);
    XString const status = message->getSendStatus();
    // Still to go, or going again on the next pass.
    if (status == Message::kWaitingToBeSent && !message->isOld())
      return;
    finish(false, QStringLiteral("The tasks of member '%1' were not handed over, so the member was kept: %2")
                    .arg(mMember, QString::fromUtf8(status.getConst())));
    return;
  }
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
    Outbox::Get().removeCallbacksFor(this);
  if (!deleted)
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), failure);
  emit finished(deleted);
  deleteLater();
}
