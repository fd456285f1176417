#include "resources/NewResourceDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"
#include "platform/odb/console.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

#include <type_traits>

namespace
{
template <typename Widget> Widget* named(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

template <typename Layout> Layout* makeLayout(char const* name, QWidget* owner = nullptr)
{
  auto* const made = owner ? new Layout(owner) : new Layout();
  made->setObjectName(QString::fromUtf8(name));
  made->setSpacing(6);
  if (owner)
    made->setContentsMargins(11, 11, 11, 11);
  else
    made->setContentsMargins(0, 0, 0, 0);
  return made;
}

QFrame* raisedPanel(QWidget* parent, char const* name)
{
  auto* const frame = named(new QFrame(parent), name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  return frame;
}
} // namespace

NewResourceDlgBase::NewResourceDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NewResourceDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  NewResourceDlgBaseLayout = makeLayout<QVBoxLayout>("NewResourceDlgBaseLayout", this);

  Frame6 = raisedPanel(this, "Frame6");
  Frame6Layout = makeLayout<QVBoxLayout>("Frame6Layout", Frame6);
  mNewAccountRadioButton = named(new QRadioButton(Frame6), "mNewAccountRadioButton");
  mNewAccountRadioButton->setChecked(true);
  Frame6Layout->addWidget(mNewAccountRadioButton);

  auto pair = [this](QHBoxLayout*& row, char const* rowName, auto*& left, char const* leftName, auto*& right,
                     char const* rightName) {
    using Left = std::remove_pointer_t<std::remove_reference_t<decltype(left)>>;
    using Right = std::remove_pointer_t<std::remove_reference_t<decltype(right)>>;
    row = makeLayout<QHBoxLayout>(rowName);
    left = named(new Left(Frame6), leftName);
    right = named(new Right(Frame6), rightName);
    row->addWidget(left);
    row->addWidget(right);
    Frame6Layout->addLayout(row);
  };
  pair(Layout38, "Layout38", mFirstNameTextLabel, "mFirstNameTextLabel", mLastNameTextLabel, "mLastNameTextLabel");
  pair(Layout37, "Layout37", mFirstNameLineEdit, "mFirstNameLineEdit", mLastNameLineEdit, "mLastNameLineEdit");
  pair(Layout36, "Layout36", mMemberNameTextLabel, "mMemberNameTextLabel", mPasswordTextLabel, "mPasswordTextLabel");
  pair(Layout35, "Layout35", mMemberNameLineEdit, "mMemberNameLineEdit", mPasswordLineEdit, "mPasswordLineEdit");
  mPasswordLineEdit->setEchoMode(QLineEdit::Password);

  Layout34 = makeLayout<QHBoxLayout>("Layout34");
  Layout7 = makeLayout<QVBoxLayout>("Layout7");
  Layout5 = makeLayout<QHBoxLayout>("Layout5");
  mPhoneNumberTextLabel = named(new QLabel(Frame6), "mPhoneNumberTextLabel");
  mExtTextLabel = named(new QLabel(Frame6), "mExtTextLabel");
  Layout5->addWidget(mPhoneNumberTextLabel, 3);
  Layout5->addWidget(mExtTextLabel, 1);
  Layout6 = makeLayout<QHBoxLayout>("Layout6");
  mPhoneNumberLineEdit = named(new QLineEdit(Frame6), "mPhoneNumberLineEdit");
  mPhoneExtLineEdit = named(new QLineEdit(Frame6), "mPhoneExtLineEdit");
  Layout6->addWidget(mPhoneNumberLineEdit, 3);
  Layout6->addWidget(mPhoneExtLineEdit, 1);
  Layout7->addLayout(Layout5);
  Layout7->addLayout(Layout6);
  Layout34->addLayout(Layout7);

  // Qt 3's button group: a titled box whose two buttons stand where the form put them.
  mPreferButtonGroup = named(new QGroupBox(Frame6), "mPreferButtonGroup");
  mPreferButtonGroup->setMinimumSize(160, 50);
  mHomeRadioButton = named(new QRadioButton(mPreferButtonGroup), "mHomeRadioButton");
  mHomeRadioButton->setGeometry(10, 20, 60, 21);
  mWorkRadioButton = named(new QRadioButton(mPreferButtonGroup), "mWorkRadioButton");
  mWorkRadioButton->setGeometry(100, 20, 51, 21);
  mWorkRadioButton->setChecked(true);
  mPreferButtons = new QButtonGroup(this);
  mPreferButtons->addButton(mHomeRadioButton);
  mPreferButtons->addButton(mWorkRadioButton);
  Layout34->addWidget(mPreferButtonGroup);
  Frame6Layout->addLayout(Layout34);
  NewResourceDlgBaseLayout->addWidget(Frame6);

  Frame5 = raisedPanel(this, "Frame5");
  Frame5Layout = makeLayout<QVBoxLayout>("Frame5Layout", Frame5);
  mSelectMemberRadioButton = named(new QRadioButton(Frame5), "mSelectMemberRadioButton");
  Frame5Layout->addWidget(mSelectMemberRadioButton);
  mMemberListView = new SmartListView(Frame5, "mMemberListView");
  for (char const* column : {"Vesk member Name", "First Name", "Last Name"})
    mMemberListView->addColumn(tr(column));
  mMemberListView->setSelectionMode(LegacyListView::Extended);
  mMemberListView->setEnabled(false);
  QPalette palette = mMemberListView->palette();
  palette.setColor(QPalette::Base, QColor(212, 208, 200));
  mMemberListView->setPalette(palette);
  Frame5Layout->addWidget(mMemberListView);
  NewResourceDlgBaseLayout->addWidget(Frame5);
  mModeButtons = new QButtonGroup(this);
  mModeButtons->addButton(mNewAccountRadioButton);
  mModeButtons->addButton(mSelectMemberRadioButton);

  Layout33 = makeLayout<QHBoxLayout>("Layout33");
  spacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout33->addItem(spacer);
  auto button = [this](char const* objectName, char const* icon) {
    auto* const made = named(new QPushButton(this), objectName);
    made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(icon))));
    made->setMaximumSize(70, 25);
    Layout33->addWidget(made);
    return made;
  };
  mOKPushButton = button("mOKPushButton", "ok.png");
  mCancelPushButton = button("mCancelPushButton", "cancel.png");
  mHelpPushButton = button("mHelpPushButton", "help.png");
  NewResourceDlgBaseLayout->addLayout(Layout33);

  languageChange();
  resize(QSize(428, 458).expandedTo(minimumSizeHint()));

  connect(mOKPushButton, &QPushButton::clicked, this, [this] { onOKButtonClicked(); });
  connect(mCancelPushButton, &QPushButton::clicked, this, [this] { onCancelButtonClicked(); });
  connect(mHelpPushButton, &QPushButton::clicked, this, [this] { onHelpButtonClicked(); });
  connect(mNewAccountRadioButton, &QRadioButton::clicked, this, [this] { onNewAccountRadioButtonClicked(); });
  connect(mSelectMemberRadioButton, &QRadioButton::clicked, this, [this] { onSelectMemberRadioButtonClicked(); });
}

