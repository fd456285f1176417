// The template editor around its embedded document window, and the form chooser over the
// workflow centre's forms from the service's stand-in.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "documents/window/SelectFormsDlg.h"
#include "objectwidgets/SmartFolderListView.h"
#include "tests/support/ContactCentreStandIn.h"
#include "utility/XException.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class TemplateAndFormDlgsTest : public DispatchedOfficeTest
{
protected:
  // The forms tree as the workflow centre sends it: the top folder "Forms" with two forms and a
  // sub-folder "Sub" holding one.
  std::string formsAnswer()
  {
    return exportOf([] {
      // Makes a folder object whose forms hang below a child named "Forms". Each addChild() is
      // paired with becomeParentOf() for the same name, at both levels.
      auto folder = [](char const* name, std::initializer_list<char const*> forms) {
        xcptref<SmartObject> const made(new SmartObject());
        modify(made)->setName(name);
        xcptref<SmartObject> const items(new SmartObject());
        for (char const* form : forms) {
          xcptref<SmartObject> const each(new SmartObject());
          modify(each)->setName(form);
          modify(items)->addChild(form, each);
          items->becomeParentOf(form);
        }
        modify(made)->addChild("Forms", items);
        made->becomeParentOf("Forms");
        return made;
      };
      auto below = [](xcptref<SmartObject> const& parent, xcptref<SmartObject> const& child, char const* name) {
        // The "Folders" child is made for the first sub-folder and reused for later ones, so a
        // folder keeps its forms and its sub-folders under two separate children.
        xcptref<SmartObject> folders = parent->getChildWithName("Folders");
        if (!folders) {
          folders = xcptref<SmartObject>(new SmartObject());
          modify(parent)->addChild("Folders", folders);
          parent->becomeParentOf("Folders");
        }
        modify(folders)->addChild(name, child);
        folders->becomeParentOf(name);
      };
      xcptref<SmartObject> const root(new SmartObject());
      modify(root)->setName("FormsTree");
      xcptref<SmartObject> const top = folder("Forms", {"Intake", "Exit"});
      below(top, folder("Sub", {"Deep"}), "Sub");
      // The root holds no forms itself, only the top folder. A path through the tree therefore
      // alternates container and name: Intake is at "Folders~Forms~Forms~Intake" and Deep at
      // "Folders~Forms~Folders~Sub~Forms~Deep".
      below(root, top, "Forms");
      return root;
    });
  }

  static LegacyListViewItem* row(SmartFolderListView* list, char const* text)
  {
    // Walks the tree depth first, into closed folders too, and returns the first row whose first
    // column matches, or null. The row names in these tests are distinct, so the first match is
    // the one meant.
    for (QTreeWidgetItemIterator it(list); *it; ++it)
      if (auto* const each = dynamic_cast<LegacyListViewItem*>(*it); each && each->text(0) == text)
        return each;
    return nullptr;
  }
};

TEST_F(TemplateAndFormDlgsTest, TheTemplateEditorEmbedsTheDefaultContactsFolderWithoutTheContactsCommands)
{
  ContactCentreStandIn centre{postOffice.service()};
  centre.putContact("DefaultContact", namedContactExport("DefaultContact"));
  // The item lies in the folder the editor is opened on, so its appearance in the embedded list
  // shows that the folder was loaded.
  store.putItem("DefaultContact", "Templates~NewDigitalItems~Letter.doc",
                exportOf([] { return documentNamed("Letter.doc", "jo", 2048, 1700000000); }));
  startOffice(true);
  bool shown = false;
  // Runs while Open() is still waiting for its dialog. An ASSERT in here leaves only the callback,
  // so shown is set to prove to the test that the right dialog appeared.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const editor = qobject_cast<EditNewTemplatesDlg*>(&dialog);
    ASSERT_NE(editor, nullptr);
    shown = true;
    EXPECT_EQ(editor->windowTitle().toStdString(), "Add New Data File");
    EXPECT_EQ(editor->objectName().toStdString(), "EditNewTemplatesDlg");
    DigitalFileDlg* const embedded = editor->getDigitalFileDlg();
    EXPECT_EQ(embedded->getContactID().toStdString(), "DefaultContact");
    EXPECT_EQ(embedded->getRootPath().toStdString(), "Templates~NewDigitalItems");
    EXPECT_FALSE(embedded->statusBar()->isVisible());
    QList<QAction*> const tools = embedded->getToolBar()->actions();
    for (QAction* gone : {embedded->mNewContactNoteAction, embedded->mNewEmailAction, embedded->mStartProjectAction,
                          embedded->mPrivateClientSiteAction, embedded->mNewFolderAction})
      EXPECT_FALSE(tools.contains(gone)) << gone->text().toStdString();
    EXPECT_TRUE(tools.contains(embedded->mDeleteAction));
    // The list is filled only while events run, hence the wait; on failure the last question
    // raised is printed as the likely reason.
    EXPECT_TRUE(runEventsUntil([&] { return embedded->getFileListView()->findItem("Letter.doc", 0) != nullptr; }))
        << (asked.empty() ? std::string("the templates are listed") : asked.back().text);
    saveScreenshot(*editor, "EditNewTemplatesDlg");
    // Ends the modal dialog, and gives the Accepted that Open() returns below.
    editor->mOKButton->click();
  });
  // The two parts make "Templates~NewDigitalItems", the root path the embedded window reported
  // above.
  SmartPath folder("Templates");
  folder.addBranch("NewDigitalItems");
  EXPECT_EQ(EditNewTemplatesDlg::Open(nullptr, folder, "Add New Data File"), QDialog::Accepted);
  EXPECT_TRUE(shown);

  // Without the new-folder flag the embedded window keeps its new folder.
  EditNewTemplatesDlg forms(SmartPath("Forms"), false);
  EXPECT_TRUE(forms.getDigitalFileDlg()->getToolBar()->actions().contains(forms.getDigitalFileDlg()->mNewFolderAction));
  // No title was passed here, so the default one shows.
  EXPECT_EQ(forms.windowTitle().toStdString(), "New Templates");
}

