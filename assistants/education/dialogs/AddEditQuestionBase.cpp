/*
 * Builds the question form in the constructor and leaves its behaviour to overrides. The
 * constructor makes two panes in a vertical splitter and a row of buttons below, then has
 * languageChange fill in the texts, sizes the window, connects the signals and sets the tab order;
 * the texts need the widgets to exist and the size needs the texts. The signals lead to virtual
 * slots, so a derived dialog receives the clicks by overriding them, without connections of its
 * own. Widgets and layouts belong to their Qt parents, so the destructor has nothing to free.
 */
#include "assistants/education/dialogs/AddEditQuestionBase.h"

#include "controls/QtListView.h"
#include "assistants/education/dialogs/DialogFormParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtDebug>


namespace
{

// The combo starts empty, and since it is not editable its text can only be one of the items added
// later.
QComboBox* fixedCombo(QWidget* parent, char const* name)
{
  auto* const combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  return combo;
}

// Makes a layout without a parent: the caller must pass it to setLayout or addLayout, which takes
// ownership. A margin of 11 is set on all four sides; the default of -1 skips that call, so the
// layout keeps the margins Qt gives it.
template <typename Layout>
Layout* namedLayout(char const* name, int margin = -1)
{
  auto* const layout = new Layout();
  layout->setObjectName(name);
  layout->setSpacing(6);
  if (margin >= 0)
    layout->setContentsMargins(margin, margin, margin, margin);
  return layout;
}

// Adds a spacer that takes the row's spare width: what was added before it stays at the left, what
// is added after it goes to the right edge.
QHBoxLayout* stretch(QHBoxLayout* row)
{
  row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}

} // namespace

