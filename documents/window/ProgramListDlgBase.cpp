/*
 * Builds the form in one pass: the request text, the program list under it and a row of buttons at
 * the bottom. The widgets are made first, languageChange() then gives the label, buttons and
 * window their words, and the starting size is taken from the result. Clicks reach virtual slots,
 * so a derived dialog changes what a button does by overriding its slot, without connecting
 * anything itself.
 */
#include "documents/window/ProgramListDlgBase.h"

#include "controls/LegacyListView.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ProgramListDlgBase::ProgramListDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "ProgramListDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  ProgramListDlgBaseLayout = new QVBoxLayout(this);
  ProgramListDlgBaseLayout->setObjectName(QStringLiteral("ProgramListDlgBaseLayout"));
  ProgramListDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ProgramListDlgBaseLayout->setSpacing(6);

  mTextLabel = new QLabel(this);
  mTextLabel->setObjectName(QStringLiteral("mTextLabel"));
  ProgramListDlgBaseLayout->addWidget(mTextLabel);
  mProgramListView = new LegacyListView(this);
  mProgramListView->setObjectName(QStringLiteral("mProgramListView"));
  // The order here fixes the column numbers that rows are filled by, from 0 for the client's name
  // to 5 for the program.
  for (char const* column : {"Client Name", "Client SSN/TIN", "Digital File", "Is Master File", "Modified", "Open With"})
    mProgramListView->addColumn(tr(column));
  mProgramListView->setAllColumnsShowFocus(true);
  ProgramListDlgBaseLayout->addWidget(mProgramListView);

  // Made without a parent; addLayout() below hands it to the outer layout, which then owns it.
  Layout2 = new QHBoxLayout();
  Layout2->setObjectName(QStringLiteral("Layout2"));
  Layout2->setSpacing(6);
  // The expanding spacer takes the spare width and so pushes the buttons to the right edge.
  Layout2->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKPushButton = addFormButton(this, Layout2, "mOKPushButton", "ok.png");
  mOKPushButton->setAutoDefault(true);
  mOKPushButton->setDefault(true);
  mCancelPushButton = addFormButton(this, Layout2, "mCancelPushButton", "cancel.png");
  mHelpPushButton = addFormButton(this, Layout2, "mHelpPushButton", "help.png");
  ProgramListDlgBaseLayout->addLayout(Layout2);

  // The texts come before resize(), because minimumSizeHint() depends on them. Called from a
  // constructor, this runs the version of this class even if a derived class overrides it.
  languageChange();
  resize(QSize(527, 379).expandedTo(minimumSizeHint()));

  connect(mOKPushButton, &QPushButton::clicked, this, &ProgramListDlgBase::onOKClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &ProgramListDlgBase::onHelpClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &ProgramListDlgBase::onCancelClicked);
}

ProgramListDlgBase::~ProgramListDlgBase() = default;

void ProgramListDlgBase::onOKClicked()
{
  qWarning("ProgramListDlgBase::onOKClicked(): Not implemented yet");
}

void ProgramListDlgBase::onHelpClicked()
{
  qWarning("ProgramListDlgBase::onHelpClicked(): Not implemented yet");
}

void ProgramListDlgBase::onCancelClicked()
{
  qWarning("ProgramListDlgBase::onCancelClicked(): Not implemented yet");
}

// Sets texts only, so it can run again; the column titles are set once in the constructor.
void ProgramListDlgBase::languageChange()
{
  setWindowTitle(tr("Running Programs Launched By Vesk"));
  mTextLabel->setText(tr("The following programs launched by Vesk are still running.\nPlease close all of the "
                         "programs listed below, then click \"OK\" button to process."));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
