/*
 * Builds the form in its constructor and leaves the commands to a derived window. Widgets,
 * actions, tool bar and menus are created without texts; languageChange() then fills in every
 * text, and the signals are connected last. The menus are found again by the number stored in
 * their actions, so their titles can change freely. Most slots are empty virtual methods: a signal
 * reaches the base slot's name and from there the derived window's override.
 */
#include "messenger/ChatWndBase.h"

#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QWhatsThis>

namespace
{
QActionGroup* chatActionGroup(QObject* window, char const* name)
{
  auto* const group = new QActionGroup(window);
  group->setObjectName(QString::fromLatin1(name));
  // QActionGroup is exclusive by default, which suits alternatives to choose from. These groups
  // only gather independent commands.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  return group;
}

QAction* groupedAction(QActionGroup* group, char const* name, char const* picture)
{
  QAction* const action = FormAction(group, name, picture);
  group->addAction(action);
  return action;
}

// separatorBefore is the index of the entry that gets a line above it; the default of -1 matches
// no index, so no line is drawn.
void insertMenu(QMenuBar* bar, ChatWndBase::MenuId id, QList<QAction*> const& entries, int separatorBefore = -1)
{
  auto* const menu = new QMenu(bar);
  for (int i = 0; i < entries.size(); ++i) {
    if (i == separatorBefore)
      menu->addSeparator();
    menu->addAction(entries[i]);
  }
  // The menu has no title yet. The number stored here is how languageChange() finds it through
  // menuWithId().
  menu->menuAction()->setData(int(id));
  bar->addMenu(menu);
}
} // namespace

// Starts from the grey scheme and overrides chosen roles in all three colour groups; roles not
// named here keep the scheme's colours.
QPalette ChatWndBase::TranscriptPalette()
{
  QColor const disabledText(128, 128, 128);
  QPalette palette = ClassicGreyPalette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    bool const disabled = group == QPalette::Disabled;
    // Only the window and button texts turn grey when disabled. The role for the page's own text
    // is black in every group, so a disabled transcript stays readable.
    palette.setColor(group, QPalette::WindowText, disabled ? disabledText : QColor(Qt::black));
    palette.setColor(group, QPalette::ButtonText, disabled ? disabledText : QColor(Qt::black));
    palette.setColor(group, QPalette::Text, Qt::black);
    palette.setColor(group, QPalette::BrightText, Qt::white);
    palette.setColor(group, QPalette::Base, QColor(238, 234, 225));
    palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  // Set for the disabled group alone, so it stands outside the loop.
  palette.setColor(QPalette::Disabled, QPalette::Midlight, QColor(243, 239, 230));
  return palette;
}

