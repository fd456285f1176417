#include "assistants/education/dialogs/AddEditQuestion.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/education/dialogs/DialogFormParts.h"
#include "assistants/education/dialogs/AnswerListViewItem.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "controls/QtComboBox.h"
#include "controls/QtListView.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartValue.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

QString AddEditQuestion::MlastPoolName;

namespace
{

// The answer whose text is being edited in place, or null.
AnswerListViewItem* renamingRow(QtListView* list)
{
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    if (auto* const answer = dynamic_cast<AnswerListViewItem*>(row); answer && answer->isRenaming(0))
      return answer;
  return nullptr;
}

void makeCurrent(QComboBox* combo, QString const& text)
{
  int const index = QtComboBox::FindIndex(combo, text);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

} // namespace

AddEditQuestion::AddEditQuestion(xcptref<SmartObject> exam)
  : AddEditQuestionBase(nullptr, "EducationAddEditQuestion", false, Qt::WindowFlags())
  , mExam(exam)
  , mPoolDefaultWeight(0)
  , mAcceptPending(false)
  , mQuestion(new SmartObject())
  , mQuestionTextEditor(nullptr)
  , mAddAnother(false)
  , mChangeTimer(nullptr)
{
  Positioner::Restore(this);
  initialize();
  setWeightToPoolsDefault();
  mAddNextQuestion->show();
}

AddEditQuestion::AddEditQuestion(xcptref<SmartObject> exam, xcptref<SmartObject> question)
  : AddEditQuestionBase(nullptr, "EducationAddEditQuestion", false, Qt::WindowFlags())
  , mExam(exam)
  , mPoolDefaultWeight(0)
  , mAcceptPending(false)
  , mQuestion(question)
  , mQuestionTextEditor(nullptr)
  , mAddAnother(false)
  , mChangeTimer(nullptr)
{
  Positioner::Restore(this);
  initialize();
  copyQuestionInfoFrom(question);
  mAddNextQuestion->hide();
}

AddEditQuestion::~AddEditQuestion()
{
  if (mQuestion)
    modify(mQuestion)->shatter();
  Positioner::Save(this);
}

xcptref<SmartObject> AddEditQuestion::takeQuestion()
{
  return std::exchange(mQuestion, xcptref<SmartObject>());
}

QString AddEditQuestion::getPoolName()
{
  return mPoolComboBox->currentText();
}

bool AddEditQuestion::shouldAddAnotherQuestion() const
{
  return mAddAnother;
}

void AddEditQuestion::ExamChanged()
{
  MlastPoolName.clear();
}

QObject* AddEditQuestion::qObject()
{
  return this;
}

bool AddEditQuestion::isEditingQuestion()
{
  return mQuestion && mQuestion->hasParent();
}

void AddEditQuestion::initialize()
{
  if (xcptref<SmartObject> const pools = mExam->getChildWithName(Exam::kQuestionPools))
    for (SmartIterator it = pools->getIterToFirstAbstractChild(); !it.isNull();)
      mPoolComboBox->addItem(toQString(it.next(nullptr)->getXString(QuestionPool::kPoolName, "")));
  if (!isEditingQuestion() && !MlastPoolName.isEmpty())
    makeCurrent(mPoolComboBox, MlastPoolName);

  mQuestionTextEditor = educationform::editorIn(mQuestionTextEditPlaceholder);
  mQuestionTextEditor->setTabOrderForEditField(this, mCancelButton, mPoolComboBox);

  mChangeTimer = new QTimer(this);
  mChangeTimer->setSingleShot(true);
  connect(mChangeTimer, &QTimer::timeout, this, [this] {
    LegacyListViewItem* const row = std::exchange(mAnswerToChange, LegacyItemRef()).get();
    if (row && row->isSelected() && !mAnswers->isRenaming())
      row->startRename(0);
  });
  mAnswers->viewport()->installEventFilter(this);

  // Typing replaces the sample.
  QtTextEditControl* const field = mQuestionTextEditor->getTextField();
  field->setText(tr("What is 2+2?"));
  field->setFocus();
  field->selectAll();
}

void AddEditQuestion::setWeightToPoolsDefault()
{
  xcptref<SmartObject> const pool = Exam::GetPool(mExam, toXString(mPoolComboBox->currentText()));
  if (!pool)
    return;
  mPoolDefaultWeight = pool->getUint16(QuestionPool::kQuestionsDefaultWeight);
  mWeightSpinBox->setValue(mPoolDefaultWeight);
}

void AddEditQuestion::poolChanged(const QString&)
{
  if (isEditingQuestion())
    return;
  // The weight follows the section until the user sets one.
  if (mWeightSpinBox->value() == mPoolDefaultWeight)
    setWeightToPoolsDefault();
}

void AddEditQuestion::addAnswerButtonClicked()
{
  auto* const row = new AnswerListViewItem(mAnswers);
  row->setRenameEnabled(0, true);
  row->startRename(0);
}

void AddEditQuestion::clickedInAnswerList(int button, LegacyListViewItem* item, const QPoint&, int)
{
  if (button != Qt::LeftButton)
    return;
  if (!item)
    addAnswerButtonClicked();
  else if (mAnswerToChange == item)
    mChangeTimer->start(QApplication::doubleClickInterval());
}

bool AddEditQuestion::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == mAnswers->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto const* const press = static_cast<QMouseEvent*>(event);
      LegacyListViewItem* const row = mAnswers->itemAt(press->position().toPoint());
      bool const again = press->button() == Qt::LeftButton && row && row->isSelected() && mAnswers->getSelectedCount() == 1;
      mAnswerToChange = again ? LegacyItemRef(row) : LegacyItemRef();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      mAnswerToChange = LegacyItemRef();
      mChangeTimer->stop();
    }
  }
  return AddEditQuestionBase::eventFilter(watched, event);
}

