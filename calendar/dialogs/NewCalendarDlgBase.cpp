/*
 * Builds the form in code: a row for the name, a group with two colour buttons beside an example
 * label, the avatar button and a row with OK, Cancel and Help. The constructor creates the widgets
 * without text, languageChange() fills in the words, and only then is the size worked out and are
 * the clicks connected. The connected slots are virtual and empty here, so a derived dialog adds
 * behaviour by overriding them and needs no connections of its own.
 */
#include "calendar/dialogs/NewCalendarDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

NewCalendarDlgBase::NewCalendarDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  // Without a name the form takes its class name, so that it can still be found by object name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NewCalendarDlgBase"));
  setModal(modal);

  // Given the form as parent, this layout becomes the form's own. The inner rows are made without
  // a parent and get one when they are added to it.
  auto* const dialogLayout = new QVBoxLayout(this);
  dialogLayout->setObjectName(QStringLiteral("NewCalendarDlgBaseLayout"));
  dialogLayout->setContentsMargins(11, 11, 11, 11);
  dialogLayout->setSpacing(6);

  auto* const layout4 = new QHBoxLayout();
  layout4->setObjectName(QStringLiteral("layout4"));
  layout4->setSpacing(6);
  mNewCalendarNameText = new QLabel(this);
  mNewCalendarNameText->setObjectName(QStringLiteral("mNewCalendarNameText"));
  layout4->addWidget(mNewCalendarNameText);
  mNewCalendarName = new QLineEdit(this);
  mNewCalendarName->setObjectName(QStringLiteral("mNewCalendarName"));
  layout4->addWidget(mNewCalendarName);
  dialogLayout->addLayout(layout4);

  groupBox2 = new QGroupBox(this);
  groupBox2->setObjectName(QStringLiteral("groupBox2"));
  // The group box needs a layout of its own: its children are arranged inside the box and not by
  // the form's layout.
  auto* const boxLayout = new QVBoxLayout(groupBox2);
  boxLayout->setContentsMargins(11, 11, 11, 11);
  boxLayout->setSpacing(6);
  auto* const colours = new QHBoxLayout();
  colours->setAlignment(Qt::AlignTop);

  auto* const layout12 = new QVBoxLayout();
  layout12->setObjectName(QStringLiteral("layout12"));
  layout12->setSpacing(6);
  // Makes a named button without text. The owner is passed in because the colour buttons belong to
  // the group box and the others to the form.
  auto button = [this](char const* objectName, QWidget* owner) {
    auto* const made = new QPushButton(owner);
    made->setObjectName(QString::fromLatin1(objectName));
    return made;
  };
  mFontColor = button("mFontColor", groupBox2);
  mFontColor->setMinimumWidth(110);
  layout12->addWidget(mFontColor);
  mBackColor = button("mBackColor", groupBox2);
  mBackColor->setMinimumWidth(110);
  layout12->addWidget(mBackColor);
  colours->addLayout(layout12);

  auto* const layout11 = new QVBoxLayout();
  layout11->setObjectName(QStringLiteral("layout11"));
  layout11->setSpacing(6);
  // This spacer and its twin below the label share the spare height, which keeps the example
  // centred beside the two buttons.
  layout11->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
  mColorExample = new QLabel(groupBox2);
  mColorExample->setObjectName(QStringLiteral("mColorExample"));
  mColorExample->setMinimumWidth(110);
  mColorExample->setFrameShape(QFrame::Panel);
  mColorExample->setFrameShadow(QFrame::Raised);
  // A label does not paint its background by default; without this line the chosen background
  // colour would not show.
  mColorExample->setAutoFillBackground(true);
  QPalette example = mColorExample->palette();
  // The initial event background. The text colour is not set, so it starts as the one the label
  // inherits.
  example.setColor(QPalette::Window, QColor(255, 247, 229));
  mColorExample->setPalette(example);
  layout11->addWidget(mColorExample);
  layout11->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
  colours->addLayout(layout11);
  boxLayout->addLayout(colours);
  dialogLayout->addWidget(groupBox2);

  mNewCalendarAvatar = button("mNewCalendarAvatar", this);
  dialogLayout->addWidget(mNewCalendarAvatar);

  auto* const layout7 = new QHBoxLayout();
  layout7->setObjectName(QStringLiteral("layout7"));
  layout7->setSpacing(6);
  // Takes up the free width and so pushes the three buttons to the right edge.
  layout7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  // Adds each button to the row as it is made, so the order of the calls below is the order on the
  // screen. The size limit keeps the icon buttons small, whatever their text.
  auto formButton = [&](char const* objectName, char const* icon) {
    QPushButton* const made = button(objectName, this);
    made->setMaximumSize(70, 25);
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    layout7->addWidget(made);
    return made;
  };
  mNewCalendarOK = formButton("mNewCalendarOK", "ok.png");
  // Enter in the name field then works like a click on OK.
  mNewCalendarOK->setDefault(true);
  mNewCalendarCancel = formButton("mNewCalendarCancel", "cancel.png");
  mNewCalendarHelp = formButton("mNewCalendarHelp", "help.png");
  dialogLayout->addLayout(layout7);

  // Must come before the resize, since the minimum size depends on the texts. Called from a
  // constructor, it runs this class's version even if a derived class overrides it.
  languageChange();
  // Takes the larger value for width and height separately: a minimum of 300 x 180 would give 300
  // x 212.
  resize(QSize(274, 212).expandedTo(minimumSizeHint()));

  // The slots are named through this class but are virtual, so a click reaches the override of the
  // derived dialog.
  connect(mNewCalendarOK, &QPushButton::clicked, this, &NewCalendarDlgBase::newCalendarOKclicked);
  connect(mNewCalendarCancel, &QPushButton::clicked, this, &NewCalendarDlgBase::newCalendarCancelClicked);
  connect(mNewCalendarHelp, &QPushButton::clicked, this, &NewCalendarDlgBase::newCalendarHelpClicked);
  connect(mFontColor, &QPushButton::clicked, this, &NewCalendarDlgBase::fontColorClicked);
  connect(mNewCalendarAvatar, &QPushButton::clicked, this, &NewCalendarDlgBase::newCalendarAvatarClicked);
  connect(mBackColor, &QPushButton::clicked, this, &NewCalendarDlgBase::backColorClicked);
}

