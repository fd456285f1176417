/*
 * Puts the walk over the loaded import plug-ins to use: it lists them by name or as objects for a
 * list view, finds one by name, and passes menu changes on. The plug-ins stay with the host, and
 * callers only borrow the pointers.
 */
#include "contacts/CMimportPlugins.h"

#include "contacts/CMimportPlugin.h"
#include "objects/model/SmartObject.h"
#include "platform/modal/ModalQuestion.h"

#include <QMessageBox>

CMimportPlugins::CMimportPlugins() = default;

CMimportPlugins::~CMimportPlugins() = default;

void CMimportPlugins::loadPlugins(char const* folder, char const* programPath)
{
  loadContained<CMimportPlugin>(folder, programPath, "an import plugin");
}

void CMimportPlugins::reportLoadError(char const* text)
{
  XString message("Warning: Vesk had trouble loading the following import plugin.  ");
  // A null text adds nothing, so the box then shows just the warning.
  message << (text ? text : "");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Load Error"), QString::fromUtf8(message.getConst()));
}

QStringList CMimportPlugins::getPluginNames() const
{
  QStringList names;
  forEachPlugin([&names](CMimportPlugin& plugin) { names << QString::fromUtf8(plugin.getName()); });
  return names;
}

xcptref<SmartObject> CMimportPlugins::getPlugins() const
{
  // With plug-ins A and B loaded, root gets two children named A and B, each a fresh object
  // unconnected to the plug-in itself.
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
    // The walk goes on after a match, so the test of found keeps the first one: if the second and
    // third plug-ins match, the second is returned.
    if (!found && XString(plugin.getName()).compare(name, true) == 0)
      found = &plugin;
  });
  return found;
}

void CMimportPlugins::refreshMenu(QMenu* menu, int itemID, bool flag)
{
  forEachPlugin([=](CMimportPlugin& plugin) { plugin.refreshMenu(menu, itemID, flag); });
}
