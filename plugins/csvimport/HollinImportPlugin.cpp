/*
 * Each run opens at most one window and keeps a guarded pointer to it, which turns null once the
 * window is destroyed, so the destructor deletes those still alive.
 */
#include "plugins/csvimport/HollinImportPlugin.h"

#include "plugins/csvimport/CsvImportDlg.h"

#include <new>

HollinImportPlugin::HollinImportPlugin()
{
  mDescription = "import plugin for comma separated value formatted files";
  mName = "Hollin Import Plugin";
  mVendor = "VSK";
}

HollinImportPlugin::~HollinImportPlugin()
{
  for (QPointer<QWidget> const& window : mWindows)
    delete window.data();
}

void HollinImportPlugin::execute()
{
  QString const name = CsvImportDlg::AskForFileName();
  if (name.isEmpty())
    return;
  auto* const window = new CsvImportDlg(name.toUtf8().constData());
  // Entries of destroyed windows go first, so the list doesn't grow with every run.
  mWindows.removeAll(nullptr);
  mWindows.append(window);
  window->show();
}

extern "C" PLibrary* GetLibrary(char const*)
{
  CMimportPlugin* const plugin = new (std::nothrow) HollinImportPlugin;
  return plugin;
}
