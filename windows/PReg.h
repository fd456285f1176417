#pragma once
#include "platform/registry/RegistryRoot.h"

#include <cstdint>
#include <optional>
#include <string>

#include "utility/BufferName.h"
struct RegistryKeyInfo;
class XString;
class XStringList;

// Registry access by path strings. A path begins with the name of a root key ("HKEY_CLASSES_ROOT",
// "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or "HKEY_USERS", matched case-sensitively on the name's
// length); the text after the first backslash is the key below the root. Static functions that name a
// value take the text after the last backslash, slash or colon as the value name.
//
// An object holds one open key; the static functions open a temporary object for one operation. The keys
// live in the registry store (platform/registry), so "open" means the key exists, and an object opened
// read-only refuses every change. Nothing throws; failures are reported by the result.
class PReg
{
public:
  // Called for each subkey or value name by the iterations; returning false stops the iteration early.
  using Visitor = bool (*)(PReg& reg, char const* name, void const* arg);

  static char const* const kAppPaths;
  static char const* const kMimeTypeRoot;
  static char const* const kRunOnce;
  static char const* const kShellFoldersPath;

  PReg();
  PReg(PReg const&) = default;
  PReg& operator=(PReg const&) = default;
  virtual ~PReg();

  // Closes the current key, then opens the key the whole path names; with create, a missing key is
  // made together with every missing key above it.
  bool open(char const* path, bool readOnly, bool create);
  void close();
  bool isOpen() const { return m_root.has_value(); }

  // Text values give their text, a four-byte number its decimal text appended to out; any other type
  // leaves out untouched and still succeeds. type, when given, receives the value's type.
  bool getValue(char const* name, XString& out, uint32_t* type);
  // Reads bytes values only; out becomes exactly the value's bytes.
  bool getValue(char const* name, Buffer& out, uint32_t* type);
  bool setValue(char const* name, char const* text, bool expand);
  bool setValue(char const* name, uint32_t value);
  bool setValue(char const* name, unsigned char value);
  bool setValue(char const* name, Buffer& data);
  bool deleteValue(char const* name);
  // Deletes the key that path names with everything below it; the object is closed on success.
  bool deleteKey(char const* path);

  // -1 when the key is closed or cannot be queried.
  int32_t getNumSubKeys();
  int32_t getNumValues();
  int32_t getLongestSubKeyLen();
  int32_t getLongestValueNameLen();

  // The names are taken once before the first call, so the visitor may change the key safely.
  bool iterateOverSubKeys(Visitor fn, void const* arg);
  bool iterateOverValues(Visitor fn, void const* arg);
  bool getValueNames(XStringList& names);

  // The root a path begins with, none when it names no root.
  static std::optional<RegistryRoot> GetBaseKey(char const* path);

  static bool GetValue(char const* path, XString& out, uint32_t* type);
  static bool GetValue(char const* path, Buffer& out, uint32_t* type);
  static bool SetValue(char const* path, char const* text, bool expand);
  static bool SetValue(char const* path, uint32_t value);
  static bool SetValue(char const* path, unsigned char value);
  static bool SetValue(char const* path, Buffer& data);
  // Opens the key of a value path in reg for writing, creating it when missing; the value name goes to
  // valueName.
  static bool SetKeyForOpen(char const* path, XString& valueName, PReg& reg);
  static bool DeleteValue(char const* path);
  static bool DeleteKey(char const* path);
  // The last component of path is dropped (give a key path with a final backslash). The subkey walk
  // creates a missing key; the value walk does not.
  static bool IterateOverSubKeysIn(char const* path, Visitor fn, void const* arg);
  static bool IterateOverValuesIn(char const* path, Visitor fn, void const* arg);
  // Appends name to the XStringList that list points to.
  static bool GetValueName(PReg& reg, char const* name, void const* list);
  static bool AddSubkeyNameToList(PReg& reg, char const* name, void const* list);
  // The program names registered under the App Paths key.
  static void GetAppsList(XStringList& out);
  // The default value of a program's App Paths entry.
  static bool GetPathToApp(char const* program, XString& out);
  static bool GetPathToStartMenuPrograms(XString& out);
  // 1 when the key below root exists, else 0.
  static int KeyPathAlreadyExists(RegistryRoot root, XString path);
  // Copies a key with its values and subkeys; 0 when the destination cannot be made or the source does
  // not exist. Paths carry no root name.
  static int CopyTree(RegistryRoot srcRoot, XString srcPath, RegistryRoot dstRoot, XString dstPath);
  // CopyTree, only when the source exists and the destination does not.
  static void CopyRegKeyInfo(RegistryRoot srcRoot, XString srcPath, RegistryRoot dstRoot, XString dstPath);

  // File types of the desktop (see FilePath::RegisterFileType for the layout written).
  static bool RegisterFileType(char const* extension, char const* type, char const* description,
                               char const* program, char const* mime, char const* argument,
                               char const* printCommand, bool overwrite);
  // 1 when the extension's key names a type, else 0.
  static int GetFileTypeForExt(char const* extension, XString& type);
  // "application/unknown" when neither the registry nor the desktop's MIME database knows the extension.
  static void GetMimeTypeForExt(char const* extension, XString& mime);
  // out must hold 256 bytes; it receives the extension key's default value, or the key's own name when
  // the key has none. 0 and out unchanged when the key does not exist.
  static int GetDefaultTypeForExt(XString extension, char* out);
  // extension receives the MIME type's extension, with its dot, as text with its terminating NUL.
  static bool GetExtensionForMimeType(char const* mime, Buffer& extension);

private:
  // The key below the root and whether the object may change it; no root means closed.
  std::optional<RegistryRoot> m_root;
  std::string m_keyPath;
  bool m_readOnly = true;

  bool writable() const { return isOpen() && !m_readOnly; }
  bool iterate(bool subKeys, Visitor fn, void const* arg);
  // One of the counts or longest name lengths of the open key; -1 when closed or missing.
  int32_t keyInfo(uint32_t RegistryKeyInfo::*field) const;
};
