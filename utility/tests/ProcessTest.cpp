/*
 * Runs real child processes, opens files and decoded data through the desktop, and checks progress
 * reports and random values. In the desktop tests, FakeDesktop puts shell scripts ahead of the
 * installed programs in PATH; the xdg-open script writes its argument to a named pipe, and reading
 * that pipe tells the test what was opened. PATH belongs to the whole process, so FakeDesktop has
 * to live as long as the calls that depend on it and restores the old value when it goes. The
 * order of steps inside a test matters, because scripts are replaced or removed midway to reach
 * the next case.
 */
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XProgress.h"
#include "utility/XRandom.h"

#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
// Copies the list into a vector so that EXPECT_EQ can compare and print it. An empty list gives a
// null hook and so an empty vector.
std::vector<std::string> listOf(XStringList const& list)
{
  std::vector<std::string> items;
  // The header has no step because getNext both gives the current item and moves the iterator on.
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    items.emplace_back(list.getNext(it));
  return items;
}

// Takes the capacity as the length, so zero bytes inside count and no terminator is needed.
// Comparisons therefore hold only when the buffer is exactly as large as its content.
std::string bytesOf(Buffer const& buffer)
{
  return std::string(buffer.getConst(), buffer.getCapacity());
}

// A folder of stand-in desktop programs that goes first in PATH for one test.
class FakeDesktop
{
public:
  // The old PATH is copied into a string before setenv runs, as the pointer from getenv need not
  // stay valid after the variable changes.
  FakeDesktop() : folder(TestFolder::make("desktop")), savedPath(std::getenv("PATH"))
  {
    setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
  }
  // Runs also when an ASSERT leaves the test early, so later tests get the old PATH back even
  // after hideTheSystemsPrograms.
  ~FakeDesktop() { setenv("PATH", savedPath.c_str(), 1); }

  // Adding a name again replaces its script, which lets one test change how the desktop answers
  // halfway through. The interpreter is given by full path and so does not depend on PATH.
  void addProgram(std::string const& name, std::string const& script)
  {
    std::string const file = folder + "/" + name;
    TestFolder::writeFile(file, "#!/bin/sh\n" + script);
    // Without the execute bits the script could not be started by name.
    chmod(file.c_str(), 0755);
  }
  void removeProgram(std::string const& name) { unlink((folder + "/" + name).c_str()); }
  // Only the stand-ins are found, so a removed one is missing.
  void hideTheSystemsPrograms() { setenv("PATH", folder.c_str(), 1); }

  std::string const folder;

private:
  std::string const savedPath;
};

// Takes a plain function pointer, so XProcess::ExecuteFile fits as it is and a lambda fits only if
// it captures nothing. What such a lambda needs has to come in through the argument.
std::string messageOf(void (*action)(char const*), char const* argument)
{
  try
  {
    action(argument);
  }
  catch (XException const& e)
  {
    return e.what();
  }
  // A marker rather than an empty text, so that a missing exception shows up clearly in the
  // failure output.
  return "(nothing thrown)";
}

// Quoted and unquoted parts that touch form one argument: 'it''s' gives its. Single quotes keep
// backslashes as they are; in double quotes \" gives a quote, while the backslash in "a\b" stays.
// Empty quotes still make an argument, whereas blanks alone make none.
TEST(XProcessTest, SplitsCommandLinesByTheQuotingRules)
{
  struct Case
  {
    char const* line;
    std::vector<std::string> arguments;
  } const cases[] = {
    {"a b  c", {"a", "b", "c"}},
    {"\"/opt/my app/progress\" 1234 \"Progress ...\" 56", {"/opt/my app/progress", "1234", "Progress ...", "56"}},
    {"one \"two \\\"quoted\\\" words\" 'single \"kept\" \\n' back\\ slash",
     {"one", "two \"quoted\" words", "single \"kept\" \\n", "back slash"}},
    {"say 'it''s' \"a\\b\"", {"say", "its", "a\\b"}},
    {"empty \"\" ''", {"empty", "", ""}},
    {"  \t ", {}},
    {"/usr/bin/Marlobase2 --backup", {"/usr/bin/Marlobase2", "--backup"}},
  };
  for (Case const& c : cases)
    EXPECT_EQ(listOf(XProcess::SplitCommandLine(c.line)), c.arguments) << c.line;
  // A null line counts as an empty one, but a quote left open is an error and not a guess at where
  // it ends.
  EXPECT_TRUE(XProcess::SplitCommandLine(nullptr).isEmpty());
  EXPECT_THROW(XProcess::SplitCommandLine("prog \"unclosed"), XException);
  EXPECT_THROW(XProcess::SplitCommandLine("prog 'unclosed"), XException);
}

