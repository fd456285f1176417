/*
 * Builds the pages, controls and texts of the exam assistant and leaves the behaviour to a derived
 * class. The constructor creates the controls page by page without visible text, then
 * languageChange() fills in titles, labels and help, and only after that are the signals connected
 * and the tab order set. The order matters, because the later steps dereference widgets that the
 * earlier ones store in members. A click or choice travels from its control to a virtual slot
 * whose version here only logs a warning; ExamWizard overrides those slots. A few links need no
 * slot and run from one control straight to another, such as a radio button that enables the combo
 * box below it.
 */
#include "assistants/education/wizards/ExamWizardBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"
#include "skillsdk/VesklistView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtDebug>

namespace
{

// The label belongs to its parent widget, so callers keep the pointer only for access and never
// delete it.
QLabel* pictureLabel(QWidget* parent, char const* name, char const* picture)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // The fixed policy keeps the picture at its own size, so spare width in a grid goes to the text
  // beside it.
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Created empty; languageChange() supplies the text. Word wrap lets long explanations break over
// several lines instead of forcing the window wider.
QLabel* textLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

// The header of a page: its picture and heading, then the information picture and its text.
QLayout* pageHeader(QWidget* page, char const* picture, QLabel*& image, QLabel*& heading, QLabel*& aboutImage,
                    QLabel*& about)
{
  // The layout starts without a parent: the caller has to add it to the layout of the page, which
  // then owns it. The four labels are children of the page from the start and are handed back
  // through the reference parameters, because languageChange() needs some of them later. Every
  // page uses the same object names here, so a lookup by name is only unambiguous when it starts
  // from a single page.
  auto* const header = new QGridLayout();
  header->setSpacing(6);
  image = pictureLabel(page, "headerImage", picture);
  heading = textLabel(page, "headerHeading");
  aboutImage = pictureLabel(page, "headerAboutImage", "about.png");
  about = textLabel(page, "headerAbout");
  // The page picture covers both rows of column 0. The heading covers columns 1 and 2 of the first
  // row, and the information picture and its text share the second row. Only column 2 stretches,
  // so a wider window gives its extra width to the text.
  header->addWidget(image, 0, 0, 2, 1);
  header->addWidget(heading, 0, 1, 1, 2);
  header->addWidget(aboutImage, 1, 1);
  header->addWidget(about, 1, 2);
  header->setColumnStretch(2, 1);
  return header;
}

// Returns an enabled edit. The two pages that merely display the exam name disable theirs
// afterwards.
QLineEdit* sunkenLineEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFrame(true);
  return edit;
}

// A combo box that starts disabled and empty; languageChange() gives it the "syncing with
// server..." entry. The duplicates setting concerns only text a user types into an editable combo
// box, so addItem still accepts a name twice and code that fills the list has to keep the names
// distinct itself.
QComboBox* syncingCombo(QWidget* parent, char const* name)
{
  auto* const combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  combo->setDuplicatesEnabled(false);
  combo->setEnabled(false);
  return combo;
}

