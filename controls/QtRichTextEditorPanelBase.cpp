#include "controls/QtRichTextEditorPanelBase.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

QtRichTextEditorPanelBase::QtRichTextEditorPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "QtRichTextEditorPanelBase"));
  // A main window is a window of its own; the form is a widget inside its parent, unless the flags ask
  // for a window.
  if (parent && !(flags & Qt::Window))
    setWindowFlags(flags);
  // The window's status bar is made here, as the form asks for it; the panel hides it.
  statusBar();

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  QtRichTextEditorPanelBaseLayout = new QVBoxLayout(central);
  QtRichTextEditorPanelBaseLayout->setObjectName(QStringLiteral("QtRichTextEditorPanelBaseLayout"));
  QtRichTextEditorPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  QtRichTextEditorPanelBaseLayout->setSpacing(0);

  mTextField = new QtTextEditControl(central, "mTextField");
  QtRichTextEditorPanelBaseLayout->addWidget(mTextField);

  mUndoButton = MakeToolAction(this, "mUndoButton", "undo.png", false);
  mRedoButton = MakeToolAction(this, "mRedoButton", "redo.png", false);
  mCutButton = MakeToolAction(this, "mCutButton", "cut.png", false);
  mCopyButton = MakeToolAction(this, "mCopyButton", "copy.png", false);
  mPasteButton = MakeToolAction(this, "mPasteButton", "paste.png", false);
  mBoldButton = MakeToolAction(this, "mBoldButton", "bold.png", true);
  mItalicButton = MakeToolAction(this, "mItalicButton", "italic.png", true);
  mUnderlineButton = MakeToolAction(this, "mUnderlineButton", "underline.png", true);
  mAlignTextActionGroup = new QActionGroup(this);
  mAlignTextActionGroup->setObjectName(QStringLiteral("mAlignTextActionGroup"));
  mAlignTextActionGroup->setExclusive(true);
  mAlignLeftButton = MakeToolAction(mAlignTextActionGroup, "mAlignLeftButton", "alignLeft.png", true);
  mAlignLeftButton->setChecked(true);
  mAlignCenterButton = MakeToolAction(mAlignTextActionGroup, "mAlignCenterButton", "alignCenter.png", true);
  mAlignRightButton = MakeToolAction(mAlignTextActionGroup, "mAlignRightButton", "alignRight.png", true);
  mFontColorButton = MakeToolAction(this, "mFontColorButton", "editFontColor.png", false);
  mBulletListAction = MakeToolAction(this, "mBulletListAction", "bulletedList.png", false);
  mNumberListAction = MakeToolAction(this, "mNumberListAction", "numberedList.png", false);
  mStrikeOutButton = MakeToolAction(this, "mStrikeOutButton", "strikeout16x16.png", true);

  mToolsToolBar = new QToolBar(QString(), this);
  mToolsToolBar->setObjectName(QStringLiteral("mToolsToolBar"));
  addToolBar(Qt::TopToolBarArea, mToolsToolBar);
  mToolsToolBar->addAction(mUndoButton);
  mToolsToolBar->addAction(mRedoButton);
  mToolsToolBar->addSeparator();
  mToolsToolBar->addAction(mCutButton);
  mToolsToolBar->addAction(mCopyButton);
  mToolsToolBar->addAction(mPasteButton);

  mFormattingToolBar = new QToolBar(QString(), this);
  mFormattingToolBar->setObjectName(QStringLiteral("mFormattingToolBar"));
  addToolBar(Qt::TopToolBarArea, mFormattingToolBar);
  mFormattingToolBar->addAction(mAlignLeftButton);
  mFormattingToolBar->addAction(mAlignCenterButton);
  mFormattingToolBar->addAction(mAlignRightButton);
  mFormattingToolBar->addSeparator();
  mFormattingToolBar->addAction(mBoldButton);
  mFormattingToolBar->addAction(mItalicButton);
  mFormattingToolBar->addAction(mUnderlineButton);
  mFormattingToolBar->addAction(mStrikeOutButton);
  mFormattingToolBar->addSeparator();
  mFormattingToolBar->addAction(mBulletListAction);
  mFormattingToolBar->addAction(mNumberListAction);
  mFormattingToolBar->addSeparator();
  mFontComboBox = new QComboBox(mFormattingToolBar);
  mFontComboBox->setObjectName(QStringLiteral("mFontComboBox"));
  mFontComboBox->setEditable(false);
  mFontComboBox->setFocusPolicy(Qt::ClickFocus);
  mFormattingToolBar->addWidget(mFontComboBox);
  mFontSizeSpinBox = new QSpinBox(mFormattingToolBar);
  mFontSizeSpinBox->setObjectName(QStringLiteral("mFontSizeSpinBox"));
  mFontSizeSpinBox->setFocusPolicy(Qt::ClickFocus);
  mFontSizeSpinBox->setRange(6, 80);
  mFontSizeSpinBox->setValue(10);
  mFormattingToolBar->addWidget(mFontSizeSpinBox);
  mFormattingToolBar->addSeparator();
  mFormattingToolBar->addAction(mFontColorButton);
  for (QToolBar* bar : {mToolsToolBar, mFormattingToolBar})
    bar->setIconSize(QSize(16, 16));

  // The shortcuts work wherever the focus is inside this panel, so that two panels of one window do not
  // take each other's keys.
  for (QAction* action : {mUndoButton, mRedoButton, mCutButton, mCopyButton, mPasteButton, mBoldButton, mItalicButton,
                          mUnderlineButton, mAlignLeftButton, mAlignCenterButton, mAlignRightButton, mFontColorButton,
                          mBulletListAction, mNumberListAction, mStrikeOutButton}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }

  languageChange();
  resize(QSize(600, 113).expandedTo(minimumSizeHint()));

  connect(mAlignTextActionGroup, &QActionGroup::triggered, this, &QtRichTextEditorPanelBase::changeAlignment);
  connect(mFontColorButton, &QAction::triggered, this, &QtRichTextEditorPanelBase::changeFontColor);
  connect(mBulletListAction, &QAction::triggered, this, &QtRichTextEditorPanelBase::insertBulletList);
  connect(mNumberListAction, &QAction::triggered, this, &QtRichTextEditorPanelBase::insertNumberList);
}

