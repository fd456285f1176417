#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/AppendItemsToPDFmessage.h"
#include "documents/transfer/ExportDigitalItemsMessage.h"
#include "services/digitalfile/PagesPdf.h"
#include "tests/support/ScannedPage.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <map>

namespace
{
// Every file below the folder with its content, and every folder as "name/".
std::map<std::string, std::string> treeOf(std::string const& folder, std::string const& prefix = "")
{
  // A folder that cannot be opened gives an empty map, just as an empty one does, so tests also
  // ask TestFolder::exists where that matters.
  std::map<std::string, std::string> found;
  DIR* const dir = opendir(folder.c_str());
  if (!dir)
    return found;
  while (dirent const* entry = readdir(dir)) {
    std::string const name = entry->d_name;
    if (name == "." || name == "..")
      continue;
    std::string const path = folder + "/" + name;
    struct stat status;
    // lstat looks at the entry itself, so a symbolic link to a folder is listed like a file and
    // not walked into, which also rules out loops.
    if (lstat(path.c_str(), &status) != 0)
      continue;
    if (S_ISDIR(status.st_mode)) {
      found[prefix + name + "/"] = "";
      for (auto const& [below, content] : treeOf(path, prefix + name + "/"))
        found[below] = content;
    } else {
      found[prefix + name] = TestFolder::readFile(path);
    }
  }
  closedir(dir);
  return found;
}

class ExportDigitalItemsMessageTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    // "~" separates the folders of a smart path from each other and from the item's name:
    // "Audit~2025~q1.txt" is expected on disk as 2025/q1.txt.
    store.putItem("c1", "Audit~a.txt", itemText("alpha"));
    store.putItem("c1", "Audit~b c.txt", itemText("beta"));
    store.putItem("c1", "Audit~2025~q1.txt", itemText("first quarter"));
    store.putItem("c1", "Audit~2025~Deep~d.txt", itemText("deep"));
    store.putItem("c1", "Audit~Link~l.txt", itemText("linked"));
    store.putItem("c1", "Audit~Link~Inner~i.txt", itemText("inner"));
    // A recursive export writes the shared folder's own l.txt but does not go down into Inner, so
    // i.txt appears in no expected tree.
    store.shareFolder("c1", "Audit~Link");
    out = TestFolder::make("export");
  }

  xcptref<ExportDigitalItemsMessage> exportRequest(QObject* target, char const* smartPath, std::string const& file,
                                                   bool folder, bool recursive)
  {
    SmartTransaction making(session);
    xcptref<ExportDigitalItemsMessage> const request(new ExportDigitalItemsMessage(target, 1004));
    modify(request)->setContactID("c1");
    modify(request)->setDigitalItemSmartPath(smartPath);
    modify(request)->setFilePath(file.c_str());
    modify(request)->setFolder(folder);
    modify(request)->setRecursive(recursive);
    return request;
  }

  // Runs the export for a window that wants its transfer; its one event.
  ChainEvent runExport(char const* smartPath, std::string const& file, bool folder, bool recursive)
  {
    ChainWindow window(session);
    // Without this mark the export ends silently and the window gets no event. The EXPECT on the
    // count does not stop the function, hence the guard against an empty list in the return.
    TransferWanted::Set(&window);
    EXPECT_TRUE(runRequest(window, exportRequest(&window, smartPath, file, folder, recursive)));
    EXPECT_EQ(window.events.size(), 1u);
    return window.events.empty() ? ChainEvent() : window.events[0];
  }

  // A listing answer of the store: one summary per name, each under its own key.
  std::string listing(std::vector<std::string> const& names)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setName("Summaries");
    xcptref<SmartObject> const list(new SmartObject());
    modify(root)->addChild("DigitalFile", list);
    // Keys run k0, k1 and so on while the name goes into kItemName, so a listing can hold one name
    // twice, as the dup.txt case needs.
    for (size_t i = 0; i < names.size(); ++i) {
      xcptref<SmartObject> const summary = services::importText(itemText("x"));
      modify(summary)->setValue(DigitalItem::kItemName, names[i].c_str());
      modify(list)->addChild(("k" + std::to_string(i)).c_str(), summary);
    }
    std::string const text = services::exportText(root);
    modify(root)->shatter();
    return text;
  }

  std::string out;
};
} // namespace

