#include "assistants/education/dialogs/AddEditPoolBase.h"

#include "assistants/education/dialogs/DialogFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtDebug>


namespace
{

QSpinBox* rangedSpinBox(QWidget* parent, char const* name, int minimum, int value)
{
  auto* const box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(minimum, 100);
  box->setValue(value);
  return box;
}

} // namespace

AddEditPoolBase::AddEditPoolBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? name : "AddEditPoolBase");
  setModal(modal);

  AddEditPoolBaseLayout = new QGridLayout(this);
  AddEditPoolBaseLayout->setObjectName("AddEditPoolBaseLayout");
  AddEditPoolBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddEditPoolBaseLayout->setSpacing(6);

  groupBox7 = new QGroupBox(this);
  groupBox7->setObjectName("groupBox7");
  groupBox7Layout = new QVBoxLayout(groupBox7);
  groupBox7Layout->setContentsMargins(11, 11, 11, 11);
  groupBox7Layout->setSpacing(6);
  groupBox7Layout->setAlignment(Qt::AlignTop);

  layout11 = new QHBoxLayout();
  layout11->setObjectName("layout11");
  layout11->setSpacing(6);
  textLabel1_3 = educationform::namedLabel(groupBox7, "textLabel1_3");
  mPoolNameLineEdit = new QLineEdit(groupBox7);
  mPoolNameLineEdit->setObjectName("mPoolNameLineEdit");
  mPoolNameLineEdit->setFrame(true);
  layout11->addWidget(textLabel1_3);
  layout11->addWidget(mPoolNameLineEdit);
  groupBox7Layout->addLayout(layout11);

  groupBox1_2 = new QGroupBox(groupBox7);
  groupBox1_2->setObjectName("groupBox1_2");
  groupBox1_2Layout = new QVBoxLayout(groupBox1_2);
  groupBox1_2Layout->setContentsMargins(11, 11, 11, 11);
  groupBox1_2Layout->setSpacing(6);
  mPoolInstructionsPlaceholder = new QGroupBox(groupBox1_2);
  mPoolInstructionsPlaceholder->setObjectName("mPoolInstructionsPlaceholder");
  groupBox1_2Layout->addWidget(mPoolInstructionsPlaceholder);
  groupBox7Layout->addWidget(groupBox1_2, 1);

  layout12 = new QHBoxLayout();
  layout12->setObjectName("layout12");
  layout12->setSpacing(6);
  textLabel4_2 = educationform::namedLabel(groupBox7, "textLabel4_2");
  mQuestionsSpinBox = rangedSpinBox(groupBox7, "mQuestionsSpinBox", 0, 5);
  textLabel4_3 = educationform::namedLabel(groupBox7, "textLabel4_3");
  mWeightSpinBox = rangedSpinBox(groupBox7, "mWeightSpinBox", 1, 5);
  textLabel4_4 = educationform::namedLabel(groupBox7, "textLabel4_4");
  mPageSpinBox = rangedSpinBox(groupBox7, "mPageSpinBox", 1, 1);
  layout12->addWidget(textLabel4_2);
  layout12->addWidget(mQuestionsSpinBox);
  layout12->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  layout12->addWidget(textLabel4_3);
  layout12->addWidget(mWeightSpinBox);
  layout12->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  layout12->addWidget(textLabel4_4);
  layout12->addWidget(mPageSpinBox);
  groupBox7Layout->addLayout(layout12);
  AddEditPoolBaseLayout->addWidget(groupBox7, 0, 0);

  layout67 = new QHBoxLayout();
  layout67->setObjectName("layout67");
  layout67->setSpacing(6);
  layout67->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = educationform::pictureButton(this, "mOKButton", "ok.png");
  mCancelButton = educationform::pictureButton(this, "mCancelButton", "cancel.png");
  layout67->addWidget(mOKButton);
  layout67->addWidget(mCancelButton);
  AddEditPoolBaseLayout->addLayout(layout67, 1, 0);

  languageChange();
  resize(QSize(619, 402).expandedTo(minimumSizeHint()));

  connect(mCancelButton, &QPushButton::clicked, this, &QWidget::close);
  connect(mOKButton, &QPushButton::clicked, this, &AddEditPoolBase::onOKButtonClicked);

  setTabOrder(mPoolNameLineEdit, mQuestionsSpinBox);
  setTabOrder(mQuestionsSpinBox, mWeightSpinBox);
  setTabOrder(mWeightSpinBox, mPageSpinBox);
  setTabOrder(mPageSpinBox, mOKButton);
  setTabOrder(mOKButton, mCancelButton);
}

AddEditPoolBase::~AddEditPoolBase() = default;

QObject* AddEditPoolBase::qObject()
{
  return this;
}

void AddEditPoolBase::languageChange()
{
  setWindowTitle(tr("Add/Edit a Section of the Exam"));
  groupBox7->setTitle(tr("Properties of this section of the exam"));
  textLabel1_3->setText(tr("Section Name"));
  mPoolNameLineEdit->setWhatsThis(tr("Use this field to give this section of the exam a name."));
  groupBox1_2->setTitle(tr("Section Instructions"));
  mPoolInstructionsPlaceholder->setWhatsThis(tr("Enter the specific pool instructions here."));
  textLabel4_2->setText(tr("Questions from Pool"));
  mQuestionsSpinBox->setWhatsThis(
      tr("Enter the number of questions to include in this section of the exam.  When the exam is scheduled, this "
         "number of questions will be pulled from the exam's question pool and included in this section of the "
         "exam."));
  textLabel4_3->setText(tr("Weight of Questions"));
  mWeightSpinBox->setWhatsThis(
      tr("Enter how many points each question in this section of the exam should be worth.  You can override the "
         "point value of each individual question later; this field sets the default value."));
  textLabel4_4->setText(tr("Questions per Page"));
  mPageSpinBox->setWhatsThis(
      tr("Enter the number of questions that should be listed per page in this section of the exam.  For example, "
         "if you choose to include 6 questions in this section of the exam and set the number of questions per page "
         "to 3, this section of the exam will take up 2 pages."));
  mOKButton->setText(tr("&OK"));
  mOKButton->setShortcut(QKeySequence(tr("Alt+O")));
  mOKButton->setWhatsThis(
      tr("Click the OK button to save your changes.  If you were adding a section to the exam, this button will add "
         "it.  Otherwise you were editing an existing exam section; clicking this button will save your changes."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mCancelButton->setWhatsThis(tr("Click the Cancel button to exit this dialog without saving any changes."));
}

void AddEditPoolBase::help()
{
  qWarning("AddEditPoolBase::help(): Not implemented yet");
}

void AddEditPoolBase::onOKButtonClicked()
{
  qWarning("AddEditPoolBase::onOKButtonClicked(): Not implemented yet");
}
