#include "skillsdk/FindDlgBase.h"

#include "skillsdk/FormButtonRow.h"

#include "controls/QtComboBox.h"
#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

FindDlgBase::FindDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f) : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("FindDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  setMinimumSize(312, 128);

  auto* const outer = new QVBoxLayout(this);
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);
  TextLabel1 = new QLabel(this);
  TextLabel1->setObjectName("TextLabel1");
  outer->addWidget(TextLabel1);
  mSearchComboBox = new QtComboBox(true, this, "mSearchComboBox");
  mSearchComboBox->setMaxCount(50);
  mSearchComboBox->setDuplicatesEnabled(false);
  // The dialog itself puts each text searched for at the top.
  mSearchComboBox->setInsertPolicy(QComboBox::NoInsert);
  outer->addWidget(mSearchComboBox);
  mMatchCase = new QCheckBox(this);
  mMatchCase->setObjectName("mMatchCase");
  outer->addWidget(mMatchCase);
  outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

  FormButtonRow buttons;
  mBackButton = buttons.add(this, "mBackButton", "undo.png");
  mNextButton = buttons.add(this, "mNextButton", "redo.png");
  mHelpButton = buttons.add(this, "mHelpButton", "help.png");
  mNextButton->setDefault(true);
  outer->addLayout(buttons.layout());

  languageChange();
  resize(QSize(312, 128).expandedTo(minimumSizeHint()));
  connect(mBackButton, &QPushButton::clicked, this, &FindDlgBase::back);
  connect(mNextButton, &QPushButton::clicked, this, &FindDlgBase::next);
  connect(mHelpButton, &QPushButton::clicked, this, &FindDlgBase::help);
}

FindDlgBase::~FindDlgBase() = default;

void FindDlgBase::languageChange()
{
  setWindowTitle(tr("Find ..."));
  TextLabel1->setText(tr("Search for:"));
  mSearchComboBox->setWhatsThis(
    tr("Type the information you want to search for, paste it from the clipboard, or click a recent entry from the "
       "list."));
  mMatchCase->setText(tr("Match Case"));
  mBackButton->setText(tr("&Back"));
  mNextButton->setText(tr("&Next"));
  mHelpButton->setText(tr("&Help"));
}

void FindDlgBase::back()
{
  qWarning("FindDlgBase::back(): Not implemented yet");
}

void FindDlgBase::next()
{
  qWarning("FindDlgBase::next(): Not implemented yet");
}

void FindDlgBase::help()
{
  qWarning("FindDlgBase::help(): Not implemented yet");
}
