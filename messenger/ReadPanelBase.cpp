/*
 * Builds the reader's window by hand: the constructor creates the widgets, layouts and actions,
 * has languageChange fill in the wording, fixes the first size and then wires signals to slots. A
 * click travels from a button or action to a virtual command slot of this class. Apart from the
 * What's This command these slots are empty, so the behaviour comes from a class such as ReadPanel
 * that overrides them. languageChange writes to the widgets without checking them, so they must
 * exist before it runs.
 */
#include "messenger/ReadPanelBase.h"

#include "messenger/FormParts.h"
#include "messenger/ReadBodyBrowser.h"

#include "controls/LegacyIconView.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

namespace
{
// The selection has two looks: white on dark blue while the window is active, black on grey while
// it is not. That grey lies only 8 steps per channel below the page colour (212 against 220), so
// an inactive selection is faint. The disabled group keeps the selection colours of
// ClassicGreyPalette, as only its page colour is set here.
QPalette readBodyPalette()
{
  QPalette palette = ClassicGreyPalette();
  // Qt stores each colour group separately. Active and inactive need the same page colour, or the
  // page would change shade whenever the window gains or loses the focus.
  palette.setColor(QPalette::Active, QPalette::Base, QColor(220, 216, 208));
  palette.setColor(QPalette::Inactive, QPalette::Base, QColor(220, 216, 208));
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(185, 182, 175));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 36, 106));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(212, 208, 200));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  return palette;
}

// The background is the same in all three groups, so a disabled view keeps its colour and shows
// its state through the grey text.
QPalette attachmentViewPalette()
{
  QPalette palette = ClassicGreyPalette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, QColor(212, 208, 200));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  return palette;
}

// FormPushButton receives the row as well, so callers do not add the button to the layout again.
// The Fixed policy in both directions holds the button at its size hint and leaves spare width to
// the rest of the row.
QPushButton* stepButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into)
{
  auto* const button = FormPushButton(parent, name, picture, into, QSize(25, 23));
  button->setFlat(true);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}
} // namespace