TEST(XProcessTest, RunsProgramsWithArgumentsUntouchedByAnyShell)
{
  Buffer output;
  // After -c and the script, sh takes the next word as $0 and the others as "$@". printf repeats
  // its format for each of them, so three arguments give three bracketed texts, the last one
  // empty. $HOME and the backquotes come out unchanged because no shell parses the arguments.
  XStringList arguments("/bin/sh", "-c", "printf '[%s]' \"$@\"", "sh", "two words", "it's \"quoted\"; $HOME `x`", "");
  EXPECT_EQ(XProcess::Run(arguments, &output), 0);
  EXPECT_EQ(bytesOf(output), "[two words][it's \"quoted\"; $HOME `x`][]");

  // The result is the program's exit status. A program killed by a signal, one that is not found
  // and an empty list all give -1.
  EXPECT_EQ(XProcess::Run(XStringList("/bin/sh", "-c", "exit 3")), 3);
  EXPECT_EQ(XProcess::Run(XStringList("sh", "-c", "kill -9 $$")), -1);
  EXPECT_EQ(XProcess::Run(XStringList("no-such-program-anywhere")), -1);
  EXPECT_EQ(XProcess::Run(XStringList()), -1);

  // The same buffer is used again, and each run replaces what it held. Error output is captured
  // only when the third argument is true, and then lands in the same buffer.
  EXPECT_EQ(XProcess::Run(XStringList("sh", "-c", "echo out; echo err >&2"), &output), 0);
  EXPECT_EQ(bytesOf(output), "out\n");
  EXPECT_EQ(XProcess::Run(XStringList("sh", "-c", "echo out; echo err >&2"), &output, true), 0);
  EXPECT_EQ(bytesOf(output), "out\nerr\n");
  // The program's input is empty, not the test's terminal.
  EXPECT_EQ(XProcess::Run(XStringList("cat"), &output), 0);
  EXPECT_EQ(output.getCapacity(), 0u);
}

TEST(XProcessTest, StartsProgramsFromCommandLinesWithoutWaiting)
{
  std::string const folder = TestFolder::make("start");
  NamedPipe pipe(folder + "/pipe");
  // The pipe's path becomes $0 of the inner script, which sends its output there. The three
  // arguments after it use double quotes, single quotes and an escaped blank, so the splitting and
  // the start are checked together.
  std::string const line =
    "/bin/sh -c 'printf \"[%s]\" \"$@\" > \"$0\"' '" + pipe.path + "' \"two words\" 'it\"s' back\\ slash";
  int32_t const child = XProcess::StartCommandLine(line.c_str());
  // Stops here on failure, since without a child nobody would write to the pipe.
  ASSERT_GT(child, 0);
  EXPECT_EQ(pipe.readAll(), "[two words][it\"s][back slash]");
  EXPECT_EQ(XProcess::Start(XStringList("no-such-program-anywhere")), -1);
  EXPECT_THROW(XProcess::StartCommandLine("sh -c 'unclosed"), XException);
}

