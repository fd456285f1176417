#include "assistanthost/StartWizardDlg.h"
#include "assistanthost/tests/AssistantTestSupport.h"

#include "objects/model/SmartTransaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class StartWizardDlgTest : public AssistantHostTest
{
protected:
  void TearDown() override
  {
    for (QPointer<StartWizardDlg> const& chooser : choosers)
      delete chooser.data();
    AssistantHostTest::TearDown();
  }

  // A chooser shown as its callers show it, with the references it emits recorded.
  StartWizardDlg* open()
  {
    auto* const chooser = new StartWizardDlg;
    choosers.emplace_back(chooser);
    QObject::connect(chooser, &StartWizardDlg::startWizard, chooser, [this](SmartRef ioObject) {
      started.push_back(ioObject.isNull() ? "null" : "work");
    });
    chooser->show();
    return chooser;
  }

  // Closes it as its Close button does; true when the chooser deleted itself.
  static bool closeAndSettle(StartWizardDlg* chooser)
  {
    QPointer<StartWizardDlg> const watched(chooser);
    chooser->mCloseButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watched.isNull();
  }

  std::vector<std::string> tabLabels(StartWizardDlg& chooser)
  {
    std::vector<std::string> labels;
    for (int i = 0; i < chooser.mAssistantTabs->count(); ++i)
      labels.push_back(chooser.mAssistantTabs->tabText(i).toStdString());
    return labels;
  }

  static void sendMessage(char const* text)
  {
    SkillSetManager manager;
    manager.handleMessage(text);
  }

  std::vector<QPointer<StartWizardDlg>> choosers;
  std::vector<std::string> started;
};
} // namespace

TEST_F(StartWizardDlgTest, WithoutPluginsTheChooserShowsItsPlaceholderAndStartEmitsANullReference)
{
  EXPECT_FALSE(StartWizardDlg::MenableWizard);
  EXPECT_EQ(StartWizardDlg::MwizardEnabled.getLength(), 0u);
  EXPECT_FALSE(StartWizardDlg::AreDialogsOpen());
  PersonalAssistantPlugins::SetPluginsPath("");

  StartWizardDlg* const chooser = open();
  saveScreenshot(*chooser, "placeholder");
  EXPECT_EQ(chooser->windowTitle(), "Personal Assistants");
  EXPECT_EQ(chooser->objectName(), "StartWizardDlgBase");
  EXPECT_FALSE(chooser->isModal());
  EXPECT_GE(chooser->width(), 600);
  EXPECT_GE(chooser->height(), 480);
  EXPECT_THAT(tabLabels(*chooser), ElementsAre("no assistants loaded ..."));
  EXPECT_EQ(chooser->mAssistantTabs->widget(0), chooser->mPlaceholderTab);
  EXPECT_EQ(chooser->mShowAssistantsCheckBox->text(), "Always show this dialog when Vesk starts");
  EXPECT_EQ(chooser->mStartbutton->text(), "&Start");
  EXPECT_TRUE(chooser->mStartbutton->isDefault());
  EXPECT_EQ(chooser->mCloseButton->text(), "&Close");
  EXPECT_TRUE(StartWizardDlg::AreDialogsOpen());

  // Start tells the pages and keeps the window open; nothing was set, so the reference is null.
  chooser->mStartbutton->click();
  QTest::keyClick(chooser, Qt::Key_Return);
  EXPECT_THAT(started, ElementsAre("null", "null"));
  EXPECT_TRUE(chooser->isVisible());

  EXPECT_TRUE(closeAndSettle(chooser));
  EXPECT_FALSE(StartWizardDlg::AreDialogsOpen());
  EXPECT_TRUE(asked.empty());
}

