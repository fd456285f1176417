/*
 * Lays out the link dialog as a row of two labelled fields, a row with the check box and a row of
 * buttons. The constructor makes the widgets, then sets the texts, then sizes the window and
 * connects the signals. All four connections lead to virtual slots that are empty here, so the
 * derived dialog decides what a click does, including whether the window closes.
 */
#include "workflow/templates/LinkTokenDlgBase.h"

#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

LinkTokenDlgBase::LinkTokenDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // The class name is the fallback when the caller passes no name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("LinkTokenDlgBase"));
  setModal(modal);

  // Passing the dialog makes this its main layout; the rows below are created without a parent and
  // are adopted by addLayout().
  LinkTokenDlgBaseLayout = new QVBoxLayout(this);
  LinkTokenDlgBaseLayout->setObjectName(QStringLiteral("LinkTokenDlgBaseLayout"));
  LinkTokenDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  LinkTokenDlgBaseLayout->setSpacing(6);

  FieldsLayout = new QHBoxLayout();
  FieldsLayout->setObjectName(QStringLiteral("FieldsLayout"));
  FieldsLayout->setSpacing(6);
  // Each widget has the dialog as parent and is deleted with it, so the destructor has nothing to
  // release.
  mLinkNameText = new QLabel(this);
  mLinkNameText->setObjectName(QStringLiteral("mLinkNameText"));
  FieldsLayout->addWidget(mLinkNameText);
  mLinkName = new QLineEdit(this);
  mLinkName->setObjectName(QStringLiteral("mLinkName"));
  FieldsLayout->addWidget(mLinkName);
  mLinkURLtext = new QLabel(this);
  mLinkURLtext->setObjectName(QStringLiteral("mLinkURLtext"));
  FieldsLayout->addWidget(mLinkURLtext);
  mLinkURL = new QLineEdit(this);
  mLinkURL->setObjectName(QStringLiteral("mLinkURL"));
  FieldsLayout->addWidget(mLinkURL);
  LinkTokenDlgBaseLayout->addLayout(FieldsLayout);

  CheckBoxLayout = new QHBoxLayout();
  CheckBoxLayout->setObjectName(QStringLiteral("CheckBoxLayout"));
  CheckBoxLayout->setSpacing(6);
  mSetNameToURL = new QCheckBox(this);
  mSetNameToURL->setObjectName(QStringLiteral("mSetNameToURL"));
  CheckBoxLayout->addWidget(mSetNameToURL);
  // Takes the spare width, so the check box stays at the left.
  CheckBoxSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  CheckBoxLayout->addItem(CheckBoxSpacer);
  LinkTokenDlgBaseLayout->addLayout(CheckBoxLayout);

  FormButtonRow buttons;
  mOK = buttons.add(this, "mOK", "ok.png");
  mCancel = buttons.add(this, "mCancel", "cancel.png");
  mHelp = buttons.add(this, "mHelp", "help.png");
  LinkTokenDlgBaseLayout->addLayout(buttons.layout());

  // Every widget must exist by now, since the texts are written through their pointers. The texts
  // must also be in place before the minimum size is asked for below, as they affect it.
  languageChange();
  // Grows where the contents need more: a minimum hint of 500 by 130 would give 632 by 130.
  resize(QSize(632, 106).expandedTo(minimumSizeHint()));

  // The slots are virtual, so these connections reach the derived dialog's overrides.
  connect(mOK, &QPushButton::clicked, this, &LinkTokenDlgBase::okClicked);
  connect(mCancel, &QPushButton::clicked, this, &LinkTokenDlgBase::cancelClicked);
  connect(mHelp, &QPushButton::clicked, this, &LinkTokenDlgBase::helpClicked);
  // Uses clicked and not toggled, so a state set from code does not call the slot; such code has
  // to update the fields itself.
  connect(mSetNameToURL, &QCheckBox::clicked, this, &LinkTokenDlgBase::setNameToURLClicked);
}

LinkTokenDlgBase::~LinkTokenDlgBase() = default;

void LinkTokenDlgBase::languageChange()
{
  setWindowTitle(tr("Enter Link Information"));
  // The label and its field share one help text, so that both give the same answer; the address
  // pair below does likewise.
  QString const nameHelp =
    tr("Enter the name of the link which will appear for the user. For example: \"Click here!\".");
  mLinkNameText->setText(tr("Link Name:"));
  mLinkNameText->setWhatsThis(nameHelp);
  mLinkName->setWhatsThis(nameHelp);
  QString const addressHelp = tr("Enter the URL for which the link will navigate the user to. For example: "
                                 "\"https://www.example.com/forms/survey.html\".");
  mLinkURLtext->setText(tr("Link URL:"));
  mLinkURLtext->setWhatsThis(addressHelp);
  mLinkURL->setWhatsThis(addressHelp);
  mSetNameToURL->setText(tr("Make Link Name the URL"));
  mSetNameToURL->setWhatsThis(tr("Checking this box will make the Link Name the same as the Link URL. The reader of "
                                 "the message then sees the address itself."));
  mOK->setText(tr("&OK"));
  mOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  mCancel->setText(tr("&Cancel"));
  mCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  mHelp->setText(tr("&Help"));
}

void LinkTokenDlgBase::okClicked() {}

// Also empty: without an override the Cancel button leaves the dialog open.
void LinkTokenDlgBase::cancelClicked() {}

void LinkTokenDlgBase::helpClicked() {}

void LinkTokenDlgBase::setNameToURLClicked() {}
