// The add-in's controls on the command bars of a fixture's windows: found by caption and kept,
// replaced, or made last on a bar made when missing, with the product image painted on the face
// Outlook gives them, and the clipboard given back.
#include "outlook/common/CommandBarControls.h"
#include "platform/activex/AxObject.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "tests/support/WidgetTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

using namespace CommandBarControls;

namespace {

char const* const kWindows = R"({
  "folders": [{"name": "Contacts", "default": true}],
  "face": "#3060c0",
  "explorers": [
    {"commandBars": [{"name": "Vesk Command Bar", "enabled": 0, "visible": 0, "controls": [{"caption": "Digital File"}]}]},
    {"commandBars": [{"name": "Standard", "controls": [{"caption": "New"}, {"caption": "Reply"}]}],
     "menuBar": [{"caption": "&File", "controls": []}, {"caption": "&Tools", "controls": [{"caption": "Options"}]}]},
    {"commandBars": [{"name": "Standard"}], "menuBar": [{"caption": "&File", "controls": []}]}
  ],
  "inspectors": [{"refuseBars": true}]
})";

class CommandBarControlsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption + QStringLiteral(" | ") + question.text);
      ModalQuestion::Answer answer;
      answer.button = QMessageBox::Ok;
      return answer;
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    QGuiApplication::clipboard()->clear();
  }

  // The captions of a bar's controls, in order.
  static QStringList captionsOf(AxObject* window, QString const& barName)
  {
    std::unique_ptr<AxObject> const bar(FindCommandBar(window, barName));
    QStringList captions;
    AxObject* const controls = bar ? bar->querySubObject("Controls") : nullptr;
    for (int i = 1; controls && i <= controls->property("Count").toInt(); ++i)
      captions.append(controls->querySubObject("Item(const QVariant&)", i)->property("Caption").toString());
    return captions;
  }

  std::unique_ptr<AxObject> add(AxObject* window, QString const& barName, bool replace)
  {
    return std::unique_ptr<AxObject>(AddButtonToBar(window, barName, QString::fromLatin1(kDigitalFileCaption),
                                                    QStringLiteral("Open the contact's digital file"),
                                                    QString::fromLatin1(kFaceImageName), replace));
  }

  OutlookFixture fixture{QByteArray(kWindows)};
  QStringList asked;
};

TEST_F(CommandBarControlsTest, AnExistingButtonIsKeptAsItIsAndItsBarIsNotTouched)
{
  std::unique_ptr<AxObject> const window(fixture.explorer(0));
  std::unique_ptr<AxObject> const button = add(window.get(), QString::fromLatin1(kCommandBarName), false);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->property("Caption"), QVariant(QStringLiteral("Digital File")));
  EXPECT_FALSE(button->property("Style").isValid()) << "its face and tooltip are not touched";
  EXPECT_EQ(captionsOf(window.get(), kCommandBarName), QStringList{"Digital File"});
  std::unique_ptr<AxObject> const bar(FindCommandBar(window.get(), kCommandBarName));
  EXPECT_EQ(bar->property("Enabled"), QVariant(0));
  EXPECT_EQ(bar->property("Visible"), QVariant(0));
  EXPECT_EQ(fixture.faceOf("explorer:0/Vesk Command Bar/Digital File"), fixture.newButtonFace());
}

TEST_F(CommandBarControlsTest, AMissingBarIsMadeAtTheTopWithTheButtonFirstAndItsFacePainted)
{
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
  std::unique_ptr<AxObject> window(fixture.explorer(2));
  std::unique_ptr<AxObject> const button = add(window.get(), QString::fromLatin1(kCommandBarName), false);
  ASSERT_TRUE(button);
  window.reset();
  // The button outlives the window's wrapper it came from.
  EXPECT_EQ(button->property("Style"), QVariant(kStyleIconAndCaption));
  EXPECT_EQ(button->property("TooltipText"), QVariant(QStringLiteral("Open the contact's digital file")));
  EXPECT_EQ(button->property("Enabled"), QVariant(1));
  EXPECT_FALSE(button->property("BeginGroup").isValid());
  std::unique_ptr<AxObject> const again(fixture.explorer(2));
  std::unique_ptr<AxObject> const bar(FindCommandBar(again.get(), kCommandBarName));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->property("Position"), QVariant(kBarPositionTop));
  EXPECT_EQ(bar->property("Enabled"), QVariant(1));
  EXPECT_EQ(bar->property("Visible"), QVariant(1));
  EXPECT_EQ(captionsOf(again.get(), kCommandBarName), QStringList{"Digital File"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));

  QImage const face = fixture.faceOf("explorer:2/Vesk Command Bar/Digital File");
  ASSERT_EQ(face.size(), QSize(16, 16));
  EXPECT_NE(face, fixture.newButtonFace()) << "the product image is painted on it";
  QLabel shown;
  shown.setPixmap(QPixmap::fromImage(face.scaled(128, 128)));
  shown.setStyleSheet(QStringLiteral("background: white; padding: 8px"));
  shown.adjustSize();
  shown.show();
  saveScreenshot(shown, "painted-button-face");
}

