#include "calendar/event/EventDetailsDlgBase.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QColor const kColumnColour(104, 102, 98);

void setBackground(QWidget* widget, QColor const& colour)
{
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
}

} // namespace

EventDetailsDlgBase::EventDetailsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("EventDetailsDlgBase"));
  setModal(modal);
  setBackground(this, QColor(212, 208, 200));
  QFont bold(QStringLiteral("Arial"));
  bold.setWeight(QFont::Bold);
  setFont(bold);

  auto* const dialogLayout = new QVBoxLayout(this);
  dialogLayout->setObjectName(QStringLiteral("EventDetailsDlgBaseLayout"));
  dialogLayout->setContentsMargins(11, 11, 11, 11);
  dialogLayout->setSpacing(6);

  auto* const layout32 = new QHBoxLayout();
  layout32->setObjectName(QStringLiteral("layout32"));
  layout32->setSpacing(6);

  buttonGroup2 = new QtButtonGroup(this);
  buttonGroup2->setObjectName(QStringLiteral("buttonGroup2"));
  buttonGroup2->setFlat(false);
  setBackground(buttonGroup2, kColumnColour);
  auto* const column = new QVBoxLayout(buttonGroup2);
  column->setSpacing(3);
  column->setContentsMargins(6, 6, 6, 6);
  column->setAlignment(Qt::AlignTop);
  auto toggle = [&](char const* objectName, char const* picture, bool on, char const* labelName) {
    auto* const button = new QPushButton(buttonGroup2);
    button->setObjectName(QString::fromLatin1(objectName));
    setBackground(button, kColumnColour);
    button->setFocusPolicy(Qt::NoFocus);
    QPixmap const pixmap = QtMIMEfactory::GetPixmap(QString::fromLatin1(picture));
    button->setIcon(pixmap);
    button->setIconSize(QSize(48, 48));
    button->setCheckable(true);
    button->setChecked(on);
    button->setFlat(true);
    button->setAutoDefault(false);
    buttonGroup2->insert(button);
    column->addWidget(button);
    auto* const label = new QLabel(buttonGroup2);
    label->setObjectName(QString::fromLatin1(labelName));
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, QColor(255, 255, 255));
    label->setPalette(white);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return std::pair{button, label};
  };
  std::tie(mDetailsButton, textLabel6) = toggle("mDetailsButton", "editTask48.png", true, "textLabel6");
  std::tie(mParticipantsButton, textLabel2_2) =
      toggle("mParticipantsButton", "newGroup48.png", false, "textLabel2_2");
  std::tie(mMessagesButton, textLabel3) = toggle("mMessagesButton", "message48.png", false, "textLabel3");
  std::tie(mSharingButton, textLabel4) = toggle("mSharingButton", "workflow48.png", false, "textLabel4");
  std::tie(mDiscussionsButton, textLabel5) = toggle("mDiscussionsButton", "group48.png", false, "textLabel5");
  buttonGroup2->setRadioButtonExclusive(true);
  layout32->addWidget(buttonGroup2);

  auto* const layout31 = new QVBoxLayout();
  layout31->setObjectName(QStringLiteral("layout31"));
  layout31->setSpacing(6);
  mEventDetailsGroup = new QGroupBox(this);
  mEventDetailsGroup->setObjectName(QStringLiteral("mEventDetailsGroup"));
  QFont normal = mEventDetailsGroup->font();
  normal.setWeight(QFont::Normal);
  mEventDetailsGroup->setFont(normal);
  layout31->addWidget(mEventDetailsGroup, 1);

  auto* const layout121 = new QHBoxLayout();
  layout121->setObjectName(QStringLiteral("Layout121"));
  layout121->setSpacing(6);
  mCalendarLabel = new QLabel(this);
  mCalendarLabel->setObjectName(QStringLiteral("mCalendarLabel"));
  // A calendar's name is the member's text, never markup.
  mCalendarLabel->setTextFormat(Qt::PlainText);
  mCalendarLabel->hide();
  layout121->addWidget(mCalendarLabel);
  layout121->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto formButton = [&](char const* objectName, char const* icon) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setMaximumSize(70, 25);
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    layout121->addWidget(made);
    return made;
  };
  mEventDetailsOK = formButton("mEventDetailsOK", "ok.png");
  mEventDetailsOK->setDefault(true);
  mEventDetailsCancel = formButton("mEventDetailsCancel", "cancel.png");
  mEventDetailsHelp = formButton("mEventDetailsHelp", "help.png");
  layout31->addLayout(layout121);
  layout32->addLayout(layout31, 1);
  dialogLayout->addLayout(layout32);

  languageChange();
  resize(QSize(490, 438).expandedTo(minimumSizeHint()));

  connect(mEventDetailsOK, &QPushButton::clicked, this, &EventDetailsDlgBase::eventDetailsOKclicked);
  connect(mEventDetailsCancel, &QPushButton::clicked, this, &EventDetailsDlgBase::eventDetailsCancelClicked);
  for (QPushButton* const button :
       {mDetailsButton, mParticipantsButton, mMessagesButton, mSharingButton, mDiscussionsButton})
    connect(button, &QPushButton::clicked, this, &EventDetailsDlgBase::enableViews);
}

EventDetailsDlgBase::~EventDetailsDlgBase() = default;

void EventDetailsDlgBase::languageChange()
{
  setWindowTitle(tr("Event Details"));
  buttonGroup2->setTitle(QString());
  for (QPushButton* const button :
       {mDetailsButton, mParticipantsButton, mMessagesButton, mSharingButton, mDiscussionsButton})
    button->setText(QString());
  textLabel6->setText(tr("Details"));
  textLabel2_2->setText(tr("Participants"));
  textLabel3->setText(tr("Messages"));
  textLabel4->setText(tr("Sharing"));
  textLabel5->setText(tr("Discussions"));
  // The picture buttons say what the labels under them say, for a pointer resting on them.
  mDetailsButton->setToolTip(textLabel6->text());
  mParticipantsButton->setToolTip(textLabel2_2->text());
  mMessagesButton->setToolTip(textLabel3->text());
  mSharingButton->setToolTip(textLabel4->text());
  mDiscussionsButton->setToolTip(textLabel5->text());
  mEventDetailsOK->setText(tr("&OK"));
  mEventDetailsOK->setShortcut(QKeySequence(tr("Alt+O")));
  mEventDetailsOK->setWhatsThis(tr("Click here to close this screen and apply changes."));
  mEventDetailsCancel->setText(tr("&Cancel"));
  mEventDetailsCancel->setShortcut(QKeySequence(tr("Alt+C")));
  mEventDetailsCancel->setWhatsThis(tr("Click here to close this screen and discard changes."));
  mEventDetailsHelp->setText(tr("&Help"));
  mEventDetailsHelp->setShortcut(QKeySequence(tr("Alt+H")));
  mEventDetailsHelp->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void EventDetailsDlgBase::eventDetailsOKclicked() {}

void EventDetailsDlgBase::eventDetailsCancelClicked() {}

void EventDetailsDlgBase::enableViews() {}
