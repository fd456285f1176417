#include "network/HTMLcontent.h"
#include "network/JavaTree.h"
#include "network/Log.h"
#include "network/WebTable.h"
#include "network/tests/FakePrograms.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"
#include "platform/odb/console.h"
#include "utility/FileFP.h"
#include "utility/HitList.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

XString replaced(char const* text)
{
  XString result(text);
  HTMLcontent::ReplaceHTMLtokens(result);
  return result;
}

XString stripped(char const* text, void (*strip)(XString&))
{
  XString result(text);
  strip(result);
  return result;
}

TEST(HTMLcontentTest, LooksLikeHTML)
{
  XString paragraph("text <p>more");
  EXPECT_TRUE(HTMLcontent::LooksLikeHTML(paragraph));
  XString plain("no tags here <b>");
  EXPECT_FALSE(HTMLcontent::LooksLikeHTML(plain));
  Buffer binary;
  binary.copyFrom("<HTML>\0x\0", 9);
  EXPECT_FALSE(HTMLcontent::LooksLikeHTML(binary));
  Buffer innerZero;
  innerZero.copyFrom("<BR>\0<P>", 8);
  EXPECT_FALSE(HTMLcontent::LooksLikeHTML(innerZero));
  // No terminator at all: the search stays inside the bytes.
  Buffer unterminated;
  unterminated.copyFrom("x<img src", 9);
  EXPECT_TRUE(HTMLcontent::LooksLikeHTML(unterminated));
}

TEST(HTMLcontentTest, EntitiesAndTags)
{
  EXPECT_STREQ(replaced("&copy; 2004 &lt;a&gt;&nbsp;x"), "(c) 2004 <a> x");
  EXPECT_STREQ(replaced("&amp;lt; &amp;"), "&lt; &");
  HTMLcontent::CleanupCache();
  EXPECT_STREQ(replaced("&gt;"), ">");

  EXPECT_STREQ(stripped("a<b>b</b>c", HTMLcontent::StripHTMLtags), "abc");
  EXPECT_STREQ(stripped("keep <unclosed tag", HTMLcontent::StripHTMLtags), "keep ");
  EXPECT_STREQ(stripped("a<<b>>c", HTMLcontent::StripHTMLtags), "a>c");

  EXPECT_STREQ(stripped("<!DOCTYPE x><!-- c --><html><BODY>", HTMLcontent::StripHTMLheader), "<html><BODY>");
  EXPECT_STREQ(stripped("200 OK <b>", HTMLcontent::StripHTMLheader), "200 OK <b>");
  EXPECT_STREQ(stripped("<open only", HTMLcontent::StripHTMLheader), "");
}

TEST(HTMLcontentTest, IndexWordsOfHTMLArePlainText)
{
  XString page("<HTML><BODY bgcolor=red>Estate &amp; planning</BODY></HTML>");
  XString2XStringMap words;
  HTMLcontent::GetIndexWordsFrom(page, words);
  EXPECT_TRUE(words.hasKey("estate"));
  EXPECT_TRUE(words.hasKey("planning"));
  EXPECT_FALSE(words.hasKey("bgcolor"));
  EXPECT_STREQ(page, "Estate & planning");
}

TEST(HTMLcontentTest, TagsAroundPositionsAndReferences)
{
  HTMLcontent page;
  page = "ab<img src=\"pic.gif\">cd<a href=\"pic.gif\">x</a><BODY background=\"Back.gif\">";
  EXPECT_STREQ(page.getTagAt(5), "<img src=\"pic.gif\">");
  EXPECT_STREQ(page.getTagAt(2), "<img src=\"pic.gif\">");
  EXPECT_STREQ(page.getTagAt(1), "");
  EXPECT_STREQ(page.getTagAt(21), "");
  EXPECT_STREQ(page.getTagAt(1000), "");
  EXPECT_TRUE(page.refersToURL("PIC.gif"));
  EXPECT_TRUE(page.refersToURL("back.gif"));
  HTMLcontent link;
  link = "<a href=\"pic.gif\">pic.gif</a>";
  EXPECT_FALSE(link.refersToURL("pic.gif"));
  HTMLcontent unclosed;
  unclosed = "<img src=pic.gif";
  EXPECT_FALSE(unclosed.refersToURL("pic.gif"));
}

