/*
 * Builds the Messages window in one pass and leaves its commands to a subclass. The constructor
 * makes the panes, then the actions, then the tool bar, has languageChange fill in the texts, and
 * connects signals to slots last. That order matters: languageChange dereferences the widgets, and
 * it clears the table, which must not reach a slot during construction. The slots are virtual, so
 * the connections made here run a subclass's override. Except for the What's This command, the
 * slot bodies here do nothing.
 */
#include "messenger/MessagesPanelBase.h"

#include "messenger/FormParts.h"
#include "messenger/MsgListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

// Leaves a complete window behind: when it returns, the form's pointers are set and the
// connections stand, so a subclass constructor can fill the tree and the table straight away.
// Signals raised by that filling already reach the slots.
MessagesPanelBase::MessagesPanelBase(QWidget* parent, char const* name, Qt::WindowFlags f) : QMainWindow(parent, f)
{
  // A null name falls back to the class name, so the object name is never left unset by a missing
  // argument.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MessagesPanelBase"));
  // The result is dropped on purpose: QMainWindow creates its status bar on the first call.
  statusBar();
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  setCentralWidget(FormWidget<QWidget>(this, "qt_central_widget"));
  QWidget* const central = centralWidget();
  // The layout belongs to the central widget, not to the window, because QMainWindow manages a
  // layout of its own for tool bars and status bar.
  MessagesPanelBaseLayout = FormLayout<QVBoxLayout>(central, "MessagesPanelBaseLayout", 5, 6);

  // A splitter takes in child widgets in the order they are created, so the tree becomes the left
  // pane and the table the right one. Swapping the two creations would swap the panes.
  mMessagesPanelSplitter = FormWidget<QSplitter>(central, "mMessagesPanelSplitter");
  mMessagesPanelSplitter->setOrientation(Qt::Horizontal);
  mMsgFolderTree = new MsgListView(mMessagesPanelSplitter, "mMsgFolderTree");
  // The column has to exist before languageChange runs, which sets its title again by index 0.
  mMsgFolderTree->addColumn(tr("Message Folders"));
  mMsgFolderTree->setAcceptDrops(true);
  mMsgFolderTree->setShowSortIndicator(true);
  mMsgFolderTree->setRootIsDecorated(true);
  mMsgFolderTree->setResizeMode(LegacyListView::LastColumn);
  mMsgFolderTree->setDefaultRenameAction(LegacyListView::Reject);
  mMsgTable = new MsgListView(mMessagesPanelSplitter, "mMsgTable");
  // The order fixes the column numbers: Date 0, From 1, To 2, Subject 3. languageChange lists the
  // titles in the same order and has to be changed together with this line.
  for (QString const& title : {tr("Date"), tr("From"), tr("To"), tr("Subject")})
    mMsgTable->addColumn(title);
  // Several messages can be selected at once, so the table's selectionChanged signal connected
  // below carries no row, while the tree's carries one.
  mMsgTable->setSelectionMode(LegacyListView::Extended);
  mMsgTable->setAllColumnsShowFocus(true);
  mMsgTable->setShowSortIndicator(true);
  MessagesPanelBaseLayout->addWidget(mMessagesPanelSplitter);

  // The actions get only their icons here; names, help and shortcuts follow in languageChange. A
  // null icon name, as for mRestore, means no picture.
  mNewFolderButton = FormAction(this, "mNewFolderButton", "newFolder24.png");
  mOpenButton = FormAction(this, "mOpenButton", "open24.png");
  mDeleteButton = FormAction(this, "mDeleteButton", "delete24.png");
  mSaveButton = FormAction(this, "mSaveButton", "save24.png");
  mImportButton = FormAction(this, "mImportButton", "import24.png");
  mExportButton = FormAction(this, "mExportButton", "export24.png");
  mWhatsThisButton = FormAction(this, "mWhatsThisButton", "whatThis24.png");
  mHelpButton = FormAction(this, "mHelpButton", "help24.png");
  mRestore = FormAction(this, "mRestore", nullptr);
  mStartWizardAction = FormAction(this, "mStartWizardAction", "wizard24.png");

  // Created without a title, which languageChange supplies, so the bar must exist before that
  // call.
  toolBar = new QToolBar(QString(), this);
  addToolBar(Qt::TopToolBarArea, toolBar);
  // The order of adding is the order on screen. mRestore is left off the bar, so it is seen only
  // where it is put into a menu.
  toolBar->addActions({mNewFolderButton, mOpenButton, mSaveButton, mDeleteButton});
  toolBar->addSeparator();
  toolBar->addAction(mStartWizardAction);
  toolBar->addSeparator();
  toolBar->addActions({mImportButton, mExportButton});
  toolBar->addSeparator();
  toolBar->addActions({mWhatsThisButton, mHelpButton});

  // Although the method is virtual, a call from the constructor runs this class's version, as the
  // subclass part does not exist yet.
  languageChange();
  // Comes after the texts because they influence the size hint. expandedTo takes the larger value
  // per direction: a hint of 700 x 400 gives 700 x 519.
  resize(QSize(600, 519).expandedTo(minimumSizeHint()));

  // These connections are matched by signature text at run time. A slot renamed or given other
  // parameters still compiles, but its connect fails with a mere warning, so keep the strings in
  // step with the header.
  connect(mNewFolderButton, SIGNAL(triggered()), this, SLOT(newFolderButtonActivated()));
  connect(mMsgFolderTree, SIGNAL(selectionChanged(LegacyListViewItem*)), this,
          SLOT(msgFolderTreeSelectionChanged(LegacyListViewItem*)));
  // Double click and the Return key arrive in separate slots; an override meant to serve both has
  // to be written for each.
  connect(mMsgTable, SIGNAL(doubleClicked(LegacyListViewItem*)), this, SLOT(msgTableDoubleClicked(LegacyListViewItem*)));
  connect(mMsgTable, SIGNAL(returnPressed(LegacyListViewItem*)), this, SLOT(msgTableReturnPressed(LegacyListViewItem*)));
  connect(mMsgFolderTree, SIGNAL(itemRenamed(LegacyListViewItem*,int,const QString&)), this,
          SLOT(msgFolderTreeItemRenamed(LegacyListViewItem*,int,const QString&)));
  connect(mOpenButton, SIGNAL(triggered()), this, SLOT(openButtonActivated()));
  connect(mSaveButton, SIGNAL(triggered()), this, SLOT(saveButtonActivated()));
  connect(mImportButton, SIGNAL(triggered()), this, SLOT(importButtonActivated()));
  connect(mExportButton, SIGNAL(triggered()), this, SLOT(exportButtonActivated()));
  connect(mMsgTable, SIGNAL(selectionChanged()), this, SLOT(msgTableSelectionChanged()));
  connect(mMsgFolderTree, SIGNAL(clicked(LegacyListViewItem*)), this, SLOT(msgFolderTreeClicked(LegacyListViewItem*)));
  connect(mHelpButton, SIGNAL(triggered()), this, SLOT(helpButtonActivated()));
  connect(mMsgFolderTree, SIGNAL(contextMenuRequested(LegacyListViewItem*,const QPoint&,int)), this,
          SLOT(mFolderTreeMenuRequested(LegacyListViewItem*,const QPoint&,int)));
  connect(mMsgTable, SIGNAL(contextMenuRequested(LegacyListViewItem*,const QPoint&,int)), this,
          SLOT(mMsgTable_contextMenuRequested(LegacyListViewItem*,const QPoint&,int)));
  connect(mWhatsThisButton, SIGNAL(triggered()), this, SLOT(whatsThisButtonActivated()));
  connect(mMsgFolderTree, SIGNAL(doubleClicked(LegacyListViewItem*)), this,
          SLOT(mMsgFolderTree_doubleClicked(LegacyListViewItem*)));
  // loadDigitalFolders, refreshRequested, itemsMoved, emptyTrashCan and deleteKeyPressed get no
  // connection in this constructor; they run only when called directly or connected by other code.
  connect(mRestore, SIGNAL(triggered()), this, SLOT(restoreFromTrash()));
  connect(mDeleteButton, SIGNAL(triggered()), this, SLOT(deleteButtonActivated()));
  connect(mStartWizardAction, SIGNAL(triggered()), this, SLOT(startWizardClicked()));
}

