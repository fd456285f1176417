#include "messenger/MessengerDlgBase.h"

#include "messenger/BuddiesListView.h"
#include "messenger/FormParts.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"
#include "controls/QtMIMEfactory.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QWhatsThis>

namespace
{
// Qt 3's largest widget size, the height of the buttons that only limit their width.
constexpr int kUnlimited = 32767;

// A button of fixed size policy.
QPushButton* FixedButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into, QSize maximum)
{
  QPushButton* const button = FormPushButton(parent, name, picture, into, maximum);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

// A button without a picture.
QPushButton* PlainButton(QWidget* parent, char const* name, QBoxLayout* into, QSize maximum)
{
  QPushButton* const button = FormWidget<QPushButton>(parent, name, into);
  button->setMaximumSize(maximum);
  return button;
}
} // namespace

MessengerDlgBase::MessengerDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MessengerDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  MessengerDlgBaseLayout = FormLayout<QVBoxLayout>(this, "MessengerDlgBaseLayout", 10, 5);

  Layout71 = FormLayout<QHBoxLayout>(nullptr, "Layout71", 0, 6);
  mStatusButton = PlainButton(this, "mStatusButton", Layout71, QSize(30, 20));
  mStatusButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mChangeMyStatusButton = PlainButton(this, "mChangeMyStatusButton", Layout71, QSize(25, 20));
  mChangeMyStatusButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mRequestButton = PlainButton(this, "mRequestButton", Layout71, QSize(22, 20));
  mRequestButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mChatOrSendButton = PlainButton(this, "mChatOrSendButton", Layout71, QSize(70, 20));
  mChatOrSendButton->setCheckable(true);

  Splitter12 = FormWidget<QSplitter>(this, "Splitter12", Layout71);
  Splitter12->setOrientation(Qt::Horizontal);
  Splitter12->setFrameShape(QFrame::NoFrame);
  Splitter12->setLineWidth(1);
  Splitter12->setMidLineWidth(1);
  Layout69 = FormWidget<QWidget>(Splitter12, "Layout69");
  Layout69Layout = FormLayout<QHBoxLayout>(Layout69, "Layout69", 0, 0);
  TextLabel1 = FormWidget<QLabel>(Layout69, "TextLabel1", Layout69Layout);
  TextLabel1->setMargin(2);
  mQuickToEditableCombo = new QtComboBox(Layout69, "mQuickToEditableCombo");
  mQuickToEditableCombo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  mQuickToEditableCombo->setEditable(true);
  mQuickToEditableCombo->setMaxVisibleItems(12);
  mQuickToEditableCombo->setInsertPolicy(QComboBox::NoInsert);
  mQuickToEditableCombo->setDuplicatesEnabled(false);
  Layout69Layout->addWidget(mQuickToEditableCombo);
  Layout70 = FormWidget<QWidget>(Splitter12, "Layout70");
  Layout70Layout = FormLayout<QHBoxLayout>(Layout70, "Layout70", 0, 0);
  TextLabel2 = FormWidget<QLabel>(Layout70, "TextLabel2", Layout70Layout);
  TextLabel2->setMargin(3);
  mQuickMessageEdit = FormWidget<QLineEdit>(Layout70, "mQuickMessageEdit", Layout70Layout);
  mQuickMessageEdit->setFrame(true);
  mQuickMessageEdit->setMaxLength(400);
  mQuickSendButton = FormPushButton(this, "mQuickSendButton", "sendEmail.png", Layout71, QSize(22, 20));
  mQuickSendButton->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  MessengerDlgBaseLayout->addLayout(Layout71);

  mTabs = FormWidget<QTabWidget>(this, "mTabs", MessengerDlgBaseLayout);
  mMessagesFrame = addFramePage(mMessagesTab, mMessagesTabLayout, "mMessagesTab", "mMessagesTabLayout", "mMessagesFrame");
  mReadFrame = addFramePage(mReadTab, mReadTabLayout, "mReadTab", "mReadTabLayout", "mReadFrame");
  mSendFrame = addFramePage(mSendTab, mSendTabLayout, "mSendTab", "mSendTabLayout", "mSendFrame");

  mContactsTab = FormWidget<QWidget>(mTabs, "mContactsTab");
  mContactsTabLayout = FormLayout<QVBoxLayout>(mContactsTab, "mContactsTabLayout", 11, 6);
  mContactsTabs = FormWidget<QTabWidget>(mContactsTab, "mContactsTabs", mContactsTabLayout);

  mInOutTab = FormWidget<QWidget>(mContactsTabs, "mInOutTab");
  mInOutTabLayout = FormLayout<QVBoxLayout>(mInOutTab, "mInOutTabLayout", 11, 6);
  Layout8 = FormLayout<QHBoxLayout>(nullptr, "Layout8", 0, 6);
  QSize const narrow(80, kUnlimited);
  mInOutChatButton = FormPushButton(mInOutTab, "mInOutChatButton", "chat_request.png", Layout8, narrow);
  mInOutSendButton = FormPushButton(mInOutTab, "mInOutSendButton", "sendEmail.png", Layout8, narrow);
  mInOutStatusButton = FormPushButton(mInOutTab, "mInOutStatusButton", "clock.png", Layout8, narrow);
  Spacer1 = HorizontalStretch(20, 20);
  Layout8->addItem(Spacer1);
  Layout7 = FormLayout<QHBoxLayout>(nullptr, "Layout7", 0, 0);
  QSize const help(28, kUnlimited);
  mInOutWhatsThis = FixedButton(mInOutTab, "mInOutWhatsThis", "whatThis.png", Layout7, help);
  mInOutHelp = FixedButton(mInOutTab, "mInOutHelp", "help.png", Layout7, help);
  Layout8->addLayout(Layout7);
  mInOutTabLayout->addLayout(Layout8);
  mInOutList = new BuddiesListView(mInOutTab, "mInOutList");
  for (QString const& title : {tr("Buddy"), tr("Return Time"), tr("Comments")})
    mInOutList->addColumn(title);
  mInOutList->setSelectionMode(LegacyListView::Extended);
  mInOutList->setAllColumnsShowFocus(true);
  mInOutList->setShowSortIndicator(true);
  mInOutTabLayout->addWidget(mInOutList);
  mContactsTabs->addTab(mInOutTab, QString());

  mAliasesTab = FormWidget<QWidget>(mContactsTabs, "mAliasesTab");
  mAliasesTabLayout = FormLayout<QVBoxLayout>(mAliasesTab, "mAliasesTabLayout", 11, 6);
  Layout10 = FormLayout<QHBoxLayout>(nullptr, "Layout10", 0, 6);
  TextLabel4 = FormWidget<QLabel>(mAliasesTab, "TextLabel4", Layout10);
  mAliasNameEdit = FormWidget<QLineEdit>(mAliasesTab, "mAliasNameEdit", Layout10);
  mAliasNameEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  mAliasNameEdit->setMaxLength(60);
  TextLabel5 = FormWidget<QLabel>(mAliasesTab, "TextLabel5", Layout10);
  Layout12 = FormLayout<QHBoxLayout>(nullptr, "Layout12", 0, 0);
  mAliasMembersEdit = FormWidget<QLineEdit>(mAliasesTab, "mAliasMembersEdit", Layout12);
  mAliasMembersEdit->setFrame(true);
  mAliasMembersEdit->setMaxLength(kUnlimited);
  mAliasMembersMultiLineButton = PlainButton(mAliasesTab, "mAliasMembersMultiLineButton", Layout12, QSize(20, kUnlimited));
  mAliasMembersMultiLineButton->setMinimumSize(0, 26);
  Layout10->addLayout(Layout12);
  QSize const anyWidth(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  mSetAliasButton = FormPushButton(mAliasesTab, "mSetAliasButton", "setAlias.png", Layout10, anyWidth);
  mDeleteAliasButton = FormPushButton(mAliasesTab, "mDeleteAliasButton", "delete.png", Layout10, anyWidth);
  Layout9 = FormLayout<QHBoxLayout>(nullptr, "Layout9", 0, 0);
  mAliasWhatsThis = FixedButton(mAliasesTab, "mAliasWhatsThis", "whatThis.png", Layout9, help);
  mAliasHelp = FixedButton(mAliasesTab, "mAliasHelp", "help.png", Layout9, help);
  Layout10->addLayout(Layout9);
  mAliasesTabLayout->addLayout(Layout10);
  mAliasList = new LegacyListView(mAliasesTab, "mAliasList");
  for (QString const& title : {tr("Alias"), tr("Member(s)")})
    mAliasList->addColumn(title);
  mAliasList->setAllColumnsShowFocus(true);
  mAliasList->setShowSortIndicator(true);
  mAliasesTabLayout->addWidget(mAliasList);
  mContactsTabs->addTab(mAliasesTab, QString());
  mTabs->addTab(mContactsTab, QString());

  languageChange();
  resize(QSize(645, 524).expandedTo(minimumSizeHint()));

  connect(mQuickSendButton, SIGNAL(clicked()), this, SLOT(quickSendButtonClicked()));
  connect(mChatOrSendButton, SIGNAL(toggled(bool)), this, SLOT(chatOrSendButtonToggled(bool)));
  connect(mSetAliasButton, SIGNAL(clicked()), this, SLOT(setAliasButtonClicked()));
  connect(mDeleteAliasButton, SIGNAL(clicked()), this, SLOT(deleteAliasButtonClicked()));
  connect(mAliasList, SIGNAL(selectionChanged(LegacyListViewItem*)), this,
          SLOT(aliasListSelectionChanged(LegacyListViewItem*)));
  connect(mAliasMembersMultiLineButton, SIGNAL(clicked()), this, SLOT(aliasMembersMultiLineButtonClicked()));
  connect(mAliasMembersEdit, SIGNAL(returnPressed()), this, SLOT(aliasMembersEditReturnPressed()));
  connect(mAliasNameEdit, SIGNAL(returnPressed()), this, SLOT(aliasNameEditReturnPressed()));
  connect(mAliasNameEdit, SIGNAL(textChanged(const QString&)), this, SLOT(aliasNameEditTextChanged(const QString&)));
  connect(mAliasMembersEdit, SIGNAL(textChanged(const QString&)), this,
          SLOT(aliasMembersEditTextChanged(const QString&)));
  connect(mAliasList, SIGNAL(clicked(LegacyListViewItem*)), this, SLOT(aliasListClicked(LegacyListViewItem*)));
  connect(mRequestButton, SIGNAL(clicked()), this, SLOT(requestButtonClicked()));
  connect(mStatusButton, SIGNAL(clicked()), this, SLOT(statusButtonClicked()));
  connect(mChangeMyStatusButton, SIGNAL(clicked()), this, SLOT(changeMyStatusButtonClicked()));
  connect(mInOutChatButton, SIGNAL(clicked()), this, SLOT(inOutChatButtonClicked()));
  connect(mInOutSendButton, SIGNAL(clicked()), this, SLOT(inOutSendButtonClicked()));
  connect(mInOutStatusButton, SIGNAL(clicked()), this, SLOT(inOutStatusButtonClicked()));
  connect(mInOutList, SIGNAL(selectionChanged()), this, SLOT(inOutListSelectionChanged()));
  connect(mInOutList, SIGNAL(contextMenuRequested(LegacyListViewItem*,const QPoint&,int)), this,
          SLOT(inOutListContextMenuRequested(LegacyListViewItem*,const QPoint&,int)));
  connect(mAliasHelp, SIGNAL(clicked()), this, SLOT(aliasHelpClicked()));
  connect(mAliasWhatsThis, SIGNAL(clicked()), this, SLOT(aliasWhatsThisClicked()));
  connect(mInOutWhatsThis, SIGNAL(clicked()), this, SLOT(inOutWhatsThisClicked()));
  connect(mInOutHelp, SIGNAL(clicked()), this, SLOT(inOutHelpClicked()));
  // Qt 6's tab widget names the new page by its index.
  connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) { currentTabChanged(mTabs->widget(index)); });
  connect(mQuickMessageEdit, SIGNAL(returnPressed()), this, SLOT(quickSendButtonClicked()));
  connect(mQuickToEditableCombo, SIGNAL(QtListHide()), this, SLOT(allowRedraw()));
  connect(mQuickToEditableCombo, SIGNAL(QtListShow()), this, SLOT(preventRedraw()));
}