void AddEditQuestion::answerRenamed(LegacyListViewItem* item, int column, const QString& text)
{
  int const answersBefore = mCorrectComboBox->count();
  QString const answer = text.trimmed();
  if (answer.isEmpty())
    delete item;
  else
    item->setText(column, answer);
  refreshCorrectAnswerCombo(toXString(answer));
  if (mAcceptPending || mAddAnother) {
    finishSaving();
    return;
  }
  // Answers are typed one after the other; an empty one ends the series.
  if (mCorrectComboBox->count() > answersBefore)
    addAnswerButtonClicked();
}

void AddEditQuestion::removeAnswerButtonClicked()
{
  mAnswers->removeSelectedItems();
  refreshCorrectAnswerCombo(nullptr);
}

void AddEditQuestion::copyAnswersToCorrectCombo()
{
  mCorrectComboBox->clear();
  for (LegacyListViewItem* row = mAnswers->firstChild(); row; row = row->nextSibling())
    mCorrectComboBox->addItem(row->text(0));
}

void AddEditQuestion::refreshCorrectAnswerCombo(const char* preferred)
{
  QString const correct = mCorrectComboBox->currentText();
  copyAnswersToCorrectCombo();
  int index = QtComboBox::FindIndex(mCorrectComboBox, correct);
  if (index < 0 && preferred && *preferred)
    index = QtComboBox::FindIndex(mCorrectComboBox, toQString(preferred));
  if (index >= 0)
    mCorrectComboBox->setCurrentIndex(index);
}

bool AddEditQuestion::validate()
{
  auto refuse = [this](QString const& text) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Additional Information Required"), text);
    return false;
  };
  if (mQuestionTextEditor->getTextField()->toPlainText().trimmed().isEmpty())
    return refuse(tr("Please enter text for the question."));
  if (!mAnswers->firstChild())
    return refuse(tr("Please enter at least one answer to the question."));
  return true;
}

void AddEditQuestion::finishSaving()
{
  // The checks come once the answer being typed is in the list.
  mAcceptPending = false;
  if (validate())
    accept();
  else
    mAddAnother = false;
}

void AddEditQuestion::endAnswerEdit(QWidget* focus)
{
  focus->setFocus();
  // Where the focus could not move (a window that is not active) the edit is ended here.
  if (AnswerListViewItem* const row = renamingRow(mAnswers))
    row->endRename(0);
}

