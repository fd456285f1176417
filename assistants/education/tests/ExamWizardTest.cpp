// The exam designer offscreen against the stand-in contact centre: jo's exams listed from his
// contact's custom data, the page checks, a new exam stored with only the options that are on,
// saves and lists that fail without losing anything, the discard question, copying, the section
// and question lists, and the ".ptx" export and import through Qt's own file dialog.
#include "assistants/education/dialogs/AddEditPool.h"
#include "assistants/education/dialogs/AddEditPoolBase.h"
#include "assistants/education/dialogs/AddEditQuestionBase.h"
#include "assistants/education/exams/ExamFile.h"
#include "assistants/education/tests/ExamTestSupport.h"
#include "assistants/education/wizards/ExamWizard.h"
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartTransaction.h"
#include "skillsdk/VesklistView.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Path of the exams below a contact, with a tilde between levels. Appending "~Algebra I" names one
// exam, which is why a tilde inside an exam's name would split it into two levels.
char const kExamsPath[] = "CustomData~PAplugins~Education~Exams";
// Caption shared by all refusals of the page checks. Recorded questions have the form "caption:
// text", so the tests put this in front of the expected message.
char const kRequired[] = "Additional Information Required";

// The designer with its working state in reach of the tests.
class DesignerUnderTest : public ExamWizard
{
public:
  DesignerUnderTest() : ExamWizard(xcptref<SmartObject>()) {}
  using ExamWizard::copyPoolsFrom;
  using ExamWizard::copyQuestionsFrom;
  using ExamWizard::mExam;
  using ExamWizard::mExamList;
  using ExamWizard::mInstructionsEditor;
  using ExamWizard::mLastExamTypeButton;
  using ExamWizard::mListRequestName;

  // The survey designer's hooks: its own branch and its own look of the dialogs.
  SmartPath getBasePath() override { return basePath.getDepth() == 0 ? ExamWizard::getBasePath() : basePath; }
  // Counts the call and then does the normal set-up. The count shows that the section dialog went
  // through this virtual hook, and the dialog still works as usual.
  void initPoolDlg(AddEditPool* dialog) override
  {
    ++poolDialogs;
    ExamWizard::initPoolDlg(dialog);
  }

  // Depth 0, as constructed, means the designer's own path. A test that wants another branch sets
  // it before initialize(), because that call already sends the list request with it.
  SmartPath basePath;
  int poolDialogs = 0;
};

// The richer of the two stored exams: timed at 0 hours 45 minutes, pass score 60, with only the
// score shown in the results. "Warm-up" holds two questions and "Word problems" one, and the tests
// count on these numbers. The question in two paragraphs shows how markup is flattened in the
// question list.
xcptref<SmartObject> algebra()
{
  xcptref<SmartObject> const exam = newNode("Algebra I");
  modify(exam)->setValue(Exam::kDescription, "Linear equations");
  modify(exam)->setValue(Exam::kInstructions, "Show your work.");
  modify(exam)->setValue(Exam::kTimeHours, uint16_t(0));
  modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(45));
  modify(exam)->setValue(Exam::kPassingScore, uint16_t(60));
  modify(exam)->setValue(Exam::kResultsScore, true);
  xcptref<SmartObject> const warmUp = addSection(exam, "Warm-up", 2, 1);
  addQuestion(warmUp, "What is 2+2?", {"4", "5"});
  addQuestion(warmUp, "<p>Solve</p><p>x + 1 = 3</p>", {"2", "3"});
  addQuestion(addSection(exam, "Word problems", 1, 1), "A train leaves at 3 o'clock...", {"Noon", "Five"});
  return exam;
}

// A second exam with no time, no pass score and a single question. Its content differs from
// Algebra I, so exporting it over the other's file would be noticed.
xcptref<SmartObject> biology()
{
  xcptref<SmartObject> const exam = newNode("Biology Basics");
  modify(exam)->setValue(Exam::kDescription, "Cells");
  addQuestion(addSection(exam, "Cells", 1, 1), "What holds the DNA?", {"The nucleus", "The wall"});
  return exam;
}

class ExamWizardTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    // Records each question as "caption: text" and answers it at once with the button index that
    // choices holds for its caption, or the question's own default if there is none. With
    // choices["Discard Changes to Exam?"] = 1, for example, the changes are kept.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      auto const choice = choices.find(question.caption.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, choice == choices.end() ? question.defaultIndex : choice->second,
                                   {}};
    });
    folder = TestFolder::make("ptx");
    {
      // Both exams are built and the contact is handed to the centre within this transaction's
      // block, which closes before the cache is started below.
      SmartTransaction making(session);
      xcptref<Contact> const jo = sampleContact("c1");
      modify(jo)->setMember("jo");
      modify(jo)->setNode((std::string(kExamsPath) + "~Algebra I").c_str(), algebra());
      modify(jo)->setNode((std::string(kExamsPath) + "~Biology Basics").c_str(), biology());
      centre.putContact("c1", exported(xcptref<SmartObject>(jo)));
    }
    // This contact carries only jo's member name and no custom data, so the exams cannot come from
    // the cache. The designer has to fetch them with its own getCustomData request.
    postOffice.on("getResourceCache", [](ServiceStandIn::Request const&) {
      xcptref<SmartObject> const firm(new SmartObject());
      xcptref<Contact> const jo(new Contact());
      modify(jo)->setMember("jo");
      modify(firm)->setNode("Contacts~c1", xcptref<SmartObject>(jo));
      return ServiceStandIn::Answer::text(exported(firm));
    });
    // With this handler a save really changes the stored contact, which is what storedExams reads
    // back. Tests of failing saves replace it and later put it back.
    centre.service().on(ContactCentreStandIn::kCustomDataExpert, "updateCustomData", centre.customDataUpdateHandler());
    ResourceCache::InitializePrimary(session, "jo");
    connect();
    // No test body runs before the cache has its data; if that never arrives, the test stops here.
    ASSERT_TRUE(eventually([] { return ResourceCache::Get().hasData(); }));
    // The folder in which the designer's file dialogs start; the export test expects its suggested
    // file name inside it.
    MemberProfile::SetOption(session, "jo", "EducationPA", VedureraZeraruv::kBrowsePath, SmartData(folder.c_str()));
  }

  void TearDown() override
  {
    // Null if the window has already closed, in which case delete does nothing. Otherwise a
    // designer left open by a failed test goes here, while the cache it works with still exists.
    delete wizard.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Answerers may hold references to locals of the test body, which are gone by now.
    ModalQuestion::SetDialogAnswerer(nullptr);
    ResourceCache::DestroyPrimary();
    ContactListTest::TearDown();
  }

  // The designer opened as the education tab opens it, once its list has arrived.
  DesignerUnderTest* open()
  {
    auto* const made = new DesignerUnderTest();
    // Stored before initialize(), so TearDown deletes the designer even if something below fails.
    wizard = made;
    made->initialize();
    made->show();
    // The request name is emptied when the list has been answered, whether it arrived or failed,
    // so a test with a failing list can use open() too.
    EXPECT_TRUE(eventually([made] { return made->mListRequestName.isEmpty(); }));
    return made;
  }

  // Next on the exam type page with that choice.
  void choose(QRadioButton* button)
  {
    // The wizard must already stand on the exam type page: Next acts on whatever page is current,
    // and this helper does not check which one that is.
    button->setChecked(true);
    wizard->nextButton()->click();
  }

  // The exam page of a new exam filled in soundly.
  void fillNewExam(char const* name)
  {
    // Starts from the exam type page and stops on the exam page without pressing Next. The
    // instructions keep their default text, so name and description are all the page still needs.
    choose(wizard->mNewExamRadio);
    wizard->mExamNameLineEdit->setText(QString::fromUtf8(name));
    wizard->mExamDescLineEdit->setText(QStringLiteral("Periodic table"));
  }

  // A section with one question, made in the working copy as the dialogs would.
  void addSectionAndQuestion(char const* section)
  {
    {
      // The transaction ends with this block, before the two lists are filled again from the
      // changed exam. Adding to the tree alone does not show anything in them.
      SmartTransaction adding(session);
      addQuestion(addSection(wizard->mExam, section, 1, 1), "Which element is H?", {"Hydrogen", "Helium"});
    }
    wizard->copyPoolsFrom(wizard->mExam);
    wizard->copyQuestionsFrom(wizard->mExam);
  }

  // jo's stored exams, as the contact centre keeps them.
  xcptref<SmartObject> storedExams() { return imported(centre.contact("c1"))->getChildWithName(kExamsPath); }

  std::vector<std::string> comboTexts(QComboBox* combo)
  {
    // The entries from top to bottom, the "syncing with server..." placeholder included while it
    // is there.
    std::vector<std::string> texts;
    for (int i = 0; i < combo->count(); ++i)
      texts.push_back(combo->itemText(i).toStdString());
    return texts;
  }

  std::vector<std::string> rowTexts(SmartListView* list, int column)
  {
    std::vector<std::string> texts;
    // Follows siblings from the first row, so the texts come in the order the list shows and
    // nested rows would be left out.
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      texts.push_back(row->text(column).toStdString());
    return texts;
  }

  std::vector<std::string> takeAsked()
  {
    std::vector<std::string> taken;
    // Hands over what was asked and leaves the record empty, so each check sees only the questions
    // since the last one. A test may also call it just to forget earlier ones.
    taken.swap(asked);
    return taken;
  }

  bool closed()
  {
    return eventually([this] {
      // The window goes by a deferred delete. Each round sends those events itself and then looks
      // whether the QPointer has turned null.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return wizard.isNull();
    });
  }

  // The file dialog answered with that file, or cancelled for an empty one; what it suggested.
  void answerFileDialog(QString const& file, QString* suggested = nullptr, QString* caption = nullptr)
  {
    // The file name and both pointers are captured by value because the answerer runs long after
    // this call has returned. The strings pointed to must live until another answerer is set;
    // TearDown removes the last one.
    ModalQuestion::SetDialogAnswerer([file, suggested, caption](QDialog& dialog) {
      // Any other kind of dialog is left alone.
      auto* const files = dynamic_cast<QFileDialog*>(&dialog);
      if (!files)
        return;
      // Read before selectFile below replaces the suggestion with the test's own file. value(0)
      // gives an empty string if nothing was suggested.
      if (suggested)
        *suggested = files->selectedFiles().value(0);
      if (caption)
        *caption = files->windowTitle();
      // Leaving without accepting is how the dialog gets cancelled; the caption and suggestion
      // have been noted by then.
      if (file.isEmpty())
        return;
      // The designer asks about an existing file itself.
      files->setOption(QFileDialog::DontConfirmOverwrite);
      files->selectFile(file);
      // accept() is protected in QFileDialog, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(files, "accept");
    });
  }

  // Turns null by itself when the window is deleted, whoever deletes it. Both closed() and
  // TearDown depend on that.
  QPointer<DesignerUnderTest> wizard;
  // Index of the button to press, by the question's caption. Entries stay until they are changed,
  // so one setting answers every later question with that caption.
  std::map<std::string, int> choices;
  std::string folder;
};
} // namespace