ReadPanelBase::ReadPanelBase(QWidget* parent, char const* name, Qt::WindowFlags f)
  : QMainWindow(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ReadPanelBase"));
  // Called for its side effect: QMainWindow creates its status bar on the first call.
  statusBar();
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  // The rows go into this widget and not into the window itself, whose own layout QMainWindow
  // needs for the tool bar and the status bar.
  setCentralWidget(FormWidget<QWidget>(this, "qt_central_widget"));
  QWidget* const central = centralWidget();
  ReadPanelBaseLayout = FormLayout<QVBoxLayout>(central, "ReadPanelBaseLayout", 11, 6);

  // The row starts without a parent; addLayout below hands it to the outer layout. Its widgets
  // name the central widget as their parent from the start.
  Layout11 = FormLayout<QHBoxLayout>(nullptr, "Layout11", 0, 6);
  TextLabel13 = FormWidget<QLabel>(central, "TextLabel13", Layout11);
  // Unlike its neighbours the chooser is created without the row, so it needs addWidget. The call
  // stands between the label and the counter because the order of adding is the order on screen.
  mListCombo = new QtListViewCombo(central, "mListCombo");
  Layout11->addWidget(mListCombo);
  mMessageCountText = FormWidget<QLabel>(central, "mMessageCountText", Layout11);
  mPreviousButton = stepButton(central, "mPreviousButton", "back.png", Layout11);
  mNextButton = stepButton(central, "mNextButton", "next.png", Layout11);
  ReadPanelBaseLayout->addLayout(Layout11);

  // A splitter takes in child widgets in the order they are created, so making the body before the
  // attachment view puts the body on top. Neither needs an addWidget call.
  Splitter5 = FormWidget<QSplitter>(central, "Splitter5");
  Splitter5->setOrientation(Qt::Vertical);
  mReadBody = new ReadBodyBrowser(Splitter5, "mReadBody");
  mReadBody->setReadOnly(true);
  mReadBody->setLineWrapMode(QTextEdit::WidgetWidth);
  mReadBody->setPalette(readBodyPalette());
  mReadAttachmentView = new LegacyIconView(Splitter5, "mReadAttachmentView");
  mReadAttachmentView->setItemTextPos(LegacyIconView::Right);
  mReadAttachmentView->setArrangement(LegacyIconView::TopToBottom);
  mReadAttachmentView->setPalette(attachmentViewPalette());
  ReadPanelBaseLayout->addWidget(Splitter5);

  mCloseAndHelpLayout = FormLayout<QHBoxLayout>(nullptr, "mCloseAndHelpLayout", 0, 6);
  // Added before the two buttons, the stretch takes the free width and pushes them to the right
  // edge.
  Spacer1 = HorizontalStretch(20, 20);
  mCloseAndHelpLayout->addItem(Spacer1);
  mCloseButton = FormPushButton(central, "mCloseButton", "ok.png", mCloseAndHelpLayout);
  mHelpPushButton = FormPushButton(central, "mHelpPushButton", "help.png", mCloseAndHelpLayout);
  ReadPanelBaseLayout->addLayout(mCloseAndHelpLayout);

  mReplyButton = FormAction(this, "mReplyButton", "replyEmail24.png", true);
  mForwardButton = FormAction(this, "mForwardButton", "forwardEmail24.png", true);
  mChatButton = FormAction(this, "mChatButton", "chat_request24.png", true);
  mReadSaveButton = FormAction(this, "mReadSaveButton", "save24.png", true);
  mReadDeleteButton = FormAction(this, "mReadDeleteButton", "delete24.png", true);
  mPrintButton = FormAction(this, "mPrintButton", "print24.png", true);
  mWhatsThisButton = FormAction(this, "mWhatsThisButton", "whatThis24.png", true);
  mHelpButton = FormAction(this, "mHelpButton", "help24.png", true);
  mCopyButton = FormAction(this, "mCopyButton", "copy24.png", false);
  mPasteButton = FormAction(this, "mPasteButton", "paste24.png", false);
  mCutButton = FormAction(this, "mCutButton", "cut24.png", false);
  mUndoButton = FormAction(this, "mUndoButton", "undo24.png", false);
  mStartWizardAction = FormAction(this, "mStartWizardAction", "wizard24.png", true);

  // A tool bar shows actions but does not own them. The bar can therefore be emptied and filled
  // again while the action pointers stay valid.
  toolBar = new QToolBar(QString(), this);
  addToolBar(Qt::TopToolBarArea, toolBar);
  toolBar->addActions({mReplyButton, mForwardButton, mChatButton, mReadSaveButton, mReadDeleteButton, mPrintButton});
  toolBar->addSeparator();
  toolBar->addActions({mCutButton, mCopyButton, mPasteButton, mUndoButton});
  toolBar->addSeparator();
  toolBar->addAction(mStartWizardAction);
  toolBar->addSeparator();
  toolBar->addActions({mWhatsThisButton, mHelpButton});

  // A virtual call inside a constructor runs this class's version; an override in a derived class
  // would have to be called from there.
  languageChange();
  // Measured after the texts are set, because they influence the minimum. expandedTo takes the
  // larger value per direction: a hint of 700 by 400 gives 700 by 512.
  resize(QSize(651, 512).expandedTo(minimumSizeHint()));

  // These connections are matched by text at run time. A misspelt name or a wrong parameter type
  // still compiles and leaves only a warning and a dead control.
  connect(mReadAttachmentView, SIGNAL(doubleClicked(LegacyIconViewItem*)), this,
          SLOT(readAttachmentViewDoubleClicked(LegacyIconViewItem*)));
  connect(mReadAttachmentView, SIGNAL(contextMenuRequested(LegacyIconViewItem*,const QPoint&)), this,
          SLOT(readAttachmentViewContextMenuRequested(LegacyIconViewItem*,const QPoint&)));
  // The slots are virtual, so an override in a derived class runs although the connection is made
  // before that class's constructor body.
  connect(mPreviousButton, SIGNAL(clicked()), this, SLOT(prevButtonClicked()));
  connect(mNextButton, SIGNAL(clicked()), this, SLOT(nextButtonClicked()));
  connect(mChatButton, SIGNAL(triggered()), this, SLOT(chatButtonClicked()));
  connect(mReadDeleteButton, SIGNAL(triggered()), this, SLOT(readDeleteButtonClicked()));
  // close() is QWidget's own slot; a derived class that wants a say in closing does it through
  // closeEvent.
  connect(mCloseButton, SIGNAL(clicked()), this, SLOT(close()));
  connect(mForwardButton, SIGNAL(triggered()), this, SLOT(forwardButtonClicked()));
  connect(mReplyButton, SIGNAL(triggered()), this, SLOT(replyButtonClicked()));
  connect(mPrintButton, SIGNAL(triggered()), this, SLOT(printButtonClicked()));
  connect(mReadSaveButton, SIGNAL(triggered()), this, SLOT(saveButtonActivated()));
  connect(mListCombo, SIGNAL(sPathChanged()), this, SLOT(folderSelected()));
  connect(mListCombo, SIGNAL(sLoadFolders()), this, SLOT(loadFoldersReq()));
  // Copy puts the body's selection on the clipboard first, then tells the reader.
  connect(mCopyButton, SIGNAL(triggered()), mReadBody, SLOT(copy()));
  connect(mCopyButton, SIGNAL(triggered()), this, SLOT(copySelectedToClipboard()));
  // QTextEdit sends true when text becomes selected and false when the selection goes, which lets
  // the reader keep its copy command in step.
  connect(mReadBody, SIGNAL(copyAvailable(bool)), this, SLOT(copyAvailableReadBody(bool)));
  connect(mWhatsThisButton, SIGNAL(triggered()), this, SLOT(mWhatsThisButton_activated()));
  // The action in the bar and the button at the bottom share one slot, so an override covers both.
  connect(mHelpButton, SIGNAL(triggered()), this, SLOT(mHelpButton_activated()));
  connect(mHelpPushButton, SIGNAL(clicked()), this, SLOT(mHelpButton_activated()));
  connect(mReadBody, SIGNAL(linkClicked(const QString&)), this, SLOT(openLink(const QString&)));
  connect(mStartWizardAction, SIGNAL(triggered()), this, SLOT(startWizardClicked()));
}

