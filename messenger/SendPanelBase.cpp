/*
 * Builds the message composer window and wires it up, leaving nearly all behaviour to a derived
 * class. The constructor creates the layouts, widgets, actions and tool bars, has languageChange()
 * fill in the texts, and then connects signals to virtual slots. Those slots have empty bodies
 * here, except the one that enters What's This mode, so an override supplies the real work without
 * connecting anything again. Bold, italic, underline, font family and point size bypass the form
 * and go straight to slots of mSendBody. The order matters: parts must exist before they are given
 * texts, and initial values are set before the connections so that they trigger nothing.
 */
#include "messenger/SendPanelBase.h"

#include "messenger/FormParts.h"
#include "messenger/RovivevuRichTextEditControl.h"

#include "controls/LegacyIconView.h"
#include "controls/QtComboBox.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

namespace
{
// Makes an on/off action and gives it its first state before any toggled() connection exists, so
// creating one never changes the message body.
QAction* toggleAction(QObject* owner, char const* name, char const* picture, bool on)
{
  QAction* const action = FormAction(owner, name, picture, true);
  // An action has to be checkable before a check state has any effect on it, so this comes before
  // setChecked().
  action->setCheckable(true);
  action->setChecked(on);
  return action;
}

// Each new bar joins the current last row of the top area, so the order of the calls, and a tool
// bar break between them, decides the arrangement. The title starts empty and is set in
// languageChange().
QToolBar* topToolBar(QMainWindow* window)
{
  auto* const bar = new QToolBar(QString(), window);
  window->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}
} // namespace