TEST_F(ExamWizardTest, TheListOfJosExamsFillsTheThreeCombosAndEnablesModifyAndCopy)
{
  // While offline the list request stays unsent, which gives time to look at the designer in its
  // waiting state. open() is no use here, as it would wait for the list.
  Outbox::Get().setInternetConnection(false);
  auto* const designer = new DesignerUnderTest();
  wizard = designer;
  designer->initialize();
  designer->show();
  EXPECT_EQ(comboTexts(designer->mCopyExistingExamCombo), std::vector<std::string>{"syncing with server..."});
  EXPECT_FALSE(designer->mExistingExamRadio->isEnabled());
  EXPECT_FALSE(designer->mCopyExistingExamRadio->isEnabled());
  EXPECT_FALSE(designer->helpButton()->isVisible());
  // Going online releases the request, and the placeholder gives way to the exam names.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([designer] { return designer->mListRequestName.isEmpty(); }));
  std::vector<std::string> const names{"Algebra I", "Biology Basics"};
  for (QComboBox* combo :
       {designer->mCopyExistingExamCombo, designer->mExportExistingExamCombo, designer->mExamNameComboBox})
    EXPECT_EQ(comboTexts(combo), names);
  EXPECT_TRUE(designer->mExistingExamRadio->isEnabled());
  EXPECT_TRUE(designer->mCopyExistingExamRadio->isEnabled());
  std::vector<ServiceStandIn::Request> const requests = centre.service().requestsFor("getCustomData");
  // One request serves all three combos.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param("path"), "ContactCentre~Contacts~c1~CustomData~PAplugins~Education~Exams");
  EXPECT_TRUE(asked.empty());
}

TEST_F(ExamWizardTest, ADesignerOfAnotherBranchListsAndStoresThere)
{
  auto* const designer = new DesignerUnderTest();
  wizard = designer;
  // Has to come before initialize(), which sends the list request for this path.
  designer->basePath = SmartPath("PAplugins", "Survey", "Surveys");
  designer->initialize();
  designer->show();
  ASSERT_TRUE(eventually([designer] { return designer->mListRequestName.isEmpty(); }));
  // jo keeps no surveys: the branch is missing, which is no failure.
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(designer->mExistingExamRadio->isEnabled());
  EXPECT_EQ(centre.service().requestsFor("getCustomData").at(0).param("path"),
            "ContactCentre~Contacts~c1~CustomData~PAplugins~Survey~Surveys");
  // Leaves the overview page; fillNewExam then expects the exam type page and presses Next there
  // itself.
  designer->nextButton()->click();
  fillNewExam("Staff survey");
  designer->nextButton()->click();
  addSectionAndQuestion("Workplace");
  designer->nextButton()->click();
  designer->finishButton()->click();
  ASSERT_TRUE(closed());
  // The branch did not exist before, so the save must have created it along with the survey.
  xcptref<SmartObject> const stored =
      imported(centre.contact("c1"))->getChildWithName("CustomData~PAplugins~Survey~Surveys~Staff survey");
  ASSERT_TRUE(stored);
}