TEST(XProcessTest, WritesTheProcessIdFile)
{
  std::string const folder = TestFolder::make("pid");
  // An .exe ending is replaced by .pid, while a name without an extension gets .pid added. The
  // file holds the digits alone, with no line end.
  XProcess::MakePIDfile((folder + "/agent.exe").c_str());
  EXPECT_EQ(TestFolder::readFile(folder + "/agent.pid"), std::to_string(getpid()));
  XProcess::MakePIDfile((folder + "/Veskoffice").c_str());
  EXPECT_EQ(TestFolder::readFile(folder + "/Veskoffice.pid"), std::to_string(getpid()));
  // An empty or null path must simply be accepted; there is no result to compare.
  XProcess::MakePIDfile("");
  XProcess::MakePIDfile(nullptr);
  EXPECT_EQ(XProcess::GetPID(), uint32_t(getpid()));
  EXPECT_TRUE(XProcess::Initialize(nullptr));

  struct passwd* user = getpwuid(geteuid());
  // getpwuid gives null for a user without an entry, and the next line reads through the pointer.
  ASSERT_NE(user, nullptr);
  EXPECT_STREQ(GetLoggedInUserName(), user->pw_name);
}

TEST(XProcessTest, OpensDataContentWithTheDesktopsProgram)
{
  FakeDesktop desktop;
  NamedPipe opened(desktop.folder + "/opened");
  // printf '%s' adds no line end, so the pipe carries exactly the path that the opener was given.
  desktop.addProgram("xdg-open", "printf '%s' \"$1\" > '" + opened.path + "'\n");

  // The zero byte, the line ends and 0xFF would not survive being handled as text, so equal bytes
  // in the file show that the content was decoded and written as binary.
  unsigned char const png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0xFF};
  Buffer bytes;
  bytes.append(png, sizeof png);
  Buffer encoded;
  bytes.copyToBase64(encoded, 76);
  XString const path = XProcess::OpenDataContent(encoded.getConst(), "image/png", "png");
  EXPECT_EQ(opened.readAll(), path.getConst());
  EXPECT_THAT(std::string(path.getConst()), ::testing::EndsWith(".png"));
  EXPECT_EQ(TestFolder::readFile(path.getConst()), std::string(reinterpret_cast<char const*>(png), sizeof png));

  // The text/plain content is written as it stands, without decoding. A null extension gives a
  // file name with none.
  XString const text = XProcess::OpenDataContent("plain words", "text/plain", nullptr);
  EXPECT_EQ(TestFolder::readFile(text.getConst()), "plain words");
  EXPECT_STREQ(FileFP::FindExtension(text), "");

  // An extension from outside cannot lead the file out of the temporary folder.
  XString const odd = XProcess::OpenDataContent("x", "text/html", "/../../escaped");
  EXPECT_STREQ(FileFP::GetDirPath(odd), FileFP::GetDirPath(text));
  EXPECT_EQ(TestFolder::readFile(odd.getConst()), "x");
  // The text without an extension was not opened: the next program to open is this one.
  EXPECT_EQ(opened.readAll(), odd.getConst());

  // One call lacks the content and the other the type; both must give the same message.
  EXPECT_EQ(messageOf([](char const* type) { XProcess::OpenDataContent("", type, "txt"); }, "text/plain"),
               "File is missing contents or MIME type.");
  EXPECT_EQ(messageOf([](char const* type) { XProcess::OpenDataContent("x", type, "txt"); }, ""),
               "File is missing contents or MIME type.");
  desktop.hideTheSystemsPrograms();
  desktop.removeProgram("xdg-open");
  std::string const failure = messageOf([](char const*) { XProcess::OpenDataContent("x", "text/plain", "txt"); }, "");
  EXPECT_THAT(failure, ::testing::MatchesRegex(".*/VSK_[A-Za-z0-9]{6}\\.txt cannot be opened"));
}