// Nothing is deleted by hand: the members are plain pointers to objects that go with their Qt
// parents.
MessagesPanelBase::~MessagesPanelBase() = default;

// Sets every visible text anew, so it can be run again after a change of translator. The texts are
// harmless to repeat, but the table loses its content each time.
void MessagesPanelBase::languageChange()
{
  setWindowTitle(tr("Messages"));
  mMsgFolderTree->setColumnText(0, tr("Message Folders"));
  mMsgFolderTree->setWhatsThis(tr("Click on the column heading \"Message Folders\" to sort the folders in ascending "
                                  "or descending alphabetical order."));
  QStringList const titles{tr("Date"), tr("From"), tr("To"), tr("Subject")};
  for (int column = 0; column < titles.size(); ++column)
    mMsgTable->setColumnText(column, titles[column]);
  // Whatever rows the table held are gone after this, and one blank row takes their place. A call
  // on a filled table must therefore be followed by listing the folder again.
  mMsgTable->clear();
  new LegacyListViewItem(mMsgTable);
  mMsgTable->setWhatsThis(tr("Displays the messages contained in the folder selected in the left-pane."));

  // The texts go in as name, menu text with its & mnemonic, tool tip, What's This help and
  // shortcut; an empty QString stands for one not given. Shortcuts pass through tr as well, so a
  // translation can choose other keys.
  SetActionTexts(mNewFolderButton, tr("New Folder"), tr("&New"), tr("New Folder (Ctrl+N)"),
                 tr("Click here to create a new folder as a sub-folder of the selected folder.  This button is greyed "
                    "out when any folder except the \"Saved Messages\" folder is selected."),
                 tr("Ctrl+N"));
  SetActionTexts(mOpenButton, tr("Open"), tr("&Open..."), QString(),
                 tr("Click here to open 1) the selected message to display in the Read tab, or 2) the selected folder "
                    "to display the sub-folders of that folder.  This button is greyed out if you do not have one of "
                    "the two mentioned items selected."),
                 tr("Ctrl+O"));
  SetActionTexts(mDeleteButton, tr("Delete"), tr("&Delete"), QString(),
                 tr("Click here to delete the selected message(s) and/or folder(s).  This button will be greyed out if "
                    "one of the default message folders is selected as the program will not allow you to delete "
                    "those (ie Inbox, Outbox, Saved Messages, Search Results, Sent Messages, Trash Can)."),
                 tr("Ctrl+D"));
  SetActionTexts(mSaveButton, tr("Save"), tr("&Save"), QString(),
                 tr("Click here to save the message highlighted in the right pane.  A \"Save Messages Folder\" dialog "
                    "will appear so you can select the location where you want to save the message.  This button will "
                    "be greyed out if a folder (not a message) is highlighted."),
                 tr("Ctrl+S"));
  SetActionTexts(mImportButton, tr("Import"), tr("&Import"), QString(),
                 tr("Click here to import a previously exported Messenger folder (saved in .imx file format) to the "
                    "selected folder.  Items can only be imported to the Saved Messages folder, or any of its "
                    "subfolders.  Therefore, the button is greyed out if you have a different folder selected.  "
                    "<br><br>The file extension .imx is reserved for Vesk Messages exported and saved to a location "
                    "outside of Vesk."),
                 tr("Ctrl+I"));
  SetActionTexts(mExportButton, tr("Export"), tr("&Export"), QString(),
                 tr("Click here to export the selected folder in .imx format to a location outside of Vesk.  You "
                    "cannot export individual messages or the Trash Can or Search Results folders.  <br><br>A .imx "
                    "file extension is attached to the folder of Vesk Messages that is exported in a file format."),
                 tr("Ctrl+E"));
  SetActionTexts(mWhatsThisButton, tr("What's This"), tr("What's This"), QString(),
                 tr("Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the "
                    "next input item you click on."),
                 QString());
  SetActionTexts(mHelpButton, tr("Help"), tr("&Help"), tr("On-line Help"),
                 tr("Click here to view on-line help for this screen."), QString());
  // Restore has neither help text nor shortcut, only its name and menu text.
  SetActionTexts(mRestore, tr("&Restore"), tr("&Restore"), QString(), QString(), QString());
  SetActionTexts(mStartWizardAction, tr("Assistant"), tr("Start Project using Wizard"),
                 tr("Start Personal Assistant (Ctrl+Shift+W)"),
                 tr("Click this button to start a personal assistant for the selected message."), tr("Ctrl+Shift+W"));
  toolBar->setWindowTitle(tr("Tools"));
}