TEST_F(ExamWizardTest, EachPageRefusesWhatIsMissingWithItsTextAndFocus)
{
  // One way of filling in the exam page, with the message and the focused field it must lead to. A
  // case without a focus function is the one that passes the page.
  struct Case
  {
    char const* what;
    std::function<void(DesignerUnderTest&)> fill;
    char const* message;
    std::function<QWidget*(DesignerUnderTest&)> focus;
  };
  // The least a new exam needs to pass the page. The cases below start from it and spoil one
  // thing.
  auto sound = [](DesignerUnderTest& w) {
    w.mExamNameLineEdit->setText(QStringLiteral("Chemistry"));
    w.mExamDescLineEdit->setText(QStringLiteral("Periodic table"));
  };
  std::vector<Case> const cases{
      {"no name", [](DesignerUnderTest& w) { w.mExamDescLineEdit->setText(QStringLiteral("d")); },
       "Please enter a name for this exam.", [](DesignerUnderTest& w) { return w.mExamNameLineEdit; }},
      {"a stored name once trimmed",
       [&](DesignerUnderTest& w) {
         sound(w);
         // The spaces must not hide the clash: trimmed, this is "Algebra I", which jo already has.
         w.mExamNameLineEdit->setText(QStringLiteral("  Algebra I "));
       },
       "An exam with that name already exists.  Please give the exam a unique name.",
       [](DesignerUnderTest& w) { return w.mExamNameLineEdit; }},
      {"a tilde",
       [&](DesignerUnderTest& w) {
         sound(w);
         w.mExamNameLineEdit->setText(QStringLiteral("Week~1"));
       },
       "Exam names cannot contain tilde (\"~\") characters.", [](DesignerUnderTest& w) { return w.mExamNameLineEdit; }},
      {"no description", [](DesignerUnderTest& w) { w.mExamNameLineEdit->setText(QStringLiteral("Chemistry")); },
       "Please enter a description for this exam.", [](DesignerUnderTest& w) { return w.mExamDescLineEdit; }},
      {"blank instructions",
       [&](DesignerUnderTest& w) {
         sound(w);
         // Three spaces count as no instructions.
         w.mInstructionsEditor->setText("   ");
       },
       "Please enter instructions to complete this exam.",
       [](DesignerUnderTest& w) { return w.mInstructionsEditor->getTextField(); }},
      {"results without an option",
       [&](DesignerUnderTest& w) {
         sound(w);
         // A new exam has results turned off, or the sound case below would be refused as well, so
         // this case has to turn them on itself. None of the four options is checked.
         w.mExamResultsRadioYes->setChecked(true);
       },
       "If you would like to show exam results you must select at least one of the exam result options.",
       [](DesignerUnderTest& w) { return w.mExamResultOptionPassFail; }},
      {"sound: on to the sections, which need one", sound, "You must create at least one pool of questions.", nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh designer, so nothing typed in one case reaches the next.
    DesignerUnderTest* const designer = open();
    designer->nextButton()->click();
    choose(designer->mNewExamRadio);
    ASSERT_EQ(designer->currentPage(), designer->mExamPage);
    c.fill(*designer);
    // Forgets anything asked on the way here, so the check below must find exactly one message.
    takeAsked();
    designer->nextButton()->click();
    if (!c.focus) {
      ASSERT_EQ(designer->currentPage(), designer->mPoolPage);
      // The first Next was accepted and led to the sections page. This second one is refused
      // there, because no section exists yet.
      designer->nextButton()->click();
      EXPECT_EQ(designer->currentPage(), designer->mPoolPage);
    } else {
      EXPECT_EQ(designer->currentPage(), designer->mExamPage);
      // The designer's focusWidget() names the child that was last given the focus and does not
      // need the window to be active.
      EXPECT_EQ(designer->focusWidget(), c.focus(*designer));
    }
    EXPECT_EQ(takeAsked(), std::vector<std::string>{std::string(kRequired) + ": " + c.message});
    // The next open() overwrites the wizard pointer, and TearDown deletes only the designer it
    // points to, so this one must go here.
    delete designer;
  }

  // The copy choice with no exam to copy; a name check never applies while modifying.
  DesignerUnderTest* const designer = open();
  designer->nextButton()->click();
  // The stored exams did arrive, so the combo is emptied by hand to reach the refusal.
  designer->mCopyExistingExamCombo->clear();
  choose(designer->mCopyExistingExamRadio);
  EXPECT_EQ(designer->currentPage(), designer->mExamTypePage);
  EXPECT_EQ(takeAsked(), std::vector<std::string>{std::string(kRequired) +
                                                  ": You cannot create an exam from an existing exam if none exist."});
  // Only the combo was emptied; the exam list itself is untouched, so modifying still works below.
  designer->mCopyExistingExamCombo->addItem(QStringLiteral("Algebra I"));
  choose(designer->mExistingExamRadio);
  ASSERT_EQ(designer->currentPage(), designer->mExamPage);
  EXPECT_TRUE(designer->mExamNameComboBox->isVisible());
  EXPECT_FALSE(designer->mExamNameLineEdit->isVisible());
  // The chosen exam's name is of course already stored, yet Next goes through without a question,
  // unlike the same name on a new exam.
  designer->nextButton()->click();
  EXPECT_EQ(designer->currentPage(), designer->mPoolPage);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ExamWizardTest, ANewExamIsStoredWithOnlyTheOptionsThatAreOnAndNoTimeWhenUntimed)
{
  DesignerUnderTest* const designer = open();
  saveScreenshot(*designer, "ExamWizard-1-Overview");
  designer->nextButton()->click();
  saveScreenshot(*designer, "ExamWizard-2-ExamType");
  fillNewExam("Chemistry");
  // A new exam starts timed at one hour, passing at 70, with the default instructions.
  EXPECT_TRUE(designer->mTimeExamCheckBox->isChecked());
  EXPECT_EQ(designer->mHoursSpinBox->value(), 1);
  EXPECT_EQ(designer->mPassScoreSpinBox->value(), 70);
  EXPECT_EQ(designer->mInstructionsEditor->getTextField()->toPlainText().toStdString(), Exam::kDefaultInstructions);
  // From here on hours and minutes are off, and the stored exam must have neither value.
  designer->mTimeExamCheckBox->setChecked(false);
  designer->mScatterAnswers->setChecked(true);
  // Results are turned on, two options are checked, and then results are turned off again. The
  // options stay checked but are disabled, and a saved exam must not contain them.
  designer->mExamResultsRadioYes->setChecked(true);
  designer->mExamResultOptionShowScore->setChecked(true);
  designer->mExamResultOptionPassFail->setChecked(true);
  designer->mExamResultsRadioNo->setChecked(true);
  EXPECT_FALSE(designer->mExamResultOptionShowScore->isEnabled());
  saveScreenshot(*designer, "ExamWizard-3-Exam");
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mPoolPage);
  EXPECT_EQ(designer->mExamNameLineEdit2->text(), "Chemistry");

  // A section through its dialog; a second one of the same name is refused there.
  int dialogs = 0;
  // The same answer serves both clicks below: each dialog is filled with the name "Elements" and
  // gets OK once. The first adds the section, the second meets the name check.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const pool = dynamic_cast<AddEditPoolBase*>(&dialog);
    if (!pool)
      return;
    ++dialogs;
    pool->mPoolNameLineEdit->setText(QStringLiteral("Elements"));
    pool->findChild<QtRichTextEditorPanel*>()->setText("Pick one answer.");
    pool->mOKButton->click();
  });
  designer->mAddPoolButton->click();
  designer->mAddPoolButton->click();
  // Removed because the answerer refers to locals such as dialogs, and because the Finish below
  // must not run into it.
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(designer->poolDialogs, 2);
  EXPECT_EQ(rowTexts(designer->mPools, 0), std::vector<std::string>{"Elements"});
  EXPECT_EQ(takeAsked(), std::vector<std::string>{"Question Pool Name Is Invalid: A section with that name already exists."});
  saveScreenshot(*designer, "ExamWizard-4-Sections");
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mQuestionPage);

  // Finish without a question says so and stays.
  designer->finishButton()->click();
  EXPECT_EQ(takeAsked(), std::vector<std::string>{std::string(kRequired) + ": You must create at least one question."});
  // The refusal must leave Finish usable, since the same page is finished again further down.
  EXPECT_TRUE(designer->finishEnabled(designer->mQuestionPage));
  {
    SmartTransaction adding(session);
    // The question goes straight into the exam's tree without its dialog, so the list has to be
    // refilled below. Its two paragraphs become one row, without tags and with two spaces where
    // the paragraphs met.
    addQuestion(Exam::GetPool(designer->mExam, "Elements"), "<p>Which element is H?</p><p>Pick one.</p>", {"Hydrogen", "Helium"});
  }
  designer->copyQuestionsFrom(designer->mExam);
  EXPECT_EQ(rowTexts(designer->mQuestions, 0), std::vector<std::string>{"Which element is H?  Pick one."});
  EXPECT_EQ(rowTexts(designer->mQuestions, 1), std::vector<std::string>{"Elements"});
  saveScreenshot(*designer, "ExamWizard-5-Questions");
  // The service's answer comes while the tip is up: the window waits for the tip to close.
  bool tipShown = false;
  // The tip opens after the save has been sent. Finish is off while that save runs, and a null
  // mExam shows that the answer came in successfully. The window must still exist then, as the tip
  // is open on top of it, and may close only after reject().
  ModalQuestion::SetDialogAnswerer([&](QDialog& tip) {
    tipShown = true;
    EXPECT_FALSE(designer->finishEnabled(designer->mQuestionPage));
    EXPECT_TRUE(eventually([&] { return !designer->mExam; }));
    EXPECT_FALSE(wizard.isNull());
    saveScreenshot(tip, "ExamWizard-Tip");
    tip.reject();
  });
  designer->finishButton()->click();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_TRUE(tipShown);
  ASSERT_TRUE(closed());

  std::vector<ServiceStandIn::Request> const saves = centre.service().requestsFor("updateCustomData");
  // Finishing once must save once, even though the first Finish was refused.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].param("path"), "ContactCentre~Contacts~c1~CustomData~PAplugins~Education~Exams~Chemistry");
  xcptref<SmartObject> const stored = storedExams()->getChildWithName("Chemistry");
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(stored->getXString(Exam::kDescription).getConst()), "Periodic table");
  EXPECT_EQ(stored->getUint16(Exam::kPassingScore), 70);
  EXPECT_TRUE(stored->getBoolean(Exam::kScatterAnswers));
  // An option that is off is left out rather than stored as false. The times are missing because
  // the exam is untimed, and the score and pass/fail options because results are off, although
  // both boxes were checked.
  for (char const* absent : {Exam::kTimeHours, Exam::kTimeMinutes, Exam::kScatterQuestions, Exam::kResultsPassFail,
                             Exam::kResultsScore, Exam::kResultsCorrect, Exam::kResultsIncorrect})
    EXPECT_FALSE(stored->hasChild(absent)) << absent;
  EXPECT_EQ(Exam::GetPool(stored, "Elements")->getChildWithName(QuestionPool::kQuestions)->getNumChildren(), 1u);
  // The two exams jo had and the new one.
  EXPECT_EQ(storedExams()->getNumChildren(), 3u);
}