QtRichTextEditorPanelBase::~QtRichTextEditorPanelBase() = default;

QAction* QtRichTextEditorPanelBase::MakeToolAction(QObject* owner, char const* name, char const* image, bool toggle)
{
  auto* action = new QAction(owner);
  action->setObjectName(QString::fromUtf8(name));
  action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  action->setCheckable(toggle);
  return action;
}

void QtRichTextEditorPanelBase::languageChange()
{
  setWindowTitle(tr("RichTextEditorPanelBase"));
  mToolsToolBar->setWindowTitle(tr("Tools"));
  mFormattingToolBar->setWindowTitle(tr("Formatting Toolbar"));

  struct Texts
  {
    QAction* action;
    QString menuText;
    QString whatsThis;
    QString shortcut;
  };
  QString const alignHelp = tr("Click here to switch the alignment of the text.  If you already have a message typed, "
                               "you will have to highlight the text you want to change.");
  Texts const texts[] = {
    {mUndoButton, tr("&Undo"), tr("Click here to undo the last operation."), tr("Ctrl+Z")},
    {mRedoButton, tr("&Redo"), tr("Click here to redo the last operation."), tr("Ctrl+Y")},
    {mCutButton, tr("&Cut"), tr("Click here to cut the hilited text to the clipboard."), tr("Ctrl+X")},
    {mCopyButton, tr("C&opy"), tr("Click here to copy the hilited text to the clipboard."), tr("Ctrl+C")},
    {mPasteButton, tr("&Paste"), tr("Click here to paste the text in the clipboard to the cursor position."),
     tr("Ctrl+V")},
    {mBoldButton, tr("Make the hilited text boldface."), tr("Click here to boldface the hilited text."), tr("Ctrl+B")},
    {mItalicButton, tr("Make the hilited text italicized."), tr("Click here to italicize the hilited text."),
     tr("Ctrl+I")},
    {mUnderlineButton, tr("Make the hilited text underlined."), tr("Click here to underline the hilited text."),
     tr("Ctrl+U")},
    {mAlignLeftButton, tr("Left-align text"), alignHelp, tr("Ctrl+L")},
    {mAlignCenterButton, tr("Center-align text"), alignHelp, tr("Ctrl+E")},
    {mAlignRightButton, tr("Right-align text"), alignHelp, tr("Ctrl+R")},
    {mFontColorButton, tr("Change font color"), tr("Click here to change the font color of the highlighted text."),
     QString()},
    {mBulletListAction, tr("Insert a Bulleted List"), tr("Click here to start a bulleted list."), QString()},
    {mNumberListAction, tr("Insert a Numbered List"), tr("Click here to start a numbered list."), QString()},
    {mStrikeOutButton, tr("Strike-out the the hilited text."), tr("Click here to strike-out the hilited text."),
     QString()},
  };
  for (Texts const& each : texts) {
    each.action->setText(each.menuText);
    each.action->setWhatsThis(each.whatsThis);
    each.action->setShortcut(QKeySequence(each.shortcut));
  }
  for (QAction* align : {mAlignLeftButton, mAlignCenterButton, mAlignRightButton})
    align->setToolTip(align->text());

  mFontComboBox->setWhatsThis(tr("Use this combo box to select the font face."));
  mFontSizeSpinBox->setSuffix(tr("pt."));
  mFontSizeSpinBox->setWhatsThis(tr("Use this combo box to select the font size."));
  mTextField->setWhatsThis(
    tr("Type the text of the message that is sent to the contact chosen above.\n\n"
       "The contact's information in the contact manager decides how the message goes: as an e-mail or as an "
       "internal message, and to the home or the work address.\n\n"
       "To insert a token at the cursor, choose it and click the \"Insert\" button. A token is replaced when the "
       "message is sent: #Manager#, for example, becomes the name of the project's manager."));
}

void QtRichTextEditorPanelBase::changeAlignment(QAction*)
{
}

void QtRichTextEditorPanelBase::changeFontColor()
{
}

void QtRichTextEditorPanelBase::textFieldCursorPositionChanged()
{
}

void QtRichTextEditorPanelBase::textFieldSelectionChanged()
{
}

void QtRichTextEditorPanelBase::insertBulletList()
{
}

void QtRichTextEditorPanelBase::insertNumberList()
{
}
