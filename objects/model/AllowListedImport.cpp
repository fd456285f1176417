#include "objects/model/AllowListedImport.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/AsciiChar.h"
#include "utility/XStringList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace {

char const* const kValueClasses[] = {"SmartStringValue", "SmartBooleanValue", "SmartDoubleValue", "SmartFloatValue",
                                     "SmartSint8Value",  "SmartSint16Value",  "SmartSint32Value", "SmartSint64Value",
                                     "SmartUint8Value",  "SmartUint16Value",  "SmartUint32Value", "SmartUint64Value"};

[[noreturn]] void refuse(char const* cause)
{
  throw SmartException("Bad export file detected.  Aborting import.", 15) << "  " << cause;
}

// The file's bytes, at most limit of them; SmartException 17 unless it is a regular file, opened
// without waiting on a pipe or device.
std::string readRegularFile(char const* path, int64_t limit)
{
  int const descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    SmartException::ThrowFileNotFound(path);
  std::unique_ptr<FILE, int (*)(FILE*)> const file(fdopen(descriptor, "rb"), &std::fclose);
  struct stat status = {};
  if (!file || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (!file)
      ::close(descriptor);
    SmartException::ThrowFileNotFound(path);
  }
  if (status.st_size > limit)
    refuse("The file is too large.");
  std::string text;
  char block[65536];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    if (int64_t(text.size() + got) > limit)
      refuse("The file is too large.");
    text.append(block, got);
  }
  if (std::ferror(file.get()))
    SmartException::ThrowFileNotFound(path);
  return text;
}

} // namespace

AllowListedImport::AllowListedImport(std::initializer_list<char const*> nodeClasses, Limits limits)
  : nodeClasses(nodeClasses.begin(), nodeClasses.end()), limits(limits)
{
}

bool AllowListedImport::isNodeClass(char const* type) const
{
  for (std::string const& each : nodeClasses)
    if (each == type)
      return true;
  return false;
}

bool AllowListedImport::isAllowedClass(char const* type) const
{
  if (isNodeClass(type))
    return true;
  for (char const* each : kValueClasses)
    if (std::strcmp(type, each) == 0)
      return true;
  return false;
}

void AllowListedImport::scan(std::string const& text) const
{
  if (text.find('\0') != std::string::npos)
    refuse("The file holds binary data.");
  std::set<std::string> refused;
  XStringList names;
  SmartObject::GetClassList(names);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    char const* name = names.getNext(it);
    if (!isAllowedClass(name))
      refused.insert(name);
  }
  // An object at depth d is indented 2d; its members and their continuation lines up to 3 more.
  size_t const deepest = 2 * size_t(limits.maxDepth) + 3;
  // Each line split into its key and value as PInOut splits it.
  SmartExportReader::ForEachLine(std::string_view(text), [&](std::string_view line) {
    size_t indent = 0;
    while (indent < line.size() && AsciiChar::isSpace(line[indent]))
      ++indent;
    if (indent > deepest)
      refuse("The file is nested too deeply.");
    size_t end = indent;
    while (end < line.size() && !AsciiChar::isSpace(line[end]))
      ++end;
    if (refused.count(std::string(line.substr(indent, end - indent))) != 0)
      refuse("The file holds an object of a class that it may not hold.");
  });
}

xcptref<SmartObject> AllowListedImport::read(SmartManager& db, char const* path, XString& name) const
{
  std::string const text = readRegularFile(path, limits.maxFileBytes);
  scan(text);
  XString readName;
  xcptref<SmartObject> tree;
  try {
    tree = db.importFrom(XString(text.c_str()), &readName, nullptr);
  } catch (SmartException const& failure) {
    // Whatever the object model found wrong (a name it refuses, a value it cannot read), the file
    // is a bad one.
    if (failure.getErrorID() == 15)
      throw;
    refuse(failure.what());
  }
  if (!tree)
    refuse("The file holds no object.");
  // The tree is made of new objects that no database holds: it is changed and let go without a
  // transaction.
  if (!isAllowed(tree)) {
    modify(tree)->shatter();
    refuse("The file holds an object of a class that it may not hold.");
  }
  name = readName;
  return tree;
}

bool AllowListedImport::allowedBelow(xcptref<SmartObject> const& node, int depth, size_t& nodes) const
{
  if (++nodes > limits.maxNodes || depth > limits.maxDepth || !isAllowedClass(node->getType()))
    return false;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || !allowedBelow(child, depth + 1, nodes))
      return false;
  }
  return true;
}

bool AllowListedImport::isAllowed(xcptref<SmartObject> const& tree) const
{
  size_t nodes = 0;
  return tree && isNodeClass(tree->getType()) && allowedBelow(tree, 0, nodes);
}
