#include "workflow/templates/DeliveryEditorPanelBase.h"

#include "controls/QtListView.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanelBase.h"
#include "controls/QtTextEditControl.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>

namespace {

constexpr int kSubjectLength = 300;

} // namespace

DeliveryEditorPanelBase::DeliveryEditorPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("DeliveryEditorPanelBase"));
  // A main window is a window of its own; the form is a widget inside its parent, unless the flags
  // ask for a window.
  if (parent && !(flags & Qt::Window))
    setWindowFlags(flags);
  statusBar();
  setMinimumSize(176, 190);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("paste.png"))));

  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  DeliveryEditorPanelBaseLayout = new QVBoxLayout(central);
  DeliveryEditorPanelBaseLayout->setObjectName(QStringLiteral("DeliveryEditorPanelBaseLayout"));
  DeliveryEditorPanelBaseLayout->setContentsMargins(2, 2, 2, 2);
  DeliveryEditorPanelBaseLayout->setSpacing(6);

  SubjectLayout = new QHBoxLayout();
  SubjectLayout->setObjectName(QStringLiteral("SubjectLayout"));
  SubjectLayout->setSpacing(6);
  TextLabel1 = new QLabel(central);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  SubjectLayout->addWidget(TextLabel1);
  mDeliverySubject = new QLineEdit(central);
  mDeliverySubject->setObjectName(QStringLiteral("mDeliverySubject"));
  mDeliverySubject->setMaxLength(kSubjectLength);
  SubjectLayout->addWidget(mDeliverySubject);
  DeliveryEditorPanelBaseLayout->addLayout(SubjectLayout);

  mSplitter = new QSplitter(Qt::Horizontal, central);
  mSplitter->setObjectName(QStringLiteral("mSplitter"));
  mSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* const message = new QWidget(mSplitter);
  message->setObjectName(QStringLiteral("MessageLayoutWidget"));
  MessageLayout = new QVBoxLayout(message);
  MessageLayout->setObjectName(QStringLiteral("MessageLayout"));
  MessageLayout->setContentsMargins(0, 0, 0, 0);
  MessageLayout->setSpacing(6);
  MessageLabelLayout = new QHBoxLayout();
  MessageLabelLayout->setObjectName(QStringLiteral("MessageLabelLayout"));
  MessageLabelLayout->setSpacing(6);
  mMessageLabel = new QLabel(message);
  mMessageLabel->setObjectName(QStringLiteral("mMessageLabel"));
  MessageLabelLayout->addWidget(mMessageLabel);
  MessageLabelSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  MessageLabelLayout->addItem(MessageLabelSpacer);
  MessageLayout->addLayout(MessageLabelLayout);
  mDeliveryMessage = new QtTextEditControl(message, "mDeliveryMessage", QString());
  MessageLayout->addWidget(mDeliveryMessage);
  mAttachmentView = new QtListView(mSplitter, "mAttachmentView");
  mAttachmentView->addColumn(tr("Attachments"));
  mAttachmentView->setResizeMode(LegacyListView::LastColumn);
  DeliveryEditorPanelBaseLayout->addWidget(mSplitter);

  PlainTextLayout = new QHBoxLayout();
  PlainTextLayout->setObjectName(QStringLiteral("PlainTextLayout"));
  PlainTextLayout->setSpacing(6);
  mDeliverAsPlainText = new QCheckBox(central);
  mDeliverAsPlainText->setObjectName(QStringLiteral("mDeliverAsPlainText"));
  PlainTextLayout->addWidget(mDeliverAsPlainText);
  PlainTextSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  PlainTextLayout->addItem(PlainTextSpacer);
  DeliveryEditorPanelBaseLayout->addLayout(PlainTextLayout);

  auto const toolAction = &QtRichTextEditorPanelBase::MakeToolAction;
  mCutButton = toolAction(this, "mCutButton", "cut.png", false);
  mCopyButton = toolAction(this, "mCopyButton", "copy.png", false);
  mPasteButton = toolAction(this, "mPasteButton", "paste.png", false);
  mInsertButton = toolAction(this, "mInsertButton", "insertToken.png", false);
  mAttachmentsButton = toolAction(this, "mAttachmentsButton", "attach.png", false);
  mBoldButton = toolAction(this, "mBoldButton", "bold.png", true);
  mItalicButton = toolAction(this, "mItalicButton", "italic.png", true);
  mUnderlineButton = toolAction(this, "mUnderlineButton", "underline.png", true);
  mAlignTextActionGroup = new QActionGroup(this);
  mAlignTextActionGroup->setObjectName(QStringLiteral("mAlignTextActionGroup"));
  mAlignTextActionGroup->setExclusive(true);
  mAlignLeftButton = toolAction(mAlignTextActionGroup, "mAlignLeftButton", "alignLeft.png", true);
  mAlignLeftButton->setChecked(true);
  // Its sisters show pictures; so does it.
  mAlignCenterButton = toolAction(mAlignTextActionGroup, "mAlignCenterButton", "alignCenter.png", true);
  mAlignRightButton = toolAction(mAlignTextActionGroup, "mAlignRightButton", "alignRight.png", true);
  mFontColorButton = toolAction(this, "mFontColorButton", "editFontColor.png", false);

  Toolbar = new QToolBar(QString(), this);
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, Toolbar);
  Toolbar->addAction(mCutButton);
  Toolbar->addAction(mCopyButton);
  Toolbar->addAction(mPasteButton);
  Toolbar->addSeparator();
  Toolbar->addAction(mInsertButton);
  Toolbar->addSeparator();
  Toolbar->addAction(mAttachmentsButton);

  mFormattingToolBar = new QToolBar(QString(), this);
  mFormattingToolBar->setObjectName(QStringLiteral("mFormattingToolBar"));
  addToolBar(Qt::TopToolBarArea, mFormattingToolBar);
  mFormattingToolBar->setEnabled(true);
  mFormattingToolBar->addAction(mAlignLeftButton);
  mFormattingToolBar->addAction(mAlignCenterButton);
  mFormattingToolBar->addAction(mAlignRightButton);
  mFormattingToolBar->addSeparator();
  mFormattingToolBar->addAction(mBoldButton);
  mFormattingToolBar->addAction(mItalicButton);
  mFormattingToolBar->addAction(mUnderlineButton);
  mFormattingToolBar->addSeparator();
  mFontComboBox = new QComboBox(mFormattingToolBar);
  mFontComboBox->setObjectName(QStringLiteral("mFontComboBox"));
  mFontComboBox->setEditable(false);
  mFormattingToolBar->addWidget(mFontComboBox);
  mFontSizeSpinBox = new QSpinBox(mFormattingToolBar);
  mFontSizeSpinBox->setObjectName(QStringLiteral("mFontSizeSpinBox"));
  mFontSizeSpinBox->setRange(6, 80);
  mFontSizeSpinBox->setValue(10);
  mFormattingToolBar->addWidget(mFontSizeSpinBox);
  mFormattingToolBar->addSeparator();
  mFormattingToolBar->addAction(mFontColorButton);
  for (QToolBar* bar : {Toolbar, mFormattingToolBar})
    bar->setIconSize(QSize(16, 16));

  // The template designer that embeds the editor has Ctrl+X, C, V and Ctrl+Shift+I of its own.
  for (QAction* action : {mCutButton, mCopyButton, mPasteButton, mInsertButton, mAttachmentsButton, mBoldButton,
                          mItalicButton, mUnderlineButton, mAlignLeftButton, mAlignCenterButton, mAlignRightButton,
                          mFontColorButton}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }

  languageChange();
  resize(QSize(611, 210).expandedTo(minimumSizeHint()));

  connect(mCutButton, &QAction::triggered, this, &DeliveryEditorPanelBase::cutButtonActivated);
  connect(mCopyButton, &QAction::triggered, this, &DeliveryEditorPanelBase::copyButtonActivated);
  connect(mPasteButton, &QAction::triggered, this, &DeliveryEditorPanelBase::pasteButtonActivated);
  connect(mInsertButton, &QAction::triggered, this, &DeliveryEditorPanelBase::insertButtonActivated);
  connect(mAttachmentsButton, &QAction::triggered, this, &DeliveryEditorPanelBase::attachmentsButtonActivated);
  connect(mDeliverySubject, &QLineEdit::selectionChanged, this,
          &DeliveryEditorPanelBase::deliverySubjectSelectionChanged);
  connect(mDeliveryMessage, &QTextEdit::selectionChanged, this,
          &DeliveryEditorPanelBase::deliveryMessageSelectionChanged);
  connect(mAttachmentView, &LegacyListView::contextMenuRequested, this,
          &DeliveryEditorPanelBase::attachmentViewContextMenuRequested);
  connect(mAlignTextActionGroup, &QActionGroup::triggered, this,
          &DeliveryEditorPanelBase::alignTextActionGroupSelected);
  connect(mBoldButton, &QAction::toggled, mDeliveryMessage, &LegacyTextEdit::setBold);
  connect(mItalicButton, &QAction::toggled, mDeliveryMessage, &LegacyTextEdit::setItalic);
  connect(mUnderlineButton, &QAction::toggled, mDeliveryMessage, &LegacyTextEdit::setUnderline);
  connect(mFontComboBox, &QComboBox::textActivated, mDeliveryMessage, &LegacyTextEdit::setFamily);
  connect(mFontSizeSpinBox, &QSpinBox::valueChanged, mDeliveryMessage, &LegacyTextEdit::setPointSize);
  connect(mFontColorButton, &QAction::triggered, this, &DeliveryEditorPanelBase::fontColorButtonActivated);
  connect(mDeliveryMessage, &QTextEdit::cursorPositionChanged, this, [this] {
    QTextCursor cursor = mDeliveryMessage->textCursor();
    deliveryMessageCursorPositionChanged(&cursor);
  });

  setTabOrder(mDeliverySubject, mDeliveryMessage);
  setTabOrder(mDeliveryMessage, mAttachmentView);
  setTabOrder(mAttachmentView, mFontComboBox);
  setTabOrder(mFontComboBox, mFontSizeSpinBox);
}

