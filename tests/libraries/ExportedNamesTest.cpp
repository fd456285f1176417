// No library of the project exports a class (or namespace) at the top of its names that a system
// library the program loads also defines: the dynamic linker binds every caller of such a name to
// whichever library it meets first, so that qpdf's callers of its Buffer's members reached the
// utility library's. The project's own names are its libraries' strong definitions; an inline
// member of a system library's class, which each library that uses it emits as a weak copy, is the
// system's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The output of a command, line by line.
std::vector<std::string> linesOf(std::string const& command)
{
  std::vector<std::string> lines;
  if (FILE* const output = ::popen(command.c_str(), "r")) {
    std::string line;
    for (int c; (c = std::fgetc(output)) != EOF;) {
      if (c != '\n') {
        line += char(c);
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    ::pclose(output);
  }
  return lines;
}

std::string quoted(std::string const& path)
{
  std::string text = "'";
  for (char c : path)
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string withoutTemplateArguments(std::string const& name)
{
  return name.substr(0, name.find('<'));
}

// The class or namespace at the top of a demangled name ("Buffer" of "Buffer::Buffer(Buffer
// const&)" and of "vtable for Buffer"); empty for a function at the top (a C or global function).
std::string topOf(std::string name)
{
  bool ofAClass = false;
  for (char const* prefix : {"vtable for ", "typeinfo name for ", "typeinfo for ", "VTT for ", "construction vtable for "})
    if (name.rfind(prefix, 0) == 0) {
      name.erase(0, std::string(prefix).size());
      ofAClass = true;
      break;
    }
  for (char const* prefix : {"guard variable for ", "non-virtual thunk to ", "virtual thunk to ",
                             "covariant return thunk to ", "TLS init function for ", "TLS wrapper function for "})
    if (name.rfind(prefix, 0) == 0)
      name.erase(0, std::string(prefix).size());
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char const c = name[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ' ')
      start = i + 1; // after the return type of a function template
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
      return withoutTemplateArguments(name.substr(start, i - start));
  }
  return ofAClass ? withoutTemplateArguments(name.substr(start)) : std::string();
}

// The tops of the names a library defines (strong ones alone, or all), each with one name of them.
std::map<std::string, std::string> topsDefinedBy(std::string const& library, bool strongAlone)
{
  std::map<std::string, std::string> tops;
  for (std::string const& line : linesOf("nm -DC --defined-only " + quoted(library) + " 2>/dev/null")) {
    // "<address> <type> <name>[@@<version>]"
    size_t const type = line.find(' ');
    if (type == std::string::npos || type + 3 > line.size())
      continue;
    char const kind = line[type + 1];
    if (strongAlone && kind != 'T' && kind != 'D' && kind != 'B' && kind != 'R')
      continue;
    std::string name = line.substr(type + 3);
    if (size_t const version = name.find('@'); version != std::string::npos)
      name.resize(version);
    std::string const top = topOf(name);
    if (top.empty() || top == "std" || top.rfind("__", 0) == 0 || top[0] == '(')
      continue;
    tops.emplace(top, name);
  }
  return tops;
}

// The project's shared libraries and modules: those of the build's library folder.
std::vector<std::string> projectLibraries()
{
  std::vector<std::string> found;
  for (auto const& entry : std::filesystem::directory_iterator(VESK_LIBRARY_DIR)) {
    std::string const name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind("lib", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == ".so")
      found.push_back(entry.path().string());
  }
  return found;
}

// The system's libraries that the project's libraries load, by the paths the dynamic linker finds.
std::set<std::string> systemLibrariesOf(std::vector<std::string> const& libraries)
{
  std::set<std::string> found;
  std::string const ours = std::filesystem::canonical(VESK_LIBRARY_DIR).string() + "/";
  for (std::string const& library : libraries)
    for (std::string const& line : linesOf("ldd " + quoted(library) + " 2>/dev/null")) {
      // "\t<name> => <path> (<address>)"
      size_t const arrow = line.find("=> /");
      if (arrow == std::string::npos)
        continue;
      std::string const path = line.substr(arrow + 3, line.find(" (", arrow) - arrow - 3);
      std::error_code failed;
      std::string const real = std::filesystem::canonical(path, failed).string();
      if (!failed && real.rfind(ours, 0) != 0)
        found.insert(real);
    }
  return found;
}

TEST(ExportedNamesTest, TheTopCasesOfTheNamesParseAsTheLinkerShowsThem)
{
  struct Case
  {
    char const* name;
    char const* top;
  };
  for (Case const each : {Case{"Buffer::Buffer(Buffer const&)", "Buffer"}, {"vtable for Buffer", "Buffer"},
                          {"typeinfo name for XMap<int>", "XMap"}, {"XMap<int>::find(int) const", "XMap"},
                          {"tobrine::Buffer::~Buffer()", "tobrine"}, {"operator<<(std::ostream&, Buffer const&)", ""},
                          {"GetLoggedInUserName()", ""}, {"void Stringer::Apply<int>(int)", "Stringer"},
                          {"guard variable for Zerored::Uniquify(char const*)::held", "Zerored"},
                          {"non-virtual thunk to QWidgetPanel::event(QEvent*)", "QWidgetPanel"}})
    EXPECT_EQ(topOf(each.name), each.top) << each.name;
}

TEST(ExportedNamesTest, NoProjectLibraryExportsAClassThatASystemLibraryOfTheProgramDefines)
{
  std::vector<std::string> const ours = projectLibraries();
  ASSERT_FALSE(ours.empty()) << VESK_LIBRARY_DIR;
  std::set<std::string> const system = systemLibrariesOf(ours);
  ASSERT_TRUE(std::any_of(system.begin(), system.end(), [](std::string const& path) {
    return path.find("libqpdf") != std::string::npos;
  })) << "the project's libraries load no qpdf";
  std::map<std::string, std::string> systemTops;
  std::map<std::string, std::string> definedBy;
  for (std::string const& library : system)
    for (auto const& [top, name] : topsDefinedBy(library, false))
      if (systemTops.emplace(top, name).second)
        definedBy.emplace(top, library);
  ASSERT_TRUE(systemTops.count("QObject")) << "no class of Qt was read";
  for (std::string const& library : ours)
    for (auto const& [top, name] : topsDefinedBy(library, true))
      if (auto const found = systemTops.find(top); found != systemTops.end())
        ADD_FAILURE() << library << " exports \"" << name << "\", and " << definedBy[top] << " defines \"" << found->second
                      << "\": the class " << top << " wants a namespace of its own";
}

} // namespace
