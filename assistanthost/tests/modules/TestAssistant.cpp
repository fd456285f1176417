// A test family of personal assistants, named by the module: it writes every call it gets as a
// line "<call> <family>[ <detail>]" to "assistants.log" beside the plug-in folder, puts a tab
// with two assistants into the chooser, and on Start (while its tab is current) opens an
// assistant window for the work it was given.
#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistanthost/StartWizardDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <string>
#include <vector>

#ifndef TEST_ASSISTANT_FAMILY
#error "each test plug-in is built with its family name"
#endif

namespace
{
void logCall(char const* call, std::string const& detail = {})
{
  std::string const path = std::string(PersonalAssistantPlugins::GetPluginsPath().getConst()) + "/../assistants.log";
  if (FILE* log = std::fopen(path.c_str(), "a")) {
    std::fprintf(log, "%s %s%s%s\n", call, TEST_ASSISTANT_FAMILY, detail.empty() ? "" : " ", detail.c_str());
    std::fclose(log);
  }
}

// What the assistant is started from: the work object's name, or "nothing".
std::string workOf(SmartRef const& work)
{
  if (work.isNull())
    return "nothing";
  Buffer name;
  work->getName(name);
  return name.getConst();
}

class TestAssistantPlugin : public PersonalAssistantPlugin
{
public:
  void addAssistantTab(StartWizardDlg* dialog) override
  {
    logCall("addAssistantTab");
    auto* const page = new QWidget(dialog);
    page->setObjectName(TEST_ASSISTANT_FAMILY);
    auto* const layout = new QVBoxLayout(page);
    auto* const list = new QListWidget(page);
    list->setObjectName("assistants");
    list->addItems({QStringLiteral(TEST_ASSISTANT_FAMILY " assistant"), QStringLiteral("Meeting assistant")});
    list->setCurrentRow(0);
    layout->addWidget(list);
    dialog->mAssistantTabs->addTab(page, QStringLiteral(TEST_ASSISTANT_FAMILY));
    QObject::connect(dialog, &StartWizardDlg::startWizard, page, [this, dialog, page, list](SmartRef ioObject) {
      if (dialog->mAssistantTabs->currentWidget() != page)
        return;
      std::string const assistant = list->currentItem()->text().toStdString();
      std::string const work = workOf(ioObject);
      logCall("start", assistant + " from " + work);
      auto* const window = new QLabel(QString::fromStdString(assistant + " from " + work));
      window->setObjectName("assistantWindow");
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->show();
      windows.push_back(window);
    });
  }

  void closeAllWindows() override
  {
    logCall("closeAllWindows");
    for (QPointer<QWidget> const& window : windows)
      delete window.data();
    windows.clear();
  }

  void showHelpFor(char const* topic) override { logCall("showHelpFor", topic ? topic : ""); }

protected:
  ~TestAssistantPlugin() override { logCall("delete"); }

private:
  std::vector<QPointer<QWidget>> windows;
};
} // namespace

extern "C" PLibrary* GetLibrary(char const*)
{
  logCall("enter");
  return new TestAssistantPlugin;
}