// The order matters: languageChange() uses the widgets, actions and menus without checking them,
// so all of them must exist before it is called.
ChatWndBase::ChatWndBase(QWidget* parent, char const* name, Qt::WindowFlags f)
  : QMainWindow(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ChatWndBase"));
  // QMainWindow creates its status bar on the first call, so the call is made for that effect and
  // its result is not needed.
  statusBar();
  setEnabled(true);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("chat_request.png")));
  setCentralWidget(FormWidget<QWidget>(this, "qt_central_widget"));
  QWidget* const central = centralWidget();
  ChatWndBaseLayout = FormLayout<QVBoxLayout>(central, "ChatWndBaseLayout", 5, 2);
  // Created without a parent, as it is to be nested. addLayout() below puts it into the outer
  // layout, which then owns it.
  Layout6 = FormLayout<QVBoxLayout>(nullptr, "Layout6", 0, 5);

  Splitter1 = FormWidget<QSplitter>(central, "Splitter1", Layout6);
  Splitter1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  // Qt 3's shape mask as the shape: no frame of a known shape is drawn.
  Splitter1->setFrameStyle(int(QFrame::Shape_Mask) | int(QFrame::Raised));
  Splitter1->setLineWidth(1);
  Splitter1->setMidLineWidth(0);
  Splitter1->setContentsMargins(0, 0, 0, 0);
  Splitter1->setOrientation(Qt::Vertical);

  mTranscriptRE = FormWidget<QTextEdit>(Splitter1, "mTranscriptRE");
  // A splitter shows its widgets in the order they are added, and this one is vertical: the
  // transcript added here is on top and the editor below it.
  Splitter1->addWidget(mTranscriptRE);
  mTranscriptRE->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  mTranscriptRE->setReadOnly(true);
  mTranscriptRE->setPalette(TranscriptPalette());

  mChatEditRE = new QtTextEditControl(Splitter1, "mChatEditRE", QString());
  Splitter1->addWidget(mChatEditRE);
  mChatEditRE->setEnabled(true);
  mChatEditRE->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  mChatEditRE->setMinimumSize(0, 0);
  mChatEditRE->setMaximumSize(32767, 32767);
  // A text edit shows the pointer of its viewport, so the arrow has to be set there and not on the
  // widget itself.
  mChatEditRE->viewport()->setCursor(Qt::ArrowCursor);
  // Writable as far as the form is concerned; ChatWnd locks it until a session begins.
  mChatEditRE->setReadOnly(false);
  // Works together with the QtReturnKeyPressed() connection below, which leads to the same slot as
  // the Send action.
  mChatEditRE->setCatchReturn(true);
  ChatWndBaseLayout->addLayout(Layout6);

  mChat = chatActionGroup(this, "mChat");
  mSave = groupedAction(mChat, "mSave", "save.png");
  mSend = groupedAction(mChat, "mSend", "sendEmail.png");
  mClose = groupedAction(mChat, "mClose", "cancel.png");
  mEdit = chatActionGroup(this, "mEdit");
  mCopy = groupedAction(mEdit, "mCopy", "copy.png");
  mCopy->setCheckable(false);
  mCut = groupedAction(mEdit, "mCut", "cut.png");
  mPaste = groupedAction(mEdit, "mPaste", "paste.png");
  mWindows = chatActionGroup(this, "mWindows");
  // The three window commands have no picture and appear only in their menu, not on the tool bar.
  mCascade = groupedAction(mWindows, "mCascade", nullptr);
  mTileHorizontaly = groupedAction(mWindows, "mTileHorizontaly", nullptr);
  mTileVerticaly = groupedAction(mWindows, "mTileVerticaly", nullptr);
  // The two help actions belong to the window directly, not to a group, and are reached from the
  // tool bar only.
  mWhatsThisButton = FormAction(this, "mWhatsThisButton", "whatThis.png");
  mHelpButton = FormAction(this, "mHelpButton", "help.png");

  toolBar = new QToolBar(QString(), this);
  addToolBar(Qt::TopToolBarArea, toolBar);
  toolBar->addActions({mSend, mSave, mClose});
  toolBar->addSeparator();
  toolBar->addActions({mCut, mCopy, mPaste});
  toolBar->addSeparator();
  toolBar->addActions({mWhatsThisButton, mHelpButton});

  menuBar()->setObjectName(QStringLiteral("menubar"));
  // Index 2 is Close, so the separator falls between Send and Close.
  insertMenu(menuBar(), kChatMenu, {mSave, mSend, mClose}, 2);
  insertMenu(menuBar(), kEditMenu, {mCut, mCopy, mPaste});
  insertMenu(menuBar(), kWindowsMenu, {mCascade, mTileHorizontaly, mTileVerticaly});

  // A virtual call from a constructor runs this class's version, so a derived window's override is
  // not reached here. It precedes the resize so that the size hint is taken with the texts in
  // place.
  languageChange();
  // Takes the larger value in each direction: a hint of 400 by 300 would give a window of 400 by
  // 390.
  resize(QSize(373, 390).expandedTo(minimumSizeHint()));

  // Connected after everything is set up, so nothing done during construction reaches a slot.
  // These connections name this class's slots, which are virtual, so an override in a derived
  // class is called without being declared a slot itself.
  connect(mSend, SIGNAL(triggered()), this, SLOT(chatSendBtnClicked()));
  connect(mCopy, SIGNAL(triggered()), this, SLOT(copyActivated()));
  connect(mPaste, SIGNAL(triggered()), this, SLOT(pasteActivated()));
  // Leads to QWidget's close() and so to the derived window's closeEvent(), not to a slot of this
  // form.
  connect(mClose, SIGNAL(triggered()), this, SLOT(close()));
  connect(mCut, SIGNAL(triggered()), this, SLOT(cutActivated()));
  // The transcript and the editor report selections to separate slots, so that a derived window
  // can tell which of them Copy and Cut should act on.
  connect(mTranscriptRE, SIGNAL(selectionChanged()), this, SLOT(historySelChanged()));
  connect(mTileVerticaly, SIGNAL(triggered()), this, SLOT(chatTileVertically()));
  connect(mTileHorizontaly, SIGNAL(triggered()), this, SLOT(chatTileHorizontally()));
  connect(mCascade, SIGNAL(triggered()), this, SLOT(chatTileCascade()));
  connect(mSave, SIGNAL(triggered()), this, SLOT(chatSaveChat()));
  connect(mChatEditRE, SIGNAL(selectionChanged()), this, SLOT(editorSelChange()));
  connect(mChatEditRE, SIGNAL(QtReturnKeyPressed()), this, SLOT(chatSendBtnClicked()));
  connect(mWhatsThisButton, SIGNAL(triggered()), this, SLOT(mWhatsThisButton_activated()));
  connect(mHelpButton, SIGNAL(triggered()), this, SLOT(mHelpButton_activated()));
}

ChatWndBase::~ChatWndBase() = default;

