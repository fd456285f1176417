/*
 * Lays out the contact selector as three rows, gives the widgets their translated texts and
 * connects their signals to virtual slots that a subclass overrides. The constructor builds the
 * widgets without texts, lets languageChange fill them in, and only then sizes the window and
 * makes the connections. The column setup is static and takes any LegacyListView, so other contact
 * lists can have the same columns.
 */
#include "documents/contactdialogs/ContactSelectorDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Buttons appear in their row in the order of the calls. The text is left to languageChange;
// parent owns the button, and the layout only places it.
QPushButton* selectorButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setMaximumSize(70, 25);
  into->addWidget(button);
  return button;
}

QLabel* selectorLabel(QWidget* parent, char const* name, QBoxLayout* into)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  into->addWidget(label);
  return label;
}

} // namespace

ContactSelectorDlgBase::ContactSelectorDlgBase(QWidget* parent, char const* name) : QDialog(parent)
{
  // The name has to be in place before a subclass constructor runs: ContactSelectorDlg uses it as
  // the key of its searches and results.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ContactSelectorDlgBase"));
  setModal(true);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  ContactSelectorDlgBaseLayout = new QVBoxLayout(this);
  ContactSelectorDlgBaseLayout->setObjectName(QStringLiteral("ContactSelectorDlgBaseLayout"));
  ContactSelectorDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ContactSelectorDlgBaseLayout->setSpacing(6);

  // Made without a parent; addLayout below hands the row to the main layout.
  Layout10 = new QHBoxLayout();
  Layout10->setObjectName(QStringLiteral("Layout10"));
  Layout10->setSpacing(6);
  TextLabel2 = selectorLabel(this, "TextLabel2", Layout10);
  mQueryComboBox = new QComboBox(this);
  mQueryComboBox->setObjectName(QStringLiteral("mQueryComboBox"));
  // Not being editable, the combo's current text is one of its entries or empty, so Search cannot
  // receive a query typed by hand.
  mQueryComboBox->setEditable(false);
  mQueryComboBox->setMinimumWidth(150);
  Layout10->addWidget(mQueryComboBox);
  TextLabel3 = selectorLabel(this, "TextLabel3", Layout10);
  mSearchForLineEdit = new QLineEdit(this);
  mSearchForLineEdit->setObjectName(QStringLiteral("mSearchForLineEdit"));
  // The limit also applies to setText: a restored search text of 120 characters would be cut to
  // 100.
  mSearchForLineEdit->setMaxLength(100);
  Layout10->addWidget(mSearchForLineEdit);
  mSearchButton = selectorButton(this, "mSearchButton", "search.png", Layout10);
  // Enter starts a search until ContactSelectorDlg makes OK the default on a selection.
  mSearchButton->setDefault(true);
  ContactSelectorDlgBaseLayout->addLayout(Layout10);

  mContactListView = new SmartListView(this, "mContactListView");
  // The columns must exist before languageChange runs, because that only renames columns by their
  // index.
  SetUpContactList(mContactListView);
  ContactSelectorDlgBaseLayout->addWidget(mContactListView);

  layout3 = new QHBoxLayout();
  layout3->setObjectName(QStringLiteral("layout3"));
  layout3->setSpacing(6);
  mStatusLabel = selectorLabel(this, "mStatusLabel", layout3);
  // Takes up the spare width, keeping the status note at the left and the buttons at the right.
  layout3->addSpacerItem(new QSpacerItem(240, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = selectorButton(this, "mOKButton", "ok.png", layout3);
  mOKButton->setDefault(false);
  mCancelButton = selectorButton(this, "mCancelButton", "cancel.png", layout3);
  mHelpButton = selectorButton(this, "mHelpButton", "help.png", layout3);
  ContactSelectorDlgBaseLayout->addLayout(layout3);

  // Called before the resize because minimumSizeHint depends on the texts. Each dimension grows
  // separately: a form needing 700 by 400 opens at 700 by 477. From a constructor this call runs
  // this class's version, not an override in a subclass.
  languageChange();
  resize(QSize(648, 477).expandedTo(minimumSizeHint()));

  // The slots are virtual, so a connection to the base method still runs the subclass's override
  // when the signal fires.
  connect(mCancelButton, &QPushButton::clicked, this, &ContactSelectorDlgBase::onCancelClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &ContactSelectorDlgBase::onHelpClicked);
  connect(mSearchButton, &QPushButton::clicked, this, &ContactSelectorDlgBase::onSearchClicked);
  connect(mOKButton, &QPushButton::clicked, this, &ContactSelectorDlgBase::onOKClicked);
  // The list's signals are connected by text, so a changed name or parameter type is noticed only
  // at run time, when connect fails.
  connect(mContactListView, SIGNAL(doubleClicked(LegacyListViewItem*)), this,
          SLOT(contactListViewDoubleClicked(LegacyListViewItem*)));
  connect(mSearchForLineEdit, &QLineEdit::returnPressed, this, &ContactSelectorDlgBase::onSearchClicked);
  connect(mContactListView, SIGNAL(selectionChanged()), this, SLOT(contactListViewSelectionChanged()));
  connect(mQueryComboBox, &QComboBox::activated, this, &ContactSelectorDlgBase::queryComboBoxActivated);
  connect(mSearchForLineEdit, &QLineEdit::textChanged, this, &ContactSelectorDlgBase::searchForLineEditTextChanged);
}

// The widgets are children of the dialog and the layouts belong to it, so Qt deletes them.
ContactSelectorDlgBase::~ContactSelectorDlgBase() = default;

namespace {

// The order here is the column order for both callers. ShowIn takes its value keys from the
// titles, so "Client ID" reads the value ClientID, and a changed title changes what the column
// shows.
QStringList contactColumnTitles()
{
  // The blanks after "Email" widen its column; the value read is still "Email".
  return {ContactSelectorDlgBase::tr("First Name"),   ContactSelectorDlgBase::tr("Last Name"),
          ContactSelectorDlgBase::tr("Client ID"),    ContactSelectorDlgBase::tr("Phone Number"),
          ContactSelectorDlgBase::tr("Phone Ext"),    ContactSelectorDlgBase::tr("Email                    "),
          ContactSelectorDlgBase::tr("Company Name")};
}

} // namespace

void ContactSelectorDlgBase::SetUpContactList(LegacyListView* list)
{
  // Adds to whatever columns the list has, so it should run once per list; a second call would add
  // another seven.
  for (QString const& title : contactColumnTitles())
    list->addColumn(title);
  // Only a starting mode: ContactSelectorDlg changes it to Single when one contact is wanted.
  list->setSelectionMode(LegacyListView::Extended);
  list->setAllColumnsShowFocus(true);
  list->setShowSortIndicator(true);
}

void ContactSelectorDlgBase::SetContactColumnTitles(LegacyListView* list)
{
  QStringList const titles = contactColumnTitles();
  // Works by position, 0 to 6, and so expects a list already set up by SetUpContactList.
  for (int column = 0; column < titles.size(); ++column)
    list->setColumnText(column, titles[column]);
}

void ContactSelectorDlgBase::languageChange()
{
  // Running this again after setAlternateCaption puts the standard title back. The status label is
  // left out because its text depends on the selection.
  setWindowTitle(tr("Contact Selector Dialog"));
  TextLabel2->setText(tr("Query:"));
  mQueryComboBox->setWhatsThis(tr("From the drop down list, select the type to search on."));
  TextLabel3->setText(tr("Search For:"));
  mSearchForLineEdit->setWhatsThis(
    tr("Type the appropriate name or number corresponding to the search type to search for. If the whole number or "
       "name, etc is not known, enter as much of the information as possible."));
  // The "&" marks the shortcut letter; S, O, C and H are distinct across the four buttons.
  mSearchButton->setText(tr("&Search"));
  mSearchButton->setWhatsThis(tr("To initiate the search, click this button."));
  SetContactColumnTitles(mContactListView);
  mContactListView->setWhatsThis(
    tr("This screen list all of the contacts associated with the user group above.  A contact may be listed in more "
       "than one user group. Select a new user group from the drop down box to view the contacts for that group."));
  mOKButton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

// Empty bodies rather than pure virtual methods let the form be created on its own, and let a
// subclass override just the slots it needs.
void ContactSelectorDlgBase::onSearchClicked() {}
void ContactSelectorDlgBase::onOKClicked() {}
void ContactSelectorDlgBase::onCancelClicked() {}
void ContactSelectorDlgBase::onHelpClicked() {}
void ContactSelectorDlgBase::contactListViewDoubleClicked(LegacyListViewItem*) {}
void ContactSelectorDlgBase::contactListViewSelectionChanged() {}
void ContactSelectorDlgBase::queryComboBoxActivated(int) {}
void ContactSelectorDlgBase::searchForLineEditTextChanged(QString const&) {}