// Sets only the picture. The caption and the shortcut depend on the language and come from
// languageChange().
QPushButton* pictureButton(QWidget* parent, char const* name, char const* picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

// Returns a list without columns. The caller must add them before languageChange() runs, since
// that sets the titles by column index. Extended selection lets the user mark several rows at
// once, so code that acts on the selection must be ready for more than one.
VesklistView* boundList(QWidget* parent, char const* name)
{
  auto* const list = new VesklistView(parent, name);
  list->setSelectionMode(LegacyListView::Extended);
  list->setAllColumnsShowFocus(true);
  list->setShowSortIndicator(true);
  return list;
}

// Passing the page to the constructor installs the layout on it, so the page owns the layout and a
// second one can't be installed beside it.
QVBoxLayout* pageLayout(QWidget* page)
{
  auto* const layout = new QVBoxLayout(page);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

} // namespace

// The pages must exist before languageChange(), which writes to their labels and titles, and
// before the connections and the tab chain, which use their controls. Connecting last also means
// that the initial setChecked calls made while building run no slot. While this constructor runs
// the object is not yet an ExamWizard, so a virtual slot called now would reach the version in
// this class and not the override.
ExamWizardBase::ExamWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : LegacyWizard(parent, name, modal, flags)
{
  // Gives the window a name for lookups and style rules when the caller passed none; a name that
  // was passed is left alone.
  if (!name)
    setObjectName("ExamWizardBase");
  // Works on a copy of the current title font, so family and size stay as they were and only the
  // weight changes.
  QFont bold(titleFont());
  bold.setWeight(QFont::Bold);
  setTitleFont(bold);
  buildInstructionsPage();
  buildExamTypePage();
  buildExamPage();
  buildPoolPage();
  buildQuestionPage();
  languageChange();
  // Done after the texts are set, because they influence the minimum size hint. expandedTo takes
  // the larger value in each direction: a hint of 700 by 500 would give a window of 700 by 599.
  resize(QSize(629, 599).expandedTo(minimumSizeHint()));
  connectControls();
  setTabOrderChain();
}

// Nothing is deleted by hand: the pages are created as children of the wizard and the controls as
// children of the pages, so Qt destroys them with their parents.
ExamWizardBase::~ExamWizardBase() = default;

// Lays out six rows of picture and text. The pictures here and the texts in languageChange() are
// matched by index, so both arrays must keep the same length and order.
void ExamWizardBase::buildInstructionsPage()
{
  mInstructionsPage = new QWidget(this);
  mInstructionsPage->setObjectName("mInstructionsPage");
  auto* const grid = new QGridLayout(mInstructionsPage);
  grid->setContentsMargins(11, 11, 11, 11);
  grid->setSpacing(6);
  char const* const pictures[6] = {"user1_monitor.png", "mainfolder_open48.png", "folderPreferences.png",
                                   "folderEdit.png",    "folder_cubes.png",      "question_and_answer.png"};
  // row runs ahead of i because of the spacer after the first entry. Picture 0 goes in row 0, the
  // spacer in row 1, and pictures 1 to 5 in rows 2 to 6.
  int row = 0;
  for (int i = 0; i < 6; ++i) {
    overviewImages[i] = pictureLabel(mInstructionsPage, "overviewImage", pictures[i]);
    overviewTexts[i] = textLabel(mInstructionsPage, "overviewText");
    grid->addWidget(overviewImages[i], row, 0);
    grid->addWidget(overviewTexts[i], row, 1);
    ++row;
    if (i == 0)
      grid->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed), row++, 1);
  }
  grid->setColumnStretch(1, 1);
  // row is now 7, the first unused one. Giving that empty row all the stretch keeps the entries
  // together at the top when the window grows.
  grid->setRowStretch(row, 1);
  // The page is added with an empty title, as are the others; languageChange() sets the real one
  // through setTitle. Those titles are fixed texts such as "Step 1 of 5", so adding, removing or
  // moving a page means changing the titles too.
  addPage(mInstructionsPage, QString());
}

// All five radio buttons have buttonGroup2 as parent. Qt makes radio buttons with the same parent
// exclusive, so checking one clears the others without a separate button group; a choice placed
// under another parent would drop out of that.
void ExamWizardBase::buildExamTypePage()
{
  mExamTypePage = new QWidget(this);
  mExamTypePage->setObjectName("mExamTypePage");
  QVBoxLayout* const layout = pageLayout(mExamTypePage);
  layout->addLayout(pageHeader(mExamTypePage, "folderPreferences.png", examTypeImage, examTypeHeading,
                               examTypeAboutImage, examTypeAbout));
  buttonGroup2 = new QGroupBox(mExamTypePage);
  buttonGroup2->setObjectName("buttonGroup2");
  auto* const choices = new QGridLayout(buttonGroup2);
  choices->setContentsMargins(11, 11, 11, 11);
  choices->setSpacing(6);
  // Column 0 is an indent of 20 pixels. The radio buttons span both columns and start at the left
  // edge, while the combo boxes sit in column 1 and so appear indented below the choice they
  // belong to.
  choices->setColumnMinimumWidth(0, 20);
  auto radio = [this](char const* name) {
    auto* const button = new QRadioButton(buttonGroup2);
    button->setObjectName(name);
    // Keeps the choice out of the tab sequence and stops a click from giving it the focus. Only
    // mNewExamRadio gets another policy below, which lets Tab reach it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
  };
  mNewExamRadio = radio("mNewExamRadio");
  // One choice is checked from the start, so code that reads the exam type finds an answer even
  // when the user touches nothing.
  mNewExamRadio->setChecked(true);
  mNewExamRadio->setFocusPolicy(Qt::TabFocus);
  mExistingExamRadio = radio("mExistingExamRadio");
  mCopyExistingExamRadio = radio("mCopyExistingExamRadio");
  mCopyExistingExamCombo = syncingCombo(buttonGroup2, "mCopyExistingExamCombo");
  mImportExamRadio = radio("mImportExamRadio");
  mExportExamRadio = radio("mExportExamRadio");
  mExportExistingExamCombo = syncingCombo(buttonGroup2, "mExportExistingExamCombo");
  choices->addWidget(mNewExamRadio, 0, 0, 1, 2);
  choices->addWidget(mExistingExamRadio, 1, 0, 1, 2);
  choices->addWidget(mCopyExistingExamRadio, 2, 0, 1, 2);
  choices->addWidget(mCopyExistingExamCombo, 3, 1);
  choices->addWidget(mImportExamRadio, 4, 0, 1, 2);
  choices->addWidget(mExportExamRadio, 5, 0, 1, 2);
  choices->addWidget(mExportExistingExamCombo, 6, 1);
  layout->addWidget(buttonGroup2);
  layout->addStretch(1);
  addPage(mExamTypePage, QString());
}