AddEditQuestionBase::AddEditQuestionBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? name : "AddEditQuestionBase");
  setModal(modal);

  // Passing the dialog to the constructor installs this as its top-level layout; the splitter and
  // the button row are added to it further down.
  AddEditQuestionBaseLayout = new QVBoxLayout(this);
  AddEditQuestionBaseLayout->setObjectName("AddEditQuestionBaseLayout");
  AddEditQuestionBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddEditQuestionBaseLayout->setSpacing(6);

  // A QSplitter takes a widget created with it as parent as a new pane, in order of creation. So
  // layout61 is the upper pane because it is made before layout60, and no addWidget call is
  // needed.
  splitter1 = new QSplitter(Qt::Vertical, this);
  splitter1->setObjectName("splitter1");

  // The top pane: the question, its section and its weight.
  layout61 = new QWidget(splitter1);
  layout61->setObjectName("layout61");
  layout61Layout = new QVBoxLayout(layout61);
  layout61Layout->setContentsMargins(0, 0, 0, 0);
  layout61Layout->setSpacing(6);
  groupBox1_2_2 = new QGroupBox(layout61);
  groupBox1_2_2->setObjectName("groupBox1_2_2");
  groupBox1_2_2Layout = namedLayout<QVBoxLayout>("groupBox1_2_2Layout", 11);
  groupBox1_2_2->setLayout(groupBox1_2_2Layout);
  mQuestionTextEditPlaceholder = new QGroupBox(groupBox1_2_2);
  mQuestionTextEditPlaceholder->setObjectName("mQuestionTextEditPlaceholder");
  // Reserves at least 200 pixels of height for the editor that is put in here later, since the
  // empty box would ask for little.
  mQuestionTextEditPlaceholder->setMinimumHeight(200);
  groupBox1_2_2Layout->addWidget(mQuestionTextEditPlaceholder);
  // Stretch 1 gives the question box the spare height of the pane; the row with section and weight
  // keeps its natural height.
  layout61Layout->addWidget(groupBox1_2_2, 1);
  layout17 = namedLayout<QHBoxLayout>("layout17");
  textLabel1_5 = educationform::namedLabel(layout61, "textLabel1_5");
  mPoolComboBox = fixedCombo(layout61, "mPoolComboBox");
  textLabel4_3_2 = educationform::namedLabel(layout61, "textLabel4_3_2");
  mWeightSpinBox = new QSpinBox(layout61);
  mWeightSpinBox->setObjectName("mWeightSpinBox");
  // The range also bounds values set from code: setValue(0) gives 1 and setValue(250) gives 100.
  // The 5 below stands until a dialog sets another weight.
  mWeightSpinBox->setRange(1, 100);
  mWeightSpinBox->setValue(5);
  layout17->addWidget(textLabel1_5);
  layout17->addWidget(mPoolComboBox);
  stretch(layout17);
  layout17->addWidget(textLabel4_3_2);
  layout17->addWidget(mWeightSpinBox);
  layout61Layout->addLayout(layout17);

  // The bottom pane: the answers, the correct one and the image.
  layout60 = new QWidget(splitter1);
  layout60->setObjectName("layout60");
  layout60Layout = new QVBoxLayout(layout60);
  layout60Layout->setContentsMargins(0, 0, 0, 0);
  layout60Layout->setSpacing(6);
  groupBox1_2_2_2 = new QGroupBox(layout60);
  groupBox1_2_2_2->setObjectName("groupBox1_2_2_2");
  groupBox1_2_2_2Layout = namedLayout<QVBoxLayout>("groupBox1_2_2_2Layout", 11);
  groupBox1_2_2_2->setLayout(groupBox1_2_2_2Layout);
  layout63 = namedLayout<QHBoxLayout>("layout63");
  layout62 = namedLayout<QVBoxLayout>("layout62");
  mAddAnswerButton = educationform::pictureButton(groupBox1_2_2_2, "mAddAnswerButton", "query.png");
  mRemoveAnswerButton = educationform::pictureButton(groupBox1_2_2_2, "mRemoveAnswerButton", "delete.png");
  layout62->addWidget(mAddAnswerButton);
  layout62->addWidget(mRemoveAnswerButton);
  // An expanding spacer below the two buttons keeps them at the top beside the list.
  layout62->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  layout63->addLayout(layout62);
  mAnswers = new QtListView(groupBox1_2_2_2, "mAnswers");
  // The single column must exist before languageChange runs, which gives column 0 its heading.
  mAnswers->addColumn(QString());
  mAnswers->setResizeMode(LegacyListView::AllColumns);
  mAnswers->setSelectionMode(LegacyListView::Extended);
  // An edit that ends because its editor loses the focus keeps the typed text instead of dropping
  // it.
  mAnswers->setDefaultRenameAction(LegacyListView::Accept);
  layout63->addWidget(mAnswers, 1);
  groupBox1_2_2_2Layout->addLayout(layout63, 1);
  layout94 = namedLayout<QHBoxLayout>("layout94");
  textLabel1_5_2 = educationform::namedLabel(groupBox1_2_2_2, "textLabel1_5_2");
  mCorrectComboBox = fixedCombo(groupBox1_2_2_2, "mCorrectComboBox");
  // Lets the box change its width whenever its items change, as answers are added or renamed while
  // the form is open; Qt's default measures them only at the first show.
  mCorrectComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  layout94->addWidget(textLabel1_5_2);
  layout94->addWidget(mCorrectComboBox);
  stretch(layout94);
  groupBox1_2_2_2Layout->addLayout(layout94);
  layout60Layout->addWidget(groupBox1_2_2_2, 1);
  layout59 = namedLayout<QHBoxLayout>("layout59");
  mBrowseButton = educationform::pictureButton(layout60, "mBrowseButton", "images.png");
  mImageLineEdit = new QLineEdit(layout60);
  mImageLineEdit->setObjectName("mImageLineEdit");
  // The field only displays a name and is filled from code; the grey base colour set below tells
  // the user that nothing can be typed here.
  mImageLineEdit->setReadOnly(true);
  mImageLineEdit->setFrame(true);
  QPalette grey = mImageLineEdit->palette();
  grey.setColor(QPalette::Base, QColor(236, 236, 236));
  mImageLineEdit->setPalette(grey);
  layout59->addWidget(mBrowseButton);
  layout59->addWidget(mImageLineEdit, 1);
  layout60Layout->addLayout(layout59);
  AddEditQuestionBaseLayout->addWidget(splitter1, 1);

  layout9 = namedLayout<QHBoxLayout>("layout9");
  mAddNextQuestion = educationform::pictureButton(this, "mAddNextQuestion", "newQuery.png");
  mOKButton = educationform::pictureButton(this, "mOKButton", "ok.png");
  mCancelButton = educationform::pictureButton(this, "mCancelButton", "cancel.png");
  layout9->addWidget(mAddNextQuestion);
  stretch(layout9);
  layout9->addWidget(mOKButton);
  layout9->addWidget(mCancelButton);
  AddEditQuestionBaseLayout->addLayout(layout9);

  // Must come after the last widget is made, because it uses them, and before the resize, because
  // the minimum size depends on the texts. Called from a constructor, this runs the version of
  // this class even when a derived class overrides it.
  languageChange();
  // Takes the larger value of each dimension: with a minimum hint of 640 by 500 the window opens
  // at 640 by 600.
  resize(QSize(619, 600).expandedTo(minimumSizeHint()));

  // Connecting to the address of a virtual slot still calls the override of the object's actual
  // class when the signal arrives.
  connect(mOKButton, &QPushButton::clicked, this, &AddEditQuestionBase::onOKButtonClicked);
  // Cancel closes the window, which QDialog treats as a rejection, so no slot of the form is
  // needed for it.
  connect(mCancelButton, &QPushButton::clicked, this, &QWidget::close);
  connect(mAddAnswerButton, &QPushButton::clicked, this, &AddEditQuestionBase::addAnswerButtonClicked);
  connect(mRemoveAnswerButton, &QPushButton::clicked, this, &AddEditQuestionBase::removeAnswerButtonClicked);
  // itemRenamed is overloaded; qOverload picks the one that carries the item, the column and the
  // new text.
  connect(mAnswers, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &AddEditQuestionBase::answerRenamed);
  connect(mBrowseButton, &QPushButton::clicked, this, &AddEditQuestionBase::attachImage);
  // textActivated is emitted only when the user picks an entry. Code that changes the current
  // section does not reach poolChanged and has to update what depends on the section itself.
  connect(mPoolComboBox, &QComboBox::textActivated, this, &AddEditQuestionBase::poolChanged);
  connect(mAddNextQuestion, &QPushButton::clicked, this, &AddEditQuestionBase::addAnotherQuestion);
  connect(mAnswers, &LegacyListView::mouseButtonClicked, this, &AddEditQuestionBase::clickedInAnswerList);

  // The order of this array is the order of the Tab key. setTabOrder links two widgets at a time,
  // so the loop starts at 1 and pairs an entry with the one before it: eleven widgets give ten
  // calls. The text editor is not in the chain because it does not exist yet.
  QWidget* const chain[] = {mPoolComboBox,   mWeightSpinBox, mAddAnswerButton, mRemoveAnswerButton,
                            mAnswers,        mCorrectComboBox, mBrowseButton,  mImageLineEdit,
                            mAddNextQuestion, mOKButton,     mCancelButton};
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

