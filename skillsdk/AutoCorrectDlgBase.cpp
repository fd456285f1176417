#include "skillsdk/AutoCorrectDlgBase.h"

#include "skillsdk/FormButtonRow.h"

#include "controls/QtListView.h"
#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

AutoCorrectDlgBase::AutoCorrectDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AutoCorrectDlgBase"));
  setModal(modal);
  setMinimumSize(565, 410);

  auto* const outer = new QVBoxLayout(this);
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  mEnableCheckBox = new QCheckBox(this);
  mEnableCheckBox->setObjectName("mEnableCheckBox");
  outer->addWidget(mEnableCheckBox);

  mAutoCorrectGroup = new QGroupBox(this);
  mAutoCorrectGroup->setObjectName("mAutoCorrectGroup");
  mAutoCorrectGroup->setAlignment(Qt::AlignTop);
  auto* const groupLayout = new QVBoxLayout(mAutoCorrectGroup);
  groupLayout->setContentsMargins(11, 11, 11, 11);
  groupLayout->setSpacing(6);
  mList = new QtListView(mAutoCorrectGroup, "mList");
  mList->addColumn(QString(), 250);
  mList->addColumn(QString(), 250);
  // Rows stay in the order they are shown in: the "...new" row on top, then the pairs.
  mList->setSorting(-1);
  groupLayout->addWidget(mList);
  outer->addWidget(mAutoCorrectGroup);

  FormButtonRow buttons;
  mOKbutton = buttons.add(this, "mOKbutton", "ok.png");
  mCancelButton = buttons.add(this, "mCancelButton", "cancel.png");
  mHelpButton = buttons.add(this, "mHelpButton", "help.png");
  outer->addLayout(buttons.layout());

  languageChange();
  resize(QSize(565, 410).expandedTo(minimumSizeHint()));
  connect(mOKbutton, &QPushButton::clicked, this, &QDialog::accept);
  connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

AutoCorrectDlgBase::~AutoCorrectDlgBase() = default;

void AutoCorrectDlgBase::languageChange()
{
  setWindowTitle(tr("Auto Correct/Shorthand Table"));
  setWhatsThis(tr("Checking this box will disable the auto correct feature. This feature can be re-enabled "
                  "through the options button."));
  mEnableCheckBox->setText(tr("&Enable Auto Correct"));
  mEnableCheckBox->setShortcut(QKeySequence(tr("Alt+E")));
  mEnableCheckBox->setWhatsThis(
    tr("Use this checkbox to enable or disable Vesk's auto-correct feature.  When enabled, Vesk will compare the "
       "most recent word you typed to the words in the \"Incorrect Word\" column.  If a match is made, Vesk will "
       "replace the word with the text from the corresponding entry in the \"Correct Word\" column."));
  mAutoCorrectGroup->setTitle(tr("Auto Correct/Shorthand Table"));
  mList->setColumnText(0, tr("Incorrect Word"));
  mList->setColumnText(1, tr("Correct Word"));
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setShortcut(QKeySequence(tr("Alt+O")));
  mOKbutton->setToolTip(tr("OK Button"));
  mOKbutton->setWhatsThis(tr("Click the OK button to apply any changes you've made and close this dialog."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mCancelButton->setToolTip(tr("Cancel Button"));
  mCancelButton->setWhatsThis(
    tr("Click the Cancel button to discard any changes you've made and close this dialog."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setShortcut(QKeySequence(tr("Alt+H")));
  mHelpButton->setToolTip(tr("Help"));
  mHelpButton->setWhatsThis(tr("Click on this button to open the user's guide."));
}

void AutoCorrectDlgBase::addItem(LegacyListViewItem*, int, QString const&)
{
  qWarning("AutoCorrectDlgBase::addItem(LegacyListViewItem*, int, const QString&): Not implemented yet");
}