// The grid rows are numbered by hand: header 0, name as combo box 1, name as edit 2, description
// 3, instructions 4, timing 5, scattering 6, results 7. A new row in between means renumbering
// those below it, and the row stretch as well if the instructions move.
void ExamWizardBase::buildExamPage()
{
  mExamPage = new QWidget(this);
  mExamPage->setObjectName("mExamPage");
  auto* const grid = new QGridLayout(mExamPage);
  grid->setContentsMargins(11, 11, 11, 11);
  grid->setSpacing(6);
  grid->addLayout(pageHeader(mExamPage, "folderEdit.png", examImage, examHeading, examAboutImage, examAbout), 0, 0, 1, 2);

  // Both forms of the name field are created, a list to pick from and an edit to type into, each
  // with its own label and row. This class doesn't choose between them; a derived class has to
  // show the one that suits the chosen exam type.
  mExamNameLabelForCombo = textLabel(mExamPage, "mExamNameLabelForCombo");
  mExamNameComboBox = syncingCombo(mExamPage, "mExamNameComboBox");
  grid->addWidget(mExamNameLabelForCombo, 1, 0);
  grid->addWidget(mExamNameComboBox, 1, 1);
  mExamNameLabelForEdit = textLabel(mExamPage, "mExamNameLabelForEdit");
  mExamNameLineEdit = sunkenLineEdit(mExamPage, "mExamNameLineEdit");
  grid->addWidget(mExamNameLabelForEdit, 2, 0);
  grid->addWidget(mExamNameLineEdit, 2, 1);
  textLabel1 = textLabel(mExamPage, "textLabel1");
  mExamDescLineEdit = sunkenLineEdit(mExamPage, "mExamDescLineEdit");
  grid->addWidget(textLabel1, 3, 0);
  grid->addWidget(mExamDescLineEdit, 3, 1);

  groupBox1 = new QGroupBox(mExamPage);
  groupBox1->setObjectName("groupBox1");
  auto* const instructions = new QVBoxLayout(groupBox1);
  instructions->setContentsMargins(11, 11, 11, 11);
  // An empty frame that reserves room for the instructions editor, which is not created in this
  // class. The minimum height keeps at least 100 pixels for it when the window is small.
  mExamInstructionsPlaceholder = new QGroupBox(groupBox1);
  mExamInstructionsPlaceholder->setObjectName("mExamInstructionsPlaceholder");
  mExamInstructionsPlaceholder->setMinimumHeight(100);
  instructions->addWidget(mExamInstructionsPlaceholder);
  grid->addWidget(groupBox1, 4, 0, 1, 2);
  // Only the instructions row stretches, so extra height goes to the text the teacher writes and
  // the other rows stay compact.
  grid->setRowStretch(4, 1);

  auto* const timing = new QHBoxLayout();
  timing->setSpacing(6);
  mTimeExamCheckBox = new QCheckBox(mExamPage);
  mTimeExamCheckBox->setObjectName("mTimeExamCheckBox");
  mTimeExamCheckBox->setChecked(true);
  // The default focus policy of a button comes from the platform style. Setting it here makes the
  // box take the focus by Tab and by click under each style.
  mTimeExamCheckBox->setFocusPolicy(Qt::StrongFocus);
  mHoursSpinBox = new QSpinBox(mExamPage);
  mHoursSpinBox->setObjectName("mHoursSpinBox");
  // With minutes limited to 0 to 59 below, the longest time that can be entered is 99 hours 59
  // minutes. The fields start at 1 hour 0 minutes. A spin box clamps values outside its range, so
  // a longer stored time set through setValue would be cut without notice.
  mHoursSpinBox->setRange(0, 99);
  mHoursSpinBox->setValue(1);
  mHoursSpinBox->setEnabled(false);
  hoursLabel = textLabel(mExamPage, "hoursLabel");
  mMinutesSpinBox = new QSpinBox(mExamPage);
  mMinutesSpinBox->setObjectName("mMinutesSpinBox");
  mMinutesSpinBox->setRange(0, 59);
  mMinutesSpinBox->setEnabled(false);
  minutesLabel = textLabel(mExamPage, "minutesLabel");
  textLabel4 = textLabel(mExamPage, "textLabel4");
  mPassScoreSpinBox = new QSpinBox(mExamPage);
  mPassScoreSpinBox->setObjectName("mPassScoreSpinBox");
  // The range excludes 0, so a value of 0 passed to setValue becomes 1. Setting the range before
  // the value matters in general, as a spin box has an upper limit of 99 until told otherwise.
  mPassScoreSpinBox->setRange(1, 100);
  mPassScoreSpinBox->setValue(70);
  textLabel1_3 = textLabel(mExamPage, "textLabel1_3");
  // The element type has to be spelled out: the pointers are of different widget classes, and a
  // plain braced list would give the compiler no common type to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{mTimeExamCheckBox, mHoursSpinBox, hoursLabel, mMinutesSpinBox, minutesLabel})
    timing->addWidget(w);
  // The stretch between the two loops pushes the passing score to the right edge and leaves the
  // time fields at the left.
  timing->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{textLabel4, mPassScoreSpinBox, textLabel1_3})
    timing->addWidget(w);
  grid->addLayout(timing, 5, 0, 1, 2);

  auto* const scatter = new QHBoxLayout();
  scatter->setSpacing(6);
  mScatterQuestions = new QCheckBox(mExamPage);
  mScatterQuestions->setObjectName("mScatterQuestions");
  mScatterAnswers = new QCheckBox(mExamPage);
  mScatterAnswers->setObjectName("mScatterAnswers");
  scatter->addWidget(mScatterQuestions);
  scatter->addWidget(mScatterAnswers);
  scatter->addStretch(1);
  grid->addLayout(scatter, 6, 0, 1, 2);

  buttonGroup1 = new QGroupBox(mExamPage);
  buttonGroup1->setObjectName("buttonGroup1");
  auto* const results = new QGridLayout(buttonGroup1);
  results->setContentsMargins(11, 11, 11, 11);
  results->setSpacing(6);
  results->setColumnMinimumWidth(0, 20);
  // These two radio buttons have buttonGroup1 as parent, so they exclude each other but don't
  // affect the exam-type choices on the page before.
  mExamResultsRadioYes = new QRadioButton(buttonGroup1);
  mExamResultsRadioYes->setObjectName("mExamResultsRadioYes");
  mExamResultsRadioYes->setChecked(true);
  mExamResultsRadioNo = new QRadioButton(buttonGroup1);
  mExamResultsRadioNo->setObjectName("mExamResultsRadioNo");
  results->addWidget(mExamResultsRadioYes, 0, 0, 1, 2);
  results->addWidget(mExamResultsRadioNo, 0, 2);
  // The four result options are check boxes and can be combined freely. All of them belong to the
  // "Yes" choice, including the two in column 2, which stand below the "No" button only because of
  // the grid.
  auto option = [this](char const* name) {
    auto* const box = new QCheckBox(buttonGroup1);
    box->setObjectName(name);
    return box;
  };
  mExamResultOptionPassFail = option("mExamResultOptionPassFail");
  mExamResultOptionShowScore = option("mExamResultOptionShowScore");
  mExamResultOptionShowIncorrect = option("mExamResultOptionShowIncorrect");
  mExamResultOptionShowCorrect = option("mExamResultOptionShowCorrect");
  results->addWidget(mExamResultOptionPassFail, 1, 1);
  results->addWidget(mExamResultOptionShowScore, 2, 1);
  results->addWidget(mExamResultOptionShowIncorrect, 1, 2);
  results->addWidget(mExamResultOptionShowCorrect, 2, 2);
  grid->addWidget(buttonGroup1, 7, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  addPage(mExamPage, QString());
}