TEST_F(ExportDigitalItemsMessageTest, AnItemBecomesOneFile)
{
  start();
  std::string const file = out + "/copy of a.txt";
  ChainEvent const got = runExport("Audit~a.txt", file, false, false);
  EXPECT_EQ(got.type, 1004) << got.error;
  EXPECT_TRUE(got.values.empty());
  EXPECT_EQ(TestFolder::readFile(file), "alpha");
  EXPECT_EQ(storeQueries(), std::vector<std::string>{"&function=getDigitalItem&contactID=c1&path=Audit%7Ea.txt"});
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.txt"), "") << "an export takes no lock";
}

TEST_F(ExportDigitalItemsMessageTest, AFolderIsWrittenWithItsItemsThenItsSubFolders)
{
  start();
  struct Case
  {
    char const* name;
    char const* smartPath;
    bool recursive;
    std::map<std::string, std::string> tree;
  };
  // The flat case leaves out 2025 and Link; the recursive one goes down to 2025/Deep/d.txt. No
  // item lies under "Empty", yet its folder must still be made. The maps are sorted by key, so
  // they say nothing about the order of writing.
  std::vector<Case> const cases = {
    {"flat", "Audit", false, {{"a.txt", "alpha"}, {"b c.txt", "beta"}}},
    {"recursive, the shared link without its sub-folders",
     "Audit",
     true,
     {{"a.txt", "alpha"},
      {"b c.txt", "beta"},
      {"2025/", ""},
      {"2025/q1.txt", "first quarter"},
      {"2025/Deep/", ""},
      {"2025/Deep/d.txt", "deep"},
      {"Link/", ""},
      {"Link/l.txt", "linked"}}},
    {"a folder without items", "Empty", true, {}},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    std::string const folder = TestFolder::make("tree") + "/chosen";
    ChainEvent const got = runExport(test.smartPath, folder, true, test.recursive);
    EXPECT_EQ(got.type, 1004) << got.error;
    EXPECT_TRUE(TestFolder::exists(folder));
    EXPECT_EQ(treeOf(folder), test.tree);
  }
}

TEST_F(ExportDigitalItemsMessageTest, AFolderWithoutItemsNodeIsMadeAndSucceeds)
{
  start();
  std::string text;
  {
    SmartTransaction making(session);
    // This answer lacks the DigitalFile child that listing() adds; it must count as a folder
    // without items, not as an error.
    xcptref<SmartObject> const bare(new SmartObject());
    modify(bare)->setName("Summaries");
    text = services::exportText(bare);
    modify(bare)->shatter();
  }
  store.answer("summarizeDigitalFoldersItems", [text](Request const&) { return Answer::text(text); });
  std::string const folder = out + "/bare";
  ChainEvent const got = runExport("Audit", folder, true, false);
  EXPECT_EQ(got.type, 1004) << got.error;
  EXPECT_TRUE(TestFolder::exists(folder));
  EXPECT_TRUE(treeOf(folder).empty());
}

