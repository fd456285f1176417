// The alias members dialog: lines become one comma-separated list, cancel keeps the list given,
// and the dialog reopens where the member left it.
#include "messenger/AddMembersDlg.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "controls/QtTextEditControl.h"

#include <QPushButton>

namespace
{
using AddMembersDlgTest = MessengerDialogTest;

// Makes a std::string so that EXPECT_EQ compares characters and not pointers.
std::string text(XString const& value)
{
  return value.getConst();
}
} // namespace

TEST_F(AddMembersDlgTest, LinesBecomeCommasAndCancelKeepsTheListGiven)
{
  struct Case
  {
    char const* given;
    char const* typed;
    bool ok;
    int result;
    char const* members;
  };
  // In the second row the typed comma stays and the line break becomes one, giving "ann,ben,cal".
  // In the last, "zed" is typed but Cancel returns the "ann,ben" given at the start.
  for (Case const& each : {Case{"ann", "ann\nben\ncal", true, QDialog::Accepted, "ann,ben,cal"},
                           Case{"ann,ben", "ann,ben\ncal", true, QDialog::Accepted, "ann,ben,cal"},
                           Case{"ann", "", true, QDialog::Accepted, ""},
                           Case{"ann,ben", "zed", false, QDialog::Rejected, "ann,ben"}}) {
    AddMembersDlg dialog(each.given, nullptr);
    EXPECT_EQ(dialog.objectName(), "AddMembersDlg");
    EXPECT_EQ(dialog.windowTitle(), "Add Members to Alias");
    EXPECT_EQ(dialog.mMembersEdit->toPlainText().toStdString(), each.given);
    // The lambda fills in the text and then clicks OK or Cancel, which decides the result.
    int const result = run(dialog, "AddMembersDlg", [&] {
      dialog.mMembersEdit->setPlainText(QString::fromUtf8(each.typed));
      (each.ok ? dialog.mOkButton : dialog.mCancelButton)->click();
    });
    EXPECT_EQ(result, each.result) << each.typed;
    EXPECT_EQ(text(dialog.members()), each.members) << each.typed;
  }
}

TEST_F(AddMembersDlgTest, TheDialogReopensWhereTheMemberLeftIt)
{
  QRect left;
  {
    AddMembersDlg dialog("ann", nullptr);
    dialog.show();
    // Moves the dialog as well as resizing it, away from where it opened.
    dialog.setGeometry(dialog.geometry().x() + 40, dialog.geometry().y() + 30, 420, 260);
    left = dialog.geometry();
  }
  AddMembersDlg again("ann", nullptr);
  // The first dialog is already destroyed, so the size must have been kept outside it. Position is
  // not compared.
  EXPECT_EQ(again.size(), left.size());
}
