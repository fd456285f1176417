#pragma once
// The free-standing send windows that other modules open for the member (a new e-mail to a contact,
// tell-a-friend, a site password reset). One registry per process, made by InitializePrimary. A
// closed window is deleted, and the registry forgets it as it goes.
#include "platform/fidrel/DialogCollection.h"

#include <memory>

class QObject;
class SmartManager;

class SendDlgsHandler : public DialogCollection
{
public:
  static void InitializePrimary(SmartManager& db);
  static SendDlgsHandler& Get();
  static bool IsInitialized();
  // Deletes the registry; nothing when there is none. Its windows stay open.
  static void Destroy();
  // Forgets the windows still listed.
  ~SendDlgsHandler() override;

  // A new send window, shown; the sender is the member, whose name the window finds itself.
  void createSendWindow(char const* sender, char const* recipients, char const* subject, char const* body,
                        bool selectBody, char const* preference);
  // Forgets the windows that are hidden.
  void cleanupMemory();

  SmartManager& getDB() const { return mDB; }

protected:
  explicit SendDlgsHandler(SmartManager& db);

private:
  SmartManager& mDB;
  // The owner of the registry's connections to its windows: they go with it.
  std::unique_ptr<QObject> mWatcher;
};
