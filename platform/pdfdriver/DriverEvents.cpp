#include "platform/pdfdriver/DriverEvents.h"

#include "windows/CopyDataEvent.h"
#include "windows/HiddenWindow.h"
#include "windows/RegisterWindowMessage.h"

#include <QCoreApplication>

void DriverEvents::Announce(std::string const& windowClass, uint32_t code)
{
  QCoreApplication* const application = QCoreApplication::instance();
  if (windowClass.empty() || !application)
    return;
  QMetaObject::invokeMethod(
    application,
    [windowClass, code] {
      QByteArray const data(reinterpret_cast<char const*>(&code), sizeof code);
      uint32_t const message = RegisterWindowMessage(kMessageName);
      for (HiddenWindow* window : HiddenWindow::All())
        if (window->className() == windowClass)
          QCoreApplication::postEvent(window, new CopyDataEvent(WindowHandle(), message, data));
    },
    Qt::QueuedConnection);
}

bool DriverEvents::HasWindowOf(std::string const& windowClass)
{
  for (HiddenWindow* window : HiddenWindow::All())
    if (window->className() == windowClass)
      return true;
  return false;
}