DeliveryEditorPanelBase::~DeliveryEditorPanelBase() = default;

void DeliveryEditorPanelBase::languageChange()
{
  setWindowTitle(tr("DeliveryEditorPanelBase"));
  TextLabel1->setText(tr("Subject:"));
  TextLabel1->setWhatsThis(tr("Enter the subject of the message in the next field."));
  mDeliverySubject->setText(tr("Vesk Delivery"));
  mDeliverySubject->setWhatsThis(
    tr("Enter the subject of the outgoing message here. The subject may hold tokens, which are replaced when the "
       "message is sent: click \"Insert\" to choose one. For example, \"#Manager# Evaluation Project\" goes out "
       "with the name of the project's manager in place of #Manager#."));
  mMessageLabel->setText(tr("Message:"));
  mMessageLabel->setWhatsThis(tr("Enter the text of the message in the field below."));
  mDeliveryMessage->setWhatsThis(
    tr("Enter the text of an outgoing message to be sent to the contact individual that has been designated in the "
       "fields above. The contact's information decides whether the message goes as an e-mail or as a message of "
       "the messenger, and to the home or the work address. Tokens chosen with \"Insert\" are replaced when the "
       "message is sent."));
  mAttachmentView->setColumnText(0, tr("Attachments"));
  mAttachmentView->setWhatsThis(
    tr("List the attachments for this delivery. You can add attachments using the \"Add Attachments\" button, and "
       "remove attachments using the right click menu."));
  mDeliverAsPlainText->setText(tr("Deliver as plain-text"));
  mDeliverAsPlainText->setWhatsThis(tr("Check this item if you would like the body of the delivery sent as plain "
                                       "text. Otherwise, the body will be sent as html text."));
  Toolbar->setWindowTitle(tr("Toolbar"));
  mFormattingToolBar->setWindowTitle(tr("Formatting Toolbar"));
  mFontSizeSpinBox->setSuffix(tr("pt."));

  struct Texts
  {
    QAction* action;
    QString text;
    QString toolTip;
    QString shortcut;
    QString whatsThis;
  };
  QString const alignHelp = tr("Click here to switch the alignment of the message.  If you already have a message "
                               "typed, you will have to highlight the text you want to change.");
  Texts const texts[] = {
    {mCutButton, tr("Cut"), tr("Cut (Ctrl+X)"), tr("Ctrl+X"),
     tr("Click here to \"cut\" the highlighted text you have selected below. The text is kept on the clipboard of "
        "the deliveries, from which it can be pasted into any delivery.")},
    {mCopyButton, tr("Copy"), tr("Copy (Ctrl+C)"), tr("Ctrl+C"),
     tr("Click here to copy the highlighted text you have selected below. The text is kept on the clipboard of the "
        "deliveries, from which it can be pasted into any delivery.")},
    {mPasteButton, tr("Paste"), tr("Paste (Ctrl+V)"), tr("Ctrl+V"),
     tr("Click here to paste the text you placed on the clipboard using either the cut or copy functions.")},
    // The italic action keeps Ctrl+I.
    {mInsertButton, tr("Insert"), QString(), QString(),
     tr("Click here to insert a token (keyword) in the subject or message fields below. The token goes in at the "
        "cursor of the field you were last in and is replaced by its value when the message is sent.")},
    {mAttachmentsButton, tr("Add Attachments..."), QString(), tr("Ctrl+Shift+I"),
     tr("Click here to send a file or form as an outgoing message attachment. Any item that is listed on the "
        "\"Related Files\" list can be selected as an attachment.")},
    {mBoldButton, tr("Make the hilited text boldface."), QString(), tr("Ctrl+B"),
     tr("Click here to boldface the hilited text.")},
    {mItalicButton, tr("Make the hilited text italicized."), QString(), tr("Ctrl+I"),
     tr("Click here to italicize the hilited text.")},
    {mUnderlineButton, tr("Make the hilited text underlined."), QString(), tr("Ctrl+U"),
     tr("Click here to underline the hilited text.")},
    {mAlignLeftButton, tr("Left-align text"), tr("Left-align text"), tr("Ctrl+L"), alignHelp},
    {mAlignCenterButton, tr("Center-align text"), tr("Center-align text"), QString(), alignHelp},
    {mAlignRightButton, tr("Right-align text"), tr("Right-align text"), tr("Ctrl+R"), alignHelp},
    {mFontColorButton, tr("Change font color"), QString(), QString(),
     tr("Click here to change the font color of the highlighted text.")},
  };
  for (Texts const& each : texts) {
    each.action->setText(each.text);
    // Without a tool tip of its own an action shows its text.
    each.action->setToolTip(each.toolTip.isEmpty() ? each.text : each.toolTip);
    each.action->setShortcut(QKeySequence(each.shortcut));
    each.action->setWhatsThis(each.whatsThis);
  }
}

void DeliveryEditorPanelBase::cutButtonActivated() {}

void DeliveryEditorPanelBase::copyButtonActivated() {}

void DeliveryEditorPanelBase::pasteButtonActivated() {}

void DeliveryEditorPanelBase::insertButtonActivated() {}

void DeliveryEditorPanelBase::attachmentsButtonActivated() {}

void DeliveryEditorPanelBase::deliverySubjectSelectionChanged() {}

void DeliveryEditorPanelBase::deliveryMessageSelectionChanged() {}

void DeliveryEditorPanelBase::attachmentViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}

void DeliveryEditorPanelBase::alignTextActionGroupSelected(QAction*) {}

void DeliveryEditorPanelBase::fontColorButtonActivated() {}

void DeliveryEditorPanelBase::deliveryMessageCursorPositionChanged(QTextCursor*) {}
