#include "workflow/inbox/PasteItemDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace
{
QPushButton* pasteButton(QWidget* dialog, char const* name, char const* picture)
{
  auto* const button = new QPushButton(dialog);
  button->setObjectName(QLatin1String(name));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(picture))));
  button->setMaximumSize(70, 25);
  // Qt 3's push buttons in a dialog became the default only when asked.
  button->setAutoDefault(false);
  return button;
}
} // namespace

PasteItemDlgBase::PasteItemDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PasteItemDlgBase"));
  PasteItemDlgBaseLayout = new QVBoxLayout(this);
  PasteItemDlgBaseLayout->setObjectName(QStringLiteral("PasteItemDlgBaseLayout"));
  PasteItemDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PasteItemDlgBaseLayout->setSpacing(6);

  mInstructions = new QLabel(this);
  mInstructions->setObjectName(QStringLiteral("mInstructions"));
  QFont bold = mInstructions->font();
  bold.setWeight(QFont::Bold);
  mInstructions->setFont(bold);
  PasteItemDlgBaseLayout->addWidget(mInstructions);

  layout2 = new QHBoxLayout();
  layout2->setObjectName(QStringLiteral("layout2"));
  layout2->setContentsMargins(0, 0, 0, 0);
  layout2->setSpacing(6);
  mProjects = pasteButton(this, "mProjects", "project.png");
  mTasks = pasteButton(this, "mTasks", "availableTask.png");
  mActions = pasteButton(this, "mActions", "lightning.png");
  mCancel = pasteButton(this, "mCancel", "cancel.png");
  for (QPushButton* button : {mProjects, mTasks, mActions, mCancel})
    layout2->addWidget(button);
  spacer1 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout2->addItem(spacer1);
  PasteItemDlgBaseLayout->addLayout(layout2);

  languageChange();
  resize(QSize(334, 101).expandedTo(minimumSizeHint()));

  connect(mProjects, &QPushButton::clicked, this, &PasteItemDlgBase::projectsClicked);
  connect(mTasks, &QPushButton::clicked, this, &PasteItemDlgBase::tasksClicked);
  connect(mActions, &QPushButton::clicked, this, &PasteItemDlgBase::actionsClicked);
  connect(mCancel, &QPushButton::clicked, this, &PasteItemDlgBase::cancelClicked);
}

PasteItemDlgBase::~PasteItemDlgBase() = default;

void PasteItemDlgBase::languageChange()
{
  setWindowTitle(tr("Mulitple Item Types in Clipboard"));
  mInstructions->setText(tr("There are multiple item types in the clipboard. \n\nWhich item(s) would you like to paste?"));
  mProjects->setText(tr("&Project"));
  mProjects->setWhatsThis(tr("Click here to paste projects from the clipboard."));
  mTasks->setText(tr("&Task"));
  mTasks->setWhatsThis(tr("Click here to paste tasks from the clipboard."));
  mActions->setText(tr("&Action"));
  mActions->setWhatsThis(tr("Click here to paste actions from the clipboard."));
  mCancel->setText(tr("&Cancel"));
  mCancel->setWhatsThis(tr("Click here to close this dialog and discard changes."));
}

// The form's buttons close nothing: the dialog built on it decides.
void PasteItemDlgBase::projectsClicked() {}
void PasteItemDlgBase::tasksClicked() {}
void PasteItemDlgBase::actionsClicked() {}
void PasteItemDlgBase::cancelClicked() {}