// Empty bodies instead of pure virtual methods let the form be created by itself and let a
// subclass override just the commands it serves.
void MessagesPanelBase::newFolderButtonActivated() {}

void MessagesPanelBase::msgFolderTreeSelectionChanged(LegacyListViewItem*) {}

void MessagesPanelBase::msgTableDoubleClicked(LegacyListViewItem*) {}

void MessagesPanelBase::msgTableReturnPressed(LegacyListViewItem*) {}

void MessagesPanelBase::msgTableSelectionChanged() {}

void MessagesPanelBase::msgFolderTreeItemRenamed(LegacyListViewItem*, int, QString const&) {}

void MessagesPanelBase::openButtonActivated() {}

void MessagesPanelBase::saveButtonActivated() {}

void MessagesPanelBase::loadDigitalFolders() {}

void MessagesPanelBase::importButtonActivated() {}

void MessagesPanelBase::exportButtonActivated() {}

// An override replaces this behaviour, so it has to call this version or enter the mode itself.
void MessagesPanelBase::whatsThisButtonActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void MessagesPanelBase::helpButtonActivated() {}

void MessagesPanelBase::msgFolderTreeClicked(LegacyListViewItem*) {}

void MessagesPanelBase::refreshRequested() {}

void MessagesPanelBase::itemsMoved() {}

void MessagesPanelBase::mFolderTreeMenuRequested(LegacyListViewItem*, QPoint const&, int) {}

void MessagesPanelBase::emptyTrashCan() {}

void MessagesPanelBase::restoreFromTrash() {}

void MessagesPanelBase::mMsgTable_contextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}

void MessagesPanelBase::mMsgFolderTree_doubleClicked(LegacyListViewItem*) {}

void MessagesPanelBase::deleteKeyPressed() {}

void MessagesPanelBase::deleteButtonActivated() {}

void MessagesPanelBase::startWizardClicked() {}
