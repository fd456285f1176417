// An info plug-in for the tests: adds one page, a group box named after the plug-in, and notes every
// call it receives in the application's property "infoPluginCalls" ("<name>:<call>"). Built as
// "Ready" (ready whenever asked) and as "Slow" (not ready after OK until its page's button is
// pressed, which then tries to close the window; its save throws while its box is checked).
#include "contacts/CMinfoPlugin.h"
#include "contacts/ContactInfoDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

#ifndef INFO_PLUGIN_NAME
#define INFO_PLUGIN_NAME "Ready"
#endif

namespace {

void note(char const* call)
{
  QStringList calls = qApp->property("infoPluginCalls").toStringList();
  calls << QStringLiteral(INFO_PLUGIN_NAME ":%1").arg(QString::fromUtf8(call));
  qApp->setProperty("infoPluginCalls", calls);
}

class InfoTestPlugin : public CMinfoPlugin
{
public:
  InfoTestPlugin() { mReadyToClose = true; }

  void addInfoTab(ContactInfoDlg* window) override
  {
    note("addInfoTab");
    auto* const page = new QGroupBox(QStringLiteral(INFO_PLUGIN_NAME " page"));
    page->setObjectName(QStringLiteral(INFO_PLUGIN_NAME));
    auto* const layout = new QVBoxLayout(page);
    layout->addStretch();
#ifdef INFO_PLUGIN_SLOW
    auto* const finish = new QPushButton(QStringLiteral("Finish saving"), page);
    finish->setObjectName(QStringLiteral("finishSaving"));
    layout->addWidget(finish);
    mFailSaving = new QCheckBox(QStringLiteral("Fail saving"), page);
    layout->addWidget(mFailSaving);
    QObject::connect(finish, &QPushButton::clicked, [this, window] {
      mReadyToClose = true;
      window->tryToClose();
    });
#endif
    window->mTabWidget->addTab(page, QStringLiteral(INFO_PLUGIN_NAME " Notes"));
  }

  bool isReadyToClose(ContactInfoDlg* window) override
  {
    note("isReadyToClose");
    return CMinfoPlugin::isReadyToClose(window);
  }

  void prepareToClose(ContactInfoDlg* window) override
  {
    note("prepareToClose");
#ifdef INFO_PLUGIN_SLOW
    CMinfoPlugin::prepareToClose(window);
#endif
  }

  void showHelpFor(char const* tabLabel) override
  {
    if (QString::fromUtf8(tabLabel) == QStringLiteral(INFO_PLUGIN_NAME " Notes"))
      note("showHelpFor");
  }

  void startSave(ContactInfoDlg*) override
  {
    note("startSave");
#ifdef INFO_PLUGIN_SLOW
    if (mFailSaving->isChecked())
      throw std::runtime_error("The notes could not be saved.");
#endif
  }

private:
#ifdef INFO_PLUGIN_SLOW
  // On the page, which the window owns: the plug-in outlives no window that it is asked about.
  QCheckBox* mFailSaving = nullptr;
#endif
};

} // namespace

extern "C" PLibrary* GetLibrary(char const*)
{
  return new InfoTestPlugin();
}
