#include "contacts/CMimportPlugins.h"

#include "contacts/CMimportPlugin.h"
#include "objects/model/SmartObject.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/ModulesOfKind.h"

#include <QMessageBox>

#include <cstdlib>
#include <memory>

namespace {

// The path with every link and "." or ".." resolved; empty when it does not exist.
XString realPathOf(char const* path)
{
  std::unique_ptr<char, decltype(&std::free)> const resolved(realpath(path, nullptr), &std::free);
  return XString(resolved ? resolved.get() : "");
}

} // namespace

CMimportPlugins::CMimportPlugins() = default;

CMimportPlugins::~CMimportPlugins()
{
  freeLibraries();
  otherModules.freeLibraries();
}

void CMimportPlugins::loadPlugins(char const* folder, char const* programPath)
{
  realFolder = realPathOf(folder);
  acceptedModules.clear();
  if (realFolder.isEmpty())
    return;
  realFolder << "/";
  supportDependencies(true);
  loadPLibraries(folder, programPath);
  SetAsideModulesNotOfKind<CMimportPlugin>(*this, otherModules, "an import plugin");
}

void CMimportPlugins::reportLoadError(char const* text)
{
  XString message("Warning: Vesk had trouble loading the following import plugin.  ");
  message << (text ? text : "");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Load Error"), QString::fromUtf8(message.getConst()));
}

bool CMimportPlugins::shouldLoadPLibrary(char const* fileName, char const* folder)
{
  if (!PLibrary::IsLibrary(fileName) || realFolder.isEmpty())
    return false;
  XString path(folder);
  FileFP::AddFilename(path, fileName);
  XString const real = realPathOf(path);
  if (!real.startsWith(realFolder) || acceptedModules.contains(real))
    return false;
  acceptedModules.addLast(real);
  return true;
}

template <typename Call>
void CMimportPlugins::forEachPlugin(Call const& call) const
{
  MeatIter it = getFirstHook();
  while (!it.isNull())
    call(*static_cast<CMimportPlugin*>(getNext(it)));
}

QStringList CMimportPlugins::getPluginNames() const
{
  QStringList names;
  forEachPlugin([&names](CMimportPlugin& plugin) { names << QString::fromUtf8(plugin.getName()); });
  return names;
}

xcptref<SmartObject> CMimportPlugins::getPlugins() const
{
  xcptref<SmartObject> const root(new SmartObject());
  forEachPlugin([&root](CMimportPlugin& plugin) {
    xcptref<SmartObject> const child(new SmartObject());
    modify(child)->setValue("Name", plugin.getName());
    modify(child)->setValue("Description", plugin.getDescription());
    modify(root)->addChild(plugin.getName(), child);
  });
  return root;
}

CMimportPlugin* CMimportPlugins::getPluginWithName(char const* name) const
{
  CMimportPlugin* found = nullptr;
  forEachPlugin([&found, name](CMimportPlugin& plugin) {
    if (!found && XString(plugin.getName()).compare(name, true) == 0)
      found = &plugin;
  });
  return found;
}

void CMimportPlugins::refreshMenu(QMenu* menu, int itemID, bool flag)
{
  forEachPlugin([=](CMimportPlugin& plugin) { plugin.refreshMenu(menu, itemID, flag); });
}
