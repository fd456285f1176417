#include "composer/PopupTextEditorRadioBase.h"

#include "composer/FormParts.h"
#include "controls/LegacyTextEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PopupTextEditorRadioBase::PopupTextEditorRadioBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PopupTextEditorRadioBase"));
  setWindowIcon(QIcon(FormParts::Picture("Veskwhite.png")));
  setSizeGripEnabled(true);

  PopupTextEditorRadioBaseLayout = new QVBoxLayout(this);
  PopupTextEditorRadioBaseLayout->setObjectName(QStringLiteral("PopupTextEditorRadioBaseLayout"));
  PopupTextEditorRadioBaseLayout->setContentsMargins(11, 11, 11, 11);
  PopupTextEditorRadioBaseLayout->setSpacing(6);

  TextEdit1 = new LegacyTextEdit(this, "TextEdit1");
  PopupTextEditorRadioBaseLayout->addWidget(TextEdit1);

  // Qt 3's button group was a titled frame that kept its radio buttons exclusive, as a group box's do.
  RadioButtonGroup1 = new QGroupBox(this);
  RadioButtonGroup1->setObjectName(QStringLiteral("RadioButtonGroup1"));
  auto* const groupLayout = new QVBoxLayout(RadioButtonGroup1);
  groupLayout->setContentsMargins(11, 11, 11, 11);
  groupLayout->setSpacing(6);
  RadioButtonGroup1Layout = new QVBoxLayout();
  RadioButtonGroup1Layout->setAlignment(Qt::AlignTop);
  groupLayout->addLayout(RadioButtonGroup1Layout);
  RadioThisOnly = new QRadioButton(RadioButtonGroup1);
  RadioThisOnly->setObjectName(QStringLiteral("RadioThisOnly"));
  RadioButtonGroup1Layout->addWidget(RadioThisOnly);
  RadioAll = new QRadioButton(RadioButtonGroup1);
  RadioAll->setObjectName(QStringLiteral("RadioAll"));
  RadioButtonGroup1Layout->addWidget(RadioAll);
  PopupTextEditorRadioBaseLayout->addWidget(RadioButtonGroup1);

  FormParts::MakeButtonRow(this, Layout2, Layout2Spacer, buttonOK, buttonCancel, buttonHelp);
  PopupTextEditorRadioBaseLayout->addLayout(Layout2);

  languageChange();
  resize(QSize(335, 315).expandedTo(minimumSizeHint()));

  connect(buttonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

PopupTextEditorRadioBase::~PopupTextEditorRadioBase() = default;

void PopupTextEditorRadioBase::setText(QString const& txt)
{
  TextEdit1->setText(txt);
}

QString PopupTextEditorRadioBase::text()
{
  return TextEdit1->text();
}

void PopupTextEditorRadioBase::languageChange()
{
  setWindowTitle(tr("Description Editor"));
  RadioButtonGroup1->setTitle(tr("Choose how you would like to apply this description"));
  RadioThisOnly->setText(tr("Apply changes for this selection only"));
  RadioAll->setText(tr("Apply changes for all selections using this information"));
  FormParts::SetButtonRowTexts("PopupTextEditorRadioBase", buttonOK, buttonCancel, buttonHelp);
}