NewResourceDlgBase::~NewResourceDlgBase() = default;

void NewResourceDlgBase::languageChange()
{
  setWindowTitle(tr("New Resource"));
  mNewAccountRadioButton->setText(tr("Create new Vesk member account"));
  mNewAccountRadioButton->setWhatsThis(
    tr("If this resource does not have a current Vesk member account, choose this option."));
  mFirstNameTextLabel->setText(tr("First Name:"));
  mLastNameTextLabel->setText(tr("Last Name:"));
  mFirstNameLineEdit->setWhatsThis(tr("Enter the first name of the resource."));
  mLastNameLineEdit->setWhatsThis(tr("Enter the last name of the resource."));
  mMemberNameTextLabel->setText(tr("Choose a Member Name:"));
  mPasswordTextLabel->setText(tr("Choose a Password:"));
  mMemberNameLineEdit->setWhatsThis(tr("Enter a member name. The name should be entered in lowercase letters."));
  mPasswordLineEdit->setWhatsThis(
    tr("Choose a password for the resource. The password should be entered in lowercase letters."));
  mPhoneNumberTextLabel->setText(tr("Phone Number:"));
  mExtTextLabel->setText(tr("Ext:"));
  mPhoneNumberLineEdit->setWhatsThis(
    tr("Enter the phone number of the resource. This will be used in the contact information."));
  mPhoneExtLineEdit->setWhatsThis(
    tr("Enter the extension number for the resource. This will be used in the contact information."));
  mPreferButtonGroup->setTitle(tr("This phone number is for"));
  mHomeRadioButton->setText(tr("Home"));
  mWorkRadioButton->setText(tr("Work"));
  for (QRadioButton* kind : {mHomeRadioButton, mWorkRadioButton})
    kind->setWhatsThis(tr("Choose whether the phone number entered is for home or work."));
  mSelectMemberRadioButton->setText(tr("Select an unclaimed resource to add to your department"));
  mSelectMemberRadioButton->setWhatsThis(tr("If the resource already has an existing Vesk Messenger member block "
                                            "name and it is listed here, select this option."));
  mMemberListView->setWhatsThis(tr("Choose the Vesk member name for your resource from this list."));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setToolTip(tr("help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void NewResourceDlgBase::onOKButtonClicked()
{
  console::to_log("NewResourceDlgBase::onOKButtonClicked(): Not implemented yet\n");
}

void NewResourceDlgBase::onCancelButtonClicked()
{
  console::to_log("NewResourceDlgBase::onCancelButtonClicked(): Not implemented yet\n");
}

void NewResourceDlgBase::onHelpButtonClicked()
{
  console::to_log("NewResourceDlgBase::onHelpButtonClicked(): Not implemented yet\n");
}

void NewResourceDlgBase::onNewAccountRadioButtonClicked()
{
  console::to_log("NewResourceDlgBase::onNewAccountRadioButtonClicked(): Not implemented yet\n");
}

void NewResourceDlgBase::onSelectMemberRadioButtonClicked()
{
  console::to_log("NewResourceDlgBase::onSelectMemberRadioButtonClicked(): Not implemented yet\n");
}