TEST_F(ExportDigitalItemsMessageTest, ANameThatIsNoPlainFileNameEndsTheExportWithinTheFolder)
{
  start();
  struct Case
  {
    std::vector<std::string> names;
    std::string error;
    std::map<std::string, std::string> written;
  };
  auto const refused = [](std::string const& shown) {
    return "The digital file store gave the name \"" + shown + "\", which cannot be used as a local file name.";
  };
  // Items are written in listing order until the first refused name: with first.txt and ".." the
  // file first.txt stays, while a bad name in front leaves the folder empty. The line feed is
  // shown in the message as the characters \x0A.
  std::vector<Case> const cases = {
    {{"first.txt", ".."}, refused(".."), {{"first.txt", "x"}}},
    {{"a/../../b"}, refused("a/../../b"), {}},
    {{"/etc/x"}, refused("/etc/x"), {}},
    {{"line\nfeed"}, refused("line\\x0Afeed"), {}},
    {{"dup.txt", "dup.txt"}, "The digital file store lists \"dup.txt\" twice in \"Audit\"; the export stops there.",
     {{"dup.txt", "x"}}},
  };
  std::string const item = itemText("x");
  // Any fetch succeeds with "x", so an error here comes from the check of names and not from an
  // item the store lacks.
  store.answer("getDigitalItem", [item](Request const&) { return Answer::text(item); });
  for (Case const& test : cases) {
    SCOPED_TRACE(test.error);
    std::string const text = listing(test.names);
    store.answer("summarizeDigitalFoldersItems", [text](Request const&) { return Answer::text(text); });
    std::string const base = TestFolder::make("hostile");
    std::string const folder = base + "/chosen";
    ChainEvent const got = runExport("Audit", folder, true, false);
    EXPECT_EQ(got.type, 1000);
    EXPECT_EQ(got.error, test.error);
    EXPECT_EQ(treeOf(folder), test.written);
    // The extra entry is "chosen/" itself: with first.txt written, the base holds "chosen/" and
    // "chosen/first.txt". A file that got out through ".." would raise the count.
    EXPECT_EQ(treeOf(base).size(), test.written.size() + 1) << "nothing beside the chosen folder";
  }
  EXPECT_FALSE(TestFolder::exists("/etc/x"));
}

TEST_F(ExportDigitalItemsMessageTest, AnItemAndAFolderOfOneNameAreRefused)
{
  start();
  // q1.txt already lies in a folder Audit~2025, so 2025 is now both an item and a folder. Items
  // are written before sub-folders, so the file is in place when the folder is refused.
  store.putItem("c1", "Audit~2025", itemText("clash"));
  std::string const folder = out + "/clash";
  ChainEvent const got = runExport("Audit", folder, true, true);
  EXPECT_EQ(got.type, 1000);
  EXPECT_EQ(got.error, "The digital file store lists \"2025\" twice in \"Audit\"; the export stops there.");
  EXPECT_EQ(TestFolder::readFile(folder + "/2025"), "clash");
}

