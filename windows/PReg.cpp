#include "windows/PReg.h"

#include "platform/registry/RegistryStore.h"
#include "utility/XString.h"
#include "windows/DesktopFolders.h"
#include "utility/XStringList.h"

#include <cstring>
#include <vector>

char const* const PReg::kAppPaths = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
char const* const PReg::kMimeTypeRoot = "HKEY_CLASSES_ROOT\\MIME\\Database\\Content Type";
char const* const PReg::kRunOnce = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\";
char const* const PReg::kShellFoldersPath =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

namespace
{

RegistryStore& store()
{
  return RegistryStore::instance();
}

char const* orEmpty(char const* text)
{
  return text ? text : "";
}

// The key below the root: the text after the first backslash, without trailing backslashes.
std::string keyBelowRoot(std::string const& path)
{
  size_t separator = path.find('\\');
  if (separator == std::string::npos)
    return {};
  std::string key = path.substr(separator + 1);
  while (!key.empty() && key.back() == '\\')
    key.pop_back();
  return key;
}

// A value path splits at its last backslash, slash or colon into the key's path and the value name.
bool splitValuePath(char const* path, std::string& keyPath, std::string& valueName)
{
  std::string text = orEmpty(path);
  size_t separator = text.find_last_of("\\/:");
  if (separator == std::string::npos)
    return false;
  keyPath = text.substr(0, separator);
  valueName = text.substr(separator + 1);
  return true;
}

// A path without its last component.
std::string withoutLastComponent(char const* path)
{
  std::string keyPath, valueName;
  return splitValuePath(path, keyPath, valueName) ? keyPath : std::string();
}

template <typename Write>
bool setThroughPath(char const* path, Write const& write)
{
  XString valueName;
  PReg reg;
  return PReg::SetKeyForOpen(path, valueName, reg) && write(reg, valueName.getConst());
}

template <typename Out>
bool getThroughPath(char const* path, Out& out, uint32_t* type)
{
  std::string keyPath, valueName;
  PReg reg;
  return splitValuePath(path, keyPath, valueName) && reg.open(keyPath.c_str(), true, false) &&
         reg.getValue(valueName.c_str(), out, type);
}

} // namespace

PReg::PReg() = default;

PReg::~PReg()
{
  close();
}

std::optional<RegistryRoot> PReg::GetBaseKey(char const* path)
{
  if (!path)
    return std::nullopt;
  for (RegistryRoot root : kAllRegistryRoots) {
    char const* name = registryRootName(root);
    if (std::strncmp(path, name, std::strlen(name)) == 0)
      return root;
  }
  return std::nullopt;
}

bool PReg::open(char const* path, bool readOnly, bool create)
{
  close();
  std::optional<RegistryRoot> root = GetBaseKey(path);
  if (!root)
    return false;
  std::string key = keyBelowRoot(path);
  if (!store().keyExists(*root, key) && !(create && store().createKey(*root, key)))
    return false;
  m_root = root;
  m_keyPath = std::move(key);
  m_readOnly = readOnly;
  return true;
}

void PReg::close()
{
  m_root.reset();
  m_keyPath.clear();
  m_readOnly = true;
}

bool PReg::getValue(char const* name, XString& out, uint32_t* type)
{
  RegistryValue value;
  if (!isOpen() || !store().getValue(*m_root, m_keyPath, orEmpty(name), value))
    return false;
  uint32_t number = 0;
  if (value.type() == RegistryNumber) {
    if (value.asNumber(number))
      out << number;
  } else if (value.isText()) {
    out = value.text().c_str();
  }
  if (type)
    *type = value.type();
  return true;
}

bool PReg::getValue(char const* name, Buffer& out, uint32_t* type)
{
  RegistryValue value;
  if (!isOpen() || !store().getValue(*m_root, m_keyPath, orEmpty(name), value) || value.type() != RegistryBytes)
    return false;
  out.copyFrom(value.data().data(), static_cast<uint32_t>(value.data().size()));
  if (type)
    *type = value.type();
  return true;
}

