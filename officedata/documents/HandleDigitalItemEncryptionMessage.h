#pragma once
// A queued request to bring an item, or every item below a folder, in line with the encryption
// its folder requires (DigitalFileAPI::handleDeEncryption), after a copy or move across the
// private client site's border. The outbox worker runs it on a session of the outbox's
// database for the message's recipient with the stored password, never prompting.
//
// Stored: the value "DigitalPath", the path with its contact. A failure is not thrown on: its
// text reaches MdigitalItemEncryptionFailedCB (a Buffer const*, valid during the call) when
// one is set.
#include "officedata/documents/DigitalFilePath.h"
#include "session/RequestMessage.h"
#include "utility/CallBack.h"

class HandleDigitalItemEncryptionMessage : public RequestMessage
{
  SMART_CLASS(HandleDigitalItemEncryptionMessage, RequestMessage)

public:
  static char const* const kDigitalPath;

  // Set and cleared by the contact manager page; read and run under a lock of its own.
  static void SetEncryptionFailedCB(CallBack const& callBack);
  static void ClearEncryptionFailedCB();

  void setDigitalPath(DigitalFilePath const& path);
  DigitalFilePath getDigitalPath() const;

  void performRequest() override;

private:
  static CallBack MdigitalItemEncryptionFailedCB;
  // Runs the failure callback with the text, under its lock.
  static void TellFailure(char const* text);
};
