/*
 * Lays out the instruction, the location row, the name field and the buttons from top to bottom,
 * then fills in the texts and connects the clicks to virtual slots. A derived dialog overrides
 * those slots and replaces the location text once this constructor has finished.
 */
#include "workflow/templates/NewFolderDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

NewFolderDlgBase::NewFolderDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A null name falls back to the class name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NewFolderDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("newFolder.png"))));

  NewFolderDlgBaseLayout = new QVBoxLayout(this);
  NewFolderDlgBaseLayout->setObjectName(QStringLiteral("NewFolderDlgBaseLayout"));
  NewFolderDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  NewFolderDlgBaseLayout->setSpacing(6);

  mNewFolderInstructions = new QLabel(this);
  mNewFolderInstructions->setObjectName(QStringLiteral("mNewFolderInstructions"));
  NewFolderDlgBaseLayout->addWidget(mNewFolderInstructions);

  auto* const locationRow = new QHBoxLayout();
  locationRow->setSpacing(6);
  mLocationText = new QLabel(this);
  mLocationText->setObjectName(QStringLiteral("mLocationText"));
  locationRow->addWidget(mLocationText);
  mNewFolderLocation = new QLabel(this);
  mNewFolderLocation->setObjectName(QStringLiteral("mNewFolderLocation"));
  // This is a copy of the label's font; the bold weight takes effect only when the copy is set
  // back on the label.
  QFont bold = mNewFolderLocation->font();
  bold.setWeight(QFont::Bold);
  mNewFolderLocation->setFont(bold);
  locationRow->addWidget(mNewFolderLocation);
  // The expanding spacer takes up the spare width of the row, which keeps the caption and the
  // location together on the left. The layout owns it.
  locationRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  NewFolderDlgBaseLayout->addLayout(locationRow);

  mNewFolderName = new QLineEdit(this);
  mNewFolderName->setObjectName(QStringLiteral("mNewFolderName"));
  NewFolderDlgBaseLayout->addWidget(mNewFolderName);

  FormButtonRow buttons;
  mNewFolderOK = buttons.add(this, "mNewFolderOK", "ok.png");
  mNewFolderCancel = buttons.add(this, "mNewFolderCancel", "cancel.png");
  mNewFolderHelp = buttons.add(this, "mNewFolderHelp", "help.png");
  // An auto-default button could be pressed by Return while the member types in the name field, so
  // this is switched off for all three.
  for (QPushButton* const button : {mNewFolderOK, mNewFolderCancel, mNewFolderHelp})
    button->setAutoDefault(false);
  NewFolderDlgBaseLayout->addLayout(buttons.layout());

  // Must follow the creation of all widgets, as it sets their texts, and precede the resize, whose
  // size hint depends on them. During construction it is this class's version that runs.
  languageChange();
  // Each dimension is at least the hint's: a hint of 400 by 150 gives 423 by 150.
  resize(QSize(423, 138).expandedTo(minimumSizeHint()));

  // The clicks go through virtual slots, so a derived class needs no connections of its own.
  connect(mNewFolderCancel, &QPushButton::clicked, this, &NewFolderDlgBase::newFolderCancelClicked);
  connect(mNewFolderHelp, &QPushButton::clicked, this, &NewFolderDlgBase::newFolderHelpClicked);
  connect(mNewFolderOK, &QPushButton::clicked, this, &NewFolderDlgBase::newFolderOKclicked);
}

NewFolderDlgBase::~NewFolderDlgBase() = default;

void NewFolderDlgBase::languageChange()
{
  setWindowTitle(tr("New Folder"));
  mNewFolderInstructions->setText(tr("Enter the name of the new folder:"));
  mLocationText->setText(tr("Location:"));
  // Only a placeholder: NewFolderDlg's constructor body runs after this and puts the real location
  // in its place.
  mNewFolderLocation->setText(tr("location will appear here"));
  mNewFolderOK->setText(tr("&OK"));
  mNewFolderOK->setWhatsThis(tr("Click here to close this dialog and apply changes."));
  mNewFolderCancel->setText(tr("&Cancel"));
  mNewFolderCancel->setWhatsThis(tr("Click here to close this dialog and discard changes."));
  mNewFolderHelp->setText(tr("&Help"));
  mNewFolderHelp->setWhatsThis(tr("Click on this button to view on-line help for this screen."));
}

// The three slots have empty bodies rather than being pure virtual, so the form can be created on
// its own.
void NewFolderDlgBase::newFolderCancelClicked() {}

void NewFolderDlgBase::newFolderHelpClicked() {}

void NewFolderDlgBase::newFolderOKclicked() {}