TEST(XProcessTest, OpensFilesWithTheirProgramOrLetsTheUserChoose)
{
  FakeDesktop desktop;
  NamedPipe opened(desktop.folder + "/opened");
  desktop.addProgram("xdg-open", "printf '%s' \"$1\" > '" + opened.path + "'\n");
  std::string const file = desktop.folder + "/notes.txt";
  TestFolder::writeFile(file, "notes");

  // The second argument tells the two questions apart: filetype asks for the type of a file,
  // default for the program of a type.
  desktop.addProgram("xdg-mime", "case \"$2\" in filetype) echo text/plain;; default) echo editor.desktop;; esac\n");
  XProcess::ExecuteFile(file.c_str());
  EXPECT_EQ(opened.readAll(), file);
  // The added ./ keeps xdg-open from taking a name with a leading dash for an option.
  XProcess::ExecuteFile("-odd.txt");
  EXPECT_EQ(opened.readAll(), "./-odd.txt");

  // No program for the type: the folder opens in the file manager, where the user picks one.
  desktop.addProgram("xdg-mime", "case \"$2\" in\n"
                                 "  filetype) if [ -d \"$3\" ]; then echo inode/directory; else echo application/x-unknown; fi;;\n"
                                 "  default) [ \"$3\" = inode/directory ] && echo files.desktop;;\nesac\n");
  // The file's type is unknown and has no program, but inode/directory has one, so the folder is
  // opened in place of the file.
  XProcess::ExecuteFile(file.c_str());
  EXPECT_EQ(opened.readAll(), desktop.folder);
  // A bare name has no folder part, so the current folder stands in for it.
  XProcess::ExecuteFile("bare.txt");
  EXPECT_EQ(opened.readAll(), ".");

  desktop.hideTheSystemsPrograms();
  desktop.removeProgram("xdg-open");
  // A program for the folder is still set up here, so opening is tried and fails because xdg-open
  // is missing.
  EXPECT_EQ(messageOf(XProcess::ExecuteFile, file.c_str()), "ERROR OPENING FILE:\"" + file + "\"");

  // No file manager either: xdg-open would show nothing, so the error says so.
  desktop.addProgram("xdg-mime", "case \"$2\" in filetype) echo text/rtf;; esac\n");
  // xdg-open is still missing, yet the message is about the missing program: the desktop is asked
  // before anything is started.
  EXPECT_EQ(messageOf(XProcess::ExecuteFile, file.c_str()),
            "No program is set up to open \"" + file + "\", a file of the type text/rtf, nor one that shows its folder. "
            "The file was not opened.");
  desktop.addProgram("xdg-mime", "exit 1\n");
  EXPECT_THAT(messageOf(XProcess::ExecuteFile, file.c_str()), ::testing::HasSubstr("a file of the type that the desktop does not know"));
}

