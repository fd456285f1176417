// Item links in rich text: the anchors written for dropped and pasted URI lists, the links of a
// project's files, a click carried out, and the addresses that are refused: only the two link shapes
// reach the skill sets, and only web and mail addresses the browser.
#include "messenger/ItemLink.h"
#include "messenger/RovivevuRichTextEditControl.h"

#include "network/HTMLcontent.h"
#include "network/tests/FakePrograms.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// Takes the bytes as they stand, so a test decides the line ends and percent codes itself. The
// result has no parent: drop() puts it in a unique_ptr, and the clipboard takes over what
// setMimeData() gets.
QMimeData* uriList(char const* text)
{
  auto* const data = new QMimeData();
  data->setData(QStringLiteral("text/uri-list"), QByteArray(text));
  return data;
}

// The anchors of the editor's document: address and label.
std::vector<std::pair<std::string, std::string>> anchorsOf(QTextEdit& editor)
{
  // A fragment is a run of text in one character format, so a link whose label changed its format
  // midway would give two entries here.
  std::vector<std::pair<std::string, std::string>> found;
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment const fragment = it.fragment();
      // Plain text between links, such as the blank that follows a label, is no anchor and is left
      // out.
      if (fragment.charFormat().isAnchor())
        found.emplace_back(fragment.charFormat().anchorHref().toStdString(), fragment.text().toStdString());
    }
  return found;
}

// Puts a skill set manager and a listener in place of the contact manager, so that a command sent
// by a link ends up as a string in `heard`.
class RovivevuRichTextEditControlTest : public testing::Test
{
protected:
  RovivevuRichTextEditControlTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    // The list is static and outlives the fixture object, so what an earlier test heard has to go
    // first.
    heard.clear();
    // A bare pointer to a member of the fixture: TearDown() sets it back to null before the member
    // is destroyed.
    SkillSet::Mmanager = &manager;
    SkillSetManager::MmessageCBs.add(&hear, nullptr);
    savedOpener = HTMLcontent::MbrowserOpener;
  }

  void TearDown() override
  {
    // find() gets the same pair of function and null pointer that SetUp() added, or the listener
    // would stay registered for the next test.
    SkillSetManager::MmessageCBs.remove(SkillSetManager::MmessageCBs.find(&hear, nullptr));
    SkillSet::Mmanager = nullptr;
    HTMLcontent::MbrowserOpener = savedOpener;
  }

  // Static because it is registered as a plain function pointer, which is why `heard` is static as
  // well. The text is copied, so the entry stays valid after the callback returns.
  static void hear(void const* text) { heard.emplace_back(static_cast<char const*>(text)); }

  // Drops the data on the editor's writing area as a drag from outside would.
  static bool drop(RovivevuRichTextEditControl& editor, QMimeData* data)
  {
    // Qt's drag and drop events only point to the data. It must outlive both of them, and it is
    // freed on either way out.
    std::unique_ptr<QMimeData> const owned(data);
    QPoint const at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, the child widget of a scroll area that receives its mouse and drag
    // events.
    QApplication::sendEvent(editor.viewport(), &enter);
    // A real drag whose entry is refused never leads to a drop, so false means that the editor
    // turned the data away at its edge. True says that the drop was delivered; what it inserted is
    // for the caller to check.
    if (!enter.isAccepted())
      return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &dropped);
    return true;
  }

  static inline std::vector<std::string> heard;
  SkillSetManager manager;
  XString savedOpener;
};
} // namespace

// With two URIs the first names the contact and the second the item. The item's path goes into the
// address between coded quotes (%22), its separators as %7E, and its last part becomes the label.
TEST_F(RovivevuRichTextEditControlTest, TwoDroppedUrisMakeOneLinkToTheFirstOnesContact)
{
  RovivevuRichTextEditControl editor;
  editor.resize(400, 200);
  editor.show();
  ASSERT_TRUE(drop(editor, uriList("C42~Projects\r\nProjects~P7~report.pdf\r\n")));
  EXPECT_THAT(anchorsOf(editor),
              ElementsAre(std::pair<std::string, std::string>(
                "Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22Projects%7EP7%7Ereport.pdf%22",
                "report.pdf")));
  // The cursor stands after the label and its blank.
  EXPECT_EQ(editor.textCursor().position(), int(QStringLiteral("report.pdf ").size()));
  saveScreenshot(editor, "itemLink");

  // The link opens the document in the contact manager.
  editor.openLink(QString::fromStdString(anchorsOf(editor)[0].first));
  // The way back: the & signs become blanks, %7E becomes ~ and %22 a quotation mark, which keeps
  // the path one word of the command.
  EXPECT_THAT(heard, ElementsAre("--skillset RuzizorEdezivu --contactID C42 --operation openDigitalItem "
                                 "\"Projects~P7~report.pdf\""));
}

