/*
 * Builds the dialog's form by hand: a frame that takes the stretch, with a row of three buttons
 * under it. The constructor creates the widgets, has languageChange fill in the texts, sizes the
 * window and connects the buttons to virtual slots. The widgets belong to the dialog through Qt's
 * parent relation, so the destructor has nothing to delete.
 */
#include "workflow/projects/AssociatedContactsDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The dialog becomes the button's parent and so its owner; the caller still has to place it in a
// layout.
QPushButton* relatedFilesButton(QWidget* dialog, char const* name, char const* picture)
{
  auto* const button = new QPushButton(dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setMaximumSize(70, 25);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // A dialog's push buttons would otherwise take the Return key in turn.
  button->setAutoDefault(false);
  return button;
}

} // namespace

AssociatedContactsDlgBase::AssociatedContactsDlgBase(QWidget* parent, char const* name, bool modal,
                                                     Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AssociatedContactsDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  AssociatedContactsDlgBaseLayout = new QVBoxLayout(this);
  AssociatedContactsDlgBaseLayout->setObjectName(QStringLiteral("AssociatedContactsDlgBaseLayout"));
  AssociatedContactsDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  AssociatedContactsDlgBaseLayout->setSpacing(6);

  mDigitalFileFrame = new QFrame(this);
  mDigitalFileFrame->setObjectName(QStringLiteral("mDigitalFileFrame"));
  mDigitalFileFrame->setFrameShape(QFrame::StyledPanel);
  mDigitalFileFrame->setFrameShadow(QFrame::Raised);
  AssociatedContactsDlgBaseLayout->addWidget(mDigitalFileFrame);

  // Created without a parent, since the dialog already has its main layout; addLayout below hands
  // it over.
  Layout63 = new QHBoxLayout();
  Layout63->setObjectName(QStringLiteral("Layout63"));
  Layout63->setContentsMargins(0, 0, 0, 0);
  Layout63->setSpacing(6);
  // Zero wide but expanding, so it takes the spare width and pushes the buttons to the right edge.
  Spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout63->addItem(Spacer);
  mRelatedFilesOK = relatedFilesButton(this, "mRelatedFilesOK", "ok.png");
  Layout63->addWidget(mRelatedFilesOK);
  mRelatedFilesCancel = relatedFilesButton(this, "mRelatedFilesCancel", "cancel.png");
  Layout63->addWidget(mRelatedFilesCancel);
  PushButton47 = relatedFilesButton(this, "PushButton47", "help.png");
  Layout63->addWidget(PushButton47);
  AssociatedContactsDlgBaseLayout->addLayout(Layout63);

  // Needs the three buttons to exist, as it writes to each of them. It comes before the resize so
  // that minimumSizeHint already counts the texts.
  languageChange();
  // Takes the larger value in each direction: a minimum of 600 by 300 would give 600 by 411.
  resize(QSize(561, 411).expandedTo(minimumSizeHint()));

  // The slots are virtual, so a click runs the derived class's override although the base class's
  // members are named here.
  connect(mRelatedFilesOK, &QPushButton::clicked, this, &AssociatedContactsDlgBase::RelatedFilesOKclicked);
  connect(mRelatedFilesCancel, &QPushButton::clicked, this, &AssociatedContactsDlgBase::RelatedFilesCancelClicked);
  connect(PushButton47, &QPushButton::clicked, this, &AssociatedContactsDlgBase::associatedContactsHelpClicked);
}

AssociatedContactsDlgBase::~AssociatedContactsDlgBase() = default;

void AssociatedContactsDlgBase::languageChange()
{
  setWindowTitle(tr("Select Contact"));
  mRelatedFilesOK->setText(tr("&OK"));
  mRelatedFilesOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  mRelatedFilesCancel->setText(tr("&Cancel"));
  mRelatedFilesCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  PushButton47->setText(tr("&Help"));
  PushButton47->setWhatsThis(tr("Click here to view on-line help for this screen"));
}

void AssociatedContactsDlgBase::RelatedFilesOKclicked()
{
  qWarning("AssociatedContactsDlgBase::RelatedFilesOKclicked(): Not implemented yet");
}

void AssociatedContactsDlgBase::RelatedFilesCancelClicked()
{
  qWarning("AssociatedContactsDlgBase::RelatedFilesCancelClicked(): Not implemented yet");
}

void AssociatedContactsDlgBase::associatedContactsHelpClicked()
{
  qWarning("AssociatedContactsDlgBase::associatedContactsHelpClicked(): Not implemented yet");
}