TEST_F(ExamWizardTest, AFailedSaveKeepsTheExamToBeSavedAgain)
{
  // The failure is told only by the answer's text; unlike the failing list in the next test, no
  // error status is given.
  centre.service().on(ContactCentreStandIn::kCustomDataExpert, "updateCustomData",
                      [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("Quota exceeded"); });
  DesignerUnderTest* const designer = open();
  designer->nextButton()->click();
  choose(designer->mExistingExamRadio);
  // The first exam in the list is loaded, so the fields show the values algebra() set, including 0
  // hours with the time box checked.
  EXPECT_EQ(designer->mExamNameLineEdit->text(), "Algebra I");
  EXPECT_TRUE(designer->mTimeExamCheckBox->isChecked());
  EXPECT_EQ(designer->mHoursSpinBox->value(), 0);
  EXPECT_EQ(designer->mMinutesSpinBox->value(), 45);
  EXPECT_TRUE(designer->mExamResultsRadioYes->isChecked());
  designer->mExamDescLineEdit->setText(QStringLiteral("Equations in one unknown"));
  designer->nextButton()->click();
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mQuestionPage);
  designer->finishButton()->click();
  // The answer comes in later, so the test waits until the designer has said something.
  ASSERT_TRUE(eventually([&] { return !asked.empty(); }));
  std::vector<std::string> const told = takeAsked();
  ASSERT_EQ(told.size(), 1u);
  // The first 36 characters are the fixed part, line break included. The service's own text
  // follows and is looked for separately.
  EXPECT_EQ(told[0].substr(0, 36), "Error: The exam could not be saved:\n");
  EXPECT_NE(told[0].find("Quota exceeded"), std::string::npos) << told[0];
  EXPECT_TRUE(designer->finishEnabled(designer->mQuestionPage));
  // The working copy survives the failure; the second Finish saves it without anything being
  // entered again.
  ASSERT_TRUE(designer->mExam);

  // Puts the storing handler back, so the retry goes through.
  centre.service().on(ContactCentreStandIn::kCustomDataExpert, "updateCustomData", centre.customDataUpdateHandler());
  designer->finishButton()->click();
  ASSERT_TRUE(closed());
  xcptref<SmartObject> const stored = storedExams()->getChildWithName("Algebra I");
  EXPECT_EQ(std::string(stored->getXString(Exam::kDescription).getConst()), "Equations in one unknown");
  // Values that were not edited, such as the 45 minutes and the score option, must come through
  // the failed save unchanged.
  EXPECT_EQ(stored->getUint16(Exam::kTimeMinutes), 45);
  EXPECT_TRUE(stored->getBoolean(Exam::kResultsScore));
  EXPECT_EQ(stored->getChildWithName(Exam::kQuestionPools)->getNumChildren(), 2u);
  // Still two exams: modifying replaces the stored one instead of adding another.
  EXPECT_EQ(storedExams()->getNumChildren(), 2u);
}

