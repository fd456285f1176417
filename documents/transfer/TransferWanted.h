#pragma once
// Whether a transfer dialog still wants its transfer: set when the dialog is made, cleared when
// the member cancels or the dialog closes, both on the GUI thread. The request messages read it
// on the outbox worker through the address of their target, never through the dialog itself; a
// target that has gone (or never set its flag) wants nothing.
class QObject;

class TransferWanted
{
public:
  // The target wants its transfer until Clear or until it is destroyed.
  static void Set(QObject* target);
  static void Clear(QObject const* target);
  static bool IsWanted(QObject const* target);
};
