/*
 * Builds the two-page set-up form in code and leaves its work to a subclass. The constructor
 * creates the widgets without captions, nests them in layouts, lets languageChange fill in the
 * texts, and only then fixes the size and connects the buttons. The widgets and layouts belong to
 * the dialog through Qt's parent links, so nothing is deleted by hand. OK and Cancel merely end
 * the dialog with accept or reject; storing the settings is up to whoever runs it.
 */
#include "plugins/clientsync/CCHsyncSetupDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The What's This texts end in a run of empty lines before their example, so that the example
// shows apart at the foot of the help window: 68 groups of five or six line feeds, blanks between.
QString helpFiller()
{
  QString filler;
  for (int group = 0; group < 68; ++group) {
    if (group > 0)
      filler += QLatin1Char(' ');
    // Every third group is the short one: 22 of the 68 groups hold five line feeds and 46 hold
    // six, 386 in all, with 67 blanks between them.
    filler += QString(group % 3 == 2 ? 5 : 6, QLatin1Char('\n'));
  }
  return filler;
}

// The label stays empty here; its text comes from languageChange, so that it can be translated
// again later.
QLabel* addLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* addLineEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// A maximumWidth of 0 leaves the width to the layout. The row may still be without a parent when
// the button joins it, since the button gets its own parent at once.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, char const* name, char const* picture, int maximumWidth)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // Buttons in a QDialog are auto-default unless told otherwise, and the one with the focus would
  // then take the Enter key from OK.
  button->setAutoDefault(false);
  if (maximumWidth > 0)
    button->setMaximumWidth(maximumWidth);
  row->addWidget(button);
  return button;
}

// Hands back the layout in its own type, so that one call can create it, set it up and assign it
// to a QVBoxLayout, QHBoxLayout or QGridLayout member. The outer layouts pass a margin of 11 and
// the nested ones 0, which keeps the margins from adding up.
template <typename Layout>
Layout* namedLayout(Layout* layout, char const* name, int margin, int spacing)
{
  layout->setObjectName(QString::fromLatin1(name));
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return layout;
}

} // namespace

