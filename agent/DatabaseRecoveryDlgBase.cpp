#include "agent/DatabaseRecoveryDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

DatabaseRecoveryDlgBase::DatabaseRecoveryDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("DatabaseRecoveryDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  auto* const outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("DatabaseRecoveryDlgBaseLayout"));
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  TextLabel1 = new QLabel(this);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  TextLabel1->setWordWrap(true);
  TextLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  outer->addWidget(TextLabel1);

  auto* const buttons = new QHBoxLayout();
  buttons->setObjectName(QStringLiteral("Layout2"));
  buttons->setSpacing(6);
  buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto button = [this, buttons](char const* objectName) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setMaximumHeight(25);
    buttons->addWidget(made);
    return made;
  };
  mTryAgainButton = button("mTryAgainButton");
  mTryAgainButton->setDefault(true);
  mExitButton = button("mExitButton");
  mRestoreButton = button("mRestoreButton");
  buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  outer->addLayout(buttons);

  languageChange();
  // Wide enough for the explanation's own line breaks, and tall enough for all of it.
  TextLabel1->setWordWrap(false);
  int const textWidth = TextLabel1->sizeHint().width() + outer->contentsMargins().left() +
                        outer->contentsMargins().right();
  TextLabel1->setWordWrap(true);
  int const width = std::max({468, textWidth, minimumSizeHint().width()});
  resize(width, std::max({165, outer->totalHeightForWidth(width), minimumSizeHint().height()}));

  connect(mTryAgainButton, &QPushButton::clicked, this, &DatabaseRecoveryDlgBase::tryAgain);
  connect(mExitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(mRestoreButton, &QPushButton::clicked, this, &QDialog::accept);
}

DatabaseRecoveryDlgBase::~DatabaseRecoveryDlgBase() = default;

void DatabaseRecoveryDlgBase::languageChange()
{
  setWindowTitle(tr("Database Auto-Recovery Wizard"));
  OutsideText::ShowBuilt(TextLabel1,
    tr("A problem was detected with the database that is preventing this program<BR>\n"
       "from functioning.  To correct this problem, please exit this program and<BR>\n"
       "reboot your computer as soon as possible.\n"
       "<p>\n"
       "If the problem persists, it may be necessary to recover the database by<BR>\n"
       "pressing the \"Restore from Backup\" button below.  Selecting this option<BR>\n"
       "may cause some data to be lost, but should make the program operate normally."));

  mTryAgainButton->setText(tr("&Try Again"));
  mTryAgainButton->setToolTip(tr("Try connecting to the database (usually the best selection)."));
  mTryAgainButton->setWhatsThis(
    tr("Press this button if you want Vesk to retry connecting to the local Vesk database.\n\n"
       "If you exit and then quickly restart Vesk, this dialog sometimes pops up.  It does so because the "
       "local Vesk database needs a couple of seconds to shut down.  If Vesk tries to connect to the database "
       "while it's shutting down, you'll see this dialog.  When this happens, pressing the \"Try Again\" button "
       "will make this dialog go away and Vesk will operate normally."));

  mExitButton->setText(tr("&Exit Program"));
  mExitButton->setToolTip(tr("Exit Vesk (typically followed by rebooting your computer)."));
  mExitButton->setWhatsThis(
    tr("Press this button to exit Vesk.  Sometimes (especially on Windows 95, 98 and ME), your computer becomes "
       "unstable after an application crash or from gradual system resource leaks.  When this happens, the best "
       "solution is to reboot your computer.\n\n"
       "Typically, you should press the \"Try Again\" button first.  If this dialog re-appears, press the "
       "\"Exit Program\" button and reboot your computer."));

  mRestoreButton->setText(tr("&Restore from Backup"));
  mRestoreButton->setToolTip(tr("Restore the local database from an automatic backup."));
  mRestoreButton->setWhatsThis(
    tr("To protect your data from loss, the local Vesk database automatically maintains a rotating sequence of "
       "three backups.  If the database becomes unreliable (either from a third-party application's instability "
       "or a problem inside Vesk), you may have to restore your local database from one of these backups by "
       "pressing the \"Restore from Backup\" button.  Vesk automatically tries each backup in reverse order to "
       "restore the most recent reliable backup of your data.\n\n"
       "Press this button only after you have tried exiting Vesk and rebooting your computer."));
}

void DatabaseRecoveryDlgBase::tryAgain()
{
  qWarning("DatabaseRecoveryDlgBase::tryAgain(): Not implemented yet");
}