bool PReg::setValue(char const* name, char const* text, bool expand)
{
  if (!writable() || !text)
    return false;
  RegistryValue value = expand ? RegistryValue::expandableText(text) : RegistryValue::text(text);
  return store().setValue(*m_root, m_keyPath, orEmpty(name), value).ok();
}

bool PReg::setValue(char const* name, uint32_t value)
{
  return writable() && store().setValue(*m_root, m_keyPath, orEmpty(name), RegistryValue::number(value)).ok();
}

bool PReg::setValue(char const* name, unsigned char value)
{
  char byte = static_cast<char>(value);
  return writable() &&
         store().setValue(*m_root, m_keyPath, orEmpty(name), RegistryValue::bytes(std::string_view(&byte, 1))).ok();
}

bool PReg::setValue(char const* name, Buffer& data)
{
  std::string_view bytes(data.getConst(), data.getCapacity());
  return writable() && store().setValue(*m_root, m_keyPath, orEmpty(name), RegistryValue::bytes(bytes)).ok();
}

bool PReg::deleteValue(char const* name)
{
  return writable() && store().deleteValue(*m_root, m_keyPath, orEmpty(name)).ok();
}

bool PReg::deleteKey(char const* path)
{
  // The store deletes the whole tree at once, so a failure leaves nothing half deleted.
  if (!open(path, false, false) || !store().deleteTree(*m_root, m_keyPath))
    return false;
  close();
  return true;
}

int32_t PReg::keyInfo(uint32_t RegistryKeyInfo::*field) const
{
  RegistryKeyInfo info;
  if (!isOpen() || !store().keyInfo(*m_root, m_keyPath, info))
    return -1;
  return static_cast<int32_t>(info.*field);
}

int32_t PReg::getNumSubKeys()
{
  return keyInfo(&RegistryKeyInfo::subKeyCount);
}

int32_t PReg::getNumValues()
{
  return keyInfo(&RegistryKeyInfo::valueCount);
}

int32_t PReg::getLongestSubKeyLen()
{
  return keyInfo(&RegistryKeyInfo::longestSubKeyName);
}

int32_t PReg::getLongestValueNameLen()
{
  return keyInfo(&RegistryKeyInfo::longestValueName);
}

bool PReg::iterate(bool subKeys, Visitor fn, void const* arg)
{
  if (!isOpen())
    return false;
  std::vector<std::string> names;
  if (subKeys) {
    if (!store().subKeyNames(*m_root, m_keyPath, names))
      return false;
  } else {
    std::vector<RegistryNamedValue> values;
    if (!store().values(*m_root, m_keyPath, values))
      return false;
    for (RegistryNamedValue const& value : values)
      names.push_back(value.name);
  }
  for (std::string const& name : names)
    if (!fn(*this, name.c_str(), arg))
      break;
  return true;
}

bool PReg::iterateOverSubKeys(Visitor fn, void const* arg)
{
  return iterate(true, fn, arg);
}

bool PReg::iterateOverValues(Visitor fn, void const* arg)
{
  return iterate(false, fn, arg);
}

bool PReg::getValueNames(XStringList& names)
{
  return iterateOverValues(GetValueName, &names);
}

bool PReg::GetValue(char const* path, XString& out, uint32_t* type)
{
  return getThroughPath(path, out, type);
}

bool PReg::GetValue(char const* path, Buffer& out, uint32_t* type)
{
  return getThroughPath(path, out, type);
}

bool PReg::SetValue(char const* path, char const* text, bool expand)
{
  return setThroughPath(path, [&](PReg& reg, char const* name) { return reg.setValue(name, text, expand); });
}

bool PReg::SetValue(char const* path, uint32_t value)
{
  return setThroughPath(path, [&](PReg& reg, char const* name) { return reg.setValue(name, value); });
}

bool PReg::SetValue(char const* path, unsigned char value)
{
  return setThroughPath(path, [&](PReg& reg, char const* name) { return reg.setValue(name, value); });
}

