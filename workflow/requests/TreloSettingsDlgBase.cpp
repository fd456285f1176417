#include "workflow/requests/TreloSettingsDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The dialog's buttons: at most this size.
constexpr QSize kButtonSize(70, 25);

} // namespace

TreloSettingsDlgBase::TreloSettingsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TreloSettingsDlgBase"));
  setModal(modal);
  setSizeGripEnabled(true);

  TreloSettingsDlgBaseLayout = new QVBoxLayout(this);
  TreloSettingsDlgBaseLayout->setObjectName(QStringLiteral("TreloSettingsDlgBaseLayout"));
  TreloSettingsDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TreloSettingsDlgBaseLayout->setSpacing(6);

  mPlayInboxSound = new QCheckBox(this);
  mPlayInboxSound->setObjectName(QStringLiteral("mPlayInboxSound"));
  mPlayGroupInboxSound = new QCheckBox(this);
  mPlayGroupInboxSound->setObjectName(QStringLiteral("mPlayGroupInboxSound"));
  mShowQuickTaskPane = new QCheckBox(this);
  mShowQuickTaskPane->setObjectName(QStringLiteral("mShowQuickTaskPane"));
  for (QCheckBox* box : {mPlayInboxSound, mPlayGroupInboxSound, mShowQuickTaskPane})
    TreloSettingsDlgBaseLayout->addWidget(box);

  auto* const modeRow = new QHBoxLayout();
  modeRow->setObjectName(QStringLiteral("mHiliteModeRow"));
  mTaskHiliteMode = new QComboBox(this);
  mTaskHiliteMode->setObjectName(QStringLiteral("mTaskHiliteMode"));
  mTaskHiliteMode->addItems({QString(), QString(), QString()});
  textLabel1 = new QLabel(this);
  textLabel1->setObjectName(QStringLiteral("textLabel1"));
  textLabel1->setBuddy(mTaskHiliteMode);
  modeRow->addWidget(mTaskHiliteMode);
  modeRow->addWidget(textLabel1, 1);
  TreloSettingsDlgBaseLayout->addLayout(modeRow);

  mIPaddressGroup = new QGroupBox(this);
  mIPaddressGroup->setObjectName(QStringLiteral("mIPaddressGroup"));
  mIPaddressGroupLayout = new QGridLayout(mIPaddressGroup);
  mIPaddressGroupLayout->setObjectName(QStringLiteral("mIPaddressGroupLayout"));
  mIPaddressGroupLayout->setContentsMargins(11, 11, 11, 11);
  mIPaddressGroupLayout->setSpacing(6);
  mAddresses = new SmartListView(mIPaddressGroup, "mAddresses");
  mAddresses->addColumn(QString());
  mAddresses->setSelectionMode(LegacyListView::Extended);
  // The masks stay in the account's order, new ones at the end.
  mAddresses->setSorting(-1);
  // Leaving the editor keeps what was typed.
  mAddresses->setDefaultRenameAction(LegacyListView::Accept);
  mAddresses->setMinimumHeight(80);
  mAddresses->setResizeMode(LegacyListView::LastColumn);
  mAddAddressButton = new QPushButton(mIPaddressGroup);
  mAddAddressButton->setObjectName(QStringLiteral("mAddAddressButton"));
  mAddAddressButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("query.png"))));
  mRemoveAddressButton = new QPushButton(mIPaddressGroup);
  mRemoveAddressButton->setObjectName(QStringLiteral("mRemoveAddressButton"));
  mRemoveAddressButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png"))));
  mIPaddressGroupLayout->addWidget(mAddresses, 0, 0, 3, 1);
  mIPaddressGroupLayout->addWidget(mAddAddressButton, 0, 1);
  mIPaddressGroupLayout->addWidget(mRemoveAddressButton, 1, 1);
  mIPaddressGroupLayout->setRowStretch(2, 1);
  TreloSettingsDlgBaseLayout->addWidget(mIPaddressGroup, 1);
  // Takes the room of the address group where that is hidden.
  TreloSettingsDlgBaseLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

  auto* const buttonRow = new QHBoxLayout();
  buttonRow->setObjectName(QStringLiteral("mButtonRow"));
  buttonRow->addStretch(1);
  mOKbutton = addButton("mOKbutton", "ok.png");
  mOKbutton->setDefault(true);
  mCancelButton = addButton("mCancelButton", "cancel.png");
  mHelpButton = addButton("mHelpButton", "help.png");
  for (QPushButton* button : {mOKbutton, mCancelButton, mHelpButton})
    buttonRow->addWidget(button);
  TreloSettingsDlgBaseLayout->addLayout(buttonRow);

  languageChange();
  resize(minimumSizeHint().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
  connectWidgets();
}