TEST_F(ExamWizardTest, AFailedListIsToldAndANewExamIsSavedUnderAMaybeTakenNameOnlyWhenTheTeacherAgrees)
{
  // Only the list request fails. Saving still works with the handler from SetUp, which the end of
  // this test needs.
  centre.service().on(ContactCentreStandIn::kCustomDataExpert, "getCustomData", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("503 Maintenance", "500 Internal Server Error");
  });
  DesignerUnderTest* const designer = open();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 51), "Error: The list of your exams could not be loaded:\n");
  takeAsked();
  EXPECT_FALSE(designer->mExistingExamRadio->isEnabled());
  EXPECT_TRUE(designer->mNewExamRadio->isEnabled());
  EXPECT_TRUE(designer->mImportExamRadio->isEnabled());
  // Empty, so the placeholder was removed as well and does not look like an exam to be copied.
  EXPECT_EQ(designer->mCopyExistingExamCombo->count(), 0);
  designer->nextButton()->click();
  // jo does have this exam, but the designer never received the list, so the exam page lets the
  // name pass. The clash can only be raised as a question at Finish.
  fillNewExam("Algebra I");
  designer->nextButton()->click();
  addSectionAndQuestion("Elements");
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mQuestionPage);
  std::string const question =
      "Exam List Not Received: The list of your exams has not arrived; an exam of that name would be replaced.";
  // Button 1 declines, so nothing is saved and the window stays. Below, 0 agrees to the
  // replacement.
  choices["Exam List Not Received"] = 1;
  designer->finishButton()->click();
  EXPECT_EQ(takeAsked(), std::vector<std::string>{question});
  EXPECT_TRUE(designer->finishEnabled(designer->mQuestionPage));
  choices["Exam List Not Received"] = 0;
  designer->finishButton()->click();
  EXPECT_EQ(takeAsked(), std::vector<std::string>{question});
  ASSERT_TRUE(closed());
  // fillNewExam's description in place of "Linear equations" proves that the stored exam was
  // replaced.
  EXPECT_EQ(std::string(storedExams()->getChildWithName("Algebra I")->getXString(Exam::kDescription).getConst()),
            "Periodic table");
}

