// The folders form: its buttons, the folder tree's connections by their exact signatures, the key
// codes of its buttons and the warning stubs.
#include "messenger/FoldersDlgBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtListViewSig.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace
{
// The fixture adds no state or set-up of its own: each test builds its own form on the stack, so
// no test sees a form that another one has changed.
class FoldersDlgBaseTest : public FormTest
{
};
} // namespace

// Compares the built form with literal tables, so a renamed child, a reworded text or a changed
// slot signature has to be matched here as well.
TEST_F(FoldersDlgBaseTest, IsBuiltAsDesigned)
{
  FoldersDlgBase form;
  ExpectFormIdentity(form, "FoldersDlgBase");
  EXPECT_EQ(form.windowTitle(), "Choose folder to save message(s) into");
  EXPECT_TRUE(form.isSizeGripEnabled());
  // expandedTo() takes the larger value for width and height separately. With a minimum hint of
  // 540 by 200, say, from a wide font, the form is expected to be 540 by 282, so the check does
  // not depend on the fonts of the machine.
  EXPECT_EQ(form.size(), QSize(511, 282).expandedTo(form.minimumSizeHint()));
  char const* const dialog = "FoldersDlgBase";
  // Each row carries the form's name after the class. The tree's row stops there, since it has no
  // button text to compare.
  ExpectFormTable(
    form,
    {{"mNewFolderButton", "QPushButton", dialog, "&New Folder", "",
      "Click here to create a new folder to which to save the message(s)."},
     {"mDeleteFolderButton", "QPushButton", dialog, "&Delete Folder", "",
      "Click here to delete the folder highlighted below."},
     {"mImportFolderButton", "QPushButton", dialog, "&Import Folder", "",
      "Click here to import a folder in .imx format.  The file extension .imx is reserved for Vesk Messages exported "
      "and saved to a location outside of Vesk."},
     {"mExportFolderButton", "QPushButton", dialog, "&Export Folder", "",
      "Click here to export a folder in .imx format to a location outside of Vesk.  A .imx file extension is "
      "reserved for the export of Vesk Messages."},
     {"mFoldersDlgLView", "QtListViewSig", dialog},
     {"mSaveButton", "QPushButton", dialog, "&Save", "", "Click here to save the message to the highlighted folder."},
     {"mCloseButton", "QPushButton", dialog, "&Close", "", "Click here to exit the dialog without saving."},
     {"mHelpButton", "QPushButton", dialog, "&Help", "",
      "Click here to access the on-line user's guide.  You can search the index to locate the topic on which you "
      "need help, or browse the Table of Contents."}});
  // In practice only the height of the upper buttons is limited, so they can grow with the form;
  // the lower three are held to 70 in width as well.
  for (QPushButton* button : {form.mNewFolderButton, form.mDeleteFolderButton, form.mImportFolderButton,
                              form.mExportFolderButton})
    EXPECT_EQ(button->maximumSize(), QSize(32767, 25));
  for (QPushButton* button : {form.mSaveButton, form.mCloseButton, form.mHelpButton}) {
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
    EXPECT_TRUE(button->autoDefault());
  }
  // Being the default button is what lets Return in the tree press Save, which
  // KeysPressTheirButtons relies on.
  EXPECT_TRUE(form.mSaveButton->isDefault());
  // Qt derives these shortcuts from the & in the button texts, so moving the & in a text changes
  // the key too.
  EXPECT_EQ(form.mSaveButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
  EXPECT_EQ(form.mCloseButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  EXPECT_EQ(form.mHelpButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_H));
  EXPECT_TRUE(form.mFoldersDlgLView->rootIsDecorated());
  EXPECT_EQ(form.mFoldersDlgLView->defaultRenameAction(), LegacyListView::Reject);
  // The base form leaves the tree without columns; the "Message Folders" column that
  // FoldersDlgTest expects is added on top of it.
  EXPECT_EQ(form.mFoldersDlgLView->columns(), 0);

  // Layout2 and Layout20 in this string are the two button rows checked next, one above the tree
  // and one below it.
  EXPECT_EQ(DescribeLayout(form, "FoldersDlgBaseLayout"), "V 11 6: Layout2 mFoldersDlgLView Layout20");
  EXPECT_EQ(DescribeLayout(form, "Layout2"),
            "H 0 6: mNewFolderButton mDeleteFolderButton mImportFolderButton mExportFolderButton");
  EXPECT_EQ(DescribeLayout(form, "Layout20"), "H 0 6: ~ mSaveButton mCloseButton mHelpButton");
  // The tab order is not the visual order: Help comes before Close here, while the layout above
  // puts Close first.
  ExpectTabOrder(form, {"mNewFolderButton", "mDeleteFolderButton", "mImportFolderButton", "mExportFolderButton",
                        "mFoldersDlgLView", "mSaveButton", "mHelpButton", "mCloseButton"});
  // Qt's meta-object stores normalized signatures, so a const QString& parameter is listed as
  // plain QString. The parentheses around the list keep the macro from splitting it at its commas.
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"signal QtReloadFolders()", "public slot addDigitalItemRequest(QString)",
                         "public slot deleteFolderButtonClicked()", "public slot exportFolderButtonClicked()",
                         "public slot folderSelectionChanged(QString)", "public slot importFolderButtonClicked()",
                         "public slot itemRenamed(QString,QString)", "public slot loadItemsRequest(QWidget*,const char*,bool)",
                         "public slot newFolderButtonClicked()", "public slot saveButtonClicked()",
                         "public slot OnHelpButton()", "protected slot languageChange()"}));
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "folders");

  // Here the signatures are compared as they were written in the connections, const and &
  // included, unlike in the method list above. Close goes straight to the dialog's own reject(),
  // so it needs no slot in this form.
  ExpectConnections(form,
                    {{"mCloseButton", "clicked()", "", "reject()"},
                     {"mNewFolderButton", "clicked()", "", "newFolderButtonClicked()"},
                     {"mDeleteFolderButton", "clicked()", "", "deleteFolderButtonClicked()"},
                     {"mImportFolderButton", "clicked()", "", "importFolderButtonClicked()"},
                     {"mExportFolderButton", "clicked()", "", "exportFolderButtonClicked()"},
                     {"mSaveButton", "clicked()", "", "saveButtonClicked()"},
                     {"mFoldersDlgLView", "QtLoaditemsRequest(QWidget*,const char*,bool)", "",
                      "loadItemsRequest(QWidget*,const char*,bool)"},
                     {"mFoldersDlgLView", "QtSelectionChanged(const QString&)", "", "folderSelectionChanged(const QString&)"},
                     {"mFoldersDlgLView", "QtItemRenamed(const QString&,const QString&)", "",
                      "itemRenamed(const QString&,const QString&)"},
                     {"mFoldersDlgLView", "QtAddItemRequest(const QString&)", "", "addDigitalItemRequest(const QString&)"},
                     {"mHelpButton", "clicked()", "", "OnHelpButton()"}});
}