CCHsyncSetupDlgBase::CCHsyncSetupDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A null or empty name falls back to the class name, so the object name is never empty.
  setObjectName(name && *name ? QString::fromUtf8(name) : QStringLiteral("CCHsyncSetupDlgBase"));
  setModal(modal);
  CCHsyncSetupDlgBaseLayout = namedLayout(new QVBoxLayout(this), "CCHsyncSetupDlgBaseLayout", 11, 6);

  tabWidget3 = new QTabWidget(this);
  tabWidget3->setObjectName(QStringLiteral("tabWidget3"));

  tab = new QWidget(tabWidget3);
  tab->setObjectName(QStringLiteral("tab"));
  tabLayout = namedLayout(new QVBoxLayout(tab), "tabLayout", 11, 6);
  // Created without a parent; addLayout further down hands it to the page's layout, which owns it
  // from then on.
  layout4 = namedLayout(new QGridLayout(), "layout4", 0, 6);
  textLabel1 = addLabel(tab, "textLabel1");
  layout4->addWidget(textLabel1, 0, 0);
  mDBname = addLineEdit(tab, "mDBname");
  layout4->addWidget(mDBname, 0, 1);
  textLabel2 = addLabel(tab, "textLabel2");
  layout4->addWidget(textLabel2, 1, 0);
  mUsername = addLineEdit(tab, "mUsername");
  layout4->addWidget(mUsername, 1, 1);
  textLabel3 = addLabel(tab, "textLabel3");
  layout4->addWidget(textLabel3, 2, 0);
  mPassword = addLineEdit(tab, "mPassword");
  // Masks only what is shown: text() still returns the password as typed.
  mPassword->setEchoMode(QLineEdit::Password);
  layout4->addWidget(mPassword, 2, 1);
  textLabel4 = addLabel(tab, "textLabel4");
  layout4->addWidget(textLabel4, 3, 0);
  mHostname = addLineEdit(tab, "mHostname");
  layout4->addWidget(mHostname, 3, 1);
  tabLayout->addLayout(layout4);

  layout29 = namedLayout(new QHBoxLayout(), "layout29", 0, 6);
  textLabel1_2 = addLabel(tab, "textLabel1_2");
  layout29->addWidget(textLabel1_2);
  mExportIncrement = addLineEdit(tab, "mExportIncrement");
  mExportIncrement->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The fixed width overrules the Expanding policy, so the field stays 30 pixels wide and the
  // spacer behind the combo box takes up the slack.
  mExportIncrement->setFixedWidth(30);
  layout29->addWidget(mExportIncrement);
  mExportInterval = new QComboBox(tab);
  mExportInterval->setObjectName(QStringLiteral("mExportInterval"));
  mExportInterval->setEditable(false);
  layout29->addWidget(mExportInterval);
  spacer2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout29->addItem(spacer2);
  tabLayout->addLayout(layout29);
  // The title is empty for now; languageChange finds the page by its widget and names it.
  tabWidget3->addTab(tab, QString());

  tab_2 = new QWidget(tabWidget3);
  tab_2->setObjectName(QStringLiteral("tab_2"));
  tabLayout_2 = namedLayout(new QVBoxLayout(tab_2), "tabLayout_2", 11, 6);
  textEdit2 = new QTextEdit(tab_2);
  textEdit2->setObjectName(QStringLiteral("textEdit2"));
  textEdit2->setReadOnly(true);
  tabLayout_2->addWidget(textEdit2);
  layout30 = namedLayout(new QHBoxLayout(), "layout30", 0, 6);
  textLabel2_2 = addLabel(tab_2, "textLabel2_2");
  layout30->addWidget(textLabel2_2);
  lineEdit10 = addLineEdit(tab_2, "lineEdit10");
  lineEdit10->setMaximumWidth(50);
  layout30->addWidget(lineEdit10);
  textLabel3_2 = addLabel(tab_2, "textLabel3_2");
  layout30->addWidget(textLabel3_2);
  spacer3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout30->addItem(spacer3);
  tabLayout_2->addLayout(layout30);
  tabWidget3->addTab(tab_2, QString());
  CCHsyncSetupDlgBaseLayout->addWidget(tabWidget3);

  spacer5 = new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
  CCHsyncSetupDlgBaseLayout->addItem(spacer5);
  layout31 = namedLayout(new QHBoxLayout(), "layout31", 0, 6);
  spacer4 = new QSpacerItem(16, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout31->addItem(spacer4);
  mSynchronizeNow = addButton(this, layout31, "mSynchronizeNow", "lightning.png", 0);
  mOK = addButton(this, layout31, "mOK", "ok.png", 60);
  mOK->setDefault(true);
  mCancel = addButton(this, layout31, "mCancel", "cancel.png", 75);
  mHelp = addButton(this, layout31, "mHelp", "help.png", 75);
  CCHsyncSetupDlgBaseLayout->addLayout(layout31);

  // Every widget must exist by now, as this dereferences them without a check. Called from a
  // constructor, it runs this class's version even when a subclass overrides it.
  languageChange();
  // Comes after the texts, because the minimum size depends on them: a hint of 400 by 220 would
  // give 400 by 243.
  resize(QSize(376, 243).expandedTo(minimumSizeHint()));

  connect(mOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The slot is virtual, so a click reaches the subclass's override through this one connection.
  connect(mSynchronizeNow, &QPushButton::clicked, this, &CCHsyncSetupDlgBase::synchronizeNowClicked);

  setTabOrder(mDBname, mUsername);
  setTabOrder(mUsername, mPassword);
  setTabOrder(mPassword, mHostname);
  setTabOrder(mHostname, mOK);
  setTabOrder(mOK, mCancel);
  setTabOrder(mCancel, mHelp);
}

CCHsyncSetupDlgBase::~CCHsyncSetupDlgBase() = default;

// Resets field contents as well as captions: the increment returns to 15, the interval to its
// first entry and the scroll buffer to 10000. Stored settings therefore have to be loaded after
// this call, and a later call discards what was entered in those fields.
void CCHsyncSetupDlgBase::languageChange()
{
  setWindowTitle(tr("Setup CCH database synchronization"));
  textLabel1->setText(tr("Database Name"));
  textLabel2->setText(tr("Username"));
  textLabel3->setText(tr("Password"));
  textLabel4->setText(tr("Hostname"));
  textLabel1_2->setText(tr("Synchronize database every"));
  mExportIncrement->setText(tr("15"));
  QString const filler = helpFiller();
  mExportIncrement->setWhatsThis(
    tr("Enter the desired length of time in numbers then select the desired increment in the next field.  "
       "The time increment that is set in this field is applied to the action that is selected below.") +
    filler + tr(" For example, enter \"10\" for 10 minutes."));
  // Emptied first, so that a repeated call does not list the entries twice. The first entry added
  // to an empty box becomes the current one, which makes the initial schedule 15 minutes.
  mExportInterval->clear();
  mExportInterval->addItem(tr("Minutes"));
  mExportInterval->addItem(tr("Hours"));
  mExportInterval->setWhatsThis(
    tr("Select the desired increment of time.  "
       "The time increment that is set in this field is applied to the action that is selected below.") +
    filler + tr(" For example, select \"minutes\" for 10 minutes."));
  tabWidget3->setTabText(tabWidget3->indexOf(tab), tr("Settings"));
  textLabel2_2->setText(tr("Scroll buffer:"));
  lineEdit10->setText(tr("10000"));
  textLabel3_2->setText(tr("lines"));
  tabWidget3->setTabText(tabWidget3->indexOf(tab_2), tr("Log"));
  mSynchronizeNow->setText(tr("&Synchronize Now"));
  // Has to follow setText, which replaces the button's shortcut with the one it derives from the
  // ampersand.
  mSynchronizeNow->setShortcut(QKeySequence(tr("Alt+S")));
  mOK->setText(tr("&OK"));
  mOK->setShortcut(QKeySequence(tr("Alt+O")));
  mCancel->setText(tr("&Cancel"));
  mCancel->setShortcut(QKeySequence(tr("Alt+C")));
  mHelp->setText(tr("&Help"));
  mHelp->setShortcut(QKeySequence(tr("Alt+H")));
}

void CCHsyncSetupDlgBase::synchronizeNowClicked()
{
  qWarning("CCHsyncSetupDlgBase::synchronizeNowClicked(): Not implemented yet");
}
