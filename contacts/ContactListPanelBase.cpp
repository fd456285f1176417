/*
 * Builds the form of the contact list in code: the query bar above the list, then the actions, the
 * toolbar, the texts and the signal connections. The order matters, because languageChange writes
 * to nearly every widget and action and so can run only once they exist, and the connections come
 * last, when the form is complete. The signals are tied to virtual slots, so a subclass gives a
 * button its work by overriding the slot, without connecting again. Texts are kept apart from
 * construction, so they can be set again by calling languageChange.
 */
#include "contacts/ContactListPanelBase.h"

#include "documents/contactdialogs/ContactSelectorDlgBase.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "network/ServerComm.h"
#include "skillsdk/VesklistView.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The window becomes the action's parent and deletes it. The action has no text or shortcut until
// languageChange calls setPanelActionTexts.
QAction* panelAction(QObject* window, char const* name, char const* picture)
{
  auto* const action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return action;
}

// Qt 3's texts of an action: the tool button shows `text`, a menu `menuText`.
void setPanelActionTexts(QAction* action, QString const& text, QString const& menuText, QString const& toolTip,
                         QString const& accelerator, QString const& whatsThis)
{
  // Set apart from the menu text because the two differ: the button for mNewAction reads "New",
  // while a menu shows "&New Contact" with N as its mnemonic.
  action->setIconText(text);
  action->setText(menuText);
  // An empty tool tip falls back to the button text: mImportAction passes QString() and so shows
  // "Import Contact".
  action->setToolTip(toolTip.isEmpty() ? text : toolTip);
  // An empty accelerator gives an empty key sequence, which leaves the action without a shortcut,
  // as for mAcctExecAction.
  action->setShortcut(QKeySequence(accelerator));
  action->setWhatsThis(whatsThis);
}

} // namespace