SendPanelBase::SendPanelBase(QWidget* parent, char const* name, Qt::WindowFlags f)
  : QMainWindow(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("SendPanelBase"));
  // The call is made for its side effect: QMainWindow creates its status bar the first time it is
  // asked for.
  statusBar();
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  setCentralWidget(FormWidget<QWidget>(this, "qt_central_widget"));
  QWidget* const central = centralWidget();
  SendPanelBaseLayout = FormLayout<QVBoxLayout>(central, "SendPanelBaseLayout", 11, 6);

  // The inner layouts start without a parent and are handed to an outer layout by addLayout(),
  // which takes ownership. Their widgets are children of the central widget from the start. Grid
  // cells are given as row and column: row 0 holds mToText and Layout11, row 1 holds TextLabel7
  // and mSubjectEdit, whatever the order of the calls.
  Layout13 = FormLayout<QGridLayout>(nullptr, "Layout13", 0, 6);
  Layout11 = FormLayout<QHBoxLayout>(nullptr, "Layout11", 0, 6);
  mToEditableCombo = new QtComboBox(central, "mToEditableCombo");
  mToEditableCombo->setEditable(true);
  // The combo box takes the spare width of its row, so the send button beside it keeps its natural
  // size; the height does not grow.
  mToEditableCombo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  // Pressing Enter on a typed name leaves the list as it is; entries come only from code that adds
  // them.
  mToEditableCombo->setInsertPolicy(QComboBox::NoInsert);
  mToEditableCombo->setDuplicatesEnabled(false);
  Layout11->addWidget(mToEditableCombo);
  mBigSendButton = FormPushButton(central, "mBigSendButton", "sendEmail.png", Layout11);
  Layout13->addLayout(Layout11, 0, 1);
  mSubjectEdit = FormWidget<QLineEdit>(central, "mSubjectEdit");
  // The limit also holds for text set by code: of a subject with 450 characters, setText() keeps
  // the first 400.
  mSubjectEdit->setMaxLength(400);
  Layout13->addWidget(mSubjectEdit, 1, 1);
  mToText = FormWidget<QLabel>(central, "mToText");
  mToText->setMinimumWidth(45);
  Layout13->addWidget(mToText, 0, 0);
  TextLabel7 = FormWidget<QLabel>(central, "TextLabel7");
  TextLabel7->setMinimumWidth(45);
  Layout13->addWidget(TextLabel7, 1, 0);
  SendPanelBaseLayout->addLayout(Layout13);

  // A splitter takes in its child widgets in the order they are created, so the body has to be
  // made before the attachment view to stand above it.
  Splitter2 = FormWidget<QSplitter>(central, "Splitter2");
  Splitter2->setOrientation(Qt::Vertical);
  mSendBody = new RovivevuRichTextEditControl(Splitter2, "mSendBody");
  mSendBody->setFocusPolicy(Qt::WheelFocus);
  mSendAttachmentView = new LegacyIconView(Splitter2, "mSendAttachmentView");
  mSendAttachmentView->setItemTextPos(LegacyIconView::Right);
  mSendAttachmentView->setArrangement(LegacyIconView::TopToBottom);
  SendPanelBaseLayout->addWidget(Splitter2);

  layout4 = FormLayout<QHBoxLayout>(nullptr, "layout4", 0, 6);
  mPreferenceCheckBox = FormWidget<QCheckBox>(central, "mPreferenceCheckBox", layout4);
  // The stretch sits between the check box and the buttons, so extra width keeps the check box at
  // the left and pushes OK, Cancel and Help to the right. addItem() passes ownership of the spacer
  // to the layout.
  spacer = HorizontalStretch(30, 20);
  layout4->addItem(spacer);
  mOkButton = FormPushButton(central, "mOkButton", "ok.png", layout4);
  mCancelButton = FormPushButton(central, "mCancelButton", "cancel.png", layout4);
  mHelpPushButton = FormPushButton(central, "mHelpPushButton", "help.png", layout4);
  SendPanelBaseLayout->addLayout(layout4);

  mSendButton = FormAction(this, "mSendButton", "sendEmail.png");
  mClearButton = FormAction(this, "mClearButton", "delete.png");
  mAttachButton = FormAction(this, "mAttachButton", "attach.png");
  mBoldButton = toggleAction(this, "mBoldButton", "bold.png", false);
  mItalicButton = toggleAction(this, "mItalicButton", "italic.png", false);
  mUnderlineButton = toggleAction(this, "mUnderlineButton", "underline.png", false);
  mWhatsThisButton = FormAction(this, "mWhatsThisButton", "whatThis.png");
  mHelpButton = FormAction(this, "mHelpButton", "help.png");
  mCopyButton = FormAction(this, "mCopyButton", "copy.png", false);
  mCutButton = FormAction(this, "mCutButton", "cut.png", false);
  mPaste = FormAction(this, "mPaste", "paste.png");
  mUndoButton = FormAction(this, "mUndoButton", "undo.png", false);
  mRedoButton = FormAction(this, "mRedoButton", "redo.png", false);
  mAlignTextActionGroup = new QActionGroup(this);
  mAlignTextActionGroup->setObjectName(QStringLiteral("mAlignTextActionGroup"));
  // Checking one alignment unchecks the other two, and the group reports a choice among them
  // through a single triggered(QAction*) signal.
  mAlignTextActionGroup->setExclusive(true);
  mAlignLeftButton = toggleAction(mAlignTextActionGroup, "mAlignLeftButton", "alignLeft.png", true);
  mAlignCenterButton = toggleAction(mAlignTextActionGroup, "mAlignCenterButton", "alignCenter.png", false);
  mAlignRightButton = toggleAction(mAlignTextActionGroup, "mAlignRightButton", "alignRight.png", false);
  // addAction() ignores an action that the group already holds. Left alignment is checked before
  // it joins, so the group starts with it as the current choice.
  for (QAction* align : {mAlignLeftButton, mAlignCenterButton, mAlignRightButton})
    mAlignTextActionGroup->addAction(align);
  mFontColorButton = FormAction(this, "mFontColorButton", "editFontColor.png");

  toolBar = topToolBar(this);
  toolBar->addActions({mSendButton, mClearButton, mAttachButton});
  toolBar->addSeparator();
  toolBar->addActions({mCutButton, mCopyButton, mPaste, mUndoButton, mRedoButton});

  // The formatting tools start a row of their own, so that the font list and size stay in sight in a
  // window of the form's width.
  addToolBarBreak(Qt::TopToolBarArea);
  // Since the break comes just before this bar, it opens the second row, and the help bar added
  // later lands in that same row.
  formattingToolBar = topToolBar(this);
  formattingToolBar->addActions({mAlignLeftButton, mAlignCenterButton, mAlignRightButton});
  formattingToolBar->addSeparator();
  formattingToolBar->addActions({mBoldButton, mItalicButton, mUnderlineButton});
  formattingToolBar->addSeparator();
  mFontComboBox = FormWidget<QComboBox>(formattingToolBar, "mFontComboBox");
  mFontComboBox->setEditable(false);
  formattingToolBar->addWidget(mFontComboBox);
  mFontSizeSpinBox = FormWidget<QSpinBox>(formattingToolBar, "mFontSizeSpinBox");
  // The range goes first because setValue() clamps to it: 100 would become 80, and 3 would become
  // 6. The starting value of 10 is set before valueChanged() is connected, so it is not sent to
  // mSendBody.
  mFontSizeSpinBox->setRange(6, 80);
  mFontSizeSpinBox->setValue(10);
  formattingToolBar->addWidget(mFontSizeSpinBox);
  formattingToolBar->addSeparator();
  formattingToolBar->addAction(mFontColorButton);

  helpToolBar = topToolBar(this);
  helpToolBar->addActions({mWhatsThisButton, mHelpButton});

  // Needs every widget, action and tool bar made above, as it uses them without a null check. It
  // comes before resize() because the texts affect the minimum size. A virtual call in a
  // constructor does not reach a derived class, so an override of languageChange() is not run
  // here.
  languageChange();
  // The larger figure wins for each dimension: a minimum size hint of 700 by 400 would give a
  // window of 700 by 529.
  resize(QSize(629, 529).expandedTo(minimumSizeHint()));

  connect(mSendAttachmentView, SIGNAL(contextMenuRequested(LegacyIconViewItem*,const QPoint&)), this,
          SLOT(sendAttachmentViewContextMenuRequested(LegacyIconViewItem*,const QPoint&)));
  // SIGNAL and SLOT strings are matched at run time, so a renamed slot or changed parameter list
  // still compiles but loses its connection with only a warning. The call itself is virtual and
  // reaches the override; connecting the same pair again in a derived class would run it twice.
  connect(mSendButton, SIGNAL(triggered()), this, SLOT(sendButtonActivated()));
  connect(mClearButton, SIGNAL(triggered()), this, SLOT(clearButtonActivated()));
  connect(mAttachButton, SIGNAL(triggered()), this, SLOT(attachButtonActivated()));
  // toggled() is sent for each change of state, including one made by setChecked(). Code that
  // updates these three actions to match the text under the cursor therefore also calls the body's
  // slots.
  connect(mBoldButton, SIGNAL(toggled(bool)), mSendBody, SLOT(setBold(bool)));
  connect(mItalicButton, SIGNAL(toggled(bool)), mSendBody, SLOT(setItalic(bool)));
  connect(mUnderlineButton, SIGNAL(toggled(bool)), mSendBody, SLOT(setUnderline(bool)));
  connect(mWhatsThisButton, SIGNAL(triggered()), this, SLOT(whatsThisButtonActivated()));
  connect(mHelpButton, SIGNAL(triggered()), this, SLOT(helpButtonActivated()));
  connect(mOkButton, SIGNAL(clicked()), this, SLOT(okButtonClicked()));
  connect(mCancelButton, SIGNAL(clicked()), this, SLOT(cancelButtonClicked()));
  connect(mHelpPushButton, SIGNAL(clicked()), this, SLOT(helpPushButtonClicked()));
  connect(mSendAttachmentView, SIGNAL(doubleClicked(LegacyIconViewItem*)), this,
          SLOT(mSendAttachmentView_doubleClicked(LegacyIconViewItem*)));
  connect(mCopyButton, SIGNAL(triggered()), this, SLOT(copySelectedToClipboard()));
  connect(mUndoButton, SIGNAL(triggered()), this, SLOT(undoEditing()));
  connect(mPaste, SIGNAL(triggered()), this, SLOT(pasteFromClipboard()));
  connect(mCutButton, SIGNAL(triggered()), this, SLOT(cutToClipboard()));
  connect(mRedoButton, SIGNAL(triggered()), this, SLOT(redoButtonActivated()));
  connect(mBigSendButton, SIGNAL(clicked()), this, SLOT(sendButtonActivated()));
  // Unlike toggled(), triggered() is sent only when an action is activated, so checking an
  // alignment with setChecked() does not realign the text.
  connect(mAlignTextActionGroup, SIGNAL(triggered(QAction*)), this, SLOT(changeAlignment(QAction*)));
  // valueChanged() also follows a setValue() from code when the number differs, whereas
  // textActivated() below is sent only when the user picks a font.
  connect(mFontSizeSpinBox, SIGNAL(valueChanged(int)), mSendBody, SLOT(setPointSize(int)));
  connect(mFontComboBox, SIGNAL(textActivated(const QString&)), mSendBody, SLOT(setFamily(const QString&)));
  connect(mFontColorButton, SIGNAL(triggered()), this, SLOT(changeFontColor()));
  // Qt's editor tells cursor moves and selection changes; it has no signal of its own for a changed
  // alignment, which these two reach as well.
  connect(mSendBody, SIGNAL(cursorPositionChanged()), this, SLOT(updateFontSpecs()));
  connect(mSendBody, SIGNAL(redoAvailable(bool)), this, SLOT(redoSendPanelAvailable(bool)));
  connect(mSendBody, SIGNAL(copyAvailable(bool)), this, SLOT(copySendPanelAvailable(bool)));
  // A single cursor step that also changes the selection can send both signals, so
  // updateFontSpecs() may run twice in a row and must give the same result each time.
  connect(mSendBody, SIGNAL(selectionChanged()), this, SLOT(updateFontSpecs()));
  connect(mSendBody, SIGNAL(undoAvailable(bool)), this, SLOT(undoSendPanelAvailable(bool)));

  // Each call places its second widget right after its first, so the pairs form a chain and must
  // stay in this order. The big send button comes after the attachments here, although it is shown
  // beside the recipient.
  setTabOrder(mToEditableCombo, mSubjectEdit);
  setTabOrder(mSubjectEdit, mSendBody);
  setTabOrder(mSendBody, mSendAttachmentView);
  setTabOrder(mSendAttachmentView, mBigSendButton);
  setTabOrder(mBigSendButton, mOkButton);
  setTabOrder(mOkButton, mCancelButton);
  setTabOrder(mCancelButton, mHelpPushButton);
}