// The widgets need no deleting here: each has the form or the group box as parent, and Qt deletes
// children with their parent.
NewCalendarDlgBase::~NewCalendarDlgBase() = default;

// Holds the visible texts in one place, so that it can be called again to apply another
// translation without rebuilding the form.
void NewCalendarDlgBase::languageChange()
{
  setWindowTitle(tr("New Calendar"));
  mNewCalendarNameText->setText(tr("Name:"));
  groupBox2->setTitle(tr("Calendar's event colors"));
  mFontColor->setText(tr("Font ..."));
  mBackColor->setText(tr("Background ..."));
  mColorExample->setText(tr("Example event"));
  mNewCalendarAvatar->setText(tr("Avatar..."));
  mNewCalendarOK->setText(tr("&OK"));
  // Has to follow setText(), which resets a button's shortcut to the one marked by & in the text.
  // The same order holds for Cancel and Help.
  mNewCalendarOK->setShortcut(QKeySequence(tr("Alt+O")));
  mNewCalendarOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  mNewCalendarCancel->setText(tr("&Cancel"));
  mNewCalendarCancel->setShortcut(QKeySequence(tr("Alt+C")));
  mNewCalendarCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  mNewCalendarHelp->setText(tr("&Help"));
  mNewCalendarHelp->setShortcut(QKeySequence(tr("Alt+H")));
  mNewCalendarHelp->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

// This slot and those below are empty and not pure virtual, so the form can also be created by
// itself; its buttons then do nothing.
void NewCalendarDlgBase::newCalendarOKclicked() {}

void NewCalendarDlgBase::newCalendarCancelClicked() {}

void NewCalendarDlgBase::newCalendarHelpClicked() {}

void NewCalendarDlgBase::fontColorClicked() {}

void NewCalendarDlgBase::newCalendarAvatarClicked() {}

void NewCalendarDlgBase::backColorClicked() {}
