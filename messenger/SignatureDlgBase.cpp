/*
 * Builds the signature dialog: a box with the typed text, a box with the file name and its browse
 * button, and a row of buttons. The constructor makes the widgets, sets their texts, and connects
 * the buttons to slots that are empty here and overridden by the dialog class. Cancel alone is
 * tied directly to close().
 */
#include "messenger/SignatureDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

#include <QLineEdit>
#include <QRadioButton>

SignatureDlgBase::SignatureDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("SignatureDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  SignatureDlgBaseLayout = FormLayout<QVBoxLayout>(this, "SignatureDlgBaseLayout", 11, 6);

  // Each radio button has a group of its own, so the groups do not make them exclusive: the dialog
  // class does.
  ButtonGroup1 = FormWidget<QtButtonGroup>(this, "ButtonGroup1");
  ButtonGroup1->setFlat(false);
  ButtonGroup1Layout = GroupColumnLayout<QVBoxLayout>(ButtonGroup1, "ButtonGroup1Layout", 6, 11);
  mRadioText = FormWidget<QRadioButton>(ButtonGroup1, "mRadioText", ButtonGroup1Layout);
  // Click focus keeps the radio button out of the Tab order; it is reached with the mouse or its
  // Alt key. The other radio button and the browse button are set the same way.
  mRadioText->setFocusPolicy(Qt::ClickFocus);
  ButtonGroup1->insert(mRadioText);
  mSignatureText = new QtTextEditControl(ButtonGroup1, "mSignatureText", QString());
  mSignatureText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ButtonGroup1Layout->addWidget(mSignatureText);
  SignatureDlgBaseLayout->addWidget(ButtonGroup1);

  ButtonGroup1_2 = FormWidget<QtButtonGroup>(this, "ButtonGroup1_2");
  ButtonGroup1_2->setFlat(false);
  ButtonGroup1_2Layout = GroupColumnLayout<QHBoxLayout>(ButtonGroup1_2, "ButtonGroup1_2Layout", 6, 11);
  mRadioFile = FormWidget<QRadioButton>(ButtonGroup1_2, "mRadioFile", ButtonGroup1_2Layout);
  mRadioFile->setFocusPolicy(Qt::ClickFocus);
  ButtonGroup1_2->insert(mRadioFile);
  mFileNameCtrl = FormWidget<QLineEdit>(ButtonGroup1_2, "mFileNameCtrl", ButtonGroup1_2Layout);
  mFileNameCtrl->setFrame(true);
  // The limit also applies to a path set by code: setText() keeps the first 255 characters.
  mFileNameCtrl->setMaxLength(255);
  mBrowseButton = FormPushButton(ButtonGroup1_2, "mBrowseButton", "details.png", ButtonGroup1_2Layout);
  mBrowseButton->setFocusPolicy(Qt::ClickFocus);
  SignatureDlgBaseLayout->addWidget(ButtonGroup1_2);

  Layout61 = FormLayout<QHBoxLayout>(nullptr, "Layout61", 0, 6);
  // Added before the buttons, the stretch takes the spare width and keeps them at the right.
  Spacer1 = HorizontalStretch();
  Layout61->addItem(Spacer1);
  mOkButton = FormPushButton(this, "mOkButton", "ok.png", Layout61);
  mCancelButton = FormPushButton(this, "mCancelButton", "cancel.png", Layout61);
  mHelpButton = FormPushButton(this, "mHelpButton", "help.png", Layout61);
  SignatureDlgBaseLayout->addLayout(Layout61);

  // Runs after all the widgets exist and before resize(), as the texts affect the minimum size
  // hint.
  languageChange();
  resize(QSize(423, 285).expandedTo(minimumSizeHint()));
  // Closing a visible dialog rejects it, so Cancel ends without passing through okButtonClicked(),
  // where the settings are saved.
  connect(mCancelButton, SIGNAL(clicked()), this, SLOT(close()));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(helpButtonClicked()));
  connect(mBrowseButton, SIGNAL(clicked()), this, SLOT(browseButtonClicked()));
  // clicked() comes from the user and not from setChecked(). The dialog class can therefore set
  // the radio buttons while loading or switching without setting off these slots, which empty the
  // other field.
  connect(mRadioText, SIGNAL(clicked()), this, SLOT(radioTextClicked()));
  connect(mRadioFile, SIGNAL(clicked()), this, SLOT(radioFileClicked()));
  connect(mOkButton, SIGNAL(clicked()), this, SLOT(okButtonClicked()));
}

SignatureDlgBase::~SignatureDlgBase() = default;

void SignatureDlgBase::languageChange()
{
  setWindowTitle(tr("Change Message Signature"));
  // The boxes carry no title, since the radio button inside each one serves as its heading.
  ButtonGroup1->setTitle(QString());
  mRadioText->setText(tr("&Text"));
  mRadioText->setWhatsThis(tr("Select this option if you wish to type in your own message to appear as your "
                              "signature.  "));
  ButtonGroup1_2->setTitle(QString());
  mRadioFile->setText(tr("&File"));
  mBrowseButton->setText(tr("&Browse..."));
  mOkButton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void SignatureDlgBase::browseButtonClicked() {}

void SignatureDlgBase::helpButtonClicked() {}

void SignatureDlgBase::okButtonClicked() {}

void SignatureDlgBase::radioTextClicked() {}

void SignatureDlgBase::radioFileClicked() {}
