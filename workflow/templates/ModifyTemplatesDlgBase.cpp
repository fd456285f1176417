/*
 * Builds the form's widgets, layouts and connections in the constructor and leaves the behaviour
 * of the buttons to virtual slots that a derived dialog overrides. The visible texts are set apart
 * from the widgets, in languageChange, which the constructor runs once every widget exists. The
 * two group boxes get their layouts from PanelPlace, so a derived dialog can put its panels into
 * those layouts.
 */
#include "workflow/templates/ModifyTemplatesDlgBase.h"

#include "workflow/templates/ActionSelectorDlgBase.h"
#include "workflow/templates/PanelPlace.h"

#include "controls/QtMIMEfactory.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

ModifyTemplatesDlgBase::ModifyTemplatesDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // Without a name the form takes its class name, so the object name is never empty by omission.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ModifyTemplatesDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  ModifyTemplatesDlgBaseLayout = new QVBoxLayout(this);
  ModifyTemplatesDlgBaseLayout->setObjectName(QStringLiteral("ModifyTemplatesDlgBaseLayout"));
  ModifyTemplatesDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ModifyTemplatesDlgBaseLayout->setSpacing(6);

  mModifyTemplatesSplitter = new QSplitter(Qt::Horizontal, this);
  mModifyTemplatesSplitter->setObjectName(QStringLiteral("mModifyTemplatesSplitter"));
  mTemplateSelectionGroup = new QGroupBox(mModifyTemplatesSplitter);
  // PanelPlace names the group and gives it its only layout; the label goes into that layout,
  // which is kept in a member for derived classes.
  mTemplateSelectionGroupLayout = PanelPlace(mTemplateSelectionGroup, "mTemplateSelectionGroup");
  mTemplateSelectionLayoutWidget = new QLabel(mTemplateSelectionGroup);
  mTemplateSelectionLayoutWidget->setObjectName(QStringLiteral("mTemplateSelectionLayoutWidget"));
  mTemplateSelectionGroupLayout->addWidget(mTemplateSelectionLayoutWidget);
  mProjectDetailsGroup = new QGroupBox(mModifyTemplatesSplitter);
  mProjectDetailsGroupLayout = PanelPlace(mProjectDetailsGroup, "mProjectDetailsGroup");
  mDetailLayoutWidget = new QLabel(mProjectDetailsGroup);
  mDetailLayoutWidget->setObjectName(QStringLiteral("mDetailLayoutWidget"));
  mProjectDetailsGroupLayout->addWidget(mDetailLayoutWidget);
  ModifyTemplatesDlgBaseLayout->addWidget(mModifyTemplatesSplitter);

  FormButtonRow buttons;
  mProjectTemplatesOK = buttons.add(this, "mProjectTemplatesOK", "ok.png");
  mModifyTemplatesCancel = buttons.add(this, "mModifyTemplatesCancel", "cancel.png");
  mHelpButton = buttons.add(this, "mHelpButton", "help.png");
  // None of the three answers Return on its own.
  for (QPushButton* const button : {mProjectTemplatesOK, mModifyTemplatesCancel, mHelpButton})
    button->setAutoDefault(false);
  ModifyTemplatesDlgBaseLayout->addLayout(buttons.layout());

  // Every widget must exist by now, because languageChange dereferences them. A virtual call from
  // a constructor runs this class's version, even when a derived class overrides it. It comes
  // before the resize so that the size hint reckons with the real texts.
  languageChange();
  // expandedTo takes the larger value for width and height separately: a hint of 820 by 300 gives
  // 820 by 336.
  resize(QSize(800, 336).expandedTo(minimumSizeHint()));

  // The slots are virtual, so a click reaches the derived dialog's override although the base's
  // member is named here.
  connect(mProjectTemplatesOK, &QPushButton::clicked, this, &ModifyTemplatesDlgBase::ProjectTemplatesOKclicked);
  connect(mModifyTemplatesCancel, &QPushButton::clicked, this, &ModifyTemplatesDlgBase::ModifyTemplatesCancelClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &ModifyTemplatesDlgBase::modifyTemplatesHelpClicked);

  setTabOrder(mProjectTemplatesOK, mModifyTemplatesCancel);
  setTabOrder(mModifyTemplatesCancel, mHelpButton);
}

ModifyTemplatesDlgBase::~ModifyTemplatesDlgBase() = default;

void ModifyTemplatesDlgBase::languageChange()
{
  setWindowTitle(tr("Template Designer"));
  // The groups serve only as places for panels, so their titles stay empty.
  mTemplateSelectionGroup->setTitle(QString());
  mTemplateSelectionLayoutWidget->setText(tr("Text Label Used Only For Layout Purposes"));
  mProjectDetailsGroup->setTitle(QString());
  mDetailLayoutWidget->setText(tr("Text Label Used Only For Layout Purposes"));
  mProjectTemplatesOK->setText(tr("&OK"));
  mProjectTemplatesOK->setWhatsThis(tr("Click here to close this dialog and apply changes."));
  mModifyTemplatesCancel->setText(tr("&Cancel"));
  mModifyTemplatesCancel->setWhatsThis(tr("Click here to close this dialog and discard changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click on this button to view on-line help for this screen."));
}

void ModifyTemplatesDlgBase::ActionSchedulerNewClicked()
{
  // The form has no parent and lives on the stack, so it is destroyed when this method returns,
  // after the modal run.
  ActionSelectorDlgBase form(nullptr, nullptr, false);
  ModalQuestion::Run(&form);
}

void ModifyTemplatesDlgBase::ProjectTemplatesOKclicked() {}

void ModifyTemplatesDlgBase::ModifyTemplatesCancelClicked()
{
  reject();
}

void ModifyTemplatesDlgBase::modifyTemplatesHelpClicked() {}
