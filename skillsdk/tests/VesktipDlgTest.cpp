#include "skillsdk/VesktipDlg.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include <QCheckBox>
#include <QLabel>

namespace
{
class VesktipDlgTest : public MemberStateTest
{
protected:
  // Runs the tip; `act` works the live dialog; returns exec's result and whether it showed.
  std::pair<int, bool> runTip(char const* caption, std::function<void(VesktipDlg&)> const& act = {})
  {
    VesktipDlg tip(caption, "Drag a task onto a member to assign it.", "EducationPA", nullptr);
    bool shown = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      shown = true;
      saveScreenshot(dialog, "tip");
      if (act)
        act(tip);
      dialog.accept();
    });
    int const result = tip.exec();
    ModalQuestion::SetDialogAnswerer(nullptr);
    return {result, shown};
  }

  SmartData record(char const* caption)
  {
    return MemberProfile::GetOption(session, "jo", "ShowTips", (std::string("EducationPA:") + caption).c_str(), nullptr);
  }
};
} // namespace

TEST_F(VesktipDlgTest, TipShowsUntilTheBoxIsToggledAndIsRecordedByPrefixAndCaption)
{
  // OK with the box untouched leaves no record: the tip shows again.
  auto [first, firstShown] = runTip("Assigning tasks", [](VesktipDlg& tip) {
    EXPECT_TRUE(tip.mShowTip->isChecked());
    EXPECT_EQ(tip.mTipText->text(), "Drag a task onto a member to assign it.");
  });
  EXPECT_TRUE(firstShown);
  EXPECT_EQ(first, QDialog::Accepted);
  EXPECT_EQ(record("Assigning tasks").getType(), SmartData::None);

  // Unchecking and checking again still records the tip, with its text.
  auto [second, secondShown] = runTip("Assigning tasks", [](VesktipDlg& tip) {
    tip.mShowTip->setChecked(false);
    tip.mShowTip->setChecked(true);
  });
  EXPECT_TRUE(secondShown);
  EXPECT_STREQ(record("Assigning tasks").getString(), "Drag a task onto a member to assign it.");

  // Recorded: exec returns 0 without showing anything.
  auto [third, thirdShown] = runTip("Assigning tasks");
  EXPECT_FALSE(thirdShown);
  EXPECT_EQ(third, 0);

  // The same text under another caption is a tip of its own.
  EXPECT_TRUE(runTip("Assigning projects").second);
  VesktipDlg named("Tâches", "x", "EducationPA");
  EXPECT_EQ(std::string(named.getOptionName()), "EducationPA:Tâches");
}