ContactListPanelBase::ContactListPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QMainWindow(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ContactListPanelBase"));
  // A main window is a window of its own; the form is a widget inside its parent, unless the flags
  // ask for a window.
  if (parent && !(fl & Qt::Window))
    setWindowFlags(fl);
  // Called for its side effect: QMainWindow creates the status bar on the first call.
  statusBar();
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);

  // Passing the central widget installs this as its layout. Layout10 below starts without a parent
  // and is owned from the addLayout call on.
  ContactListPanelBaseLayout = new QVBoxLayout(central);
  ContactListPanelBaseLayout->setObjectName(QStringLiteral("ContactListPanelBaseLayout"));
  ContactListPanelBaseLayout->setContentsMargins(2, 2, 2, 2);
  ContactListPanelBaseLayout->setSpacing(0);
  Layout10 = new QHBoxLayout();
  Layout10->setObjectName(QStringLiteral("Layout10"));
  Layout10->setContentsMargins(0, 0, 0, 0);
  Layout10->setSpacing(6);

  mQueryTextLabel = new QLabel(central);
  mQueryTextLabel->setObjectName(QStringLiteral("mQueryTextLabel"));
  Layout10->addWidget(mQueryTextLabel);
  mQueryComboBox = new QComboBox(central);
  mQueryComboBox->setObjectName(QStringLiteral("mQueryComboBox"));
  // The combo box, the line edit and the search button start disabled together, so a new form can
  // start no search by click or by Enter until they are enabled.
  mQueryComboBox->setEnabled(false);
  // Expanding lets the combo box share the bar's spare width with the line edit, while the minimum
  // widths keep both usable in a narrow window.
  mQueryComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  mQueryComboBox->setMinimumWidth(100);
  Layout10->addWidget(mQueryComboBox);
  mSearchForTextLabel = new QLabel(central);
  mSearchForTextLabel->setObjectName(QStringLiteral("mSearchForTextLabel"));
  Layout10->addWidget(mSearchForTextLabel);
  mSearchForLineEdit = new QLineEdit(central);
  mSearchForLineEdit->setObjectName(QStringLiteral("mSearchForLineEdit"));
  mSearchForLineEdit->setEnabled(false);
  mSearchForLineEdit->setMinimumWidth(100);
  // Longer input, typed or pasted, is cut at 100 characters.
  mSearchForLineEdit->setMaxLength(100);
  Layout10->addWidget(mSearchForLineEdit);
  mSearchButton = new QPushButton(central);
  mSearchButton->setObjectName(QStringLiteral("mSearchButton"));
  mSearchButton->setEnabled(false);
  // Caps the button at 70 by 25 pixels, whatever its icon and translated text ask for.
  mSearchButton->setMaximumSize(70, 25);
  mSearchButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("search.png")));
  Layout10->addWidget(mSearchButton);
  ContactListPanelBaseLayout->addLayout(Layout10);

  mContactListView = new VesklistView(central, "mContactListView");
  // The list's set-up is shared with ContactSelectorDlgBase, as are the column titles set in
  // languageChange, so a change there shows up here too.
  ContactSelectorDlgBase::SetUpContactList(mContactListView);
  ContactListPanelBaseLayout->addWidget(mContactListView);

  // The action pointers hold no valid value before these lines, so a new action must be created
  // here, ahead of the toolbar and languageChange, which use them.
  mNewAction = panelAction(this, "mNewAction", "newContact24.png");
  mEditAction = panelAction(this, "mEditAction", "editContact24.png");
  mDeleteAction = panelAction(this, "mDeleteAction", "delete24.png");
  mDigitalFileAction = panelAction(this, "mDigitalFileAction", "open24.png");
  mEmailAction = panelAction(this, "mEmailAction", "sendEmail24.png");
  mStartProjectAction = panelAction(this, "mStartProjectAction", "startProject24.png");
  mStartWizardAction = panelAction(this, "mStartWizardAction", "wizard24.png");
  mReportAction = panelAction(this, "mReportAction", "report24.png");
  mImportAction = panelAction(this, "mImportAction", "import24.png");
  mWhatsThisAction = panelAction(this, "mWhatsThisAction", "whatThis24.png");
  mHelpAction = panelAction(this, "mHelpAction", "help24.png");
  mPrivateClientSiteAction = panelAction(this, "mPrivateClientSiteAction", "privateClientSiteFolder24.png");
  mNewContactNoteAction = panelAction(this, "mNewContactNoteAction", "newContactNote24.png");
  mDocSearchAction = panelAction(this, "mDocSearchAction", "details24.png");
  mAcctExecAction = panelAction(this, "mAcctExecAction", "relatedContact24.png");

  Toolbar = new QToolBar(QString(), this);
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, Toolbar);
  // The order of the lists is the order of the buttons. Qt fires an action's shortcut through a
  // widget the action was added to, so the toolbar also makes keys such as Ctrl+N work.
  // mImportAction, mPrivateClientSiteAction and mNewContactNoteAction are not added to it.
  Toolbar->addActions({mNewAction, mEditAction, mDeleteAction, mDigitalFileAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mEmailAction, mReportAction, mStartProjectAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mAcctExecAction, mStartWizardAction, mDocSearchAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisAction, mHelpAction});
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  // A virtual call in a constructor runs this class's version, even when a subclass overrides it.
  // It comes before resize because the minimum size hint depends on the texts.
  languageChange();
  // Takes the larger value in each direction: a hint of 700 by 300 would give a window of 700 by
  // 458.
  resize(QSize(677, 458).expandedTo(minimumSizeHint()));

  // A pointer to a virtual member still calls the override, so ContactListPanel's versions run
  // although its constructor connects none of these. The other actions get no handler here.
  connect(mWhatsThisAction, &QAction::triggered, this, &ContactListPanelBase::onWhatsThisButtonClicked);
  connect(mStartWizardAction, &QAction::triggered, this, &ContactListPanelBase::startWizardClicked);
  // This form of connect looks the names up at run time: renaming either one still compiles, but
  // the actions would stop following the selection. Being connected after languageChange, it
  // misses the clearing and filling of the list done there.
  connect(mContactListView, SIGNAL(selectionChanged()), this, SLOT(updateCmdUI()));
  connect(mSearchButton, &QPushButton::clicked, this, &ContactListPanelBase::onSearchClicked);
  connect(mSearchForLineEdit, &QLineEdit::returnPressed, this, &ContactListPanelBase::onSearchClicked);
}

