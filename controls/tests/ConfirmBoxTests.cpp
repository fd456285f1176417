#include "controls/ConfirmDeletionDlg.h"
#include "controls/QtConfirmBox.h"
#include "controls/QtMIMEfactory.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class ConfirmBoxes : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
  void TearDown() override { ModalQuestion::SetDialogAnswerer(nullptr); }

  // Answers the next boxes with `act`, after a screenshot and a look at the buttons shown.
  void answer(std::string const& name, std::function<void(QtConfirmBoxBase&)> act)
  {
    ModalQuestion::SetDialogAnswerer([this, name, act](QDialog& dialog) {
      auto& box = static_cast<QtConfirmBoxBase&>(dialog);
      shown.clear();
      for (QPushButton* button : {box.mYes, box.mYesToAll, box.mNo, box.mNoToAll, box.mCancel})
        if (!button->isHidden())
          shown << button->text();
      caption = box.windowTitle();
      saveScreenshot(box, name);
      act(box);
    });
  }

  static int ask(QString const& cancel = "&Cancel")
  {
    return QtConfirmBox::ShowConfirmBox(nullptr, "Form Already Exists", "The form \"Intake\" already exists.",
                                        "&Replace", QString(), "&Keep", QString(), cancel);
  }

  QStringList shown;
  QString caption;
};

TEST_F(ConfirmBoxes, TheFormAsBuilt)
{
  QtConfirmBoxBase form;
  EXPECT_EQ(form.objectName(), "QtConfirmBoxBase");
  EXPECT_EQ(form.windowTitle(), "Confirm");
  EXPECT_EQ(form.mTextLabel->text(), "The item already exists. \nWould you like to replace it with this one?");
  EXPECT_EQ(form.mYesToAll->text(), "Yes to &All");
  EXPECT_EQ(form.mNoToAll->shortcut(), QKeySequence("Alt+T"));
  EXPECT_EQ(form.mCancel->maximumHeight(), 25);
  EXPECT_EQ(form.mIconLabel->pixmap().size(), QtMIMEfactory::GetPixmap("confirmReplace.png").size());
  EXPECT_GE(form.width(), 538);
  for (char const* name : {"QtConfirmBoxBaseLayout", "layout3", "layout4", "layout5"})
    EXPECT_NE(form.findChild<QLayout*>(name), nullptr) << name;
  EXPECT_FALSE(form.mNo->icon().isNull());
}

TEST_F(ConfirmBoxes, FiveAnswersByButtonAndEscape)
{
  struct Case
  {
    char const* name;
    std::function<void(QtConfirmBoxBase&)> act;
    QString cancel;
    int expected;
  };
  auto click = [](QPushButton* QtConfirmBoxBase::*button) {
    return [button](QtConfirmBoxBase& box) { QTest::mouseClick(box.*button, Qt::LeftButton); };
  };
  auto escape = [](QtConfirmBoxBase& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  auto titleBar = [](QtConfirmBoxBase& box) { box.close(); };
  Case const cases[] = {
    {"yes", click(&QtConfirmBoxBase::mYes), "&Cancel", 0},
    {"yes-to-all", click(&QtConfirmBoxBase::mYesToAll), "&Cancel", 1},
    {"no", click(&QtConfirmBoxBase::mNo), "&Cancel", 2},
    {"no-to-all", click(&QtConfirmBoxBase::mNoToAll), "&Cancel", 3},
    {"cancel", click(&QtConfirmBoxBase::mCancel), "&Cancel", 4},
    {"escape", escape, "&Cancel", 4},
    {"title-bar", titleBar, "&Cancel", 4},
    {"escape-without-cancel", escape, QString(), 2},
    {"title-bar-without-cancel", titleBar, QString(), 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.name, c.act);
    EXPECT_EQ(ask(c.cancel), c.expected);
  }
  EXPECT_EQ(caption, "Form Already Exists");
  // Empty texts keep the form's buttons; an empty Cancel hides it.
  EXPECT_EQ(shown, (QStringList{"&Replace", "Yes to &All", "&Keep", "No &To All"}));
}

TEST_F(ConfirmBoxes, WithNoOneToAskTheBoxCancels)
{
  EXPECT_EQ(ask(), 4);
  EXPECT_EQ(ask(QString()), 2);
}

TEST_F(ConfirmBoxes, TheCaptionKeepsEveryCharacterAndThePictureShows)
{
  QPixmap const picture = QtMIMEfactory::GetPixmap("document48.png");
  QSize iconSize;
  answer("picture", [&](QtConfirmBoxBase& box) {
    iconSize = box.mIconLabel->pixmap().size();
    QTest::mouseClick(box.mNo, Qt::LeftButton);
  });
  EXPECT_EQ(QtConfirmBox::ShowConfirmBox(nullptr, "Документ · Übersicht", picture, "Replace it?", QString(), QString(),
                                         QString(), QString(), "Cancel"),
            2);
  EXPECT_EQ(caption, "Документ · Übersicht");
  EXPECT_EQ(iconSize, QSize(48, 48));
}

TEST_F(ConfirmBoxes, ConfirmingADeletion)
{
  struct Case
  {
    char const* name;
    QString picture;
    bool press;
    std::function<void(QDialog&)> act;
    bool expected;
    QMessageBox::Icon icon;
  };
  auto ok = [](QDialog& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click(); };
  auto cancel = [](QDialog& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Cancel)->click(); };
  auto escape = [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  auto close = [](QDialog& box) { box.close(); };
  Case const cases[] = {
    {"ok", QString(), true, ok, true, QMessageBox::Information},
    {"cancel", "", true, cancel, false, QMessageBox::NoIcon},
    {"escape", "trashcan48.png", true, escape, false, QMessageBox::NoIcon},
    {"title-bar", "no-such-picture.png", true, close, false, QMessageBox::Information},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::Question;
    bool hasPicture = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto& box = static_cast<QMessageBox&>(dialog);
      texts = {box.windowTitle(), box.text(), box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
      icon = box.icon();
      hasPicture = !box.iconPixmap().isNull();
      saveScreenshot(box, c.name);
      c.act(box);
    });
    EXPECT_EQ(ConfirmDeletionDlg::Display(nullptr, "Delete the 3 selected documents?", c.picture, "Delete Documents",
                                          "&Delete", "&Keep"),
              c.expected);
    EXPECT_EQ(texts, (QStringList{"Delete Documents", "Delete the 3 selected documents?", "&Delete", "&Keep"}));
    if (c.picture == "trashcan48.png") {
      EXPECT_TRUE(hasPicture);
    } else {
      EXPECT_EQ(icon, c.icon);
    }
  }
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_FALSE(ConfirmDeletionDlg::Display(nullptr, "Delete?", QString(), "Delete", "OK", "Cancel"))
    << "no one to ask: not deleted";
}

} // namespace
