/*
 * Builds the form of a discussion viewer: a row of two buttons above a vertical splitter that
 * holds the entry list and a text display. The constructor creates the widgets, lets
 * languageChange() fill in the texts and then connects the buttons to slots that are empty here. A
 * derived class gives a slot its work by overriding it.
 */
#include "calendar/event/DiscussionsPanelBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

DiscussionsPanelBase::DiscussionsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("DiscussionsPanelBase"));

  auto* const panelLayout = new QVBoxLayout(this);
  panelLayout->setObjectName(QStringLiteral("DiscussionsPanelBaseLayout"));
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(6);

  auto* const layout39 = new QHBoxLayout();
  layout39->setObjectName(QStringLiteral("layout39"));
  layout39->setContentsMargins(0, 0, 0, 0);
  layout39->setSpacing(6);
  // Adds each button to the row as it is made, so the order of the calls is the order from left to
  // right. The captions come later, from languageChange().
  auto button = [&](char const* objectName, char const* icon) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    layout39->addWidget(made);
    return made;
  };
  mNewTopicButton = button("mNewTopicButton", "newContactNote.png");
  mRespondButton = button("mRespondButton", "replyTask.png");
  // The expanding spacer takes up the spare width and so keeps the buttons at the left.
  layout39->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  panelLayout->addLayout(layout39);

  mTaskNotesSplitter = new QSplitter(Qt::Vertical, this);
  mTaskNotesSplitter->setObjectName(QStringLiteral("mTaskNotesSplitter"));
  // A splitter lines up its children in the order they are created, so the list must be made
  // before the display to stand above it.
  mDiscussionsList = new SmartListView(mTaskNotesSplitter, "mDiscussionsList");
  // languageChange() sets these titles again by index, so a column added or moved here must be
  // changed there too.
  for (char const* column : {"Date", "Subject", "Event", "Author"})
    mDiscussionsList->addColumn(tr(column));
  mDiscussionsList->setSelectionMode(LegacyListView::Single);
  mDiscussionsList->setAllColumnsShowFocus(true);
  mDiscussionsList->setShowSortIndicator(true);
  mDiscussionsList->setRootIsDecorated(true);
  mDiscussionsDisplay = new QTextBrowser(mTaskNotesSplitter);
  mDiscussionsDisplay->setObjectName(QStringLiteral("mDiscussionsDisplay"));
  // palette() gives a read-only reference, so a copy is changed and set back; only the background
  // colour differs.
  QPalette reading = mDiscussionsDisplay->palette();
  reading.setColor(QPalette::Base, QColor(212, 208, 200));
  mDiscussionsDisplay->setPalette(reading);
  panelLayout->addWidget(mTaskNotesSplitter);

  // Has to follow the creation of both buttons, the four columns and the display, because it uses
  // them all without a null check.
  languageChange();
  resize(QSize(423, 184).expandedTo(minimumSizeHint()));

  // If a derived class overrides the virtual slot, the click reaches the override, even though the
  // connection names the base method.
  connect(mNewTopicButton, &QPushButton::clicked, this, &DiscussionsPanelBase::newTopicButtonClicked);
  connect(mRespondButton, &QPushButton::clicked, this, &DiscussionsPanelBase::respondButtonClicked);
}

DiscussionsPanelBase::~DiscussionsPanelBase() = default;

void DiscussionsPanelBase::languageChange()
{
  setWindowTitle(tr("DiscussionsPanelBase"));
  mNewTopicButton->setText(tr("New Topic"));
  mRespondButton->setText(tr("Respond"));
  mDiscussionsList->setColumnText(0, tr("Date"));
  mDiscussionsList->setColumnText(1, tr("Subject"));
  mDiscussionsList->setColumnText(2, tr("Event"));
  mDiscussionsList->setColumnText(3, tr("Author"));
  mDiscussionsList->setWhatsThis(
      tr("This field displays a list of the progress notes, comments, and a history of this project.\n\n\n\n\n\n\n"
         "\n\n\n\n\n\n\n\n To view the entire text of one or more of the listings in this field, click to select the "
         "specific listing(s) and read the text in the field below."));
  mDiscussionsDisplay->setWhatsThis(
      tr("This field is a viewing area for the entire text of a progress note(s) that has been selected in the list "
         "above."));
}

void DiscussionsPanelBase::respondButtonClicked() {}

void DiscussionsPanelBase::newTopicButtonClicked() {}