TEST_F(TemplateAndFormDlgsTest, TheFormChooserEnablesOKForTopFormsAndReturnsThePathChosen)
{
  std::string const answer = formsAnswer();
  // The handler refers to answer instead of copying it, so the string has to stay alive as long as
  // forms can be requested.
  postOffice.service().on("DadavediVurara", "getForms", [&](Request const&) { return Answer::text(answer); });
  SelectFormsDlg dialog(nullptr, nullptr, 1);
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.objectName().toStdString(), "SelectFormsDlg");
  SmartFolderListView* const list = dialog.mSelectFormsList;
  // Both folders are opened so that the rows on all three levels can be selected.
  list->setOpen(row(list, "Forms"), true);
  list->setOpen(row(list, "Sub"), true);
  dialog.show();
  saveScreenshot(dialog, "SelectFormsDlg");
  EXPECT_TRUE(dialog.mSelectFormsOK->isEnabled()) << "until the first change of selection";

  struct Case
  {
    char const* row;
    bool enabled;
  };
  // OK depends on depth: the rows directly below the top folder, Intake, Sub and Exit, enable it,
  // while the top folder itself and Deep, one level further down, do not. Exit comes last because
  // the click that follows accepts the current selection.
  for (Case const& each : {Case{"Intake", true}, Case{"Deep", false}, Case{"Sub", true}, Case{"Forms", false},
                           Case{"Exit", true}}) {
    SCOPED_TRACE(each.row);
    list->setSelected(row(list, each.row), true);
    EXPECT_EQ(dialog.mSelectFormsOK->isEnabled(), each.enabled);
  }
  dialog.mSelectFormsOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The first "Forms" is the top folder's name, the second the child that holds its forms.
  EXPECT_EQ(std::string(dialog.mSelectedFormPath.getConst()), "Folders~Forms~Forms~Exit");

  // A double click accepts whatever row it is on; a folder below the top one enables OK as a form
  // there would.
  SelectFormsDlg again;
  again.mSelectFormsList->setOpen(row(again.mSelectFormsList, "Forms"), true);
  again.mSelectFormsList->setSelected(row(again.mSelectFormsList, "Sub"), true);
  // The slot is called directly with the row, in place of a mouse event.
  again.selectFormsListDoubleClicked(row(again.mSelectFormsList, "Sub"));
  EXPECT_EQ(again.result(), QDialog::Accepted);
  // A folder's path runs through "Folders" where a form's runs through "Forms", so the caller can
  // tell which was chosen.
  EXPECT_EQ(std::string(again.mSelectedFormPath.getConst()), "Folders~Forms~Folders~Sub");
}

TEST_F(TemplateAndFormDlgsTest, AFailedFormsRequestReachesTheCreator)
{
  // The failure arrives as the text of an answer, and the dialog has to recognise it as an error
  // instead of reading it as a forms tree.
  postOffice.service().on("DadavediVurara", "getForms", [](Request const&) { return Answer::text("500 Server Error"); });
  // The exception leaves the constructor, so no dialog comes into being and whoever creates one
  // must be ready to catch it.
  EXPECT_THROW(SelectFormsDlg(), XException);
}

} // namespace
