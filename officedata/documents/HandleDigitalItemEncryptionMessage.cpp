#include "officedata/documents/HandleDigitalItemEncryptionMessage.h"

#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <mutex>

SMART_REGISTER_CLASS(HandleDigitalItemEncryptionMessage)

char const* const HandleDigitalItemEncryptionMessage::kDigitalPath = "DigitalPath";

CallBack HandleDigitalItemEncryptionMessage::MdigitalItemEncryptionFailedCB;

namespace {

std::mutex& encryptionFailedLock()
{
  static std::mutex lock;
  return lock;
}

} // namespace

bool HandleDigitalItemEncryptionMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void HandleDigitalItemEncryptionMessage::SetEncryptionFailedCB(CallBack const& callBack)
{
  std::lock_guard<std::mutex> const guard(encryptionFailedLock());
  MdigitalItemEncryptionFailedCB = callBack;
}

void HandleDigitalItemEncryptionMessage::ClearEncryptionFailedCB()
{
  std::lock_guard<std::mutex> const guard(encryptionFailedLock());
  MdigitalItemEncryptionFailedCB = CallBack();
}

void HandleDigitalItemEncryptionMessage::TellFailure(char const* text)
{
  std::lock_guard<std::mutex> const guard(encryptionFailedLock());
  if (MdigitalItemEncryptionFailedCB.isNull())
    return;
  Buffer message;
  message << text;
  MdigitalItemEncryptionFailedCB.execute(&message);
}

void HandleDigitalItemEncryptionMessage::setDigitalPath(DigitalFilePath const& path)
{
  setValue(kDigitalPath, path.getDigitalPath(true).getConst());
}

DigitalFilePath HandleDigitalItemEncryptionMessage::getDigitalPath() const
{
  DigitalFilePath path;
  path.setDigitalPath(getXString(kDigitalPath, ""));
  return path;
}

void HandleDigitalItemEncryptionMessage::performRequest()
{
  try {
    SmartManager& db = Outbox::Get().getDB();
    XString const member = getRecipient();
    XString const password = MemberProfile::GetMemberPassword(db, member, false);
    DigitalFileAPI session(db, member, password);
    session.handleDeEncryption(getDigitalPath());
  } catch (XException const& e) {
    TellFailure(e.what());
  }
}
