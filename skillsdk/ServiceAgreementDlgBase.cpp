/*
 * Lays out the agreement window: a read-only text pane above a row with the two answer buttons.
 * The constructor builds the widgets, connects the buttons to two virtual slots and has
 * languageChange fill in the texts. The slots here only log a warning and leave the dialog open; a
 * derived class gives them their effect, as ServiceAgreementDlg does by closing the dialog and
 * reporting the answer.
 */
#include "skillsdk/ServiceAgreementDlgBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtDebug>

namespace
{
// The agreement's title line is fixed; its body is the service owner's text, supplied with the
// product in place of this notice.
char const* const agreementText =
  "End User Terms of Service Agreement\n\n"
  "PLEASE READ THIS AGREEMENT CAREFULLY BEFORE USING THE SOFTWARE AND THE SERVICES. BY CLICKING "
  "\"I AGREE\" YOU ACCEPT ITS TERMS.\n\n"
  "1. Licence to access the services. The provider of the hosted service grants you the right to "
  "use this software to reach the services of your account, under the terms of service that the "
  "provider publishes with your subscription.\n\n"
  "2. Your account. You keep your member name and password to yourself and are responsible for "
  "what is done with them.\n\n"
  "3. Governing law. The terms of service of your subscription name the law that governs this "
  "agreement.\n";
} // namespace

ServiceAgreementDlgBase::ServiceAgreementDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  // A null name falls back to the class name, so the dialog can always be found by an object name.
  setObjectName(QString::fromUtf8(name ? name : "ServiceAgreementDlgBase"));
  setModal(modal);
  setMinimumSize(600, 480);
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  textBrowser1 = new QTextBrowser(this);
  textBrowser1->setObjectName(QStringLiteral("textBrowser1"));
  // Lines wrap at the width of the pane, so long paragraphs need no sideways scrolling.
  textBrowser1->setLineWrapMode(QTextEdit::WidgetWidth);
  layout->addWidget(textBrowser1);
  auto* const buttons = new QHBoxLayout;
  // The stretch takes up the spare width, which keeps both buttons together at the end of the row.
  buttons->addStretch();
  mAgreePushButton = new QPushButton(this);
  mAgreePushButton->setObjectName(QStringLiteral("mAgreePushButton"));
  mNotAgreePushButton = new QPushButton(this);
  mNotAgreePushButton->setObjectName(QStringLiteral("mNotAgreePushButton"));
  buttons->addWidget(mAgreePushButton);
  buttons->addWidget(mNotAgreePushButton);
  layout->addLayout(buttons);
  // The focus goes from the text to the agreeing button and then to the refusing one. The calls
  // form a chain, each starting where the previous one ended, so a new widget has to be linked in
  // at its place.
  setTabOrder(textBrowser1, mAgreePushButton);
  setTabOrder(mAgreePushButton, mNotAgreePushButton);
  // The connections name the slots of this class, but the calls are virtual and reach the override
  // of a derived dialog.
  connect(mAgreePushButton, &QPushButton::clicked, this, &ServiceAgreementDlgBase::onAgreePushButtonClicked);
  connect(mNotAgreePushButton, &QPushButton::clicked, this, &ServiceAgreementDlgBase::onNotAgreePushButtonClicked);
  // Comes last because it uses the pane and both buttons without checking the pointers.
  languageChange();
}

void ServiceAgreementDlgBase::onAgreePushButtonClicked()
{
  qWarning("ServiceAgreementDlgBase::onAgreePushButtonClicked(): Not implemented yet");
}

void ServiceAgreementDlgBase::onNotAgreePushButtonClicked()
{
  qWarning("ServiceAgreementDlgBase::onNotAgreePushButtonClicked(): Not implemented yet");
}

void ServiceAgreementDlgBase::languageChange()
{
  setWindowTitle(
    tr("You must agree to the \"End User Terms of Service Agreement\" before proceeding..."));
  // Set as plain text, so the line breaks in the string show as they are and characters such as
  // "<" would not be read as markup. The agreement does not go through tr, so it stays the same in
  // every language.
  textBrowser1->setPlainText(QString::fromUtf8(agreementText));
  textBrowser1->setWhatsThis(
    tr("This pane displays the End User Terms of Service Agreement.  You must agree to this before you can use the "
       "software.\n\nUse the scrollbar on the right to view the entire agreement.  Or if you prefer the keyboard, you "
       "can use the cursor up & down keys and the page up & down keys to scroll through the agreement."));
  mAgreePushButton->setText(tr("I Agree"));
  mAgreePushButton->setWhatsThis(tr("Click this button if you agree to the terms and conditions set forth in the "
                                    "agreement.  Once you agree to the terms, you can proceed and use the software."));
  mNotAgreePushButton->setText(tr("I Do NOT Agree"));
  mNotAgreePushButton->setWhatsThis(
    tr("Click this button if you do not agree to the terms and conditions set forth in the agreement, or if you're "
       "not ready to begin using the software.  You can always come back later simply by starting the software "
       "again.\n\nClicking this button will cause the software to exit."));
}