// Nothing to delete by hand: the widgets, actions and layouts go with their Qt parents.
ContactListPanelBase::~ContactListPanelBase() = default;

// Can be called again, since tr looks up each text at the time of the call. It also resets the
// list to the syncing row, so calling it on a filled list drops the contacts until the next
// refresh.
void ContactListPanelBase::languageChange()
{
  setWindowTitle(tr("ContactListPanel"));
  mQueryTextLabel->setText(tr("Query:"));
  mQueryComboBox->setWhatsThis(tr("From the drop down list, select the type to search on."));
  mSearchForTextLabel->setText(tr("Search For:"));
  mSearchForLineEdit->setWhatsThis(
    tr("Type in a name or number that you want to find. The program will find anything that contains the search terms "
       "but will not include blank items. The program will default to displaying 100 items. You can change that "
       "default if you are the administrator of an account by clicking on the Messenger tab and selecting the "
       "Messenger pull-down menu. Choose Member Profiles from the Messenger menu and an internet browser window will "
       "be displayed. Choose DadavediVurara on the left hand side. Once the next screen is displayed, change the "
       "Maximum Matches to the number of contacts you want displayed."));
  mSearchButton->setText(tr("&Search"));
  // Must follow setText, which replaces a button's shortcut with the one from the ampersand in its
  // text. A translated label may carry another letter; this line then decides the key.
  mSearchButton->setShortcut(QKeySequence(tr("Alt+S")));
  mSearchButton->setWhatsThis(tr("To initiate the search, click this button."));
  ContactSelectorDlgBase::SetContactColumnTitles(mContactListView);
  // Without clear, a second call would leave two syncing rows, or one below the old contacts.
  mContactListView->clear();
  (new LegacyListViewItem(mContactListView))->setText(0, QString::fromUtf8(ServerComm::kSyncingWithServer));
  mContactListView->setWhatsThis(
    tr("This screen lists all of the contacts associated with the search parameters above. This list will be disabled "
       "(with \"syncing with server\" status) for non-internal resources."));

  // The key appears twice, in the tool tip for the reader and in the accelerator for Qt; a change
  // must be made in both. Both pass through tr, so a translation can change the key as well.
  setPanelActionTexts(mNewAction, tr("New"), tr("&New Contact"), tr("New Contact (Ctrl+N)"), tr("Ctrl+N"),
                      tr("Click on this button to set up a new contact."));
  setPanelActionTexts(mEditAction, tr("Edit"), tr("&Edit Contact"), tr("Edit Contact (Ctrl+E)"), tr("Ctrl+E"),
                      tr("By highlighting the contact name and clicking on the edit button, all contact information "
                         "can be edited. This button will be disabled if no contacts are selected."));
  setPanelActionTexts(mDeleteAction, tr("Delete"), tr("&Delete Contact"), tr("Delete Contact (Del)"), tr("Del"),
                      tr("To delete a contact, highlight the contact name and click delete. This button will be "
                         "disabled if no contacts are selected."));
  setPanelActionTexts(mDigitalFileAction, tr("Digital File"), tr("&Open Digital File"),
                      tr("Open Digital File (Ctrl+O)"), tr("Ctrl+O"),
                      tr("Highlight the contact name and click the \"Digital File\" button to go to the digital file "
                         "for the selected contact. This button will be disabled if no contacts are selected."));
  setPanelActionTexts(mEmailAction, tr("Email"), tr("Send E&mail"), tr("Send Email (Ctrl+M)"), tr("Ctrl+M"),
                      tr("Clicking on this button will open Vesk messenger.  This will allow e-mails to be sent. This "
                         "button will be disabled if no contacts are selected."));
  setPanelActionTexts(mStartProjectAction, tr("Project"), tr("Start Project"), tr("Start Project (Ctrl+S)"),
                      tr("Ctrl+S"),
                      tr("Click this button to start a new project for the selected contact. This button will be "
                         "disabled if no contacts are selected."));
  setPanelActionTexts(mStartWizardAction, tr("Assistant"), tr("Start Personal Assistant"),
                      tr("Start Personal Assistant (Ctrl+Shift+W)"), tr("Ctrl+Shift+W"),
                      tr("Click this button to start a personal assistant for the selected contact."));
  setPanelActionTexts(mReportAction, tr("Report"), tr("Generate &Report"), tr("Generate Report (Ctrl+Shift+R)"),
                      tr("Ctrl+Shift+R"),
                      tr("Click on this button to generate reports. This button will be disabled if no contacts are "
                         "selected."));
  setPanelActionTexts(mImportAction, tr("Import Contact"), tr("Import Contact"), QString(), tr("Ctrl+I"),
                      tr("To import contact data from another data base, click import button. This will open another "
                         "dialog box to ask where the data should be imported from."));
  // Triggering this action leads to onWhatsThisButtonClicked, which ContactListPanel overrides to
  // enter Qt's help mode. The texts shown there are those given to setWhatsThis in this method.
  setPanelActionTexts(mWhatsThisAction, tr("What's This"), tr("What's This"), tr("Context Sensitive Help (Shift+F1)"),
                      tr("Shift+F1"),
                      tr("Click here to put the cursor in \"What's This\" help mode.  You will be given specific help "
                         "on the next item you click on."));
  setPanelActionTexts(mHelpAction, tr("Help"), tr("Help"), tr("On-Line Help (F1)"), tr("F1"),
                      tr("Click here to view on-line help for this screen."));
  setPanelActionTexts(mPrivateClientSiteAction, tr("Preview Private Client Site"), tr("Preview Private Client Site"),
                      QString(), tr("Ctrl+R"), tr("Click this button to preview private client site"));
  setPanelActionTexts(mNewContactNoteAction, tr("New Contact Note"), tr("New Contact Note"), QString(),
                      tr("Ctrl+Shift+N"), tr("Add new contact note"));
  setPanelActionTexts(mDocSearchAction, tr("Doc Search"), tr("Document &Search"), tr("Document Search (Ctrl+/)"),
                      tr("Ctrl+/"),
                      tr("To <i>instantly</i> search for digital items using a few simple keywords, select one or "
                         "more contacts whose digital files may contain the digital items to be found and then click "
                         "this button."));
  // Qt shows this help as rich text because it recognises the tags, so a translation has to keep
  // them paired. The paragraphs are one string and are translated as a whole.
  setPanelActionTexts(mAcctExecAction, tr("Acct Exec"), tr("Account Executive"), tr("Account Executive"), QString(),
                      tr("<p>Click this button to list the contacts for which you are the account executive.</p>\n"
                         "<p>Select a name from this button's drop-down list to see all of the contacts for whom the "
                         "selected name is the account executive.</p>\n<p>To set a contact's account executive, click "
                         "on the contact (to highlight it) and then pick the <b>RuzizorEdezivu / Set Account "
                         "Executive</b> menu item.</p>"));
  // Qt uses this title to name the toolbar in the main window's context menu.
  Toolbar->setWindowTitle(tr("Toolbar"));
}

// The slots have empty bodies instead of being pure virtual, so the form can be created on its own
// and a subclass overrides just those it needs. ContactListPanel leaves
// onContactListViewContextMenuRequested as it is here.
void ContactListPanelBase::onWhatsThisButtonClicked() {}
void ContactListPanelBase::onHeaderSizeChange(int, int, int) {}
void ContactListPanelBase::updateCmdUI() {}
void ContactListPanelBase::onIndexChange(int, int, int) {}
void ContactListPanelBase::startWizardClicked() {}
void ContactListPanelBase::onContactListViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ContactListPanelBase::onSearchClicked() {}