// The header and the name line keep their height, and the group with the section list gets the
// rest through its stretch of 1.
void ExamWizardBase::buildPoolPage()
{
  mPoolPage = new QWidget(this);
  mPoolPage->setObjectName("mPoolPage");
  QVBoxLayout* const layout = pageLayout(mPoolPage);
  layout->addLayout(pageHeader(mPoolPage, "folder_cubes.png", poolImage, poolHeading, poolAboutImage, poolAbout));
  auto* const name = new QHBoxLayout();
  poolExamNameLabel = textLabel(mPoolPage, "poolExamNameLabel");
  mExamNameLineEdit2 = sunkenLineEdit(mPoolPage, "mExamNameLineEdit2");
  // For display only, hence disabled. It stays empty until a derived class copies the exam name
  // into it.
  mExamNameLineEdit2->setEnabled(false);
  name->addWidget(poolExamNameLabel);
  name->addWidget(mExamNameLineEdit2, 1);
  layout->addLayout(name);
  groupBox2 = new QGroupBox(mPoolPage);
  groupBox2->setObjectName("groupBox2");
  auto* const inside = new QVBoxLayout(groupBox2);
  inside->setContentsMargins(11, 11, 11, 11);
  inside->setSpacing(6);
  mPools = boundList(groupBox2, "mPools");
  // Titled by languageChange; wide enough for their titles.
  for (int width : {150, 140, 160, 130})
    mPools->addColumn(QString(), width);
  inside->addWidget(mPools, 1);
  auto* const buttons = new QHBoxLayout();
  mAddPoolButton = pictureButton(groupBox2, "mAddPoolButton", "newFolder.png");
  mEditPoolButton = pictureButton(groupBox2, "mEditPoolButton", "editTask.png");
  mRemovePoolButton = pictureButton(groupBox2, "mRemovePoolButton", "delete.png");
  buttons->addWidget(mAddPoolButton);
  buttons->addWidget(mEditPoolButton);
  buttons->addWidget(mRemovePoolButton);
  buttons->addStretch(1);
  inside->addLayout(buttons);
  layout->addWidget(groupBox2, 1);
  addPage(mPoolPage, QString());
}