// The widgets are children of this window, directly or through the central widget and the
// splitter, and QObject deletes children with their parent.
ReadPanelBase::~ReadPanelBase() = default;

// Sets every visible text again from its source string, so it can be run more than once. Keyboard
// shortcuts pass through tr() as well, which lets a translation choose other keys.
void ReadPanelBase::languageChange()
{
  setWindowTitle(tr("Read"));
  TextLabel13->setText(tr("Folder:"));
  mListCombo->setWhatsThis(tr("Use the drop-down list to change the folder from which you are viewing."));
  // Each run puts the counter back to its empty state. After a later call the real position has to
  // be written again.
  mMessageCountText->setText(tr("0 of 0"));
  // The step buttons show only their picture; the tool tip has to name them.
  mPreviousButton->setText(QString());
  mPreviousButton->setToolTip(tr("Previous Message"));
  mPreviousButton->setWhatsThis(tr("Click here to view the previous message in the folder from which you are viewing."));
  mNextButton->setText(QString());
  mNextButton->setToolTip(tr("Next Message"));
  mNextButton->setWhatsThis(tr("Click here to view the next message in the folder from which you are viewing."));
  mCloseButton->setText(tr("Cl&ose"));
  mHelpPushButton->setText(tr("&Help"));

  SetActionTexts(mReplyButton, tr("&Reply"), tr("&Reply"), tr("Reply"), tr("Click this button to reply to the sender."),
        tr("Ctrl+R"));
  SetActionTexts(mForwardButton, tr("&Forward"), tr("&Forward"), tr("Forward"),
        tr("Click on this button to forward this message."), tr("Ctrl+F"));
  // Ctrl+C belongs to Copy below, and Chat uses H. Two enabled actions with the same key in one
  // window are ambiguous to Qt, and then neither is triggered.
  SetActionTexts(mChatButton, tr("C&hat"), tr("C&hat"), tr("Chat"), tr("Click on this button to request a chat."), tr("Ctrl+H"));
  SetActionTexts(mReadSaveButton, tr("&Save"), tr("&Save"), tr("Save"), tr("Click on this button to save the message."),
        tr("Ctrl+S"));
  SetActionTexts(mReadDeleteButton, tr("&Delete"), tr("&Delete"), tr("Delete"),
        tr("Click on this button to delete this message."), tr("Ctrl+D"));
  SetActionTexts(mPrintButton, tr("&Print"), tr("&Print"), tr("Print"), tr("Click on this button to print the message."),
        QString());
  SetActionTexts(mWhatsThisButton, tr("What's This"), tr("What's This"), QString(),
        tr("Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the next "
           "input item you click on."),
        QString());
  SetActionTexts(mHelpButton, tr("Help"), tr("&Help"), tr("On-line Help"),
        tr("Click here to access the on-line user's guide.  You can search the index to locate the topic on which "
           "you need help, or browse the Table of Contents."),
        QString());
  // The source string is the key under which a translation is found. Even the blank at the end of
  // "Copy " and the double blanks in the help texts are part of it; changing one loses the
  // translation until that is updated too.
  SetActionTexts(mCopyButton, tr("Copy"), tr("Copy"), tr("Copy "),
        tr("Click here to copy the highlighted text you have selected below.  The copied text will be placed on the "
           "program's clipboard.  You may access the copied text and place it in an additional location using the "
           "paste function."),
        tr("Ctrl+C"));
  SetActionTexts(mPasteButton, tr("Paste"), tr("Paste"), tr("Paste (Ctrl+V)"),
        tr("Click here to paste the text you placed on the clipboard using either the cut or copy functions."),
        QString());
  SetActionTexts(mCutButton, tr("Cut"), tr("Cut"), tr("Cut (Ctrl+X)"),
        tr("Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be removed "
           "from the screen and placed on the program's clipboard.  You may access the cut text and place it in a "
           "different location using the paste function."),
        QString());
  // With an empty tool tip a QAction falls back to its text, here "Undo".
  SetActionTexts(mUndoButton, tr("Undo"), tr("Undo"), QString(), QString(), QString());
  // The key stands twice, as wording in the tool tip and as the shortcut in the last argument;
  // change both together.
  SetActionTexts(mStartWizardAction, tr("Assistant"), tr("Start Personal Assistant"),
        tr("Start Personal Assistant (Ctrl+Shift+W)"),
        tr("Click this button to start a personal assistant for the selected message.  This button will be disabled "
           "if no message is selected."),
        tr("Ctrl+Shift+W"));
  toolBar->setWindowTitle(tr("Tools"));
}