TEST(HTMLcontentTest, FilesNumberedAndSized)
{
  std::string const folder = TestFolder::make("html");
  TestFolder::writeFile(folder + "/report.pdf", "12345");
  TestFolder::writeFile(folder + "/report(2).pdf", "x");
  EXPECT_TRUE(HTMLcontent::DoesFileExist((folder + "/report.pdf").c_str()));
  EXPECT_FALSE(HTMLcontent::DoesFileExist((folder + "/none.pdf").c_str()));
  EXPECT_EQ(HTMLcontent::GetFileSize((folder + "/report.pdf").c_str()), 5u);
  try {
    HTMLcontent::GetFileSize((folder + "/none.pdf").c_str());
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_EQ(std::string(error.what()), "Error reading \"" + folder + "/none.pdf\".");
  }

  XString numbered((folder + "/report.pdf").c_str());
  EXPECT_EQ(HTMLcontent::GetNextFileIndex(numbered), 3);
  EXPECT_EQ(std::string(numbered.getConst()), folder + "/report(3).pdf");
  XString fresh((folder + "/fresh.pdf").c_str());
  EXPECT_EQ(HTMLcontent::GetNextFileIndex(fresh), 1);
  EXPECT_EQ(std::string(fresh.getConst()), folder + "/fresh.pdf");

  XString target((folder + "/report.pdf").c_str());
  EXPECT_EQ(HTMLcontent::RenameUniqueFile((folder + "/report(2).pdf").c_str(), target), 3);
  EXPECT_EQ(TestFolder::readFile(folder + "/report(3).pdf"), "x");
  EXPECT_FALSE(HTMLcontent::DoesFileExist((folder + "/report(2).pdf").c_str()));
  XString again((folder + "/report.pdf").c_str());
  EXPECT_EQ(HTMLcontent::RenameUniqueFile((folder + "/gone.pdf").c_str(), again), -1);
}

TEST(HTMLcontentTest, OnlyWebAndMailAddressesReachTheOpener)
{
  // A recording opener: it writes the address it was given to a pipe that the test reads.
  std::string const folder = TestFolder::make("opener");
  NamedPipe opened(folder + "/opened");
  HTMLcontent::MbrowserOpener = writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();

  std::string const launcher = folder + "/page.desktop";
  TestFolder::writeFile(launcher, "[Desktop Entry]\nType=Application\nExec=touch owned\n");
  std::string const refused[] = {
    "file:///etc/passwd",  launcher,           "file://" + launcher, "javascript:alert(1)", "JavaScript:alert(1)",
    "--help",              "-http://x",        "http:///etc/passwd", "http://",            "https:",
    "mailto:",             "ftp://example.com", "smb://host/share",  "data:text/html,<b>", "http://a b",
    "http://a\nb",        "",                 "example.com",
  };
  for (std::string const& address : refused) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(HTMLcontent::IsOpenableAddress(address.c_str()));
    try {
      HTMLcontent::OpenPageInBrowser(address.c_str());
      ADD_FAILURE() << "not refused";
    } catch (XException const& error) {
      EXPECT_THAT(error.what(), testing::StartsWith("Refused to open \"" + address + "\" in the browser"));
    }
  }
  EXPECT_THROW(HTMLcontent::OpenPageInBrowser(nullptr), XException);

  // The opener saw none of them: the first address it gets is the first one allowed.
  for (char const* address : {"http://example.com/a?b=1&c=2", "HTTPS://example.com/help", "mailto:jo@example.com"}) {
    EXPECT_GT(reinterpret_cast<intptr_t>(HTMLcontent::OpenPageInBrowser(address)), 32);
    EXPECT_EQ(opened.readAll(), address);
  }
  // A mail gets its recipients, subject and body, and no other field: none names a file to attach.
  struct Mail
  {
    char const* address;
    char const* opened;
  };
  for (Mail const& mail : {
         Mail{"mailto:x@example.com?attach=/home/ann/.ssh/id_rsa", "mailto:x@example.com"},
         Mail{"mailto:x@example.com?subject=Hi%20there&Attachment=%2Fetc%2Fpasswd&body=See+you",
              "mailto:x@example.com?subject=Hi%20there&body=See+you"},
         Mail{"MAILTO:a@example.com,b@example.com?cc=c@example.com&BODY=x&&subject",
              "MAILTO:a@example.com,b@example.com?BODY=x"},
         Mail{"mailto:?to=x@example.com&subject=s", "mailto:?subject=s"},
       }) {
    EXPECT_GT(reinterpret_cast<intptr_t>(HTMLcontent::OpenPageInBrowser(mail.address)), 32);
    EXPECT_EQ(opened.readAll(), mail.opened) << mail.address;
  }
  // No shortcut file is left behind for anyone to read.
  XStringList listed;
  HitList::GetHitList(listed);
  EXPECT_EQ(listed.getLength(), 0u);

  HTMLcontent::MbrowserOpener = "no-such-opener-program";
  EXPECT_LE(reinterpret_cast<intptr_t>(HTMLcontent::OpenPageInBrowser("http://example.com/c")), 32);
  HTMLcontent::MbrowserOpener = "xdg-open";
}