bool PReg::SetValue(char const* path, Buffer& data)
{
  return setThroughPath(path, [&](PReg& reg, char const* name) { return reg.setValue(name, data); });
}

bool PReg::SetKeyForOpen(char const* path, XString& valueName, PReg& reg)
{
  std::string keyPath, name;
  if (!splitValuePath(path, keyPath, name))
    return false;
  valueName = name.c_str();
  return reg.open(keyPath.c_str(), false, true);
}

bool PReg::DeleteValue(char const* path)
{
  std::string keyPath, valueName;
  PReg reg;
  return splitValuePath(path, keyPath, valueName) && reg.open(keyPath.c_str(), false, false) &&
         reg.deleteValue(valueName.c_str());
}

bool PReg::DeleteKey(char const* path)
{
  PReg reg;
  return reg.deleteKey(path);
}

bool PReg::IterateOverSubKeysIn(char const* path, Visitor fn, void const* arg)
{
  PReg reg;
  return reg.open(withoutLastComponent(path).c_str(), true, true) && reg.iterateOverSubKeys(fn, arg);
}

bool PReg::IterateOverValuesIn(char const* path, Visitor fn, void const* arg)
{
  PReg reg;
  return reg.open(withoutLastComponent(path).c_str(), true, false) && reg.iterateOverValues(fn, arg);
}

bool PReg::GetValueName(PReg&, char const* name, void const* list)
{
  static_cast<XStringList*>(const_cast<void*>(list))->addLast(name);
  return true;
}

bool PReg::AddSubkeyNameToList(PReg& reg, char const* name, void const* list)
{
  return GetValueName(reg, name, list);
}

void PReg::GetAppsList(XStringList& out)
{
  IterateOverSubKeysIn(kAppPaths, GetValueName, &out);
}

bool PReg::GetPathToApp(char const* program, XString& out)
{
  XString path("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
  path << orEmpty(program);
  XString value;
  PReg reg;
  if (!reg.open(path, true, false) || !reg.getValue("", value, nullptr))
    return false;
  out = value;
  return true;
}

bool PReg::GetPathToStartMenuPrograms(XString& out)
{
  XString desktop;
  PReg reg;
  if (reg.open(kShellFoldersPath, true, false)) {
    if (!reg.getValue("Common Desktop", desktop, nullptr))
      return false;
  } else {
    // Without the Windows shell's folder list the menu of programs is the desktop's applications folder.
    out = (DesktopFolders::dataHome() + "/applications").c_str();
    return true;
  }
  if (desktop.find("C:\\WINDOWS") >= 0) {
    out = "C:\\WINDOWS\\Start Menu\\Programs";
    return true;
  }
  int32_t at = desktop.find("Desktop");
  if (at >= 0) {
    out = desktop.left(static_cast<uint32_t>(at));
    out << "Start Menu/Programs";
    return true;
  }
  out.empty();
  return false;
}

int PReg::KeyPathAlreadyExists(RegistryRoot root, XString path)
{
  return store().keyExists(root, path.getConst()).ok() ? 1 : 0;
}

int PReg::CopyTree(RegistryRoot srcRoot, XString srcPath, RegistryRoot dstRoot, XString dstPath)
{
  if (!store().createKey(dstRoot, dstPath.getConst()) || !store().keyExists(srcRoot, srcPath.getConst()))
    return 0;
  // One copy in the store: no limit on path lengths, and a destination inside the source is safe.
  return store().copyTree(srcRoot, srcPath.getConst(), dstRoot, dstPath.getConst()).ok() ? 1 : 0;
}

void PReg::CopyRegKeyInfo(RegistryRoot srcRoot, XString srcPath, RegistryRoot dstRoot, XString dstPath)
{
  if (KeyPathAlreadyExists(srcRoot, srcPath) && !KeyPathAlreadyExists(dstRoot, dstPath))
    CopyTree(srcRoot, srcPath, dstRoot, dstPath);
}
