#include "messenger/SendDlgsHandler.h"

#include "messenger/SendPanel.h"

#include "utility/XException.h"

#include <QObject>

#include <vector>

namespace
{
std::unique_ptr<SendDlgsHandler> primaryHandler;
} // namespace

SendDlgsHandler::SendDlgsHandler(SmartManager& db)
  : DialogCollection(nullptr)
  , mDB(db)
  , mWatcher(std::make_unique<QObject>())
{
}

SendDlgsHandler::~SendDlgsHandler() = default;

void SendDlgsHandler::InitializePrimary(SmartManager& db)
{
  if (!primaryHandler)
    primaryHandler.reset(new SendDlgsHandler(db));
}

SendDlgsHandler& SendDlgsHandler::Get()
{
  if (!primaryHandler)
    throw XException("The send windows are not initialized.");
  return *primaryHandler;
}

bool SendDlgsHandler::IsInitialized()
{
  return bool(primaryHandler);
}

void SendDlgsHandler::Destroy()
{
  primaryHandler.reset();
}

void SendDlgsHandler::createSendWindow(char const*, char const* recipients, char const* subject, char const* body,
                                       bool selectBody, char const* preference)
{
  cleanupMemory();
  auto* const window = new SendPanel(recipients, subject, body, selectBody, preference, nullptr, nullptr, 0);
  window->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QObject::destroyed, mWatcher.get(), [this, window] { removeWnd(window); });
  addLast(window);
  window->show();
}

void SendDlgsHandler::cleanupMemory()
{
  std::vector<QWidget*> hidden;
  forEachWnd([&hidden](QWidget* window) {
    if (window->isHidden())
      hidden.push_back(window);
    return false;
  });
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
    removeWnd(*it);
}