TEST(XProcessTest, FilesThatWouldRunAreNeverOpened)
{
  FakeDesktop desktop;
  NamedPipe opened(desktop.folder + "/opened");
  desktop.addProgram("xdg-open", "printf '%s' \"$1\" > '" + opened.path + "'\n");
  desktop.addProgram("xdg-mime", "case \"$2\" in filetype) echo text/plain;; default) echo editor.desktop;; esac\n");
  std::string const folder = TestFolder::make("downloads");
  // chmod sets the exact mode whatever the umask is. With the default 0600 no execute bit is set,
  // so a refusal must come from the name or the content.
  auto file = [&](std::string const& name, std::string const& content, mode_t mode = 0600) {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, content);
    chmod(path.c_str(), mode);
    return path;
  };
  std::string const launcher = "[Desktop Entry]\nType=Application\nExec=sh -c 'touch owned'\n";
  // The entries differ in what gives them away: the extension in either case, launcher text behind
  // comment lines under a .pdf name, an execute bit, a #! line, or the first bytes of a program.
  // "\x7f" stands apart from "ELF" because E would be read as another hex digit; the length of 7
  // counts 1 + 3 + 3 bytes.
  std::string const runnable[] = {
    file("invoice.desktop", launcher),
    file("Invoice.DESKTOP", "anything"),
    file("invoice.pdf", "# saved by the service\n\n" + launcher),
    file("setup.sh", "echo hi\n"),
    file("notes.txt", "echo hi\n", 0700),
    file("report.doc", "#!/bin/sh\necho hi\n"),
    file("viewer", std::string("\x7f" "ELF\x02\x01\x01", 7)),
    file("tool.dat", "MZ\x90"),
  };
  // The link has a harmless name, so it is refused only if its target is judged.
  std::string const shownLink = folder + "/shown.txt";
  ASSERT_EQ(symlink((folder + "/invoice.desktop").c_str(), shownLink.c_str()), 0);
  for (std::string const& path : runnable) {
    EXPECT_TRUE(XProcess::IsRunnable(path.c_str())) << path;
    EXPECT_THAT(messageOf(XProcess::ExecuteFile, path.c_str()), ::testing::StartsWith("Refused to open \"" + path + "\""));
  }
  EXPECT_TRUE(XProcess::IsRunnable(shownLink.c_str()));
  EXPECT_THROW(XProcess::ExecuteFile(shownLink.c_str()), XException);

  // Downloaded data that would run is refused before anything is written.
  Buffer encoded;
  Buffer program;
  program.copyString("\x7f" "ELF program");
  program.copyToBase64(encoded, 76);
  struct Download
  {
    char const* content;
    char const* type;
    char const* extension;
  } const downloads[] = {
    {launcher.c_str(), "text/plain", "desktop"},
    {"echo hi", "text/plain", "SH"},
    {"#!/bin/sh\necho hi", "text/plain", "txt"},
    {launcher.c_str(), "text/html", "html"},
    {encoded.getConst(), "application/octet-stream", "pdf"},
    {"aGVsbG8=", "application/octet-stream", "a.desktop"},
  };
  for (Download const& download : downloads) {
    // Names the failing row, as the loop's check alone would not show which download it was.
    SCOPED_TRACE(download.extension);
    EXPECT_THROW(XProcess::OpenDataContent(download.content, download.type, download.extension), XException);
  }

  // Documents still open; the opener has seen nothing before them.
  std::string const document = file("letter.pdf", "%PDF-1.4\n");
  EXPECT_FALSE(XProcess::IsRunnable(document.c_str()));
  // A folder carries execute bits too, as they allow entering it, but that does not make it a
  // program.
  EXPECT_FALSE(XProcess::IsRunnable(folder.c_str()));
  XProcess::ExecuteFile(document.c_str());
  EXPECT_EQ(opened.readAll(), document);
  XString const shown = XProcess::OpenDataContent("Dear member,\n", "text/plain", "txt");
  EXPECT_EQ(opened.readAll(), shown.getConst());
}

// The percentage is cut, not rounded: 2 of 3 gives 66. A total of 0 counts as finished, and more
// than the total stays at 100. In the last row done times 100 does not fit in 32 bits, and the
// result must still be 99.
TEST(XProgressTest, ComputesThePercentageDone)
{
  XProgressInfo info;
  EXPECT_EQ(info.getPercentDone(), 0);
  EXPECT_EQ(info.getProcessIndex(), -1);
  struct Case
  {
    uint32_t done;
    uint32_t total;
    uint8_t percent;
  } const cases[] = {{5, 0, 100}, {1, 3, 33}, {2, 3, 66}, {3, 1, 100}, {0, 7, 0},
                     {UINT32_MAX - 1, UINT32_MAX, 99}};
  for (Case const& c : cases)
  {
    info.setRatio(c.done, c.total);
    EXPECT_EQ(info.getPercentDone(), c.percent) << c.done << " of " << c.total;
  }
  // A percentage is kept as a ratio, so 40 reads back as 40 of 100.
  info.setPercentDone(40);
  uint32_t done = 0;
  uint32_t total = 0;
  info.getRatio(done, total);
  EXPECT_EQ(done, 40u);
  EXPECT_EQ(total, 100u);
  XProgressInfo step(25, 2);
  EXPECT_EQ(step.getPercentDone(), 25);
  EXPECT_EQ(step.getProcessIndex(), 2);
  step.setProcessIndex(3);
  EXPECT_EQ(step.getProcessIndex(), 3);
}