TEST_F(ExportDigitalItemsMessageTest, PlantedLinksAreReplacedOrRefusedNeverFollowed)
{
  start();
  std::string const outside = TestFolder::make("victim");
  TestFolder::writeFile(outside + "/a.txt", "precious");
  std::string const folder = out + "/planted";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink((outside + "/a.txt").c_str(), (folder + "/a.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (folder + "/2025").c_str()), 0);

  // The item a.txt comes first and replaces the link of its name with a new file, so the link's
  // target keeps "precious". The link 2025 is refused, since going into it would write q1.txt into
  // the outside folder.
  ChainEvent const got = runExport("Audit", folder, true, true);
  EXPECT_EQ(got.type, 1000);
  EXPECT_EQ(got.error, "Could not create the folder \"" + folder + "/2025\": a file or symbolic link of that name is in the way.");
  EXPECT_EQ(TestFolder::readFile(folder + "/a.txt"), "alpha");
  EXPECT_EQ(TestFolder::readFile(outside + "/a.txt"), "precious");
  EXPECT_EQ(treeOf(outside), (std::map<std::string, std::string>{{"a.txt", "precious"}}));
}

TEST_F(ExportDigitalItemsMessageTest, AFailingItemStopsTheExportAndKeepsWhatWasWritten)
{
  start();
  // Only a.txt can be fetched. The next item, "b c.txt", gets 423 and ends the run before a
  // sub-folder is made; a.txt is kept, not cleaned up.
  store.answer("getDigitalItem", [a = itemText("alpha")](Request const& request) {
    return request.param("path") == "Audit~a.txt" ? Answer::text(a) : Answer::text("423 Locked", "423 Locked");
  });
  std::string const folder = out + "/half";
  ChainEvent const got = runExport("Audit", folder, true, true);
  EXPECT_EQ(got.type, 1000);
  EXPECT_THAT(got.error, testing::HasSubstr("423 Locked"));
  EXPECT_EQ(treeOf(folder), (std::map<std::string, std::string>{{"a.txt", "alpha"}}));
}

TEST_F(ExportDigitalItemsMessageTest, AnEndlessFolderTreeEndsWithAnError)
{
  start();
  std::string text;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setName("SubFolders");
    xcptref<SmartObject> const files(new SmartObject());
    modify(root)->addChild(DigitalItem::kDigitalFileRoot, files);
    xcptref<SmartObject> const folders(new SmartObject());
    modify(files)->addChild(DigitalItem::kFolders, folders);
    modify(folders)->addChild("again", xcptref<SmartObject>(new SmartObject()));
    text = services::exportText(root);
    modify(root)->shatter();
  }
  // Whatever the path, the answer names one sub-folder, "again", so the walk would never end by
  // itself and must hit the depth limit. Starting at "Empty" leaves no items to fetch on the way.
  store.answer("getDigitalFileSubFolders", [text](Request const&) { return Answer::text(text); });
  std::string const folder = out + "/endless";
  ChainEvent const got = runExport("Empty", folder, true, true);
  EXPECT_EQ(got.type, 1000);
  EXPECT_THAT(got.error, testing::HasSubstr("lead deeper than 100 folders; the export stops there."));
}

TEST_F(ExportDigitalItemsMessageTest, AnExportNoLongerWantedDoesNothing)
{
  start();
  ChainWindow window(session);
  TransferWanted::Set(&window);
  // Taking the mark back stands for a cancelled transfer. No event will come, so runSilentRequest
  // is used, and the empty query list shows that the export stops before it asks the store.
  TransferWanted::Clear(&window);
  std::string const folder = out + "/cancelled";
  ASSERT_TRUE(runSilentRequest(exportRequest(&window, "Audit", folder, true, true)));
  EXPECT_TRUE(window.events.empty());
  EXPECT_TRUE(storeQueries().empty());
  EXPECT_FALSE(TestFolder::exists(folder));

  ChainWindow never(session);
  ASSERT_TRUE(runSilentRequest(exportRequest(&never, "Audit", folder, true, true)));
  EXPECT_TRUE(never.events.empty());
  EXPECT_FALSE(TestFolder::exists(folder));
}

TEST_F(ExportDigitalItemsMessageTest, PageImagesAreAppendedToThePDF)
{
  start();
  store.putItem("c1", "Scans~report.pdf", itemText(PagesPdf::Append("", {})));
  store.putItem("c1", "Scans~p 1.png", itemText(scannedpage::png(scannedpage::picture(1))));
  // The space and "&" of the page names travel in the request body and must arrive unchanged; only
  // the target path is encoded into the query.
  store.putItem("c1", "Scans~p&2.png", itemText(scannedpage::png(scannedpage::picture(2))));
  struct Case
  {
    char const* pngFiles;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"c1:Scans~p 1.png", ""},
    {"c1:Scans~p&2.png\nc1:Scans~p 1.png", ""},
    {"c1:Scans~p 3.png", "404 Not Found"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.pngFiles);
    service.clearRequests();
    ChainWindow window(session);
    xcptref<AppendItemsToPDFmessage> request;
    {
      SmartTransaction making(session);
      request = new AppendItemsToPDFmessage(&window, 1005);
      modify(request)->init(DigitalFilePath("c1", "Scans", "report.pdf"), test.pngFiles);
    }
    ASSERT_TRUE(runRequest(window, request));
    std::vector<Request> const requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    Request const& sent = requests[0];
    EXPECT_EQ(functionQuery(sent), "&function=appendPNGsToPDF&targetPDF=c1%3AScans%7Ereport.pdf");
    SmartTransaction reading(session);
    xcptref<SmartObject> const body = services::importText(sent.body);
    ASSERT_TRUE(body);
    EXPECT_STREQ(body->getXString("", "").getConst(), test.pngFiles);
    modify(body)->shatter();
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, test.error.empty() ? 1005 : 1000);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(test.error));
  }
  // Pages add up over the cases: one from the first, two in the given order from the second, none
  // from the failed third.
  EXPECT_EQ(store.pdfPages("c1", "Scans~report.pdf"),
            (std::vector<std::string>{"c1:Scans~p 1.png", "c1:Scans~p&2.png", "c1:Scans~p 1.png"}));
}