// Built like the section page but on a grid: row 2 with the question list takes the spare height,
// column 1 the spare width.
void ExamWizardBase::buildQuestionPage()
{
  mQuestionPage = new QWidget(this);
  mQuestionPage->setObjectName("mQuestionPage");
  auto* const grid = new QGridLayout(mQuestionPage);
  grid->setContentsMargins(11, 11, 11, 11);
  grid->setSpacing(6);
  grid->addLayout(pageHeader(mQuestionPage, "question_and_answer.png", questionImage, questionHeading,
                             questionAboutImage, questionAbout),
                  0, 0, 1, 2);
  questionExamNameLabel = textLabel(mQuestionPage, "questionExamNameLabel");
  mExamNameLineEdit3 = sunkenLineEdit(mQuestionPage, "mExamNameLineEdit3");
  // As on the section page, the name is shown here but can't be edited, and this class doesn't
  // fill it in.
  mExamNameLineEdit3->setEnabled(false);
  grid->addWidget(questionExamNameLabel, 1, 0);
  grid->addWidget(mExamNameLineEdit3, 1, 1);
  buttonGroup3 = new QGroupBox(mQuestionPage);
  buttonGroup3->setObjectName("buttonGroup3");
  auto* const inside = new QVBoxLayout(buttonGroup3);
  inside->setContentsMargins(11, 11, 11, 11);
  inside->setSpacing(6);
  mQuestions = boundList(buttonGroup3, "mQuestions");
  // The question text gets most of the width and the section name the rest. languageChange()
  // titles these two columns as 0 and 1, so their order is fixed.
  mQuestions->addColumn(QString(), 420);
  mQuestions->addColumn(QString(), 150);
  inside->addWidget(mQuestions, 1);
  auto* const buttons = new QHBoxLayout();
  mAddQuestionButton = pictureButton(buttonGroup3, "mAddQuestionButton", "newQuery.png");
  mEditQuestionButton = pictureButton(buttonGroup3, "mEditQuestionButton", "editProject.png");
  mRemoveQuestionButton = pictureButton(buttonGroup3, "mRemoveQuestionButton", "cancel.png");
  buttons->addWidget(mAddQuestionButton);
  buttons->addWidget(mEditQuestionButton);
  buttons->addWidget(mRemoveQuestionButton);
  buttons->addStretch(1);
  inside->addLayout(buttons);
  grid->addWidget(buttonGroup3, 2, 0, 1, 2);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);
  addPage(mQuestionPage, QString());
}

// The slots are connected through pointers to members of this class, but they are virtual, so a
// signal reaches the override in the derived class. That class must not connect the same signals
// again, or its slots would run twice per click.
void ExamWizardBase::connectControls()
{
  // toggled carries the new state, which fits setEnabled directly. It fires for changes made by
  // code as well as by the user, but not when the box is set to the state it already has.
  connect(mTimeExamCheckBox, &QCheckBox::toggled, mHoursSpinBox, &QWidget::setEnabled);
  connect(mTimeExamCheckBox, &QCheckBox::toggled, mMinutesSpinBox, &QWidget::setEnabled);
  connect(mAddPoolButton, &QPushButton::clicked, this, &ExamWizardBase::onAddPoolButtonClicked);
  connect(mEditPoolButton, &QPushButton::clicked, this, &ExamWizardBase::onEditPoolButtonClicked);
  connect(mRemovePoolButton, &QPushButton::clicked, this, &ExamWizardBase::onRemovePoolButtonClicked);
  connect(mAddQuestionButton, &QPushButton::clicked, this, &ExamWizardBase::onAddQuestionButtonClicked);
  connect(mEditQuestionButton, &QPushButton::clicked, this, &ExamWizardBase::onEditQuestionButtonClicked);
  connect(mRemoveQuestionButton, &QPushButton::clicked, this, &ExamWizardBase::onRemoveQuestionButtonClicked);
  // Both buttons are connected, and switching from one to the other toggles both, so the slot runs
  // twice for one click. It gets no argument here; an override should read the state of the
  // buttons and give the same result when repeated.
  connect(mExamResultsRadioNo, &QRadioButton::toggled, this, &ExamWizardBase::examResultsRadioToggled);
  connect(mExamResultsRadioYes, &QRadioButton::toggled, this, &ExamWizardBase::examResultsRadioToggled);
  // textActivated is emitted only when the user picks an entry, also if it is the current one
  // again. Clearing or filling the combo box from code doesn't trigger it, so languageChange() can
  // reset the list without loading an exam.
  connect(mExamNameComboBox, &QComboBox::textActivated, this, &ExamWizardBase::examNameComboActivated);
  // doubleClicked is overloaded, so qOverload selects the form with an item. The slot takes no
  // parameter and the item is dropped: a double click acts just like the edit button, and the slot
  // has to work out the row from the list itself.
  connect(mPools, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &ExamWizardBase::onEditPoolButtonClicked);
  connect(mQuestions, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &ExamWizardBase::onEditQuestionButtonClicked);
  // Each combo box is usable only while its own radio button is checked. Both buttons start
  // unchecked and both combo boxes disabled, so the two agree before the first signal.
  connect(mExportExamRadio, &QRadioButton::toggled, mExportExistingExamCombo, &QWidget::setEnabled);
  connect(mCopyExistingExamRadio, &QRadioButton::toggled, mCopyExistingExamCombo, &QWidget::setEnabled);
}

