// An import plug-in for the tests, "Nightly Import": it notes each call to set up its scheduled
// imports in the application's property "scheduledImports".
#include "contacts/CMimportPlugin.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

namespace {

class ScheduledTestImport : public CMimportPlugin
{
public:
  ScheduledTestImport()
  {
    mName = "Nightly Import";
    mDescription = "Imports the office's contacts every night";
    mVendor = "VSK";
  }

  void scheduleImport() override
  {
    QStringList calls = qApp->property("scheduledImports").toStringList();
    calls << QString::fromUtf8(getName());
    qApp->setProperty("scheduledImports", calls);
  }
};

} // namespace

extern "C" PLibrary* GetLibrary(char const*)
{
  return new ScheduledTestImport;
}