MessengerDlgBase::~MessengerDlgBase() = default;

QFrame* MessengerDlgBase::addFramePage(QWidget*& page, QVBoxLayout*& layout, char const* pageName,
                                       char const* layoutName, char const* frameName)
{
  page = FormWidget<QWidget>(mTabs, pageName);
  layout = FormLayout<QVBoxLayout>(page, layoutName, 0, 6);
  auto* const frame = FormWidget<QFrame>(page, frameName, layout);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  mTabs->addTab(page, QString());
  return frame;
}

void MessengerDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk Messenger"));
  mStatusButton->setText(QString());
  mStatusButton->setToolTip(QString());
  mStatusButton->setWhatsThis(
    tr("This button indicates whether you are in \"online\" or \"offline\" mode.  The button has a yellow plug on "
       "it if you are online, and a red square with an X on it if you are offline."));
  mChangeMyStatusButton->setText(QString());
  mChangeMyStatusButton->setWhatsThis(tr("Click here to change your status."));
  mRequestButton->setText(QString());
  mRequestButton->setWhatsThis(
    tr("This button indicates if you have any requests pending for buddy permissions.  The button will have a blue "
       "flag if you have no requests; it will have a gray flag at a 90 degree angle if you have requests pending."));
  mChatOrSendButton->setText(tr("QuickSend"));
  mChatOrSendButton->setToolTip(QString());
  mChatOrSendButton->setWhatsThis(tr("Click here to switch to QuickChat mode."));
  TextLabel1->setText(tr("To:"));
  mQuickToEditableCombo->setWhatsThis(tr("Select the recipient of the \"QuickChat\" or \"QuickSend\" message using "
                                         "the drop-down list of Vesk members."));
  TextLabel2->setText(tr("Message:"));
  mQuickMessageEdit->setWhatsThis(tr("Type your \"QuickChat\" or \"QuickSend\" message here."));
  mQuickSendButton->setText(QString());
  mQuickSendButton->setWhatsThis(tr("Click here to send the \"QuickSend\" or \"QuickChat\" message."));
  mTabs->setTabText(mTabs->indexOf(mMessagesTab), tr("Messages"));
  mTabs->setTabText(mTabs->indexOf(mReadTab), tr("Read"));
  mTabs->setTabText(mTabs->indexOf(mSendTab), tr("Send"));

  QString const whatsThisTip = tr("Context-Sensitive Help");
  QString const whatsThisHelp =
    tr("Click here to view to put the cursor in \"What's This\" help mode. You will be given specific help on the "
       "next input item you click on.");
  QString const helpTip = tr("On-line Help");
  QString const helpHelp = tr("Click here to view on-line help for this tab.");
  mInOutChatButton->setText(tr("&Chat"));
  mInOutChatButton->setWhatsThis(tr("Click on this button to request a chat with the contact selected below."));
  mInOutSendButton->setText(tr("&Send"));
  mInOutSendButton->setWhatsThis(tr("Click here to send a message to the contact selected below."));
  mInOutStatusButton->setText(tr("S&tatus"));
  mInOutStatusButton->setWhatsThis(tr("Click here to change the status of the contact selected below."));
  mInOutWhatsThis->setText(QString());
  mInOutWhatsThis->setToolTip(whatsThisTip);
  mInOutWhatsThis->setWhatsThis(whatsThisHelp);
  mInOutHelp->setText(QString());
  mInOutHelp->setToolTip(helpTip);
  mInOutHelp->setWhatsThis(helpHelp);
  QStringList const buddyTitles{tr("Buddy"), tr("Return Time"), tr("Comments")};
  for (int column = 0; column < buddyTitles.size(); ++column)
    mInOutList->setColumnText(column, buddyTitles[column]);
  mContactsTabs->setTabText(mContactsTabs->indexOf(mInOutTab), tr("In/Out"));

  TextLabel4->setText(tr("Name:"));
  mAliasNameEdit->setWhatsThis(tr("Enter the alias you wish to name the new group."));
  TextLabel5->setText(tr("Member(s):"));
  mAliasMembersEdit->setWhatsThis(tr("Enter the Vesk member name of each member you wish to include in the new "
                                     "\"alias\" group.  Separate each member name with a comma."));
  mAliasMembersMultiLineButton->setText(tr("..."));
  mAliasMembersMultiLineButton->setToolTip(tr("Click here to browse for a member to add to the selected alias"));
  mSetAliasButton->setText(tr("&Set"));
  mSetAliasButton->setToolTip(QString());
  mSetAliasButton->setWhatsThis(tr("Click here to save the alias."));
  mDeleteAliasButton->setText(tr("&Delete"));
  mDeleteAliasButton->setToolTip(QString());
  mDeleteAliasButton->setWhatsThis(tr("Click here to delete the alias selected below."));
  mAliasWhatsThis->setText(QString());
  mAliasWhatsThis->setToolTip(whatsThisTip);
  mAliasWhatsThis->setWhatsThis(whatsThisHelp);
  mAliasHelp->setText(QString());
  mAliasHelp->setToolTip(helpTip);
  mAliasHelp->setWhatsThis(helpHelp);
  mAliasList->setColumnText(0, tr("Alias"));
  mAliasList->setColumnText(1, tr("Member(s)"));
  mAliasList->clear();
  new LegacyListViewItem(mAliasList);
  mContactsTabs->setTabText(mContactsTabs->indexOf(mAliasesTab), tr("Aliases"));
  mTabs->setTabText(mTabs->indexOf(mContactsTab), tr("Buddies"));
}

