/*
 * Builds a dialog with a text box above a row of three buttons and wires each button to a virtual
 * slot. The slots do nothing here, so a derived dialog decides what a click does, including
 * whether it closes the window. Texts are set apart from the widgets, in languageChange, which
 * needs all of them to exist.
 */
#include "messenger/AddMembersDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

AddMembersDlgBase::AddMembersDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AddMembersDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  AddMembersDlgBaseLayout = FormLayout<QVBoxLayout>(this, "AddMembersDlgBaseLayout", 9, 5);

  mMembersEdit = new QtTextEditControl(this, "mMembersEdit", QString());
  AddMembersDlgBaseLayout->addWidget(mMembersEdit);

  // Made without a parent, because it belongs inside the outer layout; addLayout below hands it
  // over.
  Layout2 = FormLayout<QHBoxLayout>(nullptr, "Layout2", 0, 5);
  Spacer1 = HorizontalStretch();
  Layout2->addItem(Spacer1);
  mOkButton = FormPushButton(this, "mOkButton", "ok.png", Layout2);
  mCancelButton = FormPushButton(this, "mCancelButton", "cancel.png", Layout2);
  mHelpButton = FormPushButton(this, "mHelpButton", "help.png", Layout2);
  AddMembersDlgBaseLayout->addLayout(Layout2);

  // Before the resize, since the button texts count towards minimumSizeHint. Called from the
  // constructor, it runs this class's version even in a derived dialog.
  languageChange();
  // 357 by 310, or larger in either direction where the contents need it.
  resize(QSize(357, 310).expandedTo(minimumSizeHint()));
  // The slots are virtual, so a click reaches the override of a derived class although the
  // connection is made here.
  connect(mOkButton, SIGNAL(clicked()), this, SLOT(okButtonClicked()));
  connect(mCancelButton, SIGNAL(clicked()), this, SLOT(cancelButtonClicked()));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(helpButtonClicked()));
}

AddMembersDlgBase::~AddMembersDlgBase() = default;

void AddMembersDlgBase::languageChange()
{
  setWindowTitle(tr("Add Members to Alias"));
  mMembersEdit->setWhatsThis(tr("Enter the Vesk member name of each member you wish to include in the selected "
                                "alias.  Separate each member name with a comma."));
  mOkButton->setText(tr("OK"));
  mOkButton->setToolTip(QString());
  mOkButton->setWhatsThis(tr("Click here to add the entered members names to the alias."));
  mCancelButton->setText(tr("Cancel"));
  mCancelButton->setWhatsThis(tr("Click here to exit the dialog without saving any of the information entered."));
  mHelpButton->setText(tr("Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void AddMembersDlgBase::cancelButtonClicked() {}

void AddMembersDlgBase::helpButtonClicked() {}

void AddMembersDlgBase::okButtonClicked() {}
