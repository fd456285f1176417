// The folder configuration dialog offscreen over jo's real Marlobase2: the organizers it offers, the
// folders chosen through the folder chooser, and what OK stores or refuses.
#include "binder/data/BinderManager.h"
#include "binder/window/OrganizerConfigDlg.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/TestFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// Each test works with the stored member "jo" and three folders on disk, and the folder chooser is
// answered by code.
class OrganizerConfigDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    // The base is set up first because the block below already uses the session.
    MemberStateTest::SetUp();
    {
      // The inner braces end this transaction before a test opens a dialog or a transaction of its
      // own.
      SmartTransaction making(session);
      MakeMember(session, "jo");
    }
    folder = QString::fromStdString(TestFolder::make("organizers"));
    // The folders must exist, because a QFileDialog choosing directories does not accept a missing
    // one.
    for (char const* each : {"in", "out", "other"})
      QDir(folder).mkdir(each);
  }

  // The folder chooser picks folder/name, or is cancelled for an empty name.
  void choose(QString const& name)
  {
    // Call this before the click that opens the chooser, since the answer is given while that
    // click is still being handled. The name is captured by value because the parameter is gone by
    // then.
    ModalQuestion::SetDialogAnswerer([this, name](QDialog& dialog) {
      // A cast to a reference throws for any other kind of dialog, so an unexpected one is not
      // answered as if it were the chooser.
      auto& chooser = dynamic_cast<QFileDialog&>(dialog);
      // Noted before the answer is given, so a cancelled chooser is recorded too.
      chooserCaption = chooser.windowTitle().toStdString();
      chooserName = chooser.objectName().toStdString();
      chooserMode = chooser.fileMode();
      if (name.isEmpty()) {
        dialog.reject();
        return;
      }
      chooser.selectFile(folder + "/" + name);
      dialog.accept();
    });
  }

  std::string stored(char const* organizer)
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const organizers = BinderManager::GetOrganizers(session);
    xcptref<SmartObject> const entry = organizers ? organizers->getChildWithName(organizer) : xcptref<SmartObject>();
    return entry ? entry->getXString("", "").getConst() : "<none>";
  }

  std::string option(char const* key) { return BinderManager::GetOption(session, key).getConst(); }

  std::vector<std::string> questions() const
  {
    std::vector<std::string> lines;
    for (AskedQuestion const& each : asked)
      lines.push_back(each.caption + ": " + each.text);
    return lines;
  }

  // Keeps the box's order and any repeated entry, so a comparison also shows duplicates.
  static QStringList items(QComboBox const& box)
  {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
      texts << box.itemText(i);
    return texts;
  }

  QString folder;
  std::string chooserCaption;
  std::string chooserName;
  // Starts with a mode other than the expected Directory, so the check cannot pass unless a
  // chooser was really opened.
  QFileDialog::FileMode chooserMode = QFileDialog::AnyFile;
};