// The command slots have empty bodies and are not pure virtual, so the form can be created by
// itself; its commands then do nothing.
void ReadPanelBase::chatButtonClicked() {}

void ReadPanelBase::forwardButtonClicked() {}

void ReadPanelBase::nextButtonClicked() {}

void ReadPanelBase::prevButtonClicked() {}

void ReadPanelBase::printButtonClicked() {}

void ReadPanelBase::readAttachmentViewContextMenuRequested(LegacyIconViewItem*, QPoint const&) {}

void ReadPanelBase::readAttachmentViewDoubleClicked(LegacyIconViewItem*) {}

void ReadPanelBase::readDeleteButtonClicked() {}

void ReadPanelBase::replyButtonClicked() {}

// No connection in the constructor leads to this slot or to attachmentSave. ReadPanel reaches them
// from its double-click handler and its context menu.
void ReadPanelBase::attachmentOpen() {}

void ReadPanelBase::attachmentSave() {}

void ReadPanelBase::saveButtonActivated() {}

void ReadPanelBase::folderSelected() {}

void ReadPanelBase::loadFoldersReq() {}

void ReadPanelBase::copySelectedToClipboard() {}

void ReadPanelBase::copyAvailableReadBody(bool) {}

// The next click in the program shows the What's This text of the control under the mouse, as set
// in languageChange, and does not operate the control.
void ReadPanelBase::mWhatsThisButton_activated()
{
  QWhatsThis::enterWhatsThisMode();
}

void ReadPanelBase::mHelpButton_activated() {}

void ReadPanelBase::openLink(QString const&) {}

void ReadPanelBase::startWizardClicked() {}
