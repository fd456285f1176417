#include "utility/FileCollector.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/PLibraries.h"
#include "utility/PLibrary.h"
#include "utility/PLibraryDependencies.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include "tests/support/TestFolder.h"
#include "utility/tests/ThrownText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> itemsOf(XStringList const& list)
{
  std::vector<std::string> items;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    items.emplace_back(list.getAtIndex(i));
  return items;
}

// Loads every shared object it meets and collects the load errors instead of stopping.
class TolerantHost : public PLibraries
{
public:
  bool shouldLoadPLibrary(char const* fileName, char const*) override { return PLibrary::IsLibrary(fileName); }
  void reportLoadError(char const* text) override { errors.emplace_back(text); }

  std::vector<std::string> errors;
};

class PLibraryTest : public ::testing::Test
{
protected:
  std::string const root = TestFolder::make("modules");
  std::string const host = TestFolder::make("host");
  std::string const loaderPath = host + "/Veskoffice";

  // Copies a built module into the tree as folder/lib<name>.so.
  static std::string place(char const* built, std::string const& folder, std::string const& name)
  {
    std::filesystem::create_directories(folder);
    std::string const path = folder + "/lib" + name + ".so";
    std::filesystem::copy_file(built, path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  // Writes the ".dep" file of a module as the system does.
  static void writeDependencies(std::string const& module, std::string const& name,
                                std::vector<char const*> const& dependencies)
  {
    std::filesystem::create_directories(std::filesystem::path(module).parent_path());
    XString path(module.c_str());
    FileFP::SetExtension(path, "dep");
    XStringList list;
    for (char const* dependency : dependencies)
      list.addLast(dependency);
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path, 1, false));
    out.write("PLibraryDependencies", XString(name.c_str()));
    out.write("Dependencies", list);
    out.close();
  }