// A single URI names no contact, so the link opens a project instead of an item.
TEST_F(RovivevuRichTextEditControlTest, OneDroppedUriMakesAProjectLinkWhoseBlankComesBack)
{
  RovivevuRichTextEditControl editor;
  ASSERT_TRUE(drop(editor, uriList("Projects~Spring%20fair\r\n")));
  auto const anchors = anchorsOf(editor);
  ASSERT_EQ(anchors.size(), 1u);
  // The blank changes its code on the way: %20 in the URI list, a real blank in the label, + in
  // the address.
  EXPECT_EQ(anchors[0].first, "Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7ESpring+fair");
  EXPECT_EQ(anchors[0].second, "Spring fair");
  // A blank in a project path would split the word: refused rather than passed on in two.
  XString command;
  EXPECT_FALSE(ItemLink::ToCommand(anchors[0].first.c_str(), command));

  // Without this the first anchor found below would still be the project link.
  editor.clear();
  ASSERT_TRUE(drop(editor, uriList("C42\r\nProjects~My%20notes.txt\r\n")));
  RovivevuRichTextEditControl::OpenLink(QString::fromStdString(anchorsOf(editor)[0].first));
  // Here the blank passes, since an item's path stands between quotation marks. One entry also
  // shows that ToCommand() above built its answer without sending anything.
  EXPECT_THAT(heard, ElementsAre("--skillset RuzizorEdezivu --contactID C42 --operation openDigitalItem "
                                 "\"Projects~My notes.txt\""));
}

// For the default contact the link names another skill set and carries #ProjectID# where the
// project's name would stand, so \"P 7\" does not appear in it.
TEST_F(RovivevuRichTextEditControlTest, AProjectsFilesLinkToTheDefaultContactsPlaceholder)
{
  XStringList files;
  files.addLast("/home/jo/plan.odt");
  files.addLast("a&b.txt");
  // Directories are cut off: /home/jo/plan.odt is linked as plan.odt. The & of the second name is
  // coded twice over, as %26 in the address, where a bare one would part two fields, and as &amp;
  // in the label.
  EXPECT_EQ(std::string(RovivevuRichTextEditControl::CreateRoviVevus(files, "P 7", "DefaultContact").getConst()),
            "<a href=\"Vesk://--skillset/DodiridoDerarar?--contactID&DefaultContact&--operation&openDigitalItem&"
            "%22Projects%7E#ProjectID#%7Eplan.odt%22\">plan.odt</a> <br/>\n"
            "<a href=\"Vesk://--skillset/DodiridoDerarar?--contactID&DefaultContact&--operation&openDigitalItem&"
            "%22Projects%7E#ProjectID#%7Ea%26b.txt%22\">a&amp;b.txt</a> <br/>\n");
  // With a contact of its own the project's name goes in, its blank as a +.
  EXPECT_THAT(RovivevuRichTextEditControl::CreateRoviVevus(files, "P 7", "C42").getConst(),
              HasSubstr("RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22Projects%7EP+7%7Eplan.odt%22"));
  unsigned long length = 3;
  EXPECT_EQ(std::string(RovivevuRichTextEditControl::CreateRoviVevu("", "Projects~Über", "x", &length).getConst()),
            "<a href=\"Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7E%C3%9Cber\">Über</a> ");
  // The count is added to, from 3 to 7: the four characters of the label, neither its five UTF-8
  // bytes nor the blank after the link.
  EXPECT_EQ(length, 7u);
}

TEST_F(RovivevuRichTextEditControlTest, PastedUrisBecomeLinksAndAReadOnlyEditorTakesNone)
{
  // The clipboard must be filled before the menu is made, because Qt decides while building the
  // menu whether Paste is enabled.
  QApplication::clipboard()->setMimeData(uriList("Projects~P7\r\n"));
  RovivevuRichTextEditControl editor;
  {
    std::unique_ptr<QMenu> const menu(editor.createStandardContextMenu());
    bool pasteEnabled = false;
    for (QAction* action : menu->actions())
      if (action->text().contains(QLatin1String("Paste")))
        pasteEnabled = action->isEnabled();
    EXPECT_TRUE(pasteEnabled);
  }
  editor.paste();
  ASSERT_EQ(anchorsOf(editor).size(), 1u);
  EXPECT_EQ(anchorsOf(editor)[0].first, "Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7EP7");

  RovivevuRichTextEditControl reader;
  reader.setReadOnly(true);
  // The refusal comes at the drag's entry, before any drop event is sent.
  EXPECT_FALSE(drop(reader, uriList("Projects~P7\r\n")));
  reader.paste();
  EXPECT_TRUE(anchorsOf(reader).empty());
  // The clipboard belongs to the whole process, so the links would otherwise be there for the
  // tests that follow.
  QApplication::clipboard()->clear();
}

