/*
 * Fetches the member's exam list from their own custom data through the outbox and judges what
 * comes back. Start queues the request and returns its outbox name, which the caller keeps for
 * Cancel. The reply arrives as an event at the target, and Read turns it into either a list or an
 * error text, using Check to refuse malformed lists. Changes to the object database are made
 * inside a SmartTransaction.
 */
#include "assistants/education/exams/ExamListRequest.h"

#include "assistants/education/exams/Exam.h"
#include "contacts/ContactRequestMessages.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/ResourceCache.h"

#include <QEvent>
#include <QSet>

namespace
{
// What the service answers for a branch that the member's custom data lacks.
char const kNotFound[] = "404";

// Dereferences its argument, so callers rule out null first, as Check does for both the list and
// its entries.
bool isPlainRecord(xcptref<SmartObject> const& object)
{
  return object->isOfType(SmartObject::GetType()) || object->isOfType(Exam::GetType());
}

void destroy(xcptref<SmartObject> const& object)
{
  SmartTransaction removing(SkillSetManager::GetDB());
  modify(object)->shatter();
}
} // namespace

namespace ExamListRequest
{
XString Start(QObject* target, int eventNumber, SmartPath const& basePath)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const contactID = ResourceCache::Get().getContactIDfor(member.getConst());
  SmartTransaction making(db);
  xcptref<GetCustomDataMessage> const message(new GetCustomDataMessage(target, eventNumber));
  {
    // The inner block ends the write access before the message is handed to the outbox.
    xcptref<GetCustomDataMessage>::WriteAccess const filling(message);
    filling->addressToSelf();
    filling->setValue(GetCustomDataMessage::kContactID, contactID.getConst());
    filling->setValue(GetCustomDataMessage::kSubBranch, basePath.getConst());
  }
  return Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void Cancel(XString& outboxName)
{
  // Testing for the instance first means that cancelling never calls Get on an outbox that does
  // not exist.
  if (!outboxName.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(outboxName.getConst());
  // Cleared even when nothing was cancelled, so a second Cancel with the same variable does
  // nothing.
  outboxName = XString();
}

Outcome Read(QEvent const* event)
{
  Outcome outcome;
  if (auto const* failure = dynamic_cast<QtErrorEvent const*>(event)) {
    QString const text = failure->getErrorMsg();
    // A member with no stored branch simply has no exams yet: a text such as "404 Not Found" gives
    // a new empty object and no error. Any other failure becomes the error text.
    if (text.startsWith(QLatin1String(kNotFound))) {
      SmartTransaction making(SkillSetManager::GetDB());
      outcome.exams = xcptref<SmartObject>(new SmartObject());
    } else
      outcome.error = text.isEmpty() ? QStringLiteral("The request failed without a reason.") : text;
    return outcome;
  }
  // A null event or one of another type leaves received null, which Check reports as a missing
  // list.
  auto const* answer = dynamic_cast<SmartEvent const*>(event);
  xcptref<SmartObject> const received = answer ? answer->getObjectRef() : xcptref<SmartObject>();
  outcome.error = Check(received);
  // A refused list is destroyed here because the outcome carries only the error, and the caller
  // gets no reference through which to remove it.
  if (outcome.ok())
    outcome.exams = received;
  else if (received)
    destroy(received);
  return outcome;
}

QString Check(xcptref<SmartObject> const& exams)
{
  if (!exams)
    return QStringLiteral("The service sent no list.");
  if (!isPlainRecord(exams))
    return QStringLiteral("The service sent a %1 in place of a list.").arg(QString::fromLatin1(exams->getType()));
  // Names are compared in lower case, so "Midterm" and "midterm" count as duplicates. Blanks are
  // trimmed only for the empty test, so "A" and "A " remain two names.
  QSet<QString> seen;
  for (SmartIterator it = exams->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const record = it.next(&name);
    QString const shown = QString::fromUtf8(name.getConst());
    if (shown.trimmed().isEmpty())
      return QStringLiteral("The service sent an entry without a name.");
    if (!record || !isPlainRecord(record))
      return QStringLiteral("The service sent an entry that is no record (\"%1\").").arg(shown);
    if (seen.contains(shown.toLower()))
      return QStringLiteral("The service sent two entries named \"%1\".").arg(shown);
    seen.insert(shown.toLower());
  }
  // The null string means the list was accepted; Read stores it as the outcome's error.
  return QString();
}
} // namespace ExamListRequest
