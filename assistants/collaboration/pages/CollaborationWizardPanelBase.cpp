#include "assistants/collaboration/pages/CollaborationWizardPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyListBox.h"
#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

char const* const kForm = "CollaborationWizardPanelBase";

QLabel* makeLabel(QWidget* parent, char const* name, QSize minimum)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumSize(minimum);
  return label;
}

// A flat button that looks like a link: underlined, in the links' violet, with the pointing hand.
QPushButton* makeHyperlinkButton(QWidget* parent, char const* name)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setEnabled(true);
  button->setFlat(true);
  QFont font = button->font();
  font.setUnderline(true);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, QColor(85, 0, 255));
  palette.setColor(QPalette::WindowText, QColor(85, 0, 255));
  button->setPalette(palette);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* makeLogo(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFixedSize(50, 50);
  label->setScaledContents(true);
  return label;
}

QSpacerItem* gap()
{
  return new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace

CollaborationWizardPanelBase::CollaborationWizardPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QString::fromLatin1(kForm));
  CollaborationWizardPanelBaseLayout = new QGridLayout(this);
  CollaborationWizardPanelBaseLayout->setObjectName("CollaborationWizardPanelBaseLayout");
  CollaborationWizardPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  CollaborationWizardPanelBaseLayout->setSpacing(30);

  // The header.
  mPersonalAssistantIcon = makePictureLabel(this, "mPersonalAssistantIcon", QStringLiteral("businessman_preferences.png"));
  mPersonalAssistantIcon->setMinimumSize(50, 60);
  mPersonalAssistantIcon->setMaximumHeight(60);
  mWizardHeading = makeLabel(this, "mWizardHeading", QSize(460, 30));
  mInformationIcon = makePictureLabel(this, "mInformationIcon", QStringLiteral("about.png"));
  mInformationIcon->setMinimumSize(25, 30);
  mInformationIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  mSubHeading = makeLabel(this, "mSubHeading", QSize(370, 30));
  mSubHeading->setAlignment(Qt::AlignTop);
  mSubHeading->setWordWrap(true);

  mSubHeadingLayout = new QHBoxLayout();
  mSubHeadingLayout->setObjectName("mSubHeadingLayout");
  mSubHeadingLayout->addWidget(mInformationIcon);
  mSubHeadingLayout->addWidget(mSubHeading, 1);
  mHeadingLayout = new QVBoxLayout();
  mHeadingLayout->setObjectName("mHeadingLayout");
  mHeadingLayout->addWidget(mWizardHeading);
  mHeadingLayout->addLayout(mSubHeadingLayout);
  mHeaderLayout = new QHBoxLayout();
  mHeaderLayout->setObjectName("mHeaderLayout");
  mHeaderLayout->addWidget(mPersonalAssistantIcon, 0, Qt::AlignTop);
  mHeaderLayout->addLayout(mHeadingLayout, 1);
  CollaborationWizardPanelBaseLayout->addLayout(mHeaderLayout, 0, 0);

  pushButtonTellFriend = makeHyperlinkButton(this, "pushButtonTellFriend");
  pushButtonTellFriend->setMaximumHeight(20);
  pushButtonAssistants = makeHyperlinkButton(this, "pushButtonAssistants");
  pushButtonAssistants->setMaximumHeight(20);
  pushButtonAddUsers = makeHyperlinkButton(this, "pushButtonAddUsers");

  // The list and the chosen assistant's pictures and description.
  mWizards = new LegacyListBox(this, "mWizards");
  mWizards->setMinimumSize(200, 240);
  mWizardLogo = makeLogo(this, "mWizardLogo");
  mWizardLogo2 = makeLogo(this, "mWizardLogo2");
  // The longer descriptions scroll in their area rather than run over the links below.
  mDescriptionArea = new QScrollArea(this);
  mDescriptionArea->setObjectName("mDescriptionArea");
  mDescriptionArea->setFrameShape(QFrame::NoFrame);
  mDescriptionArea->setWidgetResizable(true);
  mDescriptionArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mDescriptionArea->setMinimumSize(325, 190);
  mDescription = makeLabel(mDescriptionArea, "mDescription", QSize(300, 0));
  mDescription->setAlignment(Qt::AlignTop);
  mDescription->setWordWrap(true);
  // The area asks the label's policy whether its height follows its width.
  QSizePolicy policy = mDescription->sizePolicy();
  policy.setHeightForWidth(true);
  mDescription->setSizePolicy(policy);
  mDescriptionArea->setWidget(mDescription);

  mLogoLayout = new QHBoxLayout();
  mLogoLayout->setObjectName("mLogoLayout");
  mLogoLayout->addWidget(mWizardLogo);
  mLogoLayout->addWidget(mWizardLogo2);
  mLogoLayout->addStretch(1);
  mDescriptionLayout = new QVBoxLayout();
  mDescriptionLayout->setObjectName("mDescriptionLayout");
  mDescriptionLayout->addLayout(mLogoLayout);
  mDescriptionLayout->addWidget(mDescriptionArea, 1);
  mListLayout = new QHBoxLayout();
  mListLayout->setObjectName("mListLayout");
  mListLayout->setSpacing(12);
  mListLayout->addWidget(mWizards);
  mListLayout->addLayout(mDescriptionLayout, 1);
  CollaborationWizardPanelBaseLayout->addLayout(mListLayout, 1, 0);

  mHyperlinkButtonLayout = new QHBoxLayout();
  mHyperlinkButtonLayout->setObjectName("mHyperlinkButtonLayout");
  mHyperlinkButtonLayout->addWidget(pushButtonTellFriend);
  mHyperlinkButtonLayout->addItem(gap());
  mHyperlinkButtonLayout->addWidget(pushButtonAssistants);
  mHyperlinkButtonLayout->addItem(gap());
  mHyperlinkButtonLayout->addWidget(pushButtonAddUsers);
  mHyperlinkButtonLayout->addStretch(1);
  CollaborationWizardPanelBaseLayout->addLayout(mHyperlinkButtonLayout, 2, 0);

  mBottomSpacer = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
  CollaborationWizardPanelBaseLayout->addItem(mBottomSpacer, 3, 0);

  languageChange();
  resize(minimumSizeHint().expandedTo(QSize(613, 480)));

  connect(mWizards, qOverload<int>(&LegacyListBox::selected), this, &CollaborationWizardPanelBase::wizardDoubleClicked);
  connect(mWizards, qOverload<int>(&LegacyListBox::highlighted), this,
          &CollaborationWizardPanelBase::wizardSelectionChanged);
  connect(pushButtonAddUsers, &QPushButton::clicked, this, &CollaborationWizardPanelBase::pushButtonAddUsersClicked);
  connect(pushButtonTellFriend, &QPushButton::clicked, this, &CollaborationWizardPanelBase::pushButtonTellFriendClicked);
  connect(pushButtonAssistants, &QPushButton::clicked, this, &CollaborationWizardPanelBase::pushButtonAssistantsClicked);
}