TEST_F(RovivevuRichTextEditControlTest, AClickOnALinkCarriesItOut)
{
  RovivevuRichTextEditControl editor;
  editor.resize(400, 200);
  // The click needs a laid-out document: its place on the viewport comes from cursorRect().
  editor.show();
  editor.insertLinks(QStringLiteral("C42"), {QStringLiteral("Projects~P7~report.pdf")});
  std::vector<std::string> clicked;
  QObject::connect(&editor, &RovivevuRichTextEditControl::linkClicked,
                   [&](QString const& address) { clicked.push_back(address.toStdString()); });
  QTextCursor inside(editor.document());
  // Position 2 lies inside the label, so the point clicked is on the link.
  inside.setPosition(2);
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(inside).center());
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_THAT(clicked[0], HasSubstr("%22Projects%7EP7%7Ereport.pdf%22"));
  // One click does both: it emits the signal with the coded address and sends the command.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RovivevuRichTextEditControlTest, OnlyWebAndMailAddressesReachTheBrowser)
{
  std::string const folder = TestFolder::make("browser");
  NamedPipe opened(folder + "/opened");
  HTMLcontent::MbrowserOpener =
    writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
  // The scheme is compared with its case: spelled vesk or VESK, an address that would otherwise
  // open a project is refused too.
  for (char const* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x",
                              "vesk://--skillset/VedureraZeraruv?--openProject&P7",
                              "VESK://--skillset/VedureraZeraruv?--openProject&P7", "--shutdown"})
    RovivevuRichTextEditControl::OpenLink(QString::fromLatin1(refused));
  EXPECT_TRUE(heard.empty());
  // The first address the browser sees is the first one allowed.
  for (char const* address : {"https://example.com/a?b=1", "mailto:jo@example.com"}) {
    RovivevuRichTextEditControl::OpenLink(QString::fromLatin1(address));
    EXPECT_EQ(opened.readAll(), address);
  }
  // Web and mail addresses go to the browser alone, not to the skill sets as well.
  EXPECT_TRUE(heard.empty());
}

TEST(ItemLinkTest, OnlyTheTwoShapesBecomeCommandsBuiltFromTheirFields)
{
  struct Case
  {
    char const* address;
    char const* command;  // empty: refused
  };
  // An & parts the fields, + stands for a blank and %xx for a byte: %22a+b%7Ec.pdf%22 becomes \"a
  // b~c.pdf\". The checks hold for the decoded fields, so %2D%2Dshutdown is refused just like
  // --shutdown.
  Case const cases[] = {
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22a+b%7Ec.pdf%22",
     "--skillset RuzizorEdezivu --contactID C42 --operation openDigitalItem \"a b~c.pdf\""},
    {"Vesk://--skillset/DodiridoDerarar?--contactID&DefaultContact&--operation&openDigitalItem&%22Projects%7E#ProjectID#%7Ex%22",
     "--skillset DodiridoDerarar --contactID DefaultContact --operation openDigitalItem \"Projects~#ProjectID#~x\""},
    {"Vesk://--skillset/VedureraZeraruv?--openProject&Projects%7EP7", "--skillset VedureraZeraruv --openProject Projects~P7"},
    // The quick find's own link opens the digital file that holds an item.
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c7&--operation&openDigitalFile&%22Reports%7Ebrief.doc%22",
     "--skillset RuzizorEdezivu --contactID c7 --operation openDigitalFile \"Reports~brief.doc\""},
    // Operations that read a file of the reader, or do anything but open, come from no link.
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c1&--operation&saveToDigitalFile&%22%2Fhome%2Fann%2F.netrc%22", ""},
    {"Vesk://--skillset/DodiridoDerarar?--contactID&DefaultContact&--operation&saveToDigitalFile&%22%2Fetc%2Fpasswd%22",
     ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c1&--operation&startProject&%22%2Fhome%2Fann%2Fplan.ptx%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c1&--operation&importData&%22%2Fhome%2Fann%2Flist.csv%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c1&--operation&openGeneralTab&%22x%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&c1&--operation&OpenDigitalItem&%22x%22", ""},
    // Switches smuggled into a field, in clear or coded.
    {"Vesk://--skillset/VedureraZeraruv?--openProject&P7+--shutdown", ""},
    {"Vesk://--skillset/VedureraZeraruv?--openProject&--shutdown", ""},
    {"Vesk://--skillset/VedureraZeraruv?--openProject&%2D%2Dshutdown", ""},
    {"Vesk://--skillset/VedureraZeraruv?--openProject&P7&--importMessages&x", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22a%22+--shutdown+%22b%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22a--importMessages%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&-x&--operation&openDigitalItem&%22a%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C+42&--operation&openDigitalItem&%22a%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&open+all&%22a%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22a%0Ab%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22a%00b%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&a", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem&%22%22", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--contactID&C42&--operation&openDigitalItem", ""},
    // Another skill set, another shape, another spelling of the scheme.
    {"Vesk://--skillset/Mailer?--openProject&P7", ""},
    {"Vesk://--skillset/RuzizorEdezivu?--openProject&P7", ""},
    {"Vesk://--skillset/VedureraZeraruv", ""},
    {"Vesk://--shutdown", ""},
    {"vesk://--skillset/VedureraZeraruv?--openProject&P7", ""},
    {"", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.address);
    // Starts with some text to show that a refusal empties the command, so a caller who overlooks
    // the result has nothing to send.
    XString command("left over");
    EXPECT_EQ(ItemLink::ToCommand(c.address, command), *c.command != '\0');
    EXPECT_EQ(std::string(command.getConst()), c.command);
  }
  XString command;
  // A null address is refused like an empty one.
  EXPECT_FALSE(ItemLink::ToCommand(nullptr, command));
}