// The sequence is independent of the order in which the pages and controls were created. Controls
// from several pages can stand in one chain because they all live in the same window.
void ExamWizardBase::setTabOrderChain()
{
  QWidget* const chain[] = {mExamNameComboBox,
                            mExamNameLineEdit,
                            mExamDescLineEdit,
                            mTimeExamCheckBox,
                            mHoursSpinBox,
                            mMinutesSpinBox,
                            mPassScoreSpinBox,
                            mScatterQuestions,
                            mScatterAnswers,
                            mExamResultsRadioYes,
                            mExamResultOptionPassFail,
                            mExamResultOptionShowScore,
                            mExamResultOptionShowIncorrect,
                            mExamResultOptionShowCorrect,
                            mExamResultsRadioNo,
                            mNewExamRadio,
                            mExistingExamRadio,
                            mCopyExistingExamRadio,
                            mCopyExistingExamCombo,
                            mExamNameLineEdit2,
                            mAddPoolButton,
                            mEditPoolButton,
                            mRemovePoolButton,
                            mExamNameLineEdit3,
                            mAddQuestionButton,
                            mEditQuestionButton,
                            mRemoveQuestionButton,
                            mPools,
                            mQuestions};
  // Links each control to the one before it, from front to back. The direction matters: each call
  // moves its second widget directly behind the first, so calling the pairs out of order would
  // tear apart links already made.
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// Sets every text that depends on the language and can only run once all pages are built. It also
// empties the three exam combo boxes and puts back their waiting entry, so whoever calls it after
// the exam names have been loaded must load them again.
void ExamWizardBase::languageChange()
{
  setWindowTitle(tr("Exam Designer Assistant"));
  QString const overview[6] = {
      tr("<h2><b>Exam Designer Assistant Overview</b></h2>"),
      tr("<b>Step 1</b> - Vesk has created a project folder to store your exams.</h3>"),
      tr("<b>Step 2</b> - Choose whether to create a new exam, edit an existing exam or create a new exam from an "
         "existing exam."),
      tr("<b>Step 3 </b>- Enter the exam instructions, exam properties and exam results information."),
      tr("<b>Step 4</b> - Break your exam into sections, assign how large each section is and how much questions "
         "in that section are worth."),
      tr("<b>Step 5</b> - Build the exam's question pool, and assign each question to a section in the exam.")};
  // Entry i belongs to the label created at index i in buildInstructionsPage(), beside picture i.
  for (int i = 0; i < 6; ++i)
    overviewTexts[i]->setText(overview[i]);
  setTitle(mInstructionsPage, tr("Step 1 of 5"));

  OutsideText::ShowBuilt(examTypeHeading, tr("<h2><b>Select exam type...</b></h2>"));
  examTypeAbout->setText(tr("Choose whether to create a new exam, edit an existing exam or create a new exam from an "
                            "existing exam."));
  buttonGroup2->setTitle(tr("Exam Type"));
  mNewExamRadio->setText(tr("Create a new exam."));
  mNewExamRadio->setWhatsThis(tr("Select this radio button to create a new exam from scratch."));
  mExistingExamRadio->setText(tr("Modify an existing exam."));
  mExistingExamRadio->setWhatsThis(tr("Select this radio button to edit the properties of an existing exam."));
  mCopyExistingExamRadio->setText(tr("Create a new exam from the following existing exam."));
  mCopyExistingExamRadio->setWhatsThis(
      tr("Select this radio button to create a new exam by copying the information from an existing exam."));
  // Cleared first, so that a repeated call leaves one waiting entry instead of adding another.
  mCopyExistingExamCombo->clear();
  mCopyExistingExamCombo->addItem(tr("syncing with server..."));
  mCopyExistingExamCombo->setWhatsThis(tr("Choose the exam you wish to use as a model for creating a new exam."));
  // One help text serves both the import and the export choice, since it explains the two as
  // halves of sharing an exam.
  QString const shareHelp =
      tr("Using the Exam Designer's \"Import\" and \"Export\" options, you can share exams with other teachers.  "
         "Check the \"Import\" radio button and then click \"Next\" to load an exam from a \".pio\" datafile into "
         "your Workflow account.  Check the \"Export\" radio button and then click \"Next\" to copy an exam you've "
         "created into a \".pio\" datafile.  You can then give that datafile to a fellow teacher so they can use "
         "your exam with their class.");
  mImportExamRadio->setText(tr("Import an exam from a file."));
  mImportExamRadio->setWhatsThis(shareHelp);
  mExportExamRadio->setText(tr("Export the following exam to a file:"));
  mExportExamRadio->setWhatsThis(shareHelp);
  mExportExistingExamCombo->clear();
  mExportExistingExamCombo->addItem(tr("syncing with server..."));
  mExportExistingExamCombo->setWhatsThis(
      tr("This combo box gets enabled when the \"Export...\" radio button is checked.  Select the exam you wish to "
         "export from this combo box, then click \"Next\" to complete the export."));
  setTitle(mExamTypePage, tr("Step 2 of 5"));

  OutsideText::ShowBuilt(examHeading, tr("<h2><b>Enter exam information...</b></h2>"));
  examAbout->setText(
      tr("Let's begin by entering the exam instructions, exam properties and exam results information."));
  mExamNameLabelForCombo->setText(tr("Exam Name:       "));
  mExamNameComboBox->clear();
  mExamNameComboBox->addItem(tr("syncing with server..."));
  mExamNameComboBox->setWhatsThis(tr("Select the exam name from the list."));
  mExamNameLabelForEdit->setText(tr("Exam Name:       "));
  mExamNameLineEdit->setWhatsThis(tr("Enter the exam name here"));
  textLabel1->setText(tr("Exam Description"));
  mExamDescLineEdit->setWhatsThis(tr("Add or edit the exam description here."));
  groupBox1->setTitle(tr("Exam Instructions"));
  mExamInstructionsPlaceholder->setWhatsThis(tr("Add or edit the exam instructions here."));
  mTimeExamCheckBox->setText(tr("Time Exam"));
  mTimeExamCheckBox->setWhatsThis(tr("Check this box if this is a timed exam."));
  mHoursSpinBox->setWhatsThis(
      tr("If you have checked the Time Exam check box, enter the amount of hours to take the exam."));
  hoursLabel->setText(tr("hours"));
  mMinutesSpinBox->setWhatsThis(
      tr("If you have checked the Time Exam check box, enter the amount of minutes to take the exam."));
  minutesLabel->setText(tr("minutes"));
  textLabel4->setText(tr("Passing Score"));
  mPassScoreSpinBox->setWhatsThis(tr("Enter the number percentile for a passing score"));
  textLabel1_3->setText(tr("%"));
  mScatterQuestions->setText(tr("Scatter Questions"));
  mScatterQuestions->setWhatsThis(tr("Check this box if you want the questions for this exam to be scattered."));
  mScatterAnswers->setText(tr("Scatter Answers"));
  mScatterAnswers->setWhatsThis(tr("Check this box if you want the answers for this exam to be scattered."));
  buttonGroup1->setTitle(tr("Exam Results"));
  mExamResultsRadioYes->setText(tr("Yes, show the students the following results:"));
  mExamResultsRadioYes->setWhatsThis(
      tr("Select this radio button to show the student one or more of the results listed below."));
  mExamResultsRadioNo->setText(tr("No, do not show any results to the students."));
  mExamResultsRadioNo->setWhatsThis(tr("Select this radio button to NOT show students any results."));
  mExamResultOptionPassFail->setText(tr("Show Pass or Fail"));
  mExamResultOptionShowScore->setText(tr("Show Score"));
  mExamResultOptionShowIncorrect->setText(tr("Show Incorrect Answers"));
  mExamResultOptionShowCorrect->setText(tr("Show Correct Answers"));
  setTitle(mExamPage, tr("Step 3 of 5"));

  // Shared by the name fields of the section page and the question page.
  QString const nameShown = tr("This field shows you the name of the exam you're editing.");
  OutsideText::ShowBuilt(poolHeading, tr("<h2><b>Breaking your exam down into Sections...</b></h2>"));
  poolAbout->setText(tr("Let's continue by breaking your exam down into sections, setting the size of each section "
                        "and how much questions in that section are worth."));
  poolExamNameLabel->setText(tr("Exam Name"));
  mExamNameLineEdit2->setWhatsThis(nameShown);
  groupBox2->setTitle(tr("Click the \"Add Section\" button to get started"));
  // The column titles without blanks name the values the list shows.
  mPools->setColumnText(0, tr("Section Name"));
  // By the rule above this title stands for QuestionsFromPool. A reworded or translated title
  // would therefore name a different value, not just look different.
  mPools->setColumnText(1, tr("Questions From Pool"));
  mPools->setColumnText(2, tr("Questions Default Weight"));
  mPools->setColumnText(3, tr("Questions Per Page"));
  mPools->setWhatsThis(tr("This list shows each of the sections that make up the exam."));
  // Appended to the help of the edit and remove buttons. Their own texts end in two blanks so that
  // the sentences don't run together.
  QString const selectHint = tr("Select an exam by pointing at it with the mouse and clicking the left mouse button.");
  mAddPoolButton->setText(tr("&Add Section"));
  // The shortcut must be set after the text: setText replaces the shortcut of a button with the
  // one given by its "&" letter, or clears it if there is none.
  mAddPoolButton->setShortcut(QKeySequence(tr("Alt+A")));
  mAddPoolButton->setWhatsThis(tr("Click this button to add a new section to the exam."));
  mEditPoolButton->setText(tr("&Edit Section"));
  mEditPoolButton->setShortcut(QKeySequence(tr("Alt+E")));
  mEditPoolButton->setWhatsThis(tr("Click this button to edit the properties of a section of the exam.  Be sure "
                                   "you've selected a section in the list above before clicking this button.  ") +
                                selectHint);
  mRemovePoolButton->setText(tr("&Remove Section"));
  mRemovePoolButton->setShortcut(QKeySequence(tr("Alt+R")));
  mRemovePoolButton->setWhatsThis(tr("Click this button to remove a section from the exam.  Be sure you've selected "
                                     "the section in the list above before clicking this button.  ") +
                                  selectHint);
  setTitle(mPoolPage, tr("Step 4 of 5"));

  OutsideText::ShowBuilt(questionHeading, tr("<h2><b>Building the exam's question pool...</b></h2>"));
  questionAbout->setText(
      tr("Almost done!  Now let's enter all of the questions on the exam and assign each of them to a section."));
  questionExamNameLabel->setText(tr("Exam Name"));
  mExamNameLineEdit3->setWhatsThis(nameShown);
  buttonGroup3->setTitle(tr("Questions in this Exam"));
  mQuestions->setColumnText(0, tr("Question Text"));
  mQuestions->setColumnText(1, tr("Section"));
  mQuestions->setWhatsThis(
      tr("This list shows the question pool for this exam, and to which section each question belongs."));
  mAddQuestionButton->setText(tr("&Add Question"));
  // The same keys as on the section page. Qt considers the shortcut of a button only while that
  // button is visible and enabled, so the two don't compete as long as one page is shown at a
  // time.
  mAddQuestionButton->setShortcut(QKeySequence(tr("Alt+A")));
  mAddQuestionButton->setWhatsThis(tr("Click this button to add a question to an existing pool for the chosen exam."));
  mEditQuestionButton->setText(tr("&Edit Question"));
  mEditQuestionButton->setShortcut(QKeySequence(tr("Alt+E")));
  mEditQuestionButton->setWhatsThis(tr("Click this button to edit a question to an existing pool for the chosen exam."));
  mRemoveQuestionButton->setText(tr("&Remove Question"));
  mRemoveQuestionButton->setShortcut(QKeySequence(tr("Alt+R")));
  mRemoveQuestionButton->setWhatsThis(
      tr("Click this button to remove a question from an existing pool for the chosen exam."));
  setTitle(mQuestionPage, tr("Step 5 of 5"));
}

// The slots from here on are fallbacks that log and change nothing. ExamWizard overrides all
// eight; an override has no need to call them, and doing so would only put a misleading warning in
// the log.
void ExamWizardBase::onAddPoolButtonClicked()
{
  qWarning("ExamWizardBase::onAddPoolButtonClicked(): Not implemented yet");
}

// Reached from the edit button and from a double click in the section list, so an override has to
// cope with a call while nothing suitable is selected.
void ExamWizardBase::onEditPoolButtonClicked()
{
  qWarning("ExamWizardBase::onEditPoolButtonClicked(): Not implemented yet");
}

// The list allows several selected rows, so an override decides what happens to all of them, and
// to none.
void ExamWizardBase::onRemovePoolButtonClicked()
{
  qWarning("ExamWizardBase::onRemovePoolButtonClicked(): Not implemented yet");
}

void ExamWizardBase::onAddQuestionButtonClicked()
{
  qWarning("ExamWizardBase::onAddQuestionButtonClicked(): Not implemented yet");
}

// Like its counterpart for sections, it serves both the button and a double click in the question
// list.
void ExamWizardBase::onEditQuestionButtonClicked()
{
  qWarning("ExamWizardBase::onEditQuestionButtonClicked(): Not implemented yet");
}

void ExamWizardBase::onRemoveQuestionButtonClicked()
{
  qWarning("ExamWizardBase::onRemoveQuestionButtonClicked(): Not implemented yet");
}

// The argument is the text of the entry the user picked, which may be the waiting entry if the
// combo box was enabled before the names arrived.
void ExamWizardBase::examNameComboActivated(const QString&)
{
  qWarning("ExamWizardBase::examNameComboActivated(const QString&): Not implemented yet");
}

// Runs for either radio button and so twice per switch; the message would accordingly appear
// twice.
void ExamWizardBase::examResultsRadioToggled()
{
  qWarning("ExamWizardBase::examResultsRadioToggled(): Not implemented yet");
}