CollaborationWizardPanelBase::~CollaborationWizardPanelBase() = default;

void CollaborationWizardPanelBase::setTabTexts(QString const& heading, QString const& subHeading,
                                               QStringList const& entries)
{
  mPersonalAssistantIcon->setText(QString());
  mWizardHeading->setText(heading);
  mInformationIcon->setText(QString());
  mSubHeading->setText(subHeading);
  pushButtonTellFriend->setText(tr("Tell a Friend about this Assistant"));
  pushButtonAssistants->setText(tr("Search for Personal Assistants"));
  pushButtonAddUsers->setText(tr("Add User(s) to this Vesk Account"));
  mWizards->clear();
  mWizards->insertStringList(entries);
  mDescription->setText(QString());
}

void CollaborationWizardPanelBase::languageChange()
{
  setWindowTitle(tr("Personal Assistants"));
  setTabTexts(tr("<h2><b>Collaboration Personal Assistants...</b></h2>"),
              tr("Select the collaboration personal assistant below that will help you complete your work."),
              {tr("Meeting Assistant"), tr("Email Assistant"), tr("Document Assistant"), tr("Telephone Call Assistant"),
               tr("Request For Information Assistant"), tr("Memorized Tasks Assistant")});
}

void CollaborationWizardPanelBase::wizardDoubleClicked(int)
{
  qWarning("%s::wizardDoubleClicked(int): Not implemented yet", kForm);
}

void CollaborationWizardPanelBase::wizardClicked(int)
{
  qWarning("%s::wizardClicked(int): Not implemented yet", kForm);
}

void CollaborationWizardPanelBase::wizardSelectionChanged(int)
{
  qWarning("%s::wizardSelectionChanged(int): Not implemented yet", kForm);
}

void CollaborationWizardPanelBase::pushButtonAssistantsClicked()
{
  warnNotImplemented(kForm, "pushButtonAssistantsClicked");
}

void CollaborationWizardPanelBase::pushButtonVeskClicked()
{
  warnNotImplemented(kForm, "pushButtonVeskClicked");
}

void CollaborationWizardPanelBase::pushButtonTellFriendClicked()
{
  warnNotImplemented(kForm, "pushButtonTellFriendClicked");
}

void CollaborationWizardPanelBase::pushButtonAddUsersClicked()
{
  warnNotImplemented(kForm, "pushButtonAddUsersClicked");
}