AddEditQuestionBase::~AddEditQuestionBase() = default;

QObject* AddEditQuestionBase::qObject()
{
  return this;
}

// Sets the visible texts anew, so it can be repeated after a change of translator. A repeat also
// brings back the placeholder's title, which is cleared when the editor is put in.
void AddEditQuestionBase::languageChange()
{
  setWindowTitle(tr("Add/Edit Question"));
  groupBox1_2_2->setTitle(tr("Question"));
  mQuestionTextEditPlaceholder->setTitle(tr("replace this widget with the Question rich text editor"));
  mQuestionTextEditPlaceholder->setWhatsThis(tr("Add or edit the question for the particular pool here."));
  textLabel1_5->setText(tr("Section"));
  mPoolComboBox->setWhatsThis(
      tr("Select from the available list of pools to associate the new question with a pool."));
  textLabel4_3_2->setText(tr("Weight of Question"));
  mWeightSpinBox->setWhatsThis(tr("Assign a weight to the particular question here."));
  groupBox1_2_2_2->setTitle(tr("Answer"));
  mAddAnswerButton->setText(tr("&Add"));
  // setText comes before setShortcut for the buttons that have a key, because setting a button's
  // text replaces its shortcut by the one its ampersand defines, or by none. In the reverse order
  // the translated key would be lost.
  mAddAnswerButton->setShortcut(QKeySequence(tr("Alt+A")));
  mAddAnswerButton->setToolTip(QString());
  mAddAnswerButton->setWhatsThis(
      tr("Click this button to add an answer to the available list of answers for the question."));
  mRemoveAnswerButton->setText(tr("&Remove"));
  mRemoveAnswerButton->setShortcut(QKeySequence(tr("Alt+R")));
  mRemoveAnswerButton->setWhatsThis(
      tr("Click this button to remove an answer from the available list of answers for the question."));
  mAnswers->setColumnText(0, tr("Answer"));
  mAnswers->setWhatsThis(
      tr("This list contains the possible answers that will be shown to the exam taker for this question.  To add "
         "answers to this list, click the \"Add\" button (to the left of this list) then type in the answer.  When "
         "you're done writing the answer, press the <b>Enter</b> key.  You can then type in the next answer, or "
         "press the <b>Escape</b> key if you've entered all of the answers for this question.") +
      QStringLiteral("\n\n") +
      tr("To change an answer that's already in this list, click once to highlight the answer, wait a second and "
         "then click on the answer again."));
  textLabel1_5_2->setText(tr("Correct Answer:"));
  mCorrectComboBox->setWhatsThis(
      tr("Choose the correct answer from the available list of answers. This list of answers should be populated "
         "from your addition of answers above.  When Vesk grades the exam, he'll use this value to determine if the "
         "student got the question right."));
  mBrowseButton->setText(tr("Attach image"));
  mBrowseButton->setWhatsThis(
      tr("Click this button if you need to add an image to be associated with the question.  Both this question and "
         "its image will then be shown to the student when they're taking the exam."));
  mImageLineEdit->setWhatsThis(
      tr("This field shows the name of the file containing an image to be included in this question on the exam.  "
         "To change the image, click the \"Attach image\", to the left of this field."));
  mAddNextQuestion->setText(tr("Add Another Question"));
  // This text has no ampersand, so without this line the button would have no key.
  mAddNextQuestion->setShortcut(QKeySequence(tr("Ctrl+N")));
  mAddNextQuestion->setWhatsThis(tr("Click this button to add the question currently displayed in this dialog to the "
                                    "exam's question pool and begin adding another question."));
  mOKButton->setText(tr("&OK"));
  mOKButton->setShortcut(QKeySequence(tr("Alt+O")));
  mOKButton->setWhatsThis(tr("Click the OK button to either add this question to the exam's pool, or to save "
                             "changes to an existing question."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mCancelButton->setWhatsThis(
      tr("Click the Cancel button to exit the Add/Edit Question dialog without saving any changes."));
}

// This slot and the ones below do nothing but log. A derived dialog replaces them completely;
// calling the base version from an override would only add the warning.
void AddEditQuestionBase::onOKButtonClicked()
{
  qWarning("AddEditQuestionBase::onOKButtonClicked(): Not implemented yet");
}

void AddEditQuestionBase::addAnswerButtonClicked()
{
  qWarning("AddEditQuestionBase::addAnswerButtonClicked(): Not implemented yet");
}

void AddEditQuestionBase::attachImage()
{
  qWarning("AddEditQuestionBase::attachImage(): Not implemented yet");
}

void AddEditQuestionBase::removeAnswerButtonClicked()
{
  qWarning("AddEditQuestionBase::removeAnswerButtonClicked(): Not implemented yet");
}

void AddEditQuestionBase::answerRenamed(LegacyListViewItem*, int, const QString&)
{
  qWarning("AddEditQuestionBase::answerRenamed(QListViewItem*,int,const QString&): Not implemented yet");
}

void AddEditQuestionBase::poolChanged(const QString&)
{
  qWarning("AddEditQuestionBase::poolChanged(const QString&): Not implemented yet");
}

void AddEditQuestionBase::addAnotherQuestion()
{
  qWarning("AddEditQuestionBase::addAnotherQuestion(): Not implemented yet");
}

void AddEditQuestionBase::clickedInAnswerList(int, LegacyListViewItem*, const QPoint&, int)
{
  qWarning("AddEditQuestionBase::clickedInAnswerList(int,QListViewItem*,const QPoint&,int): Not implemented yet");
}