void MessengerDlgBase::currentTabChanged(QWidget*) {}

void MessengerDlgBase::quickSendButtonClicked() {}

void MessengerDlgBase::chatOrSendButtonToggled(bool) {}

void MessengerDlgBase::setAliasButtonClicked() {}

void MessengerDlgBase::deleteAliasButtonClicked() {}

void MessengerDlgBase::aliasListSelectionChanged(LegacyListViewItem*) {}

void MessengerDlgBase::aliasMembersMultiLineButtonClicked() {}

void MessengerDlgBase::aliasMembersEditReturnPressed() {}

void MessengerDlgBase::aliasNameEditReturnPressed() {}

void MessengerDlgBase::aliasNameEditTextChanged(QString const&) {}

void MessengerDlgBase::aliasMembersEditTextChanged(QString const&) {}

void MessengerDlgBase::aliasListClicked(LegacyListViewItem*) {}

void MessengerDlgBase::requestButtonClicked() {}

void MessengerDlgBase::statusButtonClicked() {}

void MessengerDlgBase::changeMyStatusButtonClicked() {}

void MessengerDlgBase::inOutChatButtonClicked() {}

void MessengerDlgBase::inOutSendButtonClicked() {}

void MessengerDlgBase::inOutStatusButtonClicked() {}

void MessengerDlgBase::inOutListSelectionChanged() {}

void MessengerDlgBase::inOutListDoubleClicked(LegacyListViewItem*) {}

void MessengerDlgBase::inOutListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}

void MessengerDlgBase::aliasHelpClicked() {}

void MessengerDlgBase::aliasWhatsThisClicked() {}

void MessengerDlgBase::inOutWhatsThisClicked()
{
  QWhatsThis::enterWhatsThisMode();
}

void MessengerDlgBase::inOutHelpClicked() {}

void MessengerDlgBase::FindMessages() {}

void MessengerDlgBase::onManageFolders() {}

void MessengerDlgBase::onUpdateYourStatus() {}

void MessengerDlgBase::onViewFriendStatus() {}

void MessengerDlgBase::onMemberProfile() {}

void MessengerDlgBase::enableMessenger() {}

void MessengerDlgBase::editSettings() {}

void MessengerDlgBase::allowRedraw() {}

void MessengerDlgBase::preventRedraw() {}

void MessengerDlgBase::composeMessage() {}
