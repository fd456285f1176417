// Saving performance data into the member's digital folder and opening it from there: the
// dialogs run modally from the window, with the document manager's window on the digital-file
// store's stand-in and the member's contact from the contact centre's stand-in.
#include "performance/gltests/PerformanceManagerTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtColor.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalItem.h"
#include "performance/PerformanceManagerDigitalFileDlg.h"
#include "performance/PerformanceManagerSaveDlgBase.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

#include <gmock/gmock.h>

namespace
{

class PerformanceManagerSaveDlgTest : public PerformanceManagerTest
{
protected:
  // jo's contact (c1 unless named), with that colour, and an item at the top of its file (below
  // top, when given) and one in a folder there.
  void fileOf(uint32_t colour, char const* id = "c1", std::string const& top = "")
  {
    {
      SmartTransaction making(session);
      xcptref<Contact> const contact(new Contact());
      modify(contact)->setName(id);
      modify(contact)->setMember("jo");
      modify(contact)->setLastName("Ovens");
      modify(contact)->setColor(colour);
      XString text;
      contact->exportTo(text);
      modify(contact)->shatter();
      centre.putContact(id, text.getConst());
    }
    centre.setContactID("jo", id);
    std::string const item = exportOf([] {
      xcptref<SmartObject> const made(new DigitalItem());
      modify(made)->setName("item");
      modify(made)->setValue(DigitalItem::kFiler, "jo");
      modify(made)->setValue(DigitalItem::kSize, uint64_t(10));
      modify(made)->setValue(DigitalItem::kModified, uint32_t(1700000000));
      return made;
    });
    store.putItem(id, top + "report.vpg", item);
    store.putItem(id, top + "Graphs~inner.vpg", item);
  }

  // Runs the dialog that the action opens, acting on it once its file window lists its items.
  void runDialog(QAction* action,
                 std::function<void(PerformanceManagerSaveDlgBase&, PerformanceManagerDigitalFileDlg&)> act)
  {
    bool ran = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      ran = true;
      auto& form = dynamic_cast<PerformanceManagerSaveDlgBase&>(dialog);
      auto& files = static_cast<PerformanceManagerDigitalFileDlg&>(*dialog.findChild<DigitalFileDlg*>());
      bool const filled = runEventsUntil([&] {
        DigitalFileTreeView* const list = files.getFileListView();
        return !list->isSyncingWithServer() && list->firstChild() != nullptr;
      });
      ASSERT_TRUE(filled);
      settle();
      act(form, files);
    });
    action->trigger();
    ModalQuestion::SetDialogAnswerer(nullptr);
    EXPECT_TRUE(ran);
  }

  static LegacyListViewItem* listed(PerformanceManagerDigitalFileDlg& files, char const* name)
  {
    return files.getFileListView()->findItem(QString::fromUtf8(name), 0);
  }

  std::vector<ServiceStandIn::Request> saves() { return postOffice.service().requestsFor("save"); }
};

} // namespace

TEST_F(PerformanceManagerSaveDlgTest, ANameIsSavedOnlyWhenNoItemOfTheListedFolderHasItExactly)
{
  fileOf(0x00336699);
  openWithTree();
  std::string path;
  runDialog(window->mSaveAsAction, [&](PerformanceManagerSaveDlgBase& form, PerformanceManagerDigitalFileDlg& files) {
    EXPECT_EQ(form.objectName(), QStringLiteral("PerformanceManagerSaveDlgBase"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Save to Digital Folder"));
    EXPECT_EQ(form.parentWidget(), window.get());
    EXPECT_EQ(form.mSavePushButton->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(files.statusBar()->isVisible());
    EXPECT_FALSE(files.isWindow());
    EXPECT_TRUE(files.isVisible());
    QtColor band;
    band.setValue(0x00336699);
    EXPECT_EQ(form.mStickyLabel->palette().color(QPalette::Base), QColor(band));
    SmartTransaction reading(session);
    EXPECT_FALSE(form.mStickyTextEdit->toPlainText().isEmpty());
    saveScreenshot(form, "saveToDigitalFolder");

    path = files.getDigitalFilePath().toStdString();
    form.mLineEdit->setText(QStringLiteral("report.vpg"));
    form.mSavePushButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Bad File Name");
    EXPECT_EQ(asked[0].text, "The file name you have chosen is not unique; please try again.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(saves().empty());

    // Another case, or a name used only in another folder, is free.
    form.mLineEdit->setText(QStringLiteral("REPORT.vpg"));
    form.mSavePushButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  });
  std::vector<ServiceStandIn::Request> const sent = saves();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("path"), path);
  EXPECT_EQ(sent[0].param("fileName"), "REPORT.vpg");
  EXPECT_EQ(sent[0].param("owner"), "jo");

  runDialog(window->mSaveAsAction, [&](PerformanceManagerSaveDlgBase& form, PerformanceManagerDigitalFileDlg&) {
    form.mLineEdit->setText(QStringLiteral("inner.vpg"));
    form.mSavePushButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  });
  ASSERT_EQ(saves().size(), 2u);
  EXPECT_EQ(saves()[1].param("fileName"), "inner.vpg");
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PerformanceManagerSaveDlgTest, TheOpenDialogHidesTheNameAndClosesOnOpenOrADoubleClick)
{
  fileOf(0);
  openWithTree();
  runDialog(window->mOpenAction, [&](PerformanceManagerSaveDlgBase& form, PerformanceManagerDigitalFileDlg&) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Open"));
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_EQ(form.mSavePushButton->text(), QStringLiteral("&Open"));
    EXPECT_FALSE(form.mLineEdit->isVisible());
    EXPECT_FALSE(form.mTextLabel->isVisible());
    // A contact without colour has the default label colour.
    EXPECT_EQ(form.mStickyLabel->palette().color(QPalette::Base),
              QColor(QtColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor))));
    saveScreenshot(form, "openFromDigitalFolder");
    // Open without a selection closes and opens nothing.
    form.mSavePushButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
  });

  // A double click on an item opens it and closes the dialog, in either dialog.
  for (QAction* action : {window->mOpenAction, window->mSaveAsAction})
    runDialog(action, [&](PerformanceManagerSaveDlgBase& form, PerformanceManagerDigitalFileDlg& files) {
      files.onListViewDoubleClicked(nullptr);
      EXPECT_TRUE(form.isVisible());
      files.onListViewDoubleClicked(listed(files, "report.vpg"));
      EXPECT_FALSE(form.isVisible());
    });
  EXPECT_TRUE(saves().empty());
}

// The member's own contact may be the default contact, whose whole file lies under its remote
// root folder, as the document manager shows it: both dialogs list it from there.
TEST_F(PerformanceManagerSaveDlgTest, TheDefaultContactsFileIsListedFromItsRemoteRootFolder)
{
  fileOf(0, Contact::kDefaultContact, std::string(DefaultContact::kRemoteRootFolder) + "~");
  openWithTree();
  for (QAction* action : {window->mOpenAction, window->mSaveAsAction})
    runDialog(action, [&](PerformanceManagerSaveDlgBase& form, PerformanceManagerDigitalFileDlg& files) {
      EXPECT_NE(listed(files, "report.vpg"), nullptr) << form.windowTitle().toStdString();
      EXPECT_NE(listed(files, "Graphs"), nullptr) << form.windowTitle().toStdString();
      form.mCancelPushButton->click();
    });
  EXPECT_TRUE(saves().empty());
}
