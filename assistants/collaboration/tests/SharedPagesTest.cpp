// The documents, summary and project information pages, offscreen over the member's database: the
// files chosen in the file dialog (answered through the modal hook) and their duplicate rules, the
// summary lists, and the due date, time and priority that the assistants read.
#include "assistants/collaboration/tests/SharedPagesTestSupport.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "controls/LegacyListBox.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "tests/support/TestFolder.h"
#include "utility/PTime.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace
{

// Fixture for the documents page: SetUp writes the same six names into two folders, so a test can
// choose two files whose names match while their paths differ. browse() plays the user in the file
// dialog, and afterwards a test compares listed(), the page's own file list, with shown(), the
// rows of its list box. Checking both catches a change that updates only one of them.
class DocumentsPageTest : public SharedPagesTest
{
protected:
  // The folders are filled after the base set-up and reached by index, 0 for "a" and 1 for "b".
  // Plan.doc and plan.doc are two files only where the file system tells case apart.
  void SetUp() override
  {
    SharedPagesTest::SetUp();
    for (char const* hint : {"a", "b"}) {
      folders.push_back(QString::fromStdString(TestFolder::make(hint)));
      for (char const* name : {"Plan.doc", "plan.doc", "Notes.txt", "x.doc", "y.doc", "Übersicht ~ 1.doc"})
        TestFolder::writeFile((folders.back() + '/' + QString::fromUtf8(name)).toStdString(), "x");
    }
  }

  // Joins the parts just as SetUp did, because the tests compare whole path strings. The name goes
  // through fromUtf8 so that the umlaut in "Übersicht ~ 1.doc" survives.
  QString path(int folder, char const* name) const { return folders[size_t(folder)] + '/' + QString::fromUtf8(name); }

  // Browse picks these files of one folder in the file dialog (cancels it with none).
  void browse(InsertDocumentsPanel& page, int folder, std::vector<char const*> const& names)
  {
    // The answer must be queued before the click below, since the dialog runs and is answered
    // while click() is still on the stack. That is also why capturing the fixture by reference is
    // enough here.
    answerDialogs({[&, folder, names](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      // What the dialog looked like is recorded before the cancel branch, so a cancelled run
      // refreshes these fields too.
      shownFilters = files.nameFilters();
      dialogName = files.objectName();
      severalFiles = files.fileMode() == QFileDialog::ExistingFiles;
      if (names.empty()) {
        dialog.reject();
        return;
      }
      // The names that follow are bare, so the directory has to be set first for them to resolve
      // in the wanted folder.
      files.setDirectory(folders[size_t(folder)]);
      // Several names travel as one text, for example "Plan.doc" "Notes.txt", each in quotes. The
      // quotes keep a name with blanks, such as Übersicht ~ 1.doc, in one piece.
      QStringList quoted;
      for (char const* name : names)
        quoted << '"' + QString::fromUtf8(name) + '"';
      files.selectFile(quoted.join(' '));
      dialog.accept();
    }});
    page.pushButtonBrowse->click();
  }

  // Reads the rows the user sees, top to bottom, without asking the page for its list.
  static QStringList shown(LegacyListBox* box)
  {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      texts << box->text(i);
    return texts;
  }

  // Reads the list the page hands out through getFileList(), as the counterpart of shown().
  static QStringList listed(InsertDocumentsPanel& page)
  {
    QStringList texts;
    for (std::string const& text : textsOf(page.getFileList()))
      texts << QString::fromStdString(text);
    return texts;
  }

  std::vector<QString> folders;
  // This field and the two below describe the file dialog run last; each browse() overwrites them.
  QStringList shownFilters;
  QString dialogName;
  bool severalFiles = false;
};

TEST_F(DocumentsPageTest, BrowseAddsTheChosenFilesAsFullPathsInOrder)
{
  InsertDocumentsPanel page(nullptr, "Email");
  page.show();
  EXPECT_TRUE(page.isDocumentHyperlinkChecked());
  browse(page, 0, {"Plan.doc", "Notes.txt"});
  EXPECT_EQ(shownFilters, QStringList{"All Files (*.*)"});
  EXPECT_EQ(dialogName, "file dialog");
  EXPECT_TRUE(severalFiles);
  // The order expected is that of the names given to the dialog, not the alphabetical one, which
  // would put Notes.txt first.
  QStringList const expected{path(0, "Plan.doc"), path(0, "Notes.txt")};
  EXPECT_EQ(listed(page), expected);
  EXPECT_EQ(shown(page.mDocumentListBox), expected);
  EXPECT_TRUE(asked.empty());

  // No names means that browse() rejects the dialog.
  browse(page, 0, {});
  EXPECT_EQ(listed(page), expected) << "a cancelled dialog adds nothing";
  page.mIncludeDocumentCheckBox->setChecked(false);
  EXPECT_FALSE(page.isDocumentHyperlinkChecked());
  saveScreenshot(page, "documents");
}

TEST_F(DocumentsPageTest, AFileNameAlreadyListedIsRefusedExactlyAsWritten)
{
  std::string const warning = "Warning: You cannot add two files with the same name to a project.";
  InsertDocumentsPanel page(nullptr, "Document");
  page.show();
  browse(page, 0, {"Plan.doc", "Übersicht ~ 1.doc"});

  // The path differs from the listed one and only the file name is equal, so this shows that the
  // duplicate rule looks at the name alone.
  browse(page, 1, {"Plan.doc"});
  EXPECT_EQ(askedTexts(), std::vector<std::string>{warning}) << "the same name from another folder";
  EXPECT_EQ(listed(page), (QStringList{path(0, "Plan.doc"), path(0, "Übersicht ~ 1.doc")}));

  // Without this the first warning would still be counted in the next comparison.
  asked.clear();
  // plan.doc is taken because its case differs from Plan.doc, then the umlaut name meets its twin
  // from folder 0 and is refused. Two files chosen thus give one warning and a list of three.
  browse(page, 1, {"plan.doc", "Übersicht ~ 1.doc"});
  EXPECT_EQ(askedTexts(), std::vector<std::string>{warning}) << "blanks, a tilde and umlauts compare as they are";
  QStringList const kept{path(0, "Plan.doc"), path(0, "Übersicht ~ 1.doc"), path(1, "plan.doc")};
  EXPECT_EQ(listed(page), kept) << "a name differing only in case is another name";
  EXPECT_EQ(shown(page.mDocumentListBox), kept) << "the files before the refused one are shown at once";
}

TEST_F(DocumentsPageTest, AChoiceStopsAtItsOwnDuplicateKeepingWhatCameBefore)
{
  InsertDocumentsPanel page(nullptr, "Document");
  page.show();
  // The dialog lists each name once; a path chosen twice comes from two choices of one name.
  page.addEmailAttachments(path(1, "Notes.txt"), 0);
  // x.doc is added, Notes.txt clashes with the one from folder 1, and the choice ends there. y.doc
  // is left out although its name is free, and a single box is shown for the whole choice.
  browse(page, 0, {"x.doc", "Notes.txt", "y.doc"});
  QStringList const kept{path(1, "Notes.txt"), path(0, "x.doc")};
  EXPECT_EQ(listed(page), kept);
  EXPECT_EQ(shown(page.mDocumentListBox), kept) << "the list and its box never disagree";
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DocumentsPageTest, RemoveTakesTheSelectedFileOutOfBothOrWarns)
{
  InsertDocumentsPanel page(nullptr, "Document");
  page.show();
  browse(page, 0, {"Plan.doc", "Notes.txt", "x.doc"});
  // Adding files selects none of them, so this click finds nothing to remove and warns.
  page.pushButtonRemove->click();
  EXPECT_EQ(askedTexts(), std::vector<std::string>{"Warning: You do not have any items selected to remove."});
  EXPECT_EQ(listed(page).size(), 3);

  // Row 1, Notes.txt, is made both the current and the selected row before the click.
  page.mDocumentListBox->setCurrentItem(1);
  page.mDocumentListBox->setSelected(1, true);
  page.pushButtonRemove->click();
  QStringList const left{path(0, "Plan.doc"), path(0, "x.doc")};
  EXPECT_EQ(listed(page), left);
  EXPECT_EQ(shown(page.mDocumentListBox), left);
  EXPECT_EQ(page.mDocumentListBox->currentItem(), 0);
  // Still the one warning from the first click: a removal that succeeds asks nothing.
  EXPECT_EQ(asked.size(), 1u);

  // Two files are left, in rows 0 and 1, so the attachment passed with 2 is expected in row 2. The
  // fixture creates no file at this path.
  page.addEmailAttachments("/tmp/VSK/attachment.pdf", 2);
  EXPECT_EQ(listed(page).last(), "/tmp/VSK/attachment.pdf");
  EXPECT_EQ(page.mDocumentListBox->text(2), "/tmp/VSK/attachment.pdf");
}

TEST_F(SharedPagesTest, TheSummaryAppendsItsListsUntilCleared)
{
  GeneralSummaryPanel page(nullptr, "Meeting");
  page.setProjectName("Année fiscale");
  page.setDocumentList(XStringList("/home/jo/Plan.doc"));
  page.setOriginatorList(XStringList("Review - Jo Smith"));
  page.setNonResourceInternalList(XStringList("Sign - Ann Archer", "Pay - Ann Archer"));
  page.setResourceInternalList(XStringList("File - Ben Cole"));
  page.setSummaryInfo();
  // The project name ends up as the title of the current tab, accent included.
  EXPECT_EQ(page.mSummaryTab->tabText(page.mSummaryTab->currentIndex()), "Année fiscale");
  EXPECT_EQ(page.listBox1->text(0), "/home/jo/Plan.doc");
  EXPECT_EQ(page.listBox2->text(0), "Review - Jo Smith");
  EXPECT_EQ(page.listBox3->count(), 2);
  EXPECT_EQ(page.listBox3->text(1), "Pay - Ann Archer");
  EXPECT_EQ(page.listBox4->text(0), "File - Ben Cole");
  page.show();
  saveScreenshot(page, "summary");

  page.setSummaryInfo();
  EXPECT_EQ(page.listBox3->count(), 4) << "a second call without clearing shows every line twice";
  // Rows 0 and 1 come from the first call, so row 2 starts the second copy of the same two lines.
  EXPECT_EQ(page.listBox3->text(2), "Sign - Ann Archer");
  // This empties the boxes but not the lists given to the setters: the next setSummaryInfo() fills
  // listBox3 with its two lines again. Only listBox4 stays empty, because its list was replaced by
  // an empty one in between.
  page.clearLists();
  for (LegacyListBox* box : {page.listBox1, page.listBox2, page.listBox3, page.listBox4})
    EXPECT_EQ(box->count(), 0);
  page.setResourceInternalList(XStringList());
  page.setSummaryInfo();
  EXPECT_EQ(page.listBox3->count(), 2);
  EXPECT_EQ(page.listBox4->count(), 0) << "the setter replaced the list";
}

// Fixture for the project information page, which runs with a stopped clock and a primary inbox
// opened for "jo". Both are program-wide, so TearDown has to undo them before the next test.
class ProjectInfoPageTest : public SharedPagesTest
{
protected:
  void SetUp() override
  {
    SharedPagesTest::SetUp();
    // With the clock stopped, the "today" the page chose and the one a test computes with PTime()
    // cannot fall on two sides of midnight.
    PTime::SetClockOverride(1700000000);
    // Needs the session, hence after the base SetUp.
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    // The reverse of SetUp: the inbox goes before the base class tears down what the inbox was
    // opened on.
    VedureraZeraruvInbox::Destroy();
    PTime::ClearClockOverride();
    SharedPagesTest::TearDown();
  }
};

TEST_F(ProjectInfoPageTest, TheFormHoldsItsThreeRowsAndThirteenSlots)
{
  // The bare form is built here, without the page derived from it, to pin what the form alone
  // sets.
  ProjectInfoPanelBase form;
  EXPECT_EQ(form.objectName(), "ProjectInfoPanelBase");
  EXPECT_EQ(form.windowTitle(), "ProjectInfoPanel");
  EXPECT_GE(form.width(), 610);
  EXPECT_GE(form.height(), 146);
  EXPECT_EQ(form.mDueDateTime->time(), QTime(8, 0, 0));
  EXPECT_EQ(form.mDueDate->getYMD(), PTime().getDate());
  EXPECT_FALSE(form.mPriority->isEditable());
  EXPECT_EQ(form.mPriority->currentIndex(), 0) << "the page, not the form, starts at Normal";
  EXPECT_TRUE(form.mPriority->whatsThis().startsWith("Click on the down arrow to choose from the list of priorities."));
  EXPECT_TRUE(form.mDueDate->whatsThis().startsWith("Enter the date this work is due."));
  EXPECT_EQ(form.textLabelDepartment->text(), "In which department will most of this work be done?");
  for (char const* row : {"layout8", "layout38", "layout13_2"})
    EXPECT_NE(form.findChild<QLayout*>(row), nullptr) << row;

  QMetaObject const& meta = ProjectInfoPanelBase::staticMetaObject;
  std::vector<std::string> publicSlots;
  // Starting at methodOffset() skips the inherited methods, and the access filter leaves out those
  // that are not public. The order is that of the declarations, which front() and back() below
  // rely on.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).access() == QMetaMethod::Public)
      publicSlots.push_back(meta.method(i).methodSignature().toStdString());
  // A fatal check, so that front() and back() are not reached with an empty vector.
  ASSERT_EQ(publicSlots.size(), 13u);
  EXPECT_EQ(publicSlots.front(), "onSelectParticipantButtonClicked()");
  EXPECT_EQ(publicSlots.back(), "removeButtonClicked()");
  // methodCount() includes inherited methods, so equal totals mean that the derived class declares
  // no signal or slot.
  EXPECT_EQ(ProjectInfoPanel::staticMetaObject.methodCount(), meta.methodCount()) << "the page adds none";
}

TEST_F(ProjectInfoPageTest, AnUntouchedPageIsDueTodayAtEightWithNormalPriority)
{
  ProjectInfoPanel page(nullptr, "Meeting");
  page.show();
  EXPECT_EQ(page.getDueDate(), PTime().getDate());
  // Times are numbers of the form HHMMSS: 8:00:00 is 8 * 10000 = 80000, without a leading zero.
  EXPECT_EQ(page.getDueDateTime(), 80000u);
  EXPECT_EQ(page.getPriority(), WorkflowTask::kNormal);
  EXPECT_EQ(page.mPriority->count(), 5);
  EXPECT_EQ(page.mPriority->itemText(4), "Bottom");
  // The page has been shown by now, so a false here means that the widget itself is hidden.
  EXPECT_FALSE(page.mDepartment->isVisible());
  EXPECT_FALSE(page.textLabelDepartment->isVisible());
  EXPECT_EQ(page.mDepartment->itemText(page.mDepartment->count() - 1), "All Office-Wide Groups")
    << "the hidden box is filled all the same";
  EXPECT_FALSE(page.mDueDateTime->displayFormat().contains('s')) << "no seconds";
  EXPECT_EQ(page.textLabelDateTime->text(), "By when must this work be done?");
  saveScreenshot(page, "project-info");

  page.mDueDateTime->setTime(QTime(17, 30, 0));
  page.mDueDate->setYMD(20270301);
  page.mPriority->setCurrentIndex(0);
  // 17:30:00 gives 17 * 10000 + 30 * 100 = 173000; a 12-hour reading would give 53000.
  EXPECT_EQ(page.getDueDateTime(), 173000u) << "on the 24-hour clock";
  EXPECT_EQ(page.getDueDate(), 20270301u);
  EXPECT_EQ(page.getPriority(), WorkflowTask::kTop);
}

TEST_F(ProjectInfoPageTest, OnlyTheExactKindClassroomSpeaksOfAnAssignment)
{
  struct Case
  {
    char const* kind;
    char const* dateLabel;
    char const* priorityLabel;
  };
  // The second row differs from the first only in the case of one letter and still gets the
  // general wording, so the kind is compared exactly.
  for (Case const& c : {Case{"Classroom", "By when must this assignment be completed?",
                             "What's the priority of this assignment?"},
                        Case{"classroom", "By when must this work be done?", "What's the priority of this work?"},
                        Case{"RequestForInfo", "By when must this work be done?", "What's the priority of this work?"}}) {
    SCOPED_TRACE(c.kind);
    ProjectInfoPanel page(nullptr, c.kind);
    EXPECT_EQ(page.textLabelDateTime->text(), c.dateLabel);
    EXPECT_EQ(page.textLabelPriority->text(), c.priorityLabel);
  }
}

} // namespace
