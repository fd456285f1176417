/*
 * Builds the contact panel's form in code: a splitter with the query bar and the search bar on
 * top, the contact list below. The constructor creates the widgets, then has languageChange fill
 * in their texts, then sizes the panel and connects the search triggers. The widgets have Qt
 * parents, which delete them, so the destructor has nothing to do. A derived class gives the
 * search its work by overriding onSearchClicked.
 */
#include "contacts/ContactsPanelBase.h"

#include "contacts/ContactListView.h"
#include "documents/contactdialogs/ContactSelectorDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

namespace {

// A bar of the splitter: a widget with a horizontal layout of the same name, without margin or
// spacing.
QHBoxLayout* splitterBar(QSplitter* splitter, char const* name, QWidget*& bar)
{
  // A QSplitter takes in a child widget as it is created, so the order of the calls places the
  // bars: the query bar first, the search bar second.
  bar = new QWidget(splitter);
  bar->setObjectName(QString::fromLatin1(name));
  auto* const layout = new QHBoxLayout(bar);
  layout->setObjectName(QString::fromLatin1(name));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

} // namespace

ContactsPanelBase::ContactsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
  // Without a name the panel goes by its class name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ContactsPanelBase"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ContactsPanelBaseLayout = new QVBoxLayout(this);
  ContactsPanelBaseLayout->setObjectName(QStringLiteral("ContactsPanelBaseLayout"));
  ContactsPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  ContactsPanelBaseLayout->setSpacing(0);

  mQuerySplitter = new QSplitter(Qt::Horizontal, this);
  mQuerySplitter->setObjectName(QStringLiteral("mQuerySplitter"));
  mQueryLayoutLayout = splitterBar(mQuerySplitter, "mQueryLayout", mQueryLayout);
  mQueryLabel = new QLabel(mQueryLayout);
  mQueryLabel->setObjectName(QStringLiteral("mQueryLabel"));
  mQueryLayoutLayout->addWidget(mQueryLabel);
  mQueryComboBox = new QComboBox(mQueryLayout);
  mQueryComboBox->setObjectName(QStringLiteral("mQueryComboBox"));
  mQueryComboBox->setEditable(false);
  mQueryComboBox->setMinimumWidth(150);
  mQueryComboBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  mQueryLayoutLayout->addWidget(mQueryComboBox);

  mSearchLayoutLayout = splitterBar(mQuerySplitter, "mSearchLayout", mSearchLayout);
  mSearchLabel = new QLabel(mSearchLayout);
  mSearchLabel->setObjectName(QStringLiteral("mSearchLabel"));
  mSearchLayoutLayout->addWidget(mSearchLabel);
  mSearchForLineEdit = new QLineEdit(mSearchLayout);
  mSearchForLineEdit->setObjectName(QStringLiteral("mSearchForLineEdit"));
  // QLineEdit also cuts text set by the program, so a search text handed to the panel keeps at
  // most 100 characters.
  mSearchForLineEdit->setMaxLength(100);
  mSearchLayoutLayout->addWidget(mSearchForLineEdit);
  mSearchButton = new QPushButton(mSearchLayout);
  mSearchButton->setObjectName(QStringLiteral("mSearchButton"));
  mSearchButton->setDefault(true);
  mSearchButton->setMaximumSize(70, 25);
  mSearchButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("search.png")));
  mSearchLayoutLayout->addWidget(mSearchButton);
  ContactsPanelBaseLayout->addWidget(mQuerySplitter);

  mContactListView = new ContactListView(this, "mContactListView");
  ContactSelectorDlgBase::SetUpContactList(mContactListView);
  ContactsPanelBaseLayout->addWidget(mContactListView);

  // Needs the labels, fields, button and list to exist, and comes before the resize because the
  // minimum size hint depends on the texts. Called from the constructor, it runs this class's
  // version even if a derived class overrides it.
  languageChange();
  // The larger value wins in each direction: a hint of 600 by 150 gives 600 by 171.
  resize(QSize(582, 171).expandedTo(minimumSizeHint()));

  // The slot is virtual, so a click or the Return key in the search field runs the override of the
  // derived class.
  connect(mSearchButton, &QPushButton::clicked, this, &ContactsPanelBase::onSearchClicked);
  connect(mSearchForLineEdit, &QLineEdit::returnPressed, this, &ContactsPanelBase::onSearchClicked);
}

ContactsPanelBase::~ContactsPanelBase() = default;

// Can be run again to renew the texts, as it creates nothing and just sets properties on existing
// widgets.
void ContactsPanelBase::languageChange()
{
  setWindowTitle(tr("ContactsPanel"));
  mQueryLabel->setText(tr("Query:"));
  mQueryComboBox->setWhatsThis(tr("From the drop down list, select the type to search on."));
  mSearchLabel->setText(tr("Search For:"));
  mSearchForLineEdit->setWhatsThis(
    tr("Type the appropriate name or number corresponding to the search type to search for. If the whole number or "
       "name, etc is not known, enter as much of the information as possible."));
  mSearchButton->setText(tr("&Search"));
  // Has to follow setText, which replaces the button's shortcut by the one it derives from the "&"
  // in the text.
  mSearchButton->setShortcut(QKeySequence(tr("Alt+S")));
  mSearchButton->setWhatsThis(tr("To initiate the search, click this button."));
  ContactSelectorDlgBase::SetContactColumnTitles(mContactListView);
  mContactListView->setWhatsThis(
    tr("This screen list all of the contacts associated with the user group above.  A contact may be listed in more "
       "than one user group. Select a new user group from the drop down box to view the contacts for that group."));
}

void ContactsPanelBase::onSearchClicked() {}
