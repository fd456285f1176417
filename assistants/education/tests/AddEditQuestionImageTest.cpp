// The question dialog's image attach through the document manager: the default contact's "Images"
// folder from the digital-file store's stand-in, the chosen item's path kept as the exam form asks
// the service for it, and the choices that keep or clear the field.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "assistants/education/dialogs/AddEditQuestion.h"
#include "assistants/education/exams/Question.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

namespace
{

class AddEditQuestionImageTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    centre.putContact("DefaultContact", namedContactExport("DefaultContact"));
    for (char const* picture : {"rome.png", "paris.png"})
      store.putItem("DefaultContact", std::string("Images~") + picture,
                    exportOf([&] { return documentNamed(picture, "jo", 2048, 1700000000); }));
    startOffice(true);
    exam = xcptref<SmartObject>(new SmartObject());
  }

  void TearDown() override
  {
    modify(exam)->shatter();
    DispatchedOfficeTest::TearDown();
  }

  // The document manager lists the folder; the answer acts on it and closes it.
  void attachWith(AddEditQuestion& dialog, std::function<void(EditNewTemplatesDlg&)> const& answer)
  {
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      auto* const chooser = qobject_cast<EditNewTemplatesDlg*>(&shown);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->windowTitle(), "Insert Digital Item, then select it to attach ...");
      DigitalFileDlg* const window = chooser->getDigitalFileDlg();
      EXPECT_EQ(window->getContactID(), "DefaultContact");
      EXPECT_EQ(window->getRootPath(), "Images");
      EXPECT_FALSE(window->getToolBar()->actions().contains(window->mNewFolderAction));
      EXPECT_TRUE(runEventsUntil([&] { return window->getFileListView()->findItem("rome.png", 0) != nullptr; }));
      answer(*chooser);
    });
    dialog.mBrowseButton->click();
    ModalQuestion::SetDialogAnswerer(nullptr);
  }

  ContactCentreStandIn centre{postOffice.service()};
  xcptref<SmartObject> exam;
};

TEST_F(AddEditQuestionImageTest, TheChosenItemsPathInTheContactsFileIsTheImage)
{
  AddEditQuestion dialog(exam);
  attachWith(dialog, [](EditNewTemplatesDlg& chooser) {
    DigitalFileTreeView* const list = chooser.getDigitalFileDlg()->getFileListView();
    list->setSelected(list->findItem("rome.png", 0), true);
    saveScreenshot(chooser, "AttachImage");
    chooser.mOKButton->click();
  });
  EXPECT_EQ(dialog.mImageLineEdit->text(), "Images~rome.png");

  // Cancelled: the field stays.
  attachWith(dialog, [](EditNewTemplatesDlg& chooser) { chooser.reject(); });
  EXPECT_EQ(dialog.mImageLineEdit->text(), "Images~rome.png");

  // Accepted with nothing chosen: no image.
  attachWith(dialog, [](EditNewTemplatesDlg& chooser) {
    chooser.getDigitalFileDlg()->getFileListView()->clearSelection();
    chooser.mOKButton->click();
  });
  EXPECT_TRUE(dialog.mImageLineEdit->text().isEmpty());
}

} // namespace