// Emits the tree's signals directly, so no folder has to be loaded. The connected slots run before
// each emit or click() returns, and one look at the end therefore sees the warnings in the order
// of the calls.
TEST_F(FoldersDlgBaseTest, TheTreesSignalsReachTheWarningStubs)
{
  // The second constructor argument replaces the default object name. The warnings below still
  // begin with FoldersDlgBase, so their text does not depend on that name.
  FoldersDlgBase form(nullptr, "named");
  EXPECT_EQ(form.objectName(), "named");
  // Has to exist before the first signal, and starts after the form is built so that only the
  // calls below are counted.
  CapturedWarnings warnings;
  emit form.mFoldersDlgLView->QtLoaditemsRequest(form.mFoldersDlgLView, "Inbox", false);
  emit form.mFoldersDlgLView->QtSelectionChanged("Inbox");
  emit form.mFoldersDlgLView->QtItemRenamed("Inbox~Old", "Inbox~New");
  emit form.mFoldersDlgLView->QtAddItemRequest("Inbox");
  form.mNewFolderButton->click();
  form.mDeleteFolderButton->click();
  form.mImportFolderButton->click();
  form.mExportFolderButton->click();
  // Four signals and four clicks give eight warnings. The Save and Help stubs are covered by the
  // key test below.
  EXPECT_EQ(warnings.take(),
            (QStringList{"FoldersDlgBase::loadItemsRequest(QWidget*,const char*,bool): Not implemented yet",
                         "FoldersDlgBase::folderSelectionChanged(const QString&): Not implemented yet",
                         "FoldersDlgBase::itemRenamed(const QString&,const QString&): Not implemented yet",
                         "FoldersDlgBase::addDigitalItemRequest(const QString&): Not implemented yet",
                         "FoldersDlgBase::newFolderButtonClicked(): Not implemented yet",
                         "FoldersDlgBase::deleteFolderButtonClicked(): Not implemented yet",
                         "FoldersDlgBase::importFolderButtonClicked(): Not implemented yet",
                         "FoldersDlgBase::exportFolderButtonClicked(): Not implemented yet"}));
}

// A button's key presses it as a click does, once its pressed look has been shown.
TEST_F(FoldersDlgBaseTest, KeysPressTheirButtons)
{
  FoldersDlgBase form;
  // Qt matches shortcuts against the active window, so the Alt keys below would do nothing in a
  // form that is merely shown.
  ShowActive(form);
  CapturedWarnings warnings;
  QStringList seen;
  // An Alt shortcut clicks its button with a delay, so the warning comes some time after
  // keyClick() has returned. Each poll moves what take() gives into seen; on a timeout the
  // expectation fails and an empty list is returned.
  auto waitForWarning = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] {
      seen << warnings.take();
      return !seen.isEmpty();
    }));
    // Empties seen for the next call; otherwise the wait for Help would end at once with the
    // warning left over from Save.
    return std::exchange(seen, {});
  };
  form.mFoldersDlgLView->setFocus();
  // Return reaches the dialog, which clicks its default button directly, so this warning is there
  // at once and needs no waiting.
  QTest::keyClick(form.mFoldersDlgLView, Qt::Key_Return);
  EXPECT_EQ(warnings.take(), QStringList{"FoldersDlgBase::saveButtonClicked(): Not implemented yet"});
  QTest::keyClick(form.mFoldersDlgLView, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(waitForWarning(), QStringList{"FoldersDlgBase::saveButtonClicked(): Not implemented yet"});
  QTest::keyClick(form.mFoldersDlgLView, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(waitForWarning(), QStringList{"FoldersDlgBase::OnHelpButton(): Not implemented yet"});
  EXPECT_TRUE(form.isVisible());

  // A new dialog's result already equals Rejected. Setting Accepted first makes the check below
  // prove that reject() really ran.
  form.setResult(QDialog::Accepted);
  QSignalSpy rejected(&form, &QDialog::rejected);
  QTest::keyClick(form.mFoldersDlgLView, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rejected.isEmpty(); }));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // Close is connected to reject() and not to a stub, so closing warns of nothing.
  EXPECT_TRUE(warnings.take().isEmpty());
}
