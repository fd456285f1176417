/*
 * Turns a class identifier or program id into a new control, using three tables under one mutex.
 * Create resolves the program id, then prefers a registered factory to an installed module, which
 * LoadModule opens on demand. Keys are lower-cased when stored and when looked up.
 */
#include "platform/activex/AxControlRegistry.h"

#include "platform/activex/AxControl.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

// A local static is built on first use, so registrations made during static initialisation find it
// ready; the tables below work the same way.
std::mutex& registryLock()
{
  static std::mutex lock;
  return lock;
}

std::map<QString, AxControlRegistry::Factory>& factories()
{
  static std::map<QString, AxControlRegistry::Factory> registered;
  return registered;
}

std::map<QString, QString>& modules()
{
  static std::map<QString, QString> installed;
  return installed;
}

std::map<QString, QString>& progIds()
{
  static std::map<QString, QString> named;
  return named;
}

} // namespace

AxControlRegistry::Factory AxControlRegistry::Register(QString const& classId, Factory factory)
{
  std::lock_guard<std::mutex> guard(registryLock());
  QString const key = classId.toLower();
  Factory former;
  auto const found = factories().find(key);
  if (found != factories().end()) {
    // emplace does not overwrite an existing key, so the old entry has to go first.
    former = std::move(found->second);
    factories().erase(found);
  }
  if (factory)
    factories().emplace(key, std::move(factory));
  return former;
}

void AxControlRegistry::Install(QString const& classId, QString const& module)
{
  std::lock_guard<std::mutex> guard(registryLock());
  modules()[classId.toLower()] = module;
}

void* AxControlRegistry::LoadModule(QString const& name)
{
  QString const file = QStringLiteral("lib%1.so").arg(name);
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the module's symbols out of later lookups.
  int const mode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
  QString const beside = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  QString const local = QFileInfo(beside).dir().filePath(file);
  // A file beside the program that exists but fails to load still leads to the search path.
  void* module = QFileInfo::exists(local) ? dlopen(local.toUtf8().constData(), mode) : nullptr;
  return module ? module : dlopen(file.toUtf8().constData(), mode);
}

void AxControlRegistry::RegisterProgId(QString const& progId, QString const& classId)
{
  std::lock_guard<std::mutex> guard(registryLock());
  if (classId.isEmpty())
    progIds().erase(progId.toLower());
  else
    progIds()[progId.toLower()] = classId;
}

QString AxControlRegistry::ClassIdOf(QString const& progId)
{
  std::lock_guard<std::mutex> guard(registryLock());
  auto const found = progIds().find(progId.toLower());
  return found == progIds().end() ? QString() : found->second;
}

std::shared_ptr<AxControl> AxControlRegistry::Create(QString const& id)
{
  // ClassIdOf takes the lock itself and the mutex is not recursive, so this must stay outside the
  // locked block.
  QString const named = ClassIdOf(id);
  QString const classId = named.isEmpty() ? id : named;
  Factory factory;
  QString module;
  {
    std::lock_guard<std::mutex> guard(registryLock());
    auto const found = factories().find(classId.toLower());
    if (found != factories().end())
      factory = found->second;
    else if (auto const installed = modules().find(classId.toLower()); installed != modules().end())
      module = installed->second;
  }
  // Runs on a copy after the lock is released, so a factory may call the registry itself.
  if (factory)
    return factory();
  if (module.isEmpty())
    return nullptr;
  void* const library = LoadModule(module);
  auto const create =
    library ? reinterpret_cast<CreateControlFunction>(dlsym(library, kCreateControlEntry)) : nullptr;
  AxControl* const made = create ? create(classId.toUtf8().constData()) : nullptr;
  // The shared pointer takes ownership of the module's object and deletes it through the virtual
  // destructor; a null one gives an empty pointer.
  return std::shared_ptr<AxControl>(made);
}
