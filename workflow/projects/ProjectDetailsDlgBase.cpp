/*
 * Builds the dialog's frame and leaves the actual work to a subclass. The constructor makes the
 * layout and the buttons first, has languageChange fill in their texts, and then sizes the window
 * and connects the clicks. Each click goes to a virtual slot, so an override takes over without
 * any new connection.
 */
#include "workflow/projects/ProjectDetailsDlgBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

ProjectDetailsDlgBase::ProjectDetailsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectDetailsDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  ProjectDetailsDlgBaseLayout = new QVBoxLayout(this);
  ProjectDetailsDlgBaseLayout->setObjectName(QStringLiteral("ProjectDetailsDlgBaseLayout"));
  ProjectDetailsDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ProjectDetailsDlgBaseLayout->setSpacing(6);

  Layout91 = TimeFormRow("Layout91");
  // The expanding spacer takes up the spare width, which keeps the buttons at the right edge when
  // the dialog is widened.
  Layout91->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  ProjectDetailsOk = TimeFormButton(this, Layout91, "ProjectDetailsOk", "ok.png");
  ProjectDetailsOk->setDefault(true);
  ProjectDetailsCancel = TimeFormButton(this, Layout91, "ProjectDetailsCancel", "cancel.png");
  mHelpButton = TimeFormButton(this, Layout91, "mHelpButton", "help.png");
  ProjectDetailsDlgBaseLayout->addLayout(Layout91);

  // The buttons must exist by now, since their texts are set through these pointers. A subclass's
  // override is not reached from here, because its part of the object is not built yet.
  languageChange();
  // The size hint depends on the button texts, so this follows languageChange. A hint larger than
  // 798 or 546 wins in that direction.
  resize(QSize(798, 546).expandedTo(minimumSizeHint()));

  connect(ProjectDetailsOk, &QPushButton::clicked, this, &ProjectDetailsDlgBase::ProjectDetailsOkClicked);
  connect(ProjectDetailsCancel, &QPushButton::clicked, this, &ProjectDetailsDlgBase::ProjectDetailsCancelClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &ProjectDetailsDlgBase::projectDetailsHelpClicked);
}

ProjectDetailsDlgBase::~ProjectDetailsDlgBase() = default;

void ProjectDetailsDlgBase::languageChange()
{
  setWindowTitle(tr("Project Details"));
  struct Texts
  {
    QPushButton* button;
    QString text;
    QString help;
  };
  for (Texts const& each :
       {Texts{ProjectDetailsOk, tr("&OK"), tr("Click here to close this dialog and apply changes.")},
        Texts{ProjectDetailsCancel, tr("&Cancel"), tr("Click here to close this dialog and discard changes.")},
        Texts{mHelpButton, tr("&Help"), tr("Click on this button to view on-line help for this screen.")}}) {
    each.button->setText(each.text);
    each.button->setToolTip(each.help);
    each.button->setWhatsThis(each.help);
  }
}

void ProjectDetailsDlgBase::ProjectDetailsOkClicked() {}

void ProjectDetailsDlgBase::ProjectDetailsCancelClicked()
{
  reject();
}

void ProjectDetailsDlgBase::projectDetailsHelpClicked() {}