TEST(HTMLcontentTest, WhatTheOpenerPrintsAndItsFailureGoToTheLog)
{
  std::string const folder = TestFolder::make("failing-opener");
  std::string const log = folder + "/vesk.log";
  Log::SetLogFile(log.c_str());
  std::string const opener = writeFakeProgram(folder, "opener", "echo \"no method available for opening '$1'\" >&2\n"
                                                                 "echo second line\nexit 3\n");
  HTMLcontent::MbrowserOpener = opener.c_str();
  // The opener started: a failure shows only once it ends, which it does aside.
  EXPECT_GT(reinterpret_cast<intptr_t>(HTMLcontent::OpenPageInBrowser("http://127.0.0.1:9/help/")), 32);
  std::string const failed = "The page http://127.0.0.1:9/help/ could not be opened in a browser: " + opener +
                             " ended with the error status 3";
  auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (TestFolder::readFile(log).find(failed) == std::string::npos && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string const written = TestFolder::readFile(log);
  EXPECT_THAT(written, testing::HasSubstr("] " + opener + ": no method available for opening 'http://127.0.0.1:9/help/'\n"));
  EXPECT_THAT(written, testing::HasSubstr("] " + opener + ": second line\n"));
  EXPECT_THAT(written, testing::HasSubstr(failed));

  // An opener that cannot be started is told at once.
  HTMLcontent::MbrowserOpener = (folder + "/no-such-opener").c_str();
  EXPECT_LE(reinterpret_cast<intptr_t>(HTMLcontent::OpenPageInBrowser("http://127.0.0.1:9/other/")), 32);
  EXPECT_THAT(TestFolder::readFile(log),
              testing::HasSubstr("The page http://127.0.0.1:9/other/ could not be opened in a browser: The program " + folder +
                                 "/no-such-opener could not be started."));
  HTMLcontent::MbrowserOpener = "xdg-open";
  console::use_log_file(nullptr, true);
}

TEST(JavaTreeTest, BranchesAndPage)
{
  JavaTree tree;
  tree.setTreeStyle("menu", "white", "black", "red", "blue", "green", "gray", nullptr, "200", "300");
  EXPECT_EQ(tree.addBranch("Top", true, "/top.html", "main", JavaTree::kNoParentIndex, "s", nullptr), 0);
  EXPECT_EQ(tree.addBranch("Leaf", false, nullptr, nullptr, 0, nullptr, "7"), 1);
  Buffer page;
  page << "before:";
  tree.getHTML(page);
  std::string const html = page.getConst();
  EXPECT_THAT(html, testing::StartsWith("before:<applet\nCODEBASE=\".\" name=\"menu\" CODE=\"diputree.class\" "
                                        "WIDTH=200 HEIGHT=300>\n<param name=\"options\" value=\"\n^frame|body\n"));
  EXPECT_THAT(html, testing::HasSubstr("^underlinecolor|gray\n\"><param name=\"fonts\" value=\"\n"
                                       "^defaultfont|Arial|1|12\n\"><param name=\"images\" value=\"\n"
                                       "^folder|/images/folder.gif \n"));
  EXPECT_THAT(html, testing::HasSubstr("^report|/images/examples.gif \n\">\n<param name=\"links\" value= \"\n"
                                       "^link0|/top.html|main \n\">\n<param name=\"entries\" value= \"\n"
                                       "^entry0|Top||c|o|link0|s||||Top|Top\n"
                                       "^entry1|Leaf|entry0|c|c|||7|||Leaf|Leaf\n\"></applet>\n"));
  EXPECT_THAT(html, testing::Not(testing::HasSubstr("^background|")));

  char line[8192];
  char id[] = "3", text[] = "T", parent[] = "entry1", address[] = "/a", empty[] = "";
  JavaTree::BuildJavaEntry(line, id, text, parent, true, address, empty, empty);
  EXPECT_STREQ(line, " ^3|T|entry1|c|o|/a||");
  JavaTree::BuildJavaEntry(line, empty, text, parent, true, address, empty, empty);
  EXPECT_STREQ(line, "");
  JavaTree::BuildJavaLink(line, id, address, empty);
  EXPECT_STREQ(line, " ^3|/a|");
  JavaTree::BuildJavaLink(line, id, empty, empty);
  EXPECT_STREQ(line, "");
}

TEST(WebTableTest, StyleSheetIsReplacedEachTime)
{
  char text[] = "t", back[] = "b", title[] = "ti", header[] = "h", unused[] = "u", link[] = "l",
       visited[] = "v", hover[] = "ho";
  WebTable table;
  table.setTableStyle(text, back, title, header, unused, link, visited, hover, 9, -2);
  table.setTableStyle(text, back, title, header, unused, link, visited, hover, 10, 8);
  Buffer out;
  table.getStyleHTML(out);
  std::string const style = out.getConst();
  EXPECT_THAT(style, testing::StartsWith("<STYLE>\"BODY {font:10pt; font-family:Verdana, Arial; color:t\n"
                                         "; background-color:b;}\"\nDIV {margin:5}\n"));
  EXPECT_THAT(style, testing::HasSubstr("\".Row {font:8pt;"));
  EXPECT_THAT(style, testing::HasSubstr("A:visited  {font:10pt;"));
  EXPECT_THAT(style, testing::EndsWith("text-align:center; color:t; margin-top:1em}\n</STYLE>\n"));
  EXPECT_EQ(style.find("<STYLE>", 1), std::string::npos);
  EXPECT_THAT(style, testing::Not(testing::HasSubstr("u;")));
}

} // namespace