void AddEditQuestion::onOKButtonClicked()
{
  if (mAnswers->isRenaming()) {
    mAcceptPending = true;
    endAnswerEdit(mOKButton);
    return;
  }
  finishSaving();
}

void AddEditQuestion::addAnotherQuestion()
{
  mAddAnother = true;
  if (mAnswers->isRenaming()) {
    endAnswerEdit(mAddNextQuestion);
    return;
  }
  finishSaving();
}

void AddEditQuestion::accept()
{
  if (mAnswers->isRenaming()) {
    mAcceptPending = true;
    endAnswerEdit(mOKButton);
    return;
  }
  copyQuestionInfoTo(mQuestion);
  QDialog::accept();
}

void AddEditQuestion::copyQuestionInfoFrom(xcptref<SmartObject> question)
{
  if (xcptref<SmartObject> const pool = question->getParent(2))
    makeCurrent(mPoolComboBox, toQString(pool->getXString(QuestionPool::kPoolName, "")));
  copyAnswersFrom(question);
  mImageLineEdit->setText(toQString(question->getXString(Question::kImage, "")));
  mQuestionTextEditor->setText(question->getXString(Question::kQuestionText, ""));
  mWeightSpinBox->setValue(question->getUint16(Question::kWeight));
}

void AddEditQuestion::copyAnswersFrom(xcptref<SmartObject> question)
{
  mCorrectComboBox->clear();
  if (xcptref<SmartObject> const answers = question->getChildWithName(Question::kAnswers)) {
    for (SmartIterator it = answers->getIterToFirstAbstractChild(); !it.isNull();) {
      QString const text = toQString(it.next(nullptr)->getXString(nullptr, ""));
      auto* const row = new AnswerListViewItem(mAnswers);
      row->setText(0, text);
      row->setRenameEnabled(0, true);
      mCorrectComboBox->addItem(text);
    }
  }
  makeCurrent(mCorrectComboBox, toQString(question->getXString(Question::kCorrectAnswer, "")));
}

void AddEditQuestion::copyQuestionInfoTo(xcptref<SmartObject> question)
{
  copyAnswersTo(question);
  modify(question)->setValue(Question::kCorrectAnswer, toXString(mCorrectComboBox->currentText()));
  if (!mImageLineEdit->text().isEmpty())
    modify(question)->setValue(Question::kImage, toXString(mImageLineEdit->text()));
  else
    modify(question)->deleteChild(Question::kImage);
  modify(question)->setValue(Question::kQuestionText, toXString(mQuestionTextEditor->text()));
  modify(question)->setValue(Question::kWeight, uint16_t(mWeightSpinBox->value()));
  MlastPoolName = mPoolComboBox->currentText();
}

void AddEditQuestion::copyAnswersTo(xcptref<SmartObject> question)
{
  xcptref<SmartObject> answers = question->getChildWithName(Question::kAnswers);
  if (answers) {
    modify(answers)->deleteChildren();
  } else {
    answers = xcptref<SmartObject>(new SmartObject());
    modify(question)->addChild(Question::kAnswers, answers);
  }
  for (LegacyListViewItem* row = mAnswers->firstChild(); row; row = row->nextSibling()) {
    xcptref<SmartObject> const answer(new SmartStringValue());
    modify(answer)->setValue(nullptr, toXString(row->text(0)));
    modify(answers)->addUniqueChild(Question::kAnswerBaseName, answer);
  }
}

void AddEditQuestion::attachImage()
{
  EditNewTemplatesDlg chooser(SmartPath("Images"), true, nullptr, nullptr, false);
  chooser.setWindowTitle(tr("Insert Digital Item, then select it to attach ..."));
  if (ModalQuestion::Run(&chooser) != QDialog::Accepted)
    return;
  // The item's path in the contact's file ("~" between its folders and its name), by which the
  // exam form asks the service for the picture.
  QString path;
  if (auto* const window = chooser.findChild<DigitalFileDlg*>())
    if (LegacyListViewItem* const row = window->mDigitalFileListView->getFirstSelectedItem())
      path = window->mDigitalFileListView->getSmartPath(row);
  mImageLineEdit->setText(path);
}