TEST_F(ExamWizardTest, KeepingChangesReturnsToTheExamThatHadThemAndDiscardingStartsAfresh)
{
  DesignerUnderTest* const designer = open();
  designer->nextButton()->click();
  choose(designer->mExistingExamRadio);
  // Untouched, the exam leaves without a question.
  designer->backButton()->click();
  choose(designer->mExistingExamRadio);
  EXPECT_TRUE(asked.empty());
  designer->mExamDescLineEdit->setText(QStringLiteral("Changed"));
  designer->backButton()->click();
  // Button 1 keeps the changes. Although "New exam" was chosen, the wizard must then return to the
  // exam page with the existing exam and put the radio button back.
  choices["Discard Changes to Exam?"] = 1;
  choose(designer->mNewExamRadio);
  EXPECT_EQ(takeAsked(), std::vector<std::string>{"Discard Changes to Exam?: You have made changes to this exam.  If "
                                                  "you continue, those changes will be discarded.  Are you sure you "
                                                  "wish to discard these changes?"});
  EXPECT_EQ(designer->currentPage(), designer->mExamPage);
  EXPECT_TRUE(designer->mExistingExamRadio->isChecked());
  EXPECT_EQ(designer->mExamDescLineEdit->text(), "Changed");
  // The edit has also reached the working copy and is not just still standing in the field.
  EXPECT_EQ(std::string(designer->mExam->getXString(Exam::kDescription).getConst()), "Changed");

  designer->backButton()->click();
  // Button 0 discards, so the same choice now gives an empty new exam.
  choices["Discard Changes to Exam?"] = 0;
  choose(designer->mNewExamRadio);
  EXPECT_EQ(takeAsked().size(), 1u);
  EXPECT_EQ(designer->mExamDescLineEdit->text(), "");
  EXPECT_EQ(designer->mLastExamTypeButton, designer->mNewExamRadio);
  // Cancel asks too, and keeping the changes keeps the window.
  designer->mExamDescLineEdit->setText(QStringLiteral("Draft"));
  choices["Discard Changes to Exam?"] = 1;
  designer->cancelButton()->click();
  // Cancel was answered with "keep", so the window must still be there. The same click with 0
  // below closes it.
  EXPECT_FALSE(wizard.isNull());
  choices["Discard Changes to Exam?"] = 0;
  designer->cancelButton()->click();
  EXPECT_TRUE(closed());
}

TEST_F(ExamWizardTest, ACopyTakesTheFirstFreeNameAndTheListsFollowRemovalsAndMoves)
{
  DesignerUnderTest* const designer = open();
  designer->nextButton()->click();
  // Entry 0 is Algebra I.
  designer->mCopyExistingExamCombo->setCurrentIndex(0);
  choose(designer->mCopyExistingExamRadio);
  ASSERT_EQ(designer->currentPage(), designer->mExamPage);
  // The expected name is asked of the exam list itself, so the test does not depend on how free
  // names are formed. The next check makes sure it really differs from the original.
  XString const expected = designer->mExamList->getUniqueChildName("Algebra I");
  EXPECT_NE(std::string(expected.getConst()), "Algebra I");
  EXPECT_EQ(designer->mExamNameLineEdit->text().toStdString(), expected.getConst());
  // The copy is a working exam only; it does not join the list of stored exams before it is saved.
  EXPECT_EQ(designer->mExamList->getNumChildren(), 2u);
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mPoolPage);
  EXPECT_EQ(rowTexts(designer->mPools, 0), (std::vector<std::string>{"Warm-up", "Word problems"}));
  designer->nextButton()->click();
  // The list sorts by the question's text.
  EXPECT_EQ(rowTexts(designer->mQuestions, 0),
            (std::vector<std::string>{"A train leaves at 3 o'clock...", "Solve  x + 1 = 3", "What is 2+2?"}));

  // "What is 2+2?" edited into the other section moves there.
  designer->mQuestions->setSelected(designer->mQuestions->firstChild()->nextSibling()->nextSibling(), true);
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto* const question = dynamic_cast<AddEditQuestionBase*>(&dialog);
    if (!question)
      return;
    question->mPoolComboBox->setCurrentText(QStringLiteral("Word problems"));
    question->mOKButton->click();
  });
  designer->mEditQuestionButton->click();
  ModalQuestion::SetDialogAnswerer(nullptr);
  // The rows keep their order because the question texts have not changed; only the last row's
  // section turns from "Warm-up" to "Word problems".
  EXPECT_EQ(rowTexts(designer->mQuestions, 1), (std::vector<std::string>{"Word problems", "Warm-up", "Word problems"}));
  // "Warm-up" started with two questions. One left means that the edited question was moved and
  // not copied.
  EXPECT_EQ(Exam::GetPool(designer->mExam, "Warm-up")->getChildWithName(QuestionPool::kQuestions)->getNumChildren(),
            1u);

  // Removing the second section takes its questions from the list and the exam.
  designer->backButton()->click();
  // The second row is "Word problems", which by now holds the train question and the one moved
  // into it. Both must vanish with it, leaving a single question in the list.
  designer->mPools->setSelected(designer->mPools->firstChild()->nextSibling(), true);
  designer->mRemovePoolButton->click();
  EXPECT_EQ(rowTexts(designer->mPools, 0), std::vector<std::string>{"Warm-up"});
  EXPECT_EQ(rowTexts(designer->mQuestions, 0), std::vector<std::string>{"Solve  x + 1 = 3"});
  EXPECT_FALSE(Exam::GetPool(designer->mExam, "Word problems"));
  EXPECT_TRUE(asked.empty());
}

