/*
 * Builds the form in its constructor: a row of two buttons above a two-column list, all owned by
 * the panel through Qt's parent links. Texts are set in languageChange, which therefore needs the
 * widgets to exist already. The buttons are connected to virtual slots, so a click reaches the
 * override of a derived panel.
 */
#include "calendar/event/ParticipantsPanelBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

ParticipantsPanelBase::ParticipantsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ParticipantsPanelBase"));

  auto* const panelLayout = new QVBoxLayout(this);
  panelLayout->setObjectName(QStringLiteral("ParticipantsPanelBaseLayout"));
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(6);

  auto* const layout6 = new QHBoxLayout();
  layout6->setObjectName(QStringLiteral("layout6"));
  layout6->setContentsMargins(0, 0, 0, 0);
  layout6->setSpacing(6);
  // Makes a button without text, adds it to the row and returns it; the order of the calls is the
  // order on screen.
  auto button = [&](char const* objectName, char const* icon) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    layout6->addWidget(made);
    return made;
  };
  mAddParticipants = button("mAddParticipants", "newContact.png");
  mRemoveParticipants = button("mRemoveParticipants", "cancel.png");
  // Takes up the spare width, which keeps the buttons at the start of the row.
  layout6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  panelLayout->addLayout(layout6);

  mParticipantsList = new SmartListView(this, "mParticipantsList");
  mParticipantsList->addColumn(tr("Participants"));
  mParticipantsList->addColumn(tr("Status"));
  mParticipantsList->setAllColumnsShowFocus(true);
  panelLayout->addWidget(mParticipantsList);

  // Called from a constructor, this runs the version of this class even if a derived class
  // overrides it.
  languageChange();
  // The larger value wins in each direction, so the panel never starts smaller than its contents
  // need.
  resize(QSize(339, 156).expandedTo(minimumSizeHint()));

  connect(mAddParticipants, &QPushButton::clicked, this, &ParticipantsPanelBase::addParticipantsClicked);
  connect(mRemoveParticipants, &QPushButton::clicked, this, &ParticipantsPanelBase::removeParticipantsClicked);
}

ParticipantsPanelBase::~ParticipantsPanelBase() = default;

void ParticipantsPanelBase::languageChange()
{
  setWindowTitle(tr("ParticipantsPanelBase"));
  mAddParticipants->setText(tr("Add"));
  mRemoveParticipants->setText(tr("Remove"));
  mParticipantsList->setColumnText(0, tr("Participants"));
  mParticipantsList->setColumnText(1, tr("Status"));
}

void ParticipantsPanelBase::addParticipantsClicked() {}

void ParticipantsPanelBase::removeParticipantsClicked() {}