TEST_F(CommandBarControlsTest, ANewButtonComesLastWithASeparatorAndReplacingPutsItLastAgain)
{
  std::unique_ptr<AxObject> const window(fixture.explorer(1));
  std::unique_ptr<AxObject> const first = add(window.get(), QStringLiteral("Standard"), false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->property("BeginGroup"), QVariant(1));
  EXPECT_EQ(captionsOf(window.get(), "Standard"), (QStringList{"New", "Reply", "Digital File"}));
  first->setProperty("Caption", QStringLiteral("Digital File"));

  std::unique_ptr<AxObject> const moved(fixture.explorer(1));
  std::unique_ptr<AxObject> const toolsFirst(FindToolsMenuControl(moved.get(), "Options"));
  ASSERT_TRUE(toolsFirst);
  std::unique_ptr<AxObject> const menu(AddMenuItem(moved.get(), QString::fromLatin1(kToolsMenuName),
                                                   kDigitalFileCaption, QString(), kFaceImageName, false));
  ASSERT_TRUE(menu);
  std::unique_ptr<AxObject> const found(FindToolsMenuControl(moved.get(), kDigitalFileCaption));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->property("BeginGroup"), QVariant(1));

  // Replacing: New, Reply, Digital File, then another control; the button is made again last.
  std::unique_ptr<AxObject> const bar(FindCommandBar(window.get(), "Standard"));
  std::unique_ptr<AxObject> const extra(AddControl(bar.get(), "Standard", nullptr, "Forward", QString(), QString(), false));
  EXPECT_EQ(captionsOf(window.get(), "Standard"), (QStringList{"New", "Reply", "Digital File", "Forward"}));
  std::unique_ptr<AxObject> const replaced = add(window.get(), QStringLiteral("Standard"), true);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(captionsOf(window.get(), "Standard"), (QStringList{"New", "Reply", "Forward", "Digital File"}));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(CommandBarControlsTest, ABarOrMenuThatCannotBeMadeIsReportedAndGivesNothing)
{
  std::unique_ptr<AxObject> const inspector(fixture.inspector(0));
  EXPECT_FALSE(add(inspector.get(), QString::fromLatin1(kCommandBarName), false));
  std::unique_ptr<AxObject> const noTools(fixture.explorer(2));
  EXPECT_FALSE(AddMenuItem(noTools.get(), QString::fromLatin1(kToolsMenuName), kDigitalFileCaption, QString(),
                           kFaceImageName, false));
  EXPECT_FALSE(FindToolsMenuControl(noTools.get(), kDigitalFileCaption));
  EXPECT_EQ(asked, (QStringList{"Error | Cannot add command bar: Vesk Command Bar", "Error | Cannot add command bar: &Tools"}));
  // No menu bar at all, or no window: nothing, and no box.
  EXPECT_FALSE(AddMenuItem(inspector.get(), QString::fromLatin1(kToolsMenuName), kDigitalFileCaption, QString(),
                           kFaceImageName, false));
  EXPECT_FALSE(add(nullptr, QString::fromLatin1(kCommandBarName), false));
  EXPECT_FALSE(FindCommandBar(nullptr, kCommandBarName));
  EXPECT_EQ(asked.size(), 2);
  SetButtonFace(nullptr, "x", "y", "z");
}

TEST_F(CommandBarControlsTest, AnUnknownImageLeavesTheCopiedFaceAsItWas)
{
  std::unique_ptr<AxObject> const window(fixture.explorer(2));
  std::unique_ptr<AxObject> const button(AddButtonToBar(window.get(), "Standard", "Plain", QString(),
                                                        QStringLiteral("no-such-image.png"), false));
  ASSERT_TRUE(button);
  EXPECT_EQ(fixture.faceOf("explorer:2/Standard/Plain"), fixture.newButtonFace());
}

} // namespace