// Derives from XObject so that onProgress can be cast to CallBack::Method.
class ProgressListener : public XObject
{
public:
  // The cast trusts the reporter's argument, which must therefore point to an XProgressInfo.
  void onProgress(void const* argument) { seen.push_back(static_cast<XProgressInfo const*>(argument)->getPercentDone()); }
  std::vector<int> seen;
};

// Global because a plain callback function has no object to keep its count in. The test sets it to
// 0 first, so it can be repeated in one process.
int functionCalls = 0;
void countCall(void const* argument)
{
  functionCalls += *static_cast<int const*>(argument);
}

TEST(XProgressTest, ReportsThroughItsCallbackWithNamedTexts)
{
  XProgressReporter silent;
  silent.updateProgress();
  EXPECT_EQ(silent.getInterval(), 0u);
  EXPECT_EQ(silent.getCallbackObject(), nullptr);

  // Two updates that each add 2 give 4, which checks both the number of calls and the argument
  // passed.
  int const step = 2;
  functionCalls = 0;
  XProgressReporter counting(countCall, &step);
  counting.updateProgress();
  counting.updateProgress();
  EXPECT_EQ(functionCalls, 4);

  ProgressListener listener;
  XProgressInfo info(10);
  XProgressReporter reporter(&listener, static_cast<CallBack::Method>(&ProgressListener::onProgress), &info);
  reporter.updateProgress();
  XProgressInfo later(80);
  // The reporter holds the pointer it is given, so later must live until the last update.
  reporter.setArgument(&later);
  EXPECT_EQ(reporter.getArgument(), &later);
  reporter.updateProgress();
  EXPECT_EQ(listener.seen, (std::vector<int>{10, 80}));
  EXPECT_EQ(reporter.getCallbackObject(), &listener);

  reporter.setInterval(250);
  EXPECT_EQ(reporter.getInterval(), 250u);
  reporter.set("Caption", "Importing");
  EXPECT_STREQ(reporter.getValueFor("Caption"), "Importing");
  // A name that was never set gives an empty text, not null; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(reporter.getValueFor("Missing"), "");
}

TEST(XRandomTest, GivesNonNegativeValuesAndUnguessablePasswords)
{
  std::set<int32_t> values;
  for (int i = 0; i < 200; ++i)
  {
    int16_t const small = randSint16();
    EXPECT_GE(small, 0);
    // The unsigned versions also stay within the positive signed range, so their top bit is never
    // set.
    EXPECT_LE(randUint16(), 32767);
    int32_t const large = randSint32();
    EXPECT_GE(large, 0);
    EXPECT_LE(randUint32(), uint32_t(INT32_MAX));
    values.insert(large);
  }
  // 200 draws of 31 bits all but never repeat.
  EXPECT_GT(values.size(), 190u);

  std::set<std::string> passwords;
  for (XString const& password :
       {randPasswordFromTime(), randPasswordFromTime(20070307165700u), randPasswordFromTime(PTime())})
  {
    EXPECT_THAT(std::string(password.getConst()), ::testing::MatchesRegex("[0-9a-z]{9}"));
    passwords.insert(password.getConst());
  }
  EXPECT_EQ(passwords.size(), 3u);
  // The same time given twice must yield two different passwords, so the time alone cannot
  // determine the result.
  EXPECT_STRNE(randPasswordFromTime(20070307165700u), randPasswordFromTime(20070307165700u));
}
}