QAction* ChatWndBase::menuWithId(MenuId id) const
{
  for (QAction* entry : menuBar()->actions())
    if (entry->data().toInt() == int(id))
      return entry;
  return nullptr;
}

// Sets every text from scratch and creates nothing, so it can be called again when the language
// changes.
void ChatWndBase::languageChange()
{
  setWindowTitle(tr("Chat"));
  mTranscriptRE->setWhatsThis(tr("The dialog of your chat session will appear here, including any new message "
                                 "received from the person with whom you are chatting."));
  mChatEditRE->setWhatsThis(tr("Type your response to the chat session here."));

  SetActionTexts(mSave, tr("Save"), tr("S&ave"), tr("Save Chat (Alt + A)"),
                 tr("Click here to save your chat session.  A \"Select Folder\" dialog box will appear.  Select the "
                    "Folder to which you want to save the chat and click \"Save\"."),
                 tr("Alt+A"));
  SetActionTexts(mSend, tr("Send"), tr("&Send"), tr("Send Message (Alt + S)"), tr("Click here to send your message."),
                 tr("Alt+S"));
  // Set after SetActionTexts(), so this is the status tip that remains. The same order is kept for
  // Close.
  mSend->setStatusTip(tr("Send Message"));
  SetActionTexts(mClose, tr("Close"), tr("&Close"), tr("Close Chat (Alt + X)"),
                 tr("Click here to close the chat session."), tr("Alt+X"));
  mClose->setStatusTip(tr("Close Chat (Alt + X)"));
  // Copy, Cut and Paste pass an empty last argument, where Save, Send and Close pass their Alt
  // key. Qt's text edit handles Ctrl+C, Ctrl+X and Ctrl+V itself.
  SetActionTexts(mCopy, tr("Copy"), tr("C&opy (Ctrl + C)"), tr("Copy (Ctrl + C)"),
                 tr("Click here to copy the highlighted text you have selected below.  The copied text will be placed "
                    "on the program's clipboard.  You may access the copied text and place it in an additional "
                    "location using the paste function."),
                 QString());
  SetActionTexts(mCut, tr("Cut"), tr("C&ut (Ctrl + X)"), tr("Cut (Ctrl + X)"),
                 tr("Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be "
                    "removed from the screen and placed on the program's clipboard.  You may access the cut text and "
                    "place it in a different location using the paste function."),
                 QString());
  SetActionTexts(mPaste, tr("Paste"), tr("&Paste (Ctrl + V)"), tr("Paste (Ctrl + V)"),
                 tr("Click here to paste the text you placed on the clipboard using either the cut or copy functions."),
                 QString());
  SetActionTexts(mCascade, tr("Cascade"), tr("&Cascade"), tr("Cascade Chat Windows"), QString(), QString());
  SetActionTexts(mTileHorizontaly, tr("Tile Horizontaly"), tr("Tile &Horizontaly"), tr("Tile Chat Windows horizontaly"),
                 QString(), QString());
  SetActionTexts(mTileVerticaly, tr("Tile Verticaly"), tr("Tile &Verticaly"), tr("Tile Chat Windows Verticaly"),
                 QString(), QString());
  SetActionTexts(mWhatsThisButton, tr("Context-Sensitive Help"), tr("Context-Sensitive Help"), QString(),
                 tr("Click here to put the cursor in \"What's This\" help mode.  A specific help message will appear "
                    "relating to the next item you click on."),
                 QString());
  SetActionTexts(mHelpButton, tr("Help"), tr("&Help"), tr("On-line Help"),
                 tr("Click here to view on-line help for this screen."), QString());
  toolBar->setWindowTitle(tr("Toolbar"));

  struct Title
  {
    MenuId id;
    QString text;
  };
  // The title is set on the menu's action, whose text is what the menu bar shows. An identifier
  // without a menu is passed over.
  for (Title const& title : {Title{kChatMenu, tr("C&hat")}, Title{kEditMenu, tr("&Edit")}, Title{kWindowsMenu, tr("&Windows")}})
    if (QAction* const menu = menuWithId(title.id))
      menu->setText(title.text);
}

// These defaults do nothing, so the form works without a derived class; a window overrides the
// commands it supports.
void ChatWndBase::chatSendBtnClicked() {}
void ChatWndBase::cutActivated() {}
void ChatWndBase::chatTileCascade() {}
void ChatWndBase::chatTileVertically() {}
void ChatWndBase::chatTileHorizontally() {}
void ChatWndBase::copyActivated() {}
void ChatWndBase::pasteActivated() {}
void ChatWndBase::historySelChanged() {}
void ChatWndBase::editorSelChange() {}
void ChatWndBase::chatSaveChat() {}

void ChatWndBase::mWhatsThisButton_activated()
{
  // The next click then shows the "What's This" text of the item clicked, as set in
  // languageChange().
  QWhatsThis::enterWhatsThisMode();
}

void ChatWndBase::mHelpButton_activated() {}