TreloSettingsDlgBase::~TreloSettingsDlgBase() = default;

QPushButton* TreloSettingsDlgBase::addButton(char const* name, char const* icon)
{
  auto* const button = new QPushButton(this);
  button->setObjectName(QString::fromUtf8(name));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(icon))));
  button->setMaximumSize(kButtonSize);
  button->setAutoDefault(false);
  return button;
}

void TreloSettingsDlgBase::connectWidgets()
{
  connect(mHelpButton, &QPushButton::clicked, this, &TreloSettingsDlgBase::helpButtonClicked);
  connect(mOKbutton, &QPushButton::clicked, this, &TreloSettingsDlgBase::okButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &TreloSettingsDlgBase::cancelButtonClicked);
  connect(mAddAddressButton, &QPushButton::clicked, this, &TreloSettingsDlgBase::addAddressButtonClicked);
  connect(mRemoveAddressButton, &QPushButton::clicked, this, &TreloSettingsDlgBase::removeAddressButtonClicked);
  connect(mAddresses, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &TreloSettingsDlgBase::addressesItemRenamed);
  connect(mAddresses, &LegacyListView::mouseButtonClicked, this, &TreloSettingsDlgBase::addressesMouseButtonClicked);
}

void TreloSettingsDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk VedureraZeraruv Settings"));
  mPlayInboxSound->setText(tr("Play sound when a new task arrives in your Inbox"));
  mPlayInboxSound->setWhatsThis(
    tr("Click here if you want a notification sound to alert you when a new task arrives in your Inbox."));
  mPlayGroupInboxSound->setText(tr("Play sound when a new task arrives in your Group Inbox"));
  mPlayGroupInboxSound->setWhatsThis(
    tr("Click here if you want a notification sound to alert you when a new task arrives in your Group Inbox."));
  mShowQuickTaskPane->setText(tr("Show the Quick Task area"));
  mShowQuickTaskPane->setWhatsThis(
    tr("Click here to show the Quick Task area at the bottom of the Inbox tab. It lets you add a new task to an "
       "existing project, or to a new project, without leaving your Inbox."));
  mTaskHiliteMode->setItemText(0, tr("None"));
  mTaskHiliteMode->setItemText(1, tr("Normal"));
  mTaskHiliteMode->setItemText(2, tr("Advanced"));
  mTaskHiliteMode->setWhatsThis(
    tr("Choose how the task inbox highlights your tasks.\n\nNone: all tasks are shown in plain text.\n\nNormal "
       "(the default): tasks whose details, or whose project's details, you have not viewed are shown in bold, "
       "the tasks you have viewed in plain text.\n\nAdvanced: tasks that were not in your inbox when you last "
       "viewed it (those that make the tray icon flash) are shown in bold, tasks you have not viewed yet in plain "
       "text, and the tasks you have viewed in italics."));
  textLabel1->setText(tr("Task inbox highlighting mode"));
  mIPaddressGroup->setTitle(tr("IP Addresses"));
  mAddresses->setColumnText(0, tr("Address"));
  mAddAddressButton->setText(tr("&Add"));
  mAddAddressButton->setShortcut(QKeySequence(tr("Alt+A")));
  mRemoveAddressButton->setText(tr("&Remove"));
  mRemoveAddressButton->setShortcut(QKeySequence(tr("Alt+R")));
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setShortcut(QKeySequence(tr("Alt+O")));
  mOKbutton->setWhatsThis(tr("Click here to close this screen and apply changes."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setShortcut(QKeySequence(tr("Alt+C")));
  mCancelButton->setWhatsThis(tr("Click here to close this screen and discard changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void TreloSettingsDlgBase::addAddressButtonClicked() {}

void TreloSettingsDlgBase::addressesItemRenamed(LegacyListViewItem*, int, QString const&) {}

void TreloSettingsDlgBase::addressesMouseButtonClicked(int, LegacyListViewItem*, QPoint const&, int) {}

void TreloSettingsDlgBase::cancelButtonClicked() {}

void TreloSettingsDlgBase::helpButtonClicked() {}

void TreloSettingsDlgBase::okButtonClicked() {}

void TreloSettingsDlgBase::removeAddressButtonClicked() {}