  // The logged events of the test modules, each as "<event> <module>"; with details, whole.
  std::vector<std::string> events(bool withDetails = false) const
  {
    std::istringstream log(TestFolder::readFile(host + "/modules.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
    {
      if (!withDetails)
        line = line.substr(0, line.find(' ', line.find(' ') + 1));
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(PLibraryTest, DependenciesLoadFirstAndUnloadLast)
{
  std::string const top = place(PLibraryTestTop_PATH, root, "PLibraryTestTop");
  place(PLibraryTestMiddle_PATH, root, "PLibraryTestMiddle");
  place(PLibraryTestLeaf_PATH, root, "PLibraryTestLeaf");
  // The ".dep" file wins over the block embedded in the module, which names a missing module.
  writeDependencies(top, "PLibraryTestTop", {"PLibraryTestMiddle"});

  PLibraries libraries("libPLibraryTestTop.so");
  libraries.supportDependencies(true);
  libraries.loadPLibraries(root.c_str(), loaderPath.c_str());
  ASSERT_EQ(libraries.getLength(), 3u);
  MeatIter it = libraries.getFirstHook();
  for (bool isLeaf : {false, false, true})
    EXPECT_EQ(libraries.getNext(it)->callFunction("PLibraryTestAnswer"), isLeaf);

  std::string const folder = host + "/";
  EXPECT_EQ(events(true), (std::vector<std::string>{
                              "enter PLibraryTestLeaf " + folder,
                              "init PLibraryTestLeaf " + root + "/libPLibraryTestLeaf.so Veskoffice " + folder,
                              "enter PLibraryTestMiddle " + folder,
                              "init PLibraryTestMiddle " + root + "/libPLibraryTestMiddle.so Veskoffice " + folder,
                              "enter PLibraryTestTop " + folder,
                              "init PLibraryTestTop " + top + " Veskoffice " + folder,
                          }));

  libraries.freeLibraries();
  EXPECT_EQ(libraries.getLength(), 0u);
  std::vector<std::string> const all = events();
  EXPECT_EQ(std::vector<std::string>(all.begin() + 6, all.end()),
            (std::vector<std::string>{"delete PLibraryTestTop", "unload PLibraryTestTop", "delete PLibraryTestMiddle",
                                      "unload PLibraryTestMiddle", "delete PLibraryTestLeaf",
                                      "unload PLibraryTestLeaf"}));
}

TEST_F(PLibraryTest, EmbeddedListIsReadWhenThereIsNoDependencyFile)
{
  place(PLibraryTestTop_PATH, root, "PLibraryTestTop");
  PLibraries libraries("libPLibraryTestTop.so");
  libraries.supportDependencies(true);
  EXPECT_EQ(thrownText([&] { libraries.loadPLibraries(root.c_str(), loaderPath.c_str()); }),
            "Failed to load the DLL \"" + root +
                "/libPLibraryTestMissing.so\": the library file is unreadable or doesn't exist.");
  EXPECT_EQ(libraries.getLength(), 0u);

  // Without dependency support neither list is read.
  PLibraries alone("libPLibraryTestTop.so");
  alone.loadPLibraries(root.c_str(), loaderPath.c_str());
  EXPECT_EQ(alone.getLength(), 1u);
}

TEST_F(PLibraryTest, AModuleNamedByTwoIsLoadedOnce)
{
  place(PLibraryTestLeaf_PATH, root, "PLibraryTestLeaf");
  place(PLibraryTestMiddle_PATH, root, "PLibraryTestMiddle");
  writeDependencies(place(PLibraryTestTop_PATH, root, "PLibraryTestTop"), "PLibraryTestTop", {"PLibraryTestMiddle"});
  writeDependencies(place(PLibraryTestTop_PATH, root, "PLibraryTestTop2"), "PLibraryTestTop2",
                    {"PLibraryTestMiddle", "PLibraryTestLeaf"});

  TolerantHost libraries;
  libraries.supportDependencies(true);
  libraries.loadPLibraries(root.c_str(), loaderPath.c_str());
  EXPECT_TRUE(libraries.errors.empty());
  EXPECT_EQ(libraries.getLength(), 4u);
  std::vector<std::string> entered;
  for (std::string const& event : events())
    if (event.rfind("enter", 0) == 0)
      entered.push_back(event);
  // In name order: Leaf, then Middle (its Leaf is loaded), then each Top.
  EXPECT_EQ(entered, (std::vector<std::string>{"enter PLibraryTestLeaf", "enter PLibraryTestMiddle",
                                               "enter PLibraryTestTop", "enter PLibraryTestTop"}));
}

TEST_F(PLibraryTest, DependencyNamesAreFoundBesideTheModuleOrFromTheRoot)
{
  std::string const folder = root + "/F";
  std::string const top = place(PLibraryTestTop_PATH, folder, "PLibraryTestTop");
  place(PLibraryTestMiddle_PATH, folder + "/deps", "PLibraryTestMiddle");
  place(PLibraryTestLeaf_PATH, folder + "/deps", "PLibraryTestLeaf");
  place(PLibraryTestLeaf_PATH, root + "/shared", "PLibraryTestLeaf");
  writeDependencies(top, "PLibraryTestTop", {"deps/PLibraryTestMiddle.txt", "\\shared\\PLibraryTestLeaf"});

  PLibraries libraries("libPLibraryTestTop.so");
  libraries.supportDependencies(true);
  libraries.loadPLibraries(root.c_str(), loaderPath.c_str());
  EXPECT_EQ(libraries.getLength(), 4u);
  std::vector<std::string> loaded;
  for (std::string const& event : events(true))
    if (event.rfind("init", 0) == 0)
      loaded.push_back(event.substr(0, event.find(" Veskoffice")));
  EXPECT_EQ(loaded, (std::vector<std::string>{
                        "init PLibraryTestLeaf " + folder + "/deps/libPLibraryTestLeaf.so",
                        "init PLibraryTestMiddle " + folder + "/deps/libPLibraryTestMiddle.so",
                        "init PLibraryTestLeaf " + root + "/shared/libPLibraryTestLeaf.so",
                        "init PLibraryTestTop " + top,
                    }));
}

TEST_F(PLibraryTest, LoadErrorsNameTheFileAndTheReason)
{
  std::string const noEntry = place(PLibraryTestNoEntry_PATH, root, "A");
  std::string const nullEntry = place(PLibraryTestNullEntry_PATH, root, "B");
  std::string const junk = root + "/libC.so";
  TestFolder::writeFile(junk, "not a shared object");
  place(PLibraryTestLeaf_PATH, root, "D");

  // The base stops at the first failure.
  struct AllOfThem : PLibraries
  {
    bool shouldLoadPLibrary(char const* fileName, char const*) override { return PLibrary::IsLibrary(fileName); }
  } stopping;
  EXPECT_EQ(thrownText([&] { stopping.loadPLibraries(root.c_str(), loaderPath.c_str()); }),
            "Failed to load the DLL \"" + noEntry + "\": could not find the DLL's GetLibrary().");
  EXPECT_EQ(stopping.getLength(), 0u);

  // A host that reports and goes on gets every other module.
  TolerantHost tolerant;
  tolerant.loadPLibraries(root.c_str(), loaderPath.c_str());
  ASSERT_EQ(tolerant.errors.size(), 3u);
  EXPECT_EQ(tolerant.errors[0], "Failed to load the DLL \"" + noEntry + "\": could not find the DLL's GetLibrary().");
  EXPECT_EQ(tolerant.errors[1],
            "Failed to load the DLL \"" + nullEntry + "\": could not create a library interface object.");
  EXPECT_EQ(tolerant.errors[2],
            "Failed to load the DLL \"" + junk + "\": LoadLibrary() failed: " + junk + ": file too short.");
  EXPECT_EQ(tolerant.getLength(), 1u);
}

TEST_F(PLibraryTest, CyclesAreRefused)
{
  std::string const top = place(PLibraryTestTop_PATH, root, "PLibraryTestTop");
  std::string const middle = place(PLibraryTestMiddle_PATH, root, "PLibraryTestMiddle");
  writeDependencies(top, "PLibraryTestTop", {"PLibraryTestMiddle"});
  writeDependencies(middle, "PLibraryTestMiddle", {"PLibraryTestTop"});
  PLibraries libraries("libPLibraryTestTop.so");
  libraries.supportDependencies(true);
  EXPECT_EQ(thrownText([&] { libraries.loadPLibraries(root.c_str(), loaderPath.c_str()); }),
            "Failed to load the DLL \"" + top + "\": its dependencies lead back to it.");
  EXPECT_EQ(libraries.getLength(), 0u);
}

TEST_F(PLibraryTest, CallsThroughTheInterfaceObject)
{
  std::string const leaf = place(PLibraryTestLeaf_PATH, root, "PLibraryTestLeaf");
  PLibrary* library = PLibrary::LoadModule(leaf.c_str(), "Veskoffice", (host + "/").c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(library->getLastError(),
               "An unknown error has occurred which prevents successful completion of this operation.");
  EXPECT_TRUE(library->callFunction("PLibraryTestAnswer"));
  EXPECT_FALSE(library->callFunction("Missing"));
  EXPECT_STREQ(library->getLastError(),
               "The operation could not proceed because an outdated DLL was detected while calling function "
               "\"Missing\".");
  EXPECT_FALSE(library->callMemberFn(1234567));
  EXPECT_STREQ(library->getLastError(), "The operation could not proceed because an outdated DLL was detected "
                                        "while calling the DLL function 1,234,567.");
  PLibrary::FreeLibrary(&library);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(events().back(), "unload PLibraryTestLeaf");

  PLibrary* plain = reinterpret_cast<PLibrary*>(1);
  EXPECT_EQ(PLibrary::LoadModuleAny((root + "/libNone.so").c_str(), "", "", &plain), nullptr);
  EXPECT_EQ(plain, nullptr);
  EXPECT_EQ(PLibrary::LoadModule((root + "/libNone.so").c_str(), "", ""), nullptr);
  void* const handle = PLibrary::LoadModuleAny(leaf.c_str(), "", "", &plain);
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->getProcAddress("PLibraryTestAnswer"), nullptr);
  EXPECT_TRUE(plain->callFunction("PLibraryTestAnswer"));
  PLibrary::FreeLibrary(&plain);
}

TEST_F(PLibraryTest, FileNamesOfLibraries)
{
  struct Case
  {
    char const* name;
    char const* file;
  };
  for (Case const& c : std::vector<Case>{{"Orvick", "libOrvick.so"},
                                         {"Orvick.dll", "libOrvick.so"},
                                         {"libKindral", "libKindral.so"},
                                         {"sub/Data.txt", "sub/libData.so"},
                                         {"a.b\\c", "a.b\\libc.so"}})
    EXPECT_STREQ(PLibrary::GetFileNameForLibrary(c.name).getConst(), c.file) << c.name;
  EXPECT_TRUE(PLibrary::IsLibrary("/x/libA.SO"));
  EXPECT_FALSE(PLibrary::IsLibrary("/x/libA.so.1"));
  EXPECT_FALSE(PLibrary::IsLibrary("/x.so/libA"));
  EXPECT_EQ(thrownText([] { PLibrary::ThrowLoadError("/m/libX.so", "why"); }),
            "Failed to load the DLL \"/m/libX.so\": why.");
}

TEST_F(PLibraryTest, DependencyFilesOfAFolderAreRead)
{
  TestFolder::writeFile(root + "/libA.dep",
                        "Version 1\nNumLines 000000007\nPLibraryDependencies libA\nDependencies \x02\n 0 X\n 1 Y\n"
                        "Dependencies \x02\n");
  writeDependencies(root + "/sub/libB.so", "libB", {"Z"});
  TestFolder::writeFile(root + "/other.dep", "Version 1\nOther 1\n");
  TestFolder::writeFile(root + "/notes.txt", "Version 1\nPLibraryDependencies no\n");

  PLibrariesDependencies flat;
  flat.loadFrom(root.c_str(), false);
  ASSERT_EQ(flat.getLength(), 1u);
  auto const* a = static_cast<PLibraryDependencies*>(flat.MeatRack::getFirst());
  EXPECT_STREQ(a->getName(), "libA");
  XStringList names("stale");
  a->copyDependenciesTo(names);
  EXPECT_EQ(itemsOf(names), (std::vector<std::string>{"X", "Y"}));

  PLibrariesDependencies deep;
  deep.loadFrom(root.c_str(), true);
  ASSERT_EQ(deep.getLength(), 2u);
  auto const* b = static_cast<PLibraryDependencies*>(deep.MeatRack::getLast());
  EXPECT_STREQ(b->getName(), "libB");
  b->copyDependenciesTo(names);
  EXPECT_EQ(itemsOf(names), (std::vector<std::string>{"Z"}));
  flat.deleteAll();
  deep.deleteAll();
}

TEST_F(PLibraryTest, CollectorWalksFilesBeforeSubfoldersInNameOrder)
{
  for (char const* file : {"b.dep", "a.dep", "c.depx", "z/y.dep", "m/n/o.dep", "m/p.dep", "m/q.txt"})
  {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + file).parent_path());
    TestFolder::writeFile(root + "/" + file, "");
  }
  FileCollector collector;
  collector.setPattern("*.dep");
  XStringList found("kept");
  collector.collect(root.c_str(), found, true);
  EXPECT_EQ(itemsOf(found), (std::vector<std::string>{"kept", root + "/a.dep", root + "/b.dep", root + "/m/p.dep",
                                                      root + "/m/n/o.dep", root + "/z/y.dep"}));
  XStringList flat;
  collector.collect(root.c_str(), flat, false);
  EXPECT_EQ(flat.getLength(), 2u);
}
} // namespace