TEST_F(StartWizardDlgTest, PluginTabsStartTheirAssistantFromTheWorkWhichGoesWithTheChooser)
{
  installPlugins();
  {
    SmartTransaction making(session);
    session.set("WizardWork~m1", "first message");
    session.set("WizardWork~m2", "second message");
  }
  SmartRef const work = session.getObject("WizardWork");
  ASSERT_FALSE(work.isNull());

  StartWizardDlg* const chooser = open();
  chooser->setObject(work);
  EXPECT_THAT(tabLabels(*chooser), ElementsAre("Education", "Collaboration"));
  EXPECT_EQ(chooser->mPlaceholderTab, nullptr);
  EXPECT_EQ(asked.size(), 2u); // the broken library and the module that is no plug-in
  chooser->mAssistantTabs->setCurrentIndex(1);
  saveScreenshot(*chooser, "plugins");
  calls();

  // The page of the current tab starts its selected assistant; the window stays open.
  chooser->mStartbutton->click();
  EXPECT_THAT(calls(), ElementsAre("start Collaboration Collaboration assistant from WizardWork"));
  EXPECT_THAT(started, ElementsAre("work"));
  EXPECT_TRUE(chooser->isVisible());
  QWidget* assistant = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "assistantWindow" && window->isVisible())
      assistant = window;
  ASSERT_NE(assistant, nullptr);
  saveScreenshot(*assistant, "assistant");

  // Closing removes the work: the assistants took what they needed.
  EXPECT_TRUE(closeAndSettle(chooser));
  EXPECT_EQ(session.getNumChildren("WizardWork"), 0u);

  // The plug-ins stay loaded: the next chooser loads nothing.
  StartWizardDlg* const again = open();
  EXPECT_THAT(calls(), ElementsAre("addAssistantTab Education", "addAssistantTab Collaboration"));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(closeAndSettle(again));
}

TEST_F(StartWizardDlgTest, TheBoxShowsAndStoresTheMembersChoiceAtOnce)
{
  PersonalAssistantPlugins::SetPluginsPath("");
  MemberProfile::SetShowAssistants(session, "jo", false);
  StartWizardDlg* const chooser = open();
  EXPECT_FALSE(chooser->mShowAssistantsCheckBox->isChecked());
  // Showing the stored choice stored nothing new.
  EXPECT_FALSE(MemberProfile::GetShowAssistants(session, "jo"));

  chooser->mShowAssistantsCheckBox->click();
  EXPECT_TRUE(MemberProfile::GetShowAssistants(session, "jo"));
  chooser->mShowAssistantsCheckBox->click();
  EXPECT_FALSE(MemberProfile::GetShowAssistants(session, "jo"));
  saveScreenshot(*chooser, "unchecked");
  EXPECT_TRUE(closeAndSettle(chooser));

  MemberProfile::SetShowAssistants(session, "jo", true);
  QPointer<StartWizardDlg> const checked = open();
  EXPECT_TRUE(checked->mShowAssistantsCheckBox->isChecked());
  // Escape closes it as well, and it deletes itself.
  QTest::keyClick(checked.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(checked.isNull());
  EXPECT_FALSE(StartWizardDlg::AreDialogsOpen());
}

TEST_F(StartWizardDlgTest, ReloadIsRefusedUntilEveryChooserIsClosed)
{
  installPlugins();
  StartWizardDlg* const first = open();
  StartWizardDlg* const second = open();
  calls();
  asked.clear();

  sendMessage("--reloadAssistants");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Couldn't reload Personal Assistants");
  EXPECT_EQ(asked[0].text, "Please close all Personal Assistant dialogs before installing a new Personal Assistant.  "
                           "To access the new Assistant you just installed, please restart Vesk.");
  EXPECT_TRUE(calls().empty());
  EXPECT_NE(LoadedPlugins::current(), nullptr);

  // One of two closed: still refused.
  EXPECT_TRUE(closeAndSettle(first));
  EXPECT_TRUE(StartWizardDlg::AreDialogsOpen());
  sendMessage("--reloadAssistants");
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_NE(LoadedPlugins::current(), nullptr);

  // Both closed: the plug-ins go, and a new chooser loads them again.
  EXPECT_TRUE(closeAndSettle(second));
  EXPECT_FALSE(StartWizardDlg::AreDialogsOpen());
  sendMessage("--reloadAssistants");
  EXPECT_EQ(LoadedPlugins::current(), nullptr);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_THAT(calls(), ElementsAre("closeAllWindows Education", "closeAllWindows Collaboration", "delete Education",
                                   "delete Collaboration"));
  StartWizardDlg* const third = open();
  EXPECT_THAT(tabLabels(*third), ElementsAre("Education", "Collaboration"));
  EXPECT_TRUE(closeAndSettle(third));
}
