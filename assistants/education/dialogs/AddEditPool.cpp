#include "assistants/education/dialogs/AddEditPool.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/education/dialogs/DialogFormParts.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/QuestionPool.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

namespace
{

char const* const kMissingCaption = "Additional Information Required";

} // namespace

AddEditPool::AddEditPool()
  : AddEditPoolBase(nullptr, "EducationAddEditPool", false, Qt::WindowFlags())
  , mPool(new SmartObject())
  , mInstructionsEditor(nullptr)
{
  Positioner::Restore(this);
  initialize();
}

AddEditPool::AddEditPool(xcptref<SmartObject> pool)
  : AddEditPoolBase(nullptr, nullptr, false, Qt::WindowFlags())
  , mPool(pool)
  , mInstructionsEditor(nullptr)
{
  Positioner::Restore(this);
  initialize();
  copyPoolInfoFrom(pool);
}

AddEditPool::~AddEditPool()
{
  if (mPool)
    modify(mPool)->shatter();
  Positioner::Save(this);
}

void AddEditPool::setExam(xcptref<SmartObject> exam)
{
  mExam = exam;
}

xcptref<SmartObject> AddEditPool::takePool()
{
  return std::exchange(mPool, xcptref<SmartObject>());
}

QObject* AddEditPool::qObject()
{
  return this;
}

void AddEditPool::initialize()
{
  mInstructionsEditor = educationform::editorIn(mPoolInstructionsPlaceholder);
  mInstructionsEditor->setText(Exam::kDefaultInstructions);
  mInstructionsEditor->setTabOrderForEditField(this, mPoolNameLineEdit, mQuestionsSpinBox);
}

void AddEditPool::copyPoolInfoFrom(xcptref<SmartObject> pool)
{
  mPoolNameLineEdit->setText(toQString(pool->getXString(QuestionPool::kPoolName, "")));
  mInstructionsEditor->setText(pool->getXString(QuestionPool::kInstructions, ""));
  mQuestionsSpinBox->setValue(pool->getUint16(QuestionPool::kQuestionsFromPool, uint16_t(5)));
  mWeightSpinBox->setValue(pool->getUint16(QuestionPool::kQuestionsDefaultWeight, uint16_t(5)));
  mPageSpinBox->setValue(pool->getUint16(QuestionPool::kQuestionsPerPage, uint16_t(1)));
}

void AddEditPool::copyPoolInfoTo(xcptref<SmartObject> pool)
{
  modify(pool)->setValue(QuestionPool::kPoolName, toXString(mPoolNameLineEdit->text().trimmed()));
  modify(pool)->setValue(QuestionPool::kInstructions, toXString(mInstructionsEditor->text()));
  modify(pool)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(mQuestionsSpinBox->value()));
  modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(mWeightSpinBox->value()));
  modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(mPageSpinBox->value()));
}

bool AddEditPool::isNameTaken(XString const& name) const
{
  // An edited section is compared with those beside it, a new one with the exam's.
  xcptref<SmartObject> const sections =
    mPool && mPool->hasParent() ? mPool->getParent(1)
                                : (mExam ? mExam->getChildWithName(Exam::kQuestionPools) : xcptref<SmartObject>());
  if (!sections)
    return false;
  for (SmartIterator it = sections->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const other = it.next(nullptr);
    if (!(other == mPool) && other->getXString(QuestionPool::kPoolName, "") == name)
      return true;
  }
  return false;
}

bool AddEditPool::validate()
{
  XString const name = toXString(mPoolNameLineEdit->text().trimmed());
  auto refuse = [this](char const* caption, QString const& text, QWidget* focus) {
    ModalQuestion::Box(QMessageBox::Information, this, tr(caption), text);
    focus->setFocus();
    return false;
  };
  if (name.isEmpty())
    return refuse(kMissingCaption, tr("Please enter a name for the pool of questions."), mPoolNameLineEdit);
  if (name.find(SmartPath::GetSeparator()) >= 0)
    return refuse("Question Pool Name Is Invalid", tr("Question pool names cannot include a tilde (\"~\") character."),
                  mPoolNameLineEdit);
  if (mInstructionsEditor->getTextField()->toPlainText().trimmed().isEmpty())
    return refuse(kMissingCaption, tr("Please enter instructions for the pool of questions."),
                  mInstructionsEditor->getTextField());
  // Questions find their section by its name, so two sections of one name would share questions.
  if (isNameTaken(name))
    return refuse("Question Pool Name Is Invalid", tr("A section with that name already exists."), mPoolNameLineEdit);
  return true;
}

void AddEditPool::accept()
{
  copyPoolInfoTo(mPool);
  QDialog::accept();
}

void AddEditPool::onOKButtonClicked()
{
  if (validate())
    accept();
}
