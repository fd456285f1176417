#include "agent/AboutDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

AboutDlgBase::AboutDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AboutDlgBase"));
  setModal(modal);
  setFixedSize(439, 556);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  auto label = [this](char const* objectName, QRect const& geometry) {
    auto* const made = new QLabel(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setGeometry(geometry);
    return made;
  };

  mVESKlabel = label("mVESKlabel", QRect(10, 10, 419, 60));
  QFont nameFont(QStringLiteral("Times New Roman"));
  nameFont.setPointSize(36);
  mVESKlabel->setFont(nameFont);
  mVESKlabel->setAlignment(Qt::AlignCenter);

  mPoweredByVesk = label("mPoweredByVesk", QRect(10, 72, 419, 20));
  mPoweredByVesk->setAlignment(Qt::AlignCenter);

  mLogo = label("mLogo", QRect(119, 96, 200, 131));
  mLogo->setMaximumSize(200, 131);
  mLogo->setScaledContents(true);
  mLogo->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("VerezizLogo.png")));

  mVersionLabel = label("mVersionLabel", QRect(10, 234, 419, 50));
  QFont versionFont = font();
  versionFont.setPointSize(12);
  versionFont.setBold(true);
  mVersionLabel->setFont(versionFont);
  mVersionLabel->setAlignment(Qt::AlignCenter);

  mServerVersion = label("mServerVersion", QRect(10, 286, 419, 20));
  mServerVersion->setAlignment(Qt::AlignCenter);

  mCopyrightLabel = label("mCopyrightLabel", QRect(20, 310, 399, 60));
  mCopyrightLabel->setWordWrap(true);
  mCopyrightLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  mHelpLabel = label("mHelpLabel", QRect(20, 374, 399, 56));
  mHelpLabel->setOpenExternalLinks(true);
  mHelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  mHelpLabel_2 = label("mHelpLabel_2", QRect(20, 432, 399, 84));
  mHelpLabel_2->setWordWrap(true);
  mHelpLabel_2->setOpenExternalLinks(true);
  mHelpLabel_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  mOKbutton = new QPushButton(this);
  mOKbutton->setObjectName(QStringLiteral("mOKbutton"));
  mOKbutton->setGeometry(QRect(184, 522, 70, 25));
  mOKbutton->setMaximumSize(70, 25);
  mOKbutton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
  mOKbutton->setDefault(true);

  languageChange();
  connect(mOKbutton, &QPushButton::clicked, this, &AboutDlgBase::mOKbuttonClicked);
}

AboutDlgBase::~AboutDlgBase() = default;

void AboutDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk Agent Professional Edition"));
  OutsideText::ShowBuilt(mVESKlabel, tr("<b>DodiridoDerarar</b>"));
  mPoweredByVesk->setText(tr("powered by"));
  OutsideText::ShowBuilt(mVersionLabel, tr("<FONT SIZE=\"5\">Version 7.3</FONT><br/>\nbuild #Version#"));
  mServerVersion->setText(tr("Server Version: #ServerVersion#"));
  OutsideText::ShowBuilt(mCopyrightLabel, tr("Copyright &copy; #CopyrightYear# the makers of the Vesk Agent. All "
                                             "rights reserved. This program is protected by copyright law and "
                                             "international treaties."));
  OutsideText::ShowBuilt(mHelpLabel, tr("For questions, contact:<ul style=\"margin-top:0px\">"
                                        "<li><a href=\"mailto:support@example.com\">support@example.com</a></li>"
                                        "<li><a href=\"https://www.example.com/\">www.example.com</a></li></ul>"));
  OutsideText::ShowBuilt(
    mHelpLabel_2, tr("Acknowledgements:<ul style=\"margin-top:0px\">"
                     "<li>This product includes software developed by the OpenSSL Project for use in "
                     "the OpenSSL Toolkit (<a href=\"https://www.openssl.org/\">https://www.openssl.org/</a>).</li>"
                     "<li>This product includes cryptographic software written by Eric Young "
                     "(eay@cryptsoft.com).</li></ul>"));
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setShortcut(QKeySequence(tr("Alt+O")));
}

void AboutDlgBase::mOKbuttonClicked()
{
  qWarning("AboutDlgBase::mOKbuttonClicked(): Not implemented yet");
}