TEST_F(ExamWizardTest, AnExportedExamImportsAgainToAnEqualTree)
{
  DesignerUnderTest* const designer = open();
  designer->nextButton()->click();
  // Given without an ending; the file is expected as "algebra-copy.ptx", so the designer has to
  // add it.
  QString const target = QString::fromStdString(folder + "/algebra-copy");
  QString suggested;
  QString caption;
  answerFileDialog(target, &suggested, &caption);
  designer->mExportExistingExamCombo->setCurrentIndex(0);
  choose(designer->mExportExamRadio);
  EXPECT_EQ(designer->currentPage(), designer->mExamTypePage);
  // The suggestion is the exam's name without its space: "Algebra I" becomes "AlgebraI.ptx".
  EXPECT_EQ(suggested, QString::fromStdString(folder + "/AlgebraI.ptx"));
  EXPECT_EQ(caption, "Choose where to export the exam");
  std::string const written = TestFolder::readFile(folder + "/algebra-copy.ptx");
  // The text is compared again below, and two empty strings would match without proving anything.
  ASSERT_FALSE(written.empty());

  // Exporting onto it asks; "Cancel" leaves the file as it was.
  choices["File already exists.  Replace?"] = 1;
  // This time the name already has its ending, and it must hit the existing file rather than get a
  // second ending.
  answerFileDialog(target + ".ptx");
  // Biology Basics is exported this time, so a replaced file would have a different text.
  designer->mExportExistingExamCombo->setCurrentIndex(1);
  choose(designer->mExportExamRadio);
  EXPECT_EQ(takeAsked(), std::vector<std::string>{"File already exists.  Replace?: A file already exists with that "
                                                  "name.  Do you want to replace the existing file?"});
  EXPECT_EQ(TestFolder::readFile(folder + "/algebra-copy.ptx"), written);

  // A cancelled import stays; a chosen one is the exported tree under its own name.
  answerFileDialog(QString(), nullptr, &caption);
  choose(designer->mImportExamRadio);
  EXPECT_EQ(designer->currentPage(), designer->mExamTypePage);
  EXPECT_EQ(caption, "Choose an exam file to import");
  answerFileDialog(target + ".ptx");
  choose(designer->mImportExamRadio);
  ASSERT_EQ(designer->currentPage(), designer->mExamPage);
  EXPECT_EQ(designer->mExamNameLineEdit->text(), "Algebra I");
  xcptref<SmartObject> const original = designer->mExamList->getChildWithName("Algebra I");
  // Compared with the stored exam as a whole tree, so any value lost or added between export and
  // import would show.
  EXPECT_TRUE(designer->mExam->isDeepClone(original));
  EXPECT_EQ(rowTexts(designer->mPools, 0), (std::vector<std::string>{"Warm-up", "Word problems"}));
  // Its name is a stored exam's: it must be renamed before it goes on.
  designer->nextButton()->click();
  EXPECT_EQ(takeAsked(), std::vector<std::string>{std::string(kRequired) +
                                                  ": An exam with that name already exists.  Please give the exam a "
                                                  "unique name."});

  // A file that is no exam is refused and the wizard stays where it was.
  designer->backButton()->click();
  // The imported exam counts as having changes, so leaving it for another import first raises the
  // discard question.
  choices["Discard Changes to Exam?"] = 0;
  // An exported contact has the same file format but is not an exam.
  TestFolder::writeFile(folder + "/contact.ptx", exported(xcptref<SmartObject>(sampleContact("c9"))));
  answerFileDialog(QString::fromStdString(folder + "/contact.ptx"));
  choose(designer->mImportExamRadio);
  EXPECT_EQ(designer->currentPage(), designer->mExamTypePage);
  std::vector<std::string> const told = takeAsked();
  // The first entry is the discard question, the second the refusal of the file.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].substr(0, 58), "Import failed: Bad export file detected.  Aborting import.");
}

TEST_F(ExamWizardTest, ClosingBeforeTheListArrivesCancelsItsRequest)
{
  // Offline, the request stays in the outbox, so the window can be closed while it is still
  // waiting.
  Outbox::Get().setInternetConnection(false);
  auto* const designer = new DesignerUnderTest();
  wizard = designer;
  designer->initialize();
  designer->show();
  EXPECT_FALSE(designer->mListRequestName.isEmpty());
  designer->cancelButton()->click();
  ASSERT_TRUE(closed());
  // Online again, anything left in the outbox would now be sent. Only once it is empty does the
  // lack of a getCustomData request prove that the request was cancelled and not just late.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(centre.service().requestsFor("getCustomData").empty());
}
