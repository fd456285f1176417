/*
 * Builds a dialog frame with a button row and leaves the work to a subclass. The constructor makes
 * the layout and the buttons, sets their texts through languageChange() and last connects each
 * click to a virtual slot, so an override in the subclass is what runs. The subclass fills the
 * space above the row by inserting into the same layout.
 */
#include "workflow/templates/ActionSelectorDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

ActionSelectorDlgBase::ActionSelectorDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ActionSelectorDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  ActionSelectorDlgBaseLayout = new QVBoxLayout(this);
  ActionSelectorDlgBaseLayout->setObjectName(QStringLiteral("ActionSelectorDlgBaseLayout"));
  ActionSelectorDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ActionSelectorDlgBaseLayout->setSpacing(6);

  FormButtonRow buttons;
  ActionSelectorOK = buttons.add(this, "ActionSelectorOK", "ok.png");
  ActionSelectorOK->setDefault(true);
  ActionSelectorCancel = buttons.add(this, "ActionSelectorCancel", "cancel.png");
  ActionSelectorHelp = buttons.add(this, "ActionSelectorHelp", "help.png");
  ActionSelectorDlgBaseLayout->addLayout(buttons.layout());

  // Needs the three buttons made above, since it writes to each. Called from a constructor, it
  // runs this class's version even if a subclass overrides it.
  languageChange();
  // The minimum size hint wins where it is larger, as with long translations or a big font;
  // whatever a subclass inserts later is not counted in it.
  resize(QSize(787, 606).expandedTo(minimumSizeHint()));

  connect(ActionSelectorOK, &QPushButton::clicked, this, &ActionSelectorDlgBase::ActionSelectorOkClicked);
  connect(ActionSelectorCancel, &QPushButton::clicked, this, &ActionSelectorDlgBase::ActionSelectorCancelClicked);
  connect(ActionSelectorHelp, &QPushButton::clicked, this, &ActionSelectorDlgBase::ActionSelectorHelpClicked);
}

ActionSelectorDlgBase::~ActionSelectorDlgBase() = default;

void ActionSelectorDlgBase::languageChange()
{
  setWindowTitle(tr("Create/Edit action"));
  setWhatsThis(tr("Select the desired time increment. \n\nThis time increment will be applied to the action that "
                  "is selected below."));
  ActionSelectorOK->setText(tr("&OK"));
  ActionSelectorOK->setWhatsThis(tr("Click here to close this dialog and apply changes."));
  ActionSelectorCancel->setText(tr("&Cancel"));
  ActionSelectorCancel->setWhatsThis(tr("Click here to close this dialog and discard changes."));
  ActionSelectorHelp->setText(tr("&Help"));
  ActionSelectorHelp->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void ActionSelectorDlgBase::ActionSelectorCancelClicked() {}

void ActionSelectorDlgBase::ActionSelectorHelpClicked() {}

void ActionSelectorDlgBase::ActionSelectorOkClicked() {}