// Nothing is deleted by hand, because the widgets and actions belong to the window through their
// Qt parents.
SendPanelBase::~SendPanelBase() = default;

// Sets each visible text through tr(). The calls only replace earlier texts, so it can be run
// again after a change of translator, but not before the constructor has made all the parts.
void SendPanelBase::languageChange()
{
  setWindowTitle(tr("Send"));
  mToEditableCombo->setWhatsThis(tr("Type the Vesk member name of the individual to whom you wish to send a message.  "
                                    "You can also use the drop-down list of Vesk member names."));
  mBigSendButton->setText(tr("&Send"));
  // Must follow setText(), which replaces the button's shortcut with the one marked by "&" in the
  // text, or clears it when there is none.
  mBigSendButton->setShortcut(QKeySequence(tr("Alt+S")));
  mSubjectEdit->setWhatsThis(tr("Type a brief statement regarding the subject of the message here."));
  mToText->setText(tr("To:"));
  TextLabel7->setText(tr("Subject:"));
  mSendBody->setWhatsThis(tr("Type the text of your message here."));
  mPreferenceCheckBox->setText(tr("Preference Check Box"));
  mOkButton->setText(tr("&OK"));
  mOkButton->setWhatsThis(tr("Click here to send the message above."));
  mCancelButton->setText(tr("Ca&ncel"));
  mCancelButton->setWhatsThis(tr("Click here to close the message without saving or sending."));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));

  // The key sequence goes through tr() as well, so a translation can choose another key. Actions
  // without a key pass an empty string.
  SetActionTexts(mSendButton, tr("Send"), tr("&Send"), tr("Send"),
                 tr("Click here to send the message to the recipient in the \"To\" field."), tr("Ctrl+S"));
  SetActionTexts(mClearButton, tr("Clear"), tr("&Clear"), tr("Clear"),
                 tr("Click here to clear all of the text written in the message."), tr("Ctrl+D"));
  SetActionTexts(mAttachButton, tr("Attach"), tr("&Attach"), tr("Attach"),
                 tr("Click here to select a file to attach to your message.  A browse dialog box will appear for you "
                    "to select the location of the item you wish to attach."),
                 tr("Ctrl+Shift+I"));
  // One translated string serves as all three short texts of the action, so they cannot drift
  // apart. The same is done for the other formatting actions.
  QString const bold = tr("Make the hilited text boldface.");
  SetActionTexts(mBoldButton, bold, bold, bold, tr("Click here to boldface the hilited text."), tr("Ctrl+B"));
  QString const italic = tr("Make the hilited text italicized.");
  SetActionTexts(mItalicButton, italic, italic, italic, tr("Click here to italicize the hilited text."), tr("Ctrl+I"));
  QString const underline = tr("Make the hilited text underlined.");
  SetActionTexts(mUnderlineButton, underline, underline, underline, tr("Click here to underline the hilited text."),
                 tr("Ctrl+U"));
  QString const whatsThis = tr("Context-Sensitive Help");
  SetActionTexts(mWhatsThisButton, whatsThis, whatsThis, whatsThis,
                 tr("Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the "
                    "next input item you click on."),
                 QString());
  SetActionTexts(mHelpButton, tr("Help"), tr("&Help"), tr("On-line Help"),
                 tr("Click here to view on-line help for this screen."), QString());
  SetActionTexts(mCopyButton, tr("Copy"), tr("Copy"), tr("Copy (Ctrl+C)"),
                 tr("Click here to copy the highlighted text you have selected below.  The copied text will be placed "
                    "on the program's clipboard.  You may access the copied text and place it in an additional "
                    "location using the paste function."),
                 QString());
  SetActionTexts(mCutButton, tr("Cut"), tr("Cut"), tr("Cut (Ctrl+X)"),
                 tr("Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be "
                    "removed from the screen and placed on the program's clipboard.  You may access the cut text and "
                    "place it in a different location using the paste function."),
                 QString());
  SetActionTexts(mPaste, tr("Paste"), tr("Paste"), tr("Paste (Ctrl+V)"),
                 tr("Click here to paste the text you placed on the clipboard using either the cut or copy "
                    "functions."),
                 QString());
  SetActionTexts(mUndoButton, tr("Undo"), tr("Undo"), tr("Undo"), tr("Click here to undo your most recent command."),
                 QString());
  SetActionTexts(mRedoButton, tr("Redo"), tr("Redo"), tr("Redo"),
                 tr("Click here to reinstate the changes you just undid."), QString());
  QString const alignHelp = tr("Click here to switch the alignment of the message.  If you already have a message "
                               "typed, you will have to highlight the text you want to change.");
  QString const left = tr("Left-align text");
  SetActionTexts(mAlignLeftButton, left, left, left, alignHelp, tr("Ctrl+L"));
  QString const center = tr("Center-align text");
  SetActionTexts(mAlignCenterButton, center, center, center, alignHelp, tr("Ctrl+E"));
  QString const right = tr("Right-align text");
  SetActionTexts(mAlignRightButton, right, right, right, alignHelp, tr("Ctrl+R"));
  QString const color = tr("Change font color");
  SetActionTexts(mFontColorButton, color, color, color,
                 tr("Click here to change the font color of the highlighted text."), QString());
  // The suffix is display only: the box shows "10pt." while value() and valueChanged() still give
  // 10.
  mFontSizeSpinBox->setSuffix(tr("pt."));
  // The bars were created untitled; Qt lists these titles in the main window's menu for showing
  // and hiding tool bars.
  toolBar->setWindowTitle(tr("Tools"));
  formattingToolBar->setWindowTitle(tr("Formatting Toolbar"));
  helpToolBar->setWindowTitle(tr("Help Toolbar"));
}

