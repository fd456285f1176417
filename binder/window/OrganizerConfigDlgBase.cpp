/*
 * Builds the form for picking an organizer and its two folders, and leaves the work behind the
 * buttons to a derived class. The constructor makes the widgets from top to bottom with small
 * helper functions, has languageChange fill in the texts, sizes the dialog and then connects the
 * buttons. A click goes to a virtual slot with an empty body here, so a derived override receives
 * it without connecting anything itself.
 */
#include "binder/window/OrganizerConfigDlgBase.h"

#include "binder/window/FormRow.h"
#include "controls/QtMIMEfactory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(QWidget* parent, char const* name)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  return label;
}

QPushButton* makeFolderButton(QWidget* parent, char const* name)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  // Equal limits fix the width at 40, while the height may follow the row.
  button->setMinimumSize(QSize(40, 0));
  button->setMaximumSize(QSize(40, 32767));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"))));
  return button;
}

// Shows a chosen folder; only the buttons beside it change it.
QLineEdit* makeFolderField(QWidget* parent, char const* name)
{
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromUtf8(name));
  field->setReadOnly(true);
  // Base is the colour behind the text of a line edit. The palette is a copy, so it has to be set
  // back to take effect.
  QPalette colours = field->palette();
  colours.setColor(QPalette::Base, QColor(217, 213, 204));
  field->setPalette(colours);
  return field;
}

QPushButton* makeButton(QWidget* parent, char const* name, char const* image)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  // In a dialog Qt makes push buttons auto-default, so Enter would press whichever of them has the
  // focus. That is switched off here; the folder buttons, made by makeFolderButton, keep it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

OrganizerConfigDlgBase::OrganizerConfigDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "OrganizerConfigDlgBase"));
  setModal(modal);
  OrganizerConfigDlgBaseLayout = new QVBoxLayout(this);
  OrganizerConfigDlgBaseLayout->setObjectName(QStringLiteral("OrganizerConfigDlgBaseLayout"));
  OrganizerConfigDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  OrganizerConfigDlgBaseLayout->setSpacing(6);

  textLabel1 = makeLabel(this, "textLabel1");
  OrganizerConfigDlgBaseLayout->addWidget(textLabel1);
  mOrganizerSelect = new QComboBox(this);
  mOrganizerSelect->setObjectName(QStringLiteral("mOrganizerSelect"));
  mOrganizerSelect->setEditable(false);
  // Qt applies this to entries added by the user only; code that fills the list can still add the
  // same name twice.
  mOrganizerSelect->setDuplicatesEnabled(false);
  OrganizerConfigDlgBaseLayout->addWidget(mOrganizerSelect);

  textLabel2 = makeLabel(this, "textLabel2");
  OrganizerConfigDlgBaseLayout->addWidget(textLabel2);
  layout15 = MakeFormRow("layout15");
  mSelectInFolder = makeFolderButton(this, "mSelectInFolder");
  layout15->addWidget(mSelectInFolder);
  mInFolderPath = makeFolderField(this, "mInFolderPath");
  layout15->addWidget(mInFolderPath);
  OrganizerConfigDlgBaseLayout->addLayout(layout15);

  textLabel2_2 = makeLabel(this, "textLabel2_2");
  OrganizerConfigDlgBaseLayout->addWidget(textLabel2_2);
  layout16 = MakeFormRow("layout16");
  mSelectOutFolder = makeFolderButton(this, "mSelectOutFolder");
  layout16->addWidget(mSelectOutFolder);
  mOutFolderPath = makeFolderField(this, "mOutFolderPath");
  layout16->addWidget(mOutFolderPath);
  OrganizerConfigDlgBaseLayout->addLayout(layout16);

  Layout42 = MakeFormRow("Layout42");
  // The spacer takes the spare width, which keeps the three buttons at the right edge.
  spacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout42->addItem(spacer);
  mOKbutton = makeButton(this, "mOKbutton", "ok.png");
  // Turns auto-default back on after makeButton switched it off, and makes OK the button that
  // Enter presses while no other auto-default button has the focus.
  mOKbutton->setAutoDefault(true);
  mOKbutton->setDefault(true);
  Layout42->addWidget(mOKbutton);
  mCancelButton = makeButton(this, "mCancelButton", "cancel.png");
  Layout42->addWidget(mCancelButton);
  mHelpButton = makeButton(this, "mHelpButton", "help.png");
  Layout42->addWidget(mHelpButton);
  OrganizerConfigDlgBaseLayout->addLayout(Layout42);

  // Needs the widgets above to exist, and comes before the resize because the texts count in the
  // minimum size. In a constructor the call runs this class's version, not an override.
  languageChange();
  // Each side takes the larger value: a hint of 400 by 180, for instance, gives 400 by 210.
  resize(QSize(374, 210).expandedTo(minimumSizeHint()));

  connect(mSelectInFolder, &QPushButton::clicked, this, &OrganizerConfigDlgBase::selectInFolderClicked);
  connect(mSelectOutFolder, &QPushButton::clicked, this, &OrganizerConfigDlgBase::selectOutFolderClicked);
  connect(mOKbutton, &QPushButton::clicked, this, &OrganizerConfigDlgBase::okButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &OrganizerConfigDlgBase::cancelButtonClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &OrganizerConfigDlgBase::helpButtonClicked);
}

OrganizerConfigDlgBase::~OrganizerConfigDlgBase() = default;

void OrganizerConfigDlgBase::languageChange()
{
  setWindowTitle(tr("OrganizerConfigDlgBase"));
  textLabel1->setText(tr("Select Organizer:"));
  textLabel2->setText(tr("Select \"In\" Folder:"));
  mSelectInFolder->setText(tr("..."));
  textLabel2_2->setText(tr("Select \"Out\" Folder:"));
  mSelectOutFolder->setText(tr("..."));
  // setText derives a shortcut of its own from the ampersand, so setShortcut has to follow it; in
  // the other order the text would replace the shortcut.
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setShortcut(QKeySequence(tr("Alt+O")));
  mOKbutton->setWhatsThis(tr("Click here to close this dialog and apply changes."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mCancelButton->setWhatsThis(tr("Click here to close this dialog and discard changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setShortcut(QKeySequence(tr("Alt+H")));
  mHelpButton->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void OrganizerConfigDlgBase::selectInFolderClicked() {}
void OrganizerConfigDlgBase::selectOutFolderClicked() {}
void OrganizerConfigDlgBase::okButtonClicked() {}
void OrganizerConfigDlgBase::cancelButtonClicked() {}
void OrganizerConfigDlgBase::helpButtonClicked() {}