TEST_F(OrganizerConfigDlgTest, ANewConfigurationNeedsBothFoldersAndAnOrganizerWithoutOne)
{
  // The second argument chooses between adding (true) and modifying (false); the third names the
  // organizer to modify.
  OrganizerConfigDlg dialog(nullptr, true, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Add a new folder configuration");
  EXPECT_EQ(items(*dialog.mOrganizerSelect), QStringList{"1040 Organizer"}) << "without the service's list";
  EXPECT_TRUE(dialog.mOrganizerSelect->isEnabled());
  EXPECT_TRUE(dialog.mInFolderPath->isReadOnly());

  // An organizer is already selected at this point, so it is the two empty folders that make OK
  // refuse.
  dialog.mOKbutton->click();
  EXPECT_THAT(questions(), ElementsAre("Cannot save organizer information: You must select an organizer, an \"in\" "
                                       "folder, and an \"out\" folder."));
  // 0 is also the value of QDialog::Rejected, so the result alone does not tell a refusal from a
  // closed dialog; the visibility check does.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";

  choose("in");
  dialog.mSelectInFolder->click();
  EXPECT_EQ(chooserCaption, "Choose export destination directory");
  EXPECT_EQ(chooserName, "save file dialog");
  EXPECT_EQ(chooserMode, QFileDialog::Directory);
  choose("out");
  dialog.mSelectOutFolder->click();
  EXPECT_EQ(dialog.mInFolderPath->text(), folder + "/in");
  EXPECT_EQ(dialog.mOutFolderPath->text(), folder + "/out");
  saveScreenshot(dialog, "OrganizerConfigDlg-add");
  // Choosing a folder stores it as an option immediately, while the organizer's entry is written
  // only by OK.
  EXPECT_EQ(option(BinderManager::kInFolderPath), (folder + "/in").toStdString()) << "stored at once";
  EXPECT_EQ(option(BinderManager::kOutFolderPath), (folder + "/out").toStdString());
  EXPECT_EQ(stored("1040 Organizer"), "<none>") << "nothing before OK";

  dialog.mOKbutton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(stored("1040 Organizer"), (folder + "/in\n" + folder + "/out").toStdString());
  // The one question is the refusal above: the accepted OK asks nothing, and the choosers are not
  // counted.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(OrganizerConfigDlgTest, AnOrganizerWithAConfigurationIsRefusedWhenAdding)
{
  // The repeated name and the line feed at the end are deliberate: the box must show two items,
  // with neither a second "Trust Organizer" nor an empty one.
  BinderManager::SetOption(session, BinderManager::kOrganizerList, "Trust Organizer\n1040 Organizer\nTrust Organizer\n");
  BinderManager::AddOrganizer(session, "1040 Organizer", "/old/in", "/old/out");
  OrganizerConfigDlg dialog(nullptr, true, "ignored");
  dialog.show();
  EXPECT_EQ(items(*dialog.mOrganizerSelect), (QStringList{"Trust Organizer", "1040 Organizer"}))
    << "in the service's order, each once";
  EXPECT_TRUE(dialog.mInFolderPath->text().isEmpty()) << "a new configuration shows no folders";
  // Index 1 is "1040 Organizer", the one that already has folders.
  dialog.mOrganizerSelect->setCurrentIndex(1);
  choose("in");
  dialog.mSelectInFolder->click();
  choose("out");
  dialog.mSelectOutFolder->click();
  dialog.mOKbutton->click();
  EXPECT_THAT(questions(), ElementsAre("Cannot save organizer information: There is already a folder configuration "
                                       "for the \"1040 Organizer\" organizer."));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(stored("1040 Organizer"), "/old/in\n/old/out");

  // The same dialog goes on after the refusal. Its folders are still filled in, so changing the
  // organizer is enough for OK to succeed.
  dialog.mOrganizerSelect->setCurrentIndex(0);
  dialog.mOKbutton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(stored("Trust Organizer"), (folder + "/in\n" + folder + "/out").toStdString());
}

TEST_F(OrganizerConfigDlgTest, ModifyingChangesOnlyTheFoldersOfItsOrganizer)
{
  BinderManager::SetOption(session, BinderManager::kOrganizerList, "Trust Organizer\n1040 Organizer");
  BinderManager::AddOrganizer(session, "1040 Organizer", "/a/in", "/a/out");
  {
    OrganizerConfigDlg dialog(nullptr, false, "1040 Organizer");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Modify folder configuration");
    EXPECT_FALSE(dialog.mOrganizerSelect->isEnabled());
    EXPECT_EQ(dialog.mOrganizerSelect->currentText(), "1040 Organizer");
    EXPECT_EQ(dialog.mInFolderPath->text(), "/a/in");
    EXPECT_EQ(dialog.mOutFolderPath->text(), "/a/out");
    saveScreenshot(dialog, "OrganizerConfigDlg-modify");
    dialog.mHelpButton->click();
    EXPECT_TRUE(dialog.isVisible()) << "Help does nothing";
    choose("");
    dialog.mSelectOutFolder->click();
    EXPECT_EQ(dialog.mOutFolderPath->text(), "/a/out") << "a cancelled chooser changes nothing";
    choose("other");
    dialog.mSelectOutFolder->click();
    // Only the "out" folder was chosen anew. "/a/in" is stored again unchanged, although this test
    // never creates such a folder.
    dialog.mOKbutton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(stored("1040 Organizer"), ("/a/in\n" + folder + "/other").toStdString());

  // Cancel keeps the configuration, but the folder chosen stays the stored option.
  {
    // A fresh dialog that is never shown; click() works on its buttons all the same.
    OrganizerConfigDlg dialog(nullptr, false, "1040 Organizer");
    choose("in");
    dialog.mSelectInFolder->click();
    dialog.mCancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(stored("1040 Organizer"), ("/a/in\n" + folder + "/other").toStdString());
  EXPECT_EQ(option(BinderManager::kInFolderPath), (folder + "/in").toStdString());

  // A stored entry without a line feed shows no folders; an unknown organizer none either.
  {
    // Writes the entry directly, because AddOrganizer() takes two folders and could not leave out
    // the line feed. The transaction ends before the dialogs below read the entry.
    SmartTransaction damaging(session);
    modify(BinderManager::GetOrganizers(session))->setValue("Trust Organizer", "/only/one");
  }
  for (char const* name : {"Trust Organizer", "Gone Organizer"}) {
    OrganizerConfigDlg dialog(nullptr, false, name);
    EXPECT_TRUE(dialog.mInFolderPath->text().isEmpty()) << name;
    EXPECT_TRUE(dialog.mOutFolderPath->text().isEmpty()) << name;
  }
  // Modifying, cancelling and opening a damaged or unknown entry all pass without a question.
  EXPECT_TRUE(asked.empty());
}

} // namespace