void SendPanelBase::attachButtonActivated() {}

void SendPanelBase::clearButtonActivated() {}

void SendPanelBase::helpButtonActivated() {}

void SendPanelBase::sendAttachmentViewContextMenuRequested(LegacyIconViewItem*, QPoint const&) {}

// Reached from both the tool bar action and the big button beside the recipient, so an override
// handles both.
void SendPanelBase::sendButtonActivated() {}

void SendPanelBase::whatsThisButtonActivated()
{
  // The next widget clicked shows the What's This text given to it in languageChange(), instead of
  // reacting to the click.
  QWhatsThis::enterWhatsThisMode();
}

void SendPanelBase::okButtonClicked() {}

void SendPanelBase::cancelButtonClicked() {}

void SendPanelBase::helpPushButtonClicked() {}

void SendPanelBase::attachmentOpen() {}

void SendPanelBase::mSendAttachmentView_doubleClicked(LegacyIconViewItem*) {}

void SendPanelBase::attachmentDelete() {}

// The body reports true when text becomes selected and false when the selection is gone.
void SendPanelBase::copySendPanelAvailable(bool) {}

void SendPanelBase::copySelectedToClipboard() {}

void SendPanelBase::cutToClipboard() {}

void SendPanelBase::undoEditing() {}

void SendPanelBase::pasteFromClipboard() {}

void SendPanelBase::undoSendPanelAvailable(bool) {}

void SendPanelBase::redoSendPanelAvailable(bool) {}

void SendPanelBase::redoButtonActivated() {}

// The argument is the chosen action, one of the three in mAlignTextActionGroup, so an override can
// compare it with those members.
void SendPanelBase::changeAlignment(QAction*) {}

void SendPanelBase::alignmentChanged(int) {}

// Runs on cursor moves and selection changes, so an override should stay quick. Setting the font
// size or a toggle from here sends that value back to mSendBody through the constructor's
// connections.
void SendPanelBase::updateFontSpecs() {}

void SendPanelBase::changeFontColor() {}
