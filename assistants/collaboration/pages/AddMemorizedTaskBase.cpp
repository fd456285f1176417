#include "assistants/collaboration/pages/AddMemorizedTaskBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddMemorizedTaskBase::AddMemorizedTaskBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AddMemorizedTaskBase"));
  setModal(modal);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(205, 205, 156));
  setPalette(background);
  setAutoFillBackground(true);

  AddMemorizedTaskBaseLayout = new QVBoxLayout(this);
  AddMemorizedTaskBaseLayout->setObjectName("AddMemorizedTaskBaseLayout");
  AddMemorizedTaskBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddMemorizedTaskBaseLayout->setSpacing(6);

  AssistantPageHeader const header(
    this, {"textLabel9_2_3_2_4", "textLabel10_2_3_2_4", "textLabel11_3_2_4", "textLabel12_3_2_4", "headerLayout"},
    QStringLiteral("users4.png"), QStringLiteral("about.png"));
  textLabel9_2_3_2_4 = header.picture;
  textLabel10_2_3_2_4 = header.heading;
  textLabel11_3_2_4 = header.infoPicture;
  textLabel12_3_2_4 = header.subHeading;
  headerLayout = header.row;
  AddMemorizedTaskBaseLayout->addLayout(headerLayout);
  AddMemorizedTaskBaseLayout->addSpacerItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));

  taskNameLayout = new QHBoxLayout();
  taskNameLayout->setObjectName("taskNameLayout");
  taskNameLayout->setSpacing(6);
  textLabelTaskName = new QLabel(this);
  textLabelTaskName->setObjectName("textLabelTaskName");
  textLabelTaskName->setMaximumHeight(20);
  taskNameLayout->addWidget(textLabelTaskName);
  mTaskNameLineEdit = new QLineEdit(this);
  mTaskNameLineEdit->setObjectName("mTaskNameLineEdit");
  taskNameLayout->addWidget(mTaskNameLineEdit);
  AddMemorizedTaskBaseLayout->addLayout(taskNameLayout);

  instructionsLayout = new QHBoxLayout();
  instructionsLayout->setObjectName("instructionsLayout");
  instructionsLayout->setSpacing(6);
  instructionsLabelLayout = new QVBoxLayout();
  instructionsLabelLayout->setObjectName("instructionsLabelLayout");
  instructionsLabelLayout->setSpacing(6);
  instructionsLabelLayout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
  textLabel1 = new QLabel(this);
  textLabel1->setObjectName("textLabel1");
  instructionsLabelLayout->addWidget(textLabel1);
  instructionsLabelLayout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  instructionsLayout->addLayout(instructionsLabelLayout);
  mTaskDescriptionPlaceholder = makePlaceholderBox(this, "mTaskDescriptionPlaceholder", QSize(598, 110),
                                                   QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
  instructionsLayout->addWidget(mTaskDescriptionPlaceholder);
  AddMemorizedTaskBaseLayout->addLayout(instructionsLayout);
  AddMemorizedTaskBaseLayout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

  buttonLayout = new QHBoxLayout();
  buttonLayout->setObjectName("buttonLayout");
  buttonLayout->setSpacing(6);
  buttonLayout->addStretch(1);
  mSaveButton = makeIconButton(this, "mSaveButton", QStringLiteral("ok.png"));
  buttonLayout->addWidget(mSaveButton);
  mCancelButton = makeIconButton(this, "mCancelButton", QStringLiteral("cancel.png"));
  buttonLayout->addWidget(mCancelButton);
  AddMemorizedTaskBaseLayout->addLayout(buttonLayout);

  languageChange();
  resize(QSize(692, 317).expandedTo(minimumSizeHint()));
  connect(mSaveButton, &QPushButton::clicked, this, &AddMemorizedTaskBase::onSaveButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &AddMemorizedTaskBase::onCancelButtonClicked);
  setTabOrder(mTaskNameLineEdit, mCancelButton);
  setTabOrder(mCancelButton, mSaveButton);
}

AddMemorizedTaskBase::~AddMemorizedTaskBase() = default;

void AddMemorizedTaskBase::languageChange()
{
  setWindowTitle(tr("Memorized Task Assistant"));
  textLabel9_2_3_2_4->setText(QString());
  OutsideText::ShowBuilt(textLabel10_2_3_2_4, tr("<h2><b>Create or modify memorized task instructions...</b></h2>\n"));
  textLabel11_3_2_4->setText(QString());
  textLabel12_3_2_4->setText(tr("Enter the task's instructions to be memorized the way you want."));
  textLabelTaskName->setText(tr("Task Name:"));
  mTaskNameLineEdit->setWhatsThis(tr("Enter a short description for the task that you will assign this person. "
                                     "Make the entry descriptive enough to select from a list later."));
  textLabel1->setText(tr("Instructions:"));
  mTaskDescriptionPlaceholder->setTitle(QString());
  mTaskDescriptionPlaceholder->setWhatsThis(tr("Enter the instructions to the participant. Include anything that "
                                               "they might need in order to complete the task."));
  mSaveButton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
}

void AddMemorizedTaskBase::onSaveButtonClicked()
{
  warnNotImplemented("AddMemorizedTaskBase", "onSaveButtonClicked");
}

void AddMemorizedTaskBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("AddMemorizedTaskBase", "onSelectParticipantButtonClicked");
}

void AddMemorizedTaskBase::onCancelButtonClicked()
{
  warnNotImplemented("AddMemorizedTaskBase", "onCancelButtonClicked");
}

void AddMemorizedTaskBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("AddMemorizedTaskBase", "onRemoveParticipantButtonClicked");
}

void AddMemorizedTaskBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("AddMemorizedTaskBase", "onCreateNewParticipantButtonClicked");
}
