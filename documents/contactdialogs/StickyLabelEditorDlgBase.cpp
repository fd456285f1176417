/*
 * Builds the sticky label form in code: a label preview, a tab for each of the two formats, and a
 * row with OK, Cancel and Help. The constructor creates the widgets, has languageChange fill in
 * the texts, and only then connects signals and sets the tab order. The cut, copy, paste, delete,
 * undo and redo buttons act directly on their page's editor. The other signals connected here go
 * to virtual slots that are empty in this class, so a subclass supplies the behaviour.
 */
#include "documents/contactdialogs/StickyLabelEditorDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// Gives the button its picture and object name only; languageChange sets the caption, or clears it
// where the picture is enough.
QPushButton* formButton(QWidget* parent, char const* name, char const* picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

// Sets both roles so that one helper serves the line edit, which paints its field with Base, and
// the push button, which uses Button. Red is the starting colour until a subclass sets the
// palettes again.
void setRedBackground(QWidget* widget)
{
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, Qt::red);
  palette.setColor(QPalette::Button, Qt::red);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QTextEdit* formatEditor(QWidget* parent, char const* name)
{
  auto* const editor = new QTextEdit(parent);
  editor->setObjectName(QString::fromLatin1(name));
  // The format is plain text, so pasted fonts and colours are not taken in.
  editor->setAcceptRichText(false);
  // A line of the format stays one line on the screen, so that the line breaks seen are the ones
  // typed.
  editor->setLineWrapMode(QTextEdit::NoWrap);
  return editor;
}

// The box is added to the layout at once, so the order of the calls is the order on the page. Its
// caption comes from languageChange.
QCheckBox* pageCheckBox(QWidget* page, char const* name, QBoxLayout* into)
{
  auto* const box = new QCheckBox(page);
  box->setObjectName(QString::fromLatin1(name));
  into->addWidget(box);
  return box;
}

// Like pageCheckBox, it appends to the page's layout, which puts the group below the check box
// made before it.
QGroupBox* formatGroup(QWidget* page, char const* name, QBoxLayout* into)
{
  auto* const group = new QGroupBox(page);
  group->setObjectName(QString::fromLatin1(name));
  group->setAlignment(Qt::AlignTop);
  into->addWidget(group);
  return group;
}

} // namespace

StickyLabelEditorDlgBase::StickyLabelEditorDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  // A null name gets the class's name, while an empty one is kept as given.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("StickyLabelEditorDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  StickyLabelEditorDlgBaseLayout = new QVBoxLayout(this);
  StickyLabelEditorDlgBaseLayout->setObjectName(QStringLiteral("StickyLabelEditorDlgBaseLayout"));
  StickyLabelEditorDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  StickyLabelEditorDlgBaseLayout->setSpacing(6);

  // The label preview: its children sit where a file label's parts sit, not in a layout.
  GroupBox5 = new QGroupBox(this);
  GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
  // The preview's children have fixed places and no layout that could ask for room. The lowest one
  // ends at 30 + 51 = 81, and 95 leaves a margin below it.
  GroupBox5->setMinimumHeight(95);
  StickyLabelEditorDlgBaseLayout->addWidget(GroupBox5);
  mStickyLabel = new QLineEdit(GroupBox5);
  mStickyLabel->setObjectName(QStringLiteral("mStickyLabel"));
  // The line edit serves as a coloured band only, so typing and dragging are switched off.
  mStickyLabel->setReadOnly(true);
  mStickyLabel->setDragEnabled(false);
  mStickyLabel->setFrame(true);
  // The band ends at 20 + 182 = 202, where the arrow button begins; the button's 19 reach 221,
  // which is also the right edge of the text below, 20 + 201. A change to one of these sizes needs
  // the others changed with it.
  mStickyLabel->setGeometry(20, 20, 182, 11);
  setRedBackground(mStickyLabel);
  mStickyTextEdit = new QTextEdit(GroupBox5);
  mStickyTextEdit->setObjectName(QStringLiteral("mStickyTextEdit"));
  // Being disabled, the text is drawn in the palette's Disabled colours, which is why that group
  // is changed below.
  mStickyTextEdit->setEnabled(false);
  mStickyTextEdit->setFont(QFont(QStringLiteral("Times New Roman"), 10, QFont::Bold));
  mStickyTextEdit->setFrameStyle(QFrame::Box | QFrame::Raised);
  mStickyTextEdit->setLineWidth(1);
  // Without scroll bars the preview keeps its fixed size, and text beyond it is simply not shown.
  mStickyTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setGeometry(20, 30, 201, 51);
  // The label stays readable although the member cannot type into it.
  QPalette preview = mStickyTextEdit->palette();
  preview.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
  mStickyTextEdit->setPalette(preview);
  mEditStickyLabel = formButton(GroupBox5, "mEditStickyLabel", "downArrow.png");
  mEditStickyLabel->setFlat(false);
  mEditStickyLabel->setMaximumSize(19, 13);
  mEditStickyLabel->setGeometry(202, 19, 19, 13);
  setRedBackground(mEditStickyLabel);
  TextLabel1 = new QLabel(GroupBox5);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  TextLabel1->setFont(QFont(QStringLiteral("Times New Roman"), 9, QFont::Bold));
  // The width is a starting value; languageChange widens the hint when its text needs more.
  TextLabel1->setGeometry(230, 10, 210, 30);

  mTabWidget = new QTabWidget(this);
  mTabWidget->setObjectName(QStringLiteral("mTabWidget"));
  StickyLabelEditorDlgBaseLayout->addWidget(mTabWidget);

  tab = new QWidget(mTabWidget);
  tab->setObjectName(QStringLiteral("tab"));
  tabLayout = new QVBoxLayout(tab);
  tabLayout->setObjectName(QStringLiteral("tabLayout"));
  tabLayout->setContentsMargins(11, 11, 11, 11);
  tabLayout->setSpacing(6);
  mStickyLabelCheckBox = pageCheckBox(tab, "mStickyLabelCheckBox", tabLayout);
  mStickyLabelGroupBox = formatGroup(tab, "mStickyLabelGroupBox", tabLayout);
  auto* const labelBoxLayout = new QVBoxLayout(mStickyLabelGroupBox);
  labelBoxLayout->setContentsMargins(11, 11, 11, 11);
  labelBoxLayout->setSpacing(6);
  labelBoxLayout->setAlignment(Qt::AlignTop);
  Layout4 = new QHBoxLayout();
  Layout4->setObjectName(QStringLiteral("Layout4"));
  // The button row goes in before the editor and so stands above it, although its buttons are made
  // only afterwards.
  labelBoxLayout->addLayout(Layout4);
  mStickyLabelFormatTextEdit = formatEditor(mStickyLabelGroupBox, "mStickyLabelFormatTextEdit");
  labelBoxLayout->addWidget(mStickyLabelFormatTextEdit);
  // The editor must exist by now because the buttons are connected to it. The prefix "m" gives
  // object names such as "mInsertButton".
  EditButtons const label = makeEditButtons(mStickyLabelGroupBox, Layout4, mStickyLabelFormatTextEdit, "m", 25);
  // The buttons are kept in members as well, from which labelButtons gathers them again for
  // languageChange.
  mInsertButton = label.insert;
  mCutButton = label.cut;
  mCopyButton = label.copy;
  mPasteButton = label.paste;
  mDeleteButton = label.del;
  mUndoButton = label.undo;
  mRedoButton = label.redo;
  // Added first and therefore at index 0, which StickyLabelEditorDlg::slotInsert relies on. The
  // title stays empty until languageChange.
  mTabWidget->addTab(tab, QString());

  // The second page repeats the structure of the first with its own widgets, so a change to one
  // page usually belongs in both.
  tab_2 = new QWidget(mTabWidget);
  tab_2->setObjectName(QStringLiteral("tab_2"));
  tabLayout_2 = new QVBoxLayout(tab_2);
  tabLayout_2->setObjectName(QStringLiteral("tabLayout_2"));
  tabLayout_2->setContentsMargins(11, 11, 11, 11);
  tabLayout_2->setSpacing(6);
  mTooltipCheckBox = pageCheckBox(tab_2, "mTooltipCheckBox", tabLayout_2);
  mTooltipGroupBox = formatGroup(tab_2, "mTooltipGroupBox", tabLayout_2);
  auto* const tooltipBoxLayout = new QVBoxLayout(mTooltipGroupBox);
  tooltipBoxLayout->setContentsMargins(11, 11, 11, 11);
  tooltipBoxLayout->setSpacing(6);
  tooltipBoxLayout->setAlignment(Qt::AlignTop);
  Layout5 = new QHBoxLayout();
  Layout5->setObjectName(QStringLiteral("Layout5"));
  tooltipBoxLayout->addLayout(Layout5);
  mTooltipFormatTextEdit = formatEditor(mTooltipGroupBox, "mTooltipFormatTextEdit");
  tooltipBoxLayout->addWidget(mTooltipFormatTextEdit);
  // QWIDGETSIZE_MAX is Qt's own default limit, so these buttons have no special maximum height.
  // The prefix keeps their object names apart from those of the label page.
  EditButtons const tooltip =
    makeEditButtons(mTooltipGroupBox, Layout5, mTooltipFormatTextEdit, "mTooltip", QWIDGETSIZE_MAX);
  mTooltipInsertButton = tooltip.insert;
  mTooltipCutButton = tooltip.cut;
  mTooltipCopyButton = tooltip.copy;
  mTooltipPasteButton = tooltip.paste;
  mTooltipDeleteButton = tooltip.del;
  mTooltipUndoButton = tooltip.undo;
  mTooltipRedoButton = tooltip.redo;
  mTabWidget->addTab(tab_2, QString());

  Layout39 = new QHBoxLayout();
  Layout39->setObjectName(QStringLiteral("Layout39"));
  Layout39->setSpacing(6);
  // The stretch comes before the buttons and pushes them to the right edge.
  Layout39->addStretch();
  mOKPushButton = formButton(this, "mOKPushButton", "ok.png");
  // Enter presses OK unless the focused widget uses the key itself, as the format editors do for a
  // new line.
  mOKPushButton->setDefault(true);
  mOKPushButton->setMaximumSize(70, 25);
  mCancelPushButton = formButton(this, "mCancelPushButton", "cancel.png");
  mHelpPushButton = formButton(this, "mHelpPushButton", "help.png");
  for (QPushButton* const button : {mOKPushButton, mCancelPushButton, mHelpPushButton})
    Layout39->addWidget(button);
  StickyLabelEditorDlgBaseLayout->addLayout(Layout39);

  // The place of this call matters: it uses the widgets made above, the size hint below depends on
  // its texts, and the sample formats it sets must not reach the change slots, which are connected
  // later.
  languageChange();
  // The hint is raised to at least 471 by 410 in each direction: a hint of 500 by 300 gives 500 by
  // 410.
  resize(minimumSizeHint().expandedTo(QSize(471, 410)));

  // The slots are virtual, so a signal sent once the subclass is constructed reaches its override
  // although the connection names this class.
  connect(mStickyLabelFormatTextEdit, &QTextEdit::textChanged, this,
          &StickyLabelEditorDlgBase::onStickyLabelFormatTextChanged);
  connect(mTooltipFormatTextEdit, &QTextEdit::textChanged, this, &StickyLabelEditorDlgBase::onTooltipFormatTextChanged);
  connect(mInsertButton, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onInsertButtonClicked);
  // Both insert buttons share one slot, which has to find out for itself which page is open.
  connect(mTooltipInsertButton, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onInsertButtonClicked);
  connect(mEditStickyLabel, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onEditStickyLabelClicked);
  connect(mOKPushButton, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onOKClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onCancelClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &StickyLabelEditorDlgBase::onHelpClicked);

  // The order is the preview, the label page, the dialog buttons and then the tooltip page. A new
  // widget that takes the focus needs its place here, and each widget may stand in the list only
  // once.
  QWidget* const chain[] = {mStickyLabel,       mEditStickyLabel,     mStickyTextEdit,       mTabWidget,
                            mStickyLabelCheckBox, mInsertButton,        mCutButton,            mCopyButton,
                            mPasteButton,        mDeleteButton,        mUndoButton,           mRedoButton,
                            mStickyLabelFormatTextEdit, mOKPushButton, mCancelPushButton,     mHelpPushButton,
                            mTooltipCheckBox,    mTooltipInsertButton, mTooltipCutButton,     mTooltipCopyButton,
                            mTooltipPasteButton, mTooltipDeleteButton, mTooltipUndoButton,    mTooltipRedoButton,
                            mTooltipFormatTextEdit};
  // Starts at 1 because each step links a widget to the one before it: the 25 widgets make 24
  // pairs.
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// The widgets and layouts belong to the dialog through Qt's parent links and are deleted with it.
StickyLabelEditorDlgBase::~StickyLabelEditorDlgBase() = default;

// Makes the seven buttons of one page and connects six of them to the editor. The insert button is
// left to the constructor, since it needs a choice of field that the editor cannot make.
StickyLabelEditorDlgBase::EditButtons StickyLabelEditorDlgBase::makeEditButtons(QGroupBox* box, QHBoxLayout* row,
                                                                                QTextEdit* editor, char const* prefix,
                                                                                int maxHeight)
{
  // The joined name is a temporary; formButton copies it into a QString before it is gone.
  auto const button = [&](char const* role, char const* picture) {
    QPushButton* const made = formButton(box, (QByteArray(prefix) + role).constData(), picture);
    made->setMaximumSize(28, maxHeight);
    row->addWidget(made);
    return made;
  };
  // A braced list is evaluated from left to right, so this order is both the order of the buttons
  // in the row and the order of the EditButtons members. Exchanging two entries would swap their
  // actions.
  EditButtons const buttons{button("InsertButton", "insertToken.png"), button("CutButton", "cut.png"),
                            button("CopyButton", "copy.png"),          button("PasteButton", "paste.png"),
                            button("DeleteButton", "delete.png"),      button("UndoButton", "undo.png"),
                            button("RedoButton", "redo.png")};
  // The stretch at the end keeps the buttons together at the left.
  row->addStretch();
  connect(buttons.cut, &QPushButton::clicked, editor, &QTextEdit::cut);
  connect(buttons.copy, &QPushButton::clicked, editor, &QTextEdit::copy);
  connect(buttons.paste, &QPushButton::clicked, editor, &QTextEdit::paste);
  // textCursor returns a copy of the cursor, but removing its selection changes the editor's
  // document. Unlike cut, this leaves the clipboard alone. With the editor as context, the
  // connection ends when the editor is destroyed.
  connect(buttons.del, &QPushButton::clicked, editor, [editor] { editor->textCursor().removeSelectedText(); });
  connect(buttons.undo, &QPushButton::clicked, editor, &QTextEdit::undo);
  connect(buttons.redo, &QPushButton::clicked, editor, &QTextEdit::redo);
  return buttons;
}

StickyLabelEditorDlgBase::EditButtons StickyLabelEditorDlgBase::labelButtons() const
{
  // The values are matched by position, so they must follow the member order of EditButtons, as in
  // makeEditButtons.
  return {mInsertButton, mCutButton, mCopyButton, mPasteButton, mDeleteButton, mUndoButton, mRedoButton};
}

StickyLabelEditorDlgBase::EditButtons StickyLabelEditorDlgBase::tooltipButtons() const
{
  return {mTooltipInsertButton, mTooltipCutButton,  mTooltipCopyButton, mTooltipPasteButton,
          mTooltipDeleteButton, mTooltipUndoButton, mTooltipRedoButton};
}

// Serves both pages; only the help of the insert button differs between them and is passed in.
void StickyLabelEditorDlgBase::setEditButtonTexts(EditButtons const& buttons, QString const& insertHelp)
{
  auto const texts = [](QPushButton* button, QString const& tip, QString const& help) {
    // The button shows its picture alone, so the tool tip has to name the action.
    button->setText(QString());
    button->setToolTip(tip);
    button->setWhatsThis(help);
  };
  texts(buttons.insert, tr("Insert"), insertHelp);
  texts(buttons.cut, tr("Cut"),
        tr("Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be removed "
           "from the screen and placed on the program's clipboard.  You may access the cut text and place it in a "
           "different location using the paste function."));
  texts(buttons.copy, tr("Copy"),
        tr("Click here to copy the highlighted text you have selected below.  The copied text will be placed on the "
           "program's clipboard.  You may access the copied text and place it in an additional location using the "
           "paste function."));
  texts(buttons.paste, tr("Paste"),
        tr("Click here to paste the text you placed on the clipboard using either the cut or copy functions."));
  texts(buttons.del, tr("Delete"), tr("Click here to delete the selected text."));
  texts(buttons.undo, tr("Undo"), tr("Click here to undo the previous command."));
  texts(buttons.redo, tr("Redo"), tr("Click here to redo the last command undone with the Undo button."));
}

// Sets all visible texts in one place, so that they can be translated anew together. Besides the
// captions it puts sample contents into the preview and both format editors, replacing what they
// hold.
void StickyLabelEditorDlgBase::languageChange()
{
  setWindowTitle(tr("Sticky Label Editor"));
  GroupBox5->setTitle(tr("Sticky Label"));
  mStickyTextEdit->setWhatsThis(
    tr("The Client file label is set up by clicking on the arrow in the top right hand corner of the label.  The "
       "label can be set up to look like the paper client file currently used."));
  // A made-up client shows how a label looks until a subclass displays the values of a real
  // contact.
  mStickyTextEdit->setPlainText(tr("Doe, John\n(555) 555-0100 ext 12"));
  mStickyTextEdit->setToolTip(tr("Doe, John\n(555) 555-0100 ext 12\nDoe Industries\n12 Main Street\nSpringfield, IL "
                                 "62701"));
  mEditStickyLabel->setText(QString());
  // A picture button says what it does to a pointer resting on it.
  mEditStickyLabel->setToolTip(tr("Change the color of the label"));
  TextLabel1->setText(tr("<--------- Click here to change the color"));
  mTabWidget->setWhatsThis(tr("This shows the information that will display on the Sticky Label."));
  // The page is looked up instead of numbered, so the title stays with its page if the tabs are
  // reordered.
  mTabWidget->setTabText(mTabWidget->indexOf(tab), tr("Label"));
  mTabWidget->setTabText(mTabWidget->indexOf(tab_2), tr("Tooltip"));
  mStickyLabelCheckBox->setText(tr("Customize the label's text"));
  mStickyLabelCheckBox->setWhatsThis(
    tr("Check the box to use your customized label on the Sticky Label. If the box is unchecked, RuzizorEdezivu will "
       "use the default Sticky Label."));
  mStickyLabelGroupBox->setTitle(tr("Label Format"));
  mStickyLabelFormatTextEdit->setToolTip(tr("Label Box"));
  // The sample uses the same "#Name#" tokens as a real format.
  mStickyLabelFormatTextEdit->setPlainText(tr("#FullName#\n#Client ID#"));
  setEditButtonTexts(labelButtons(), tr("Click here to select a token to add to the Sticky Label."));
  mTooltipCheckBox->setText(tr("Customize the tooltip's text"));
  mTooltipCheckBox->setWhatsThis(
    tr("Check the box to use your customized tooltip text on the Sticky Label. If the box is unchecked, "
       "RuzizorEdezivu will use the default tooltip text."));
  mTooltipGroupBox->setTitle(tr("Tooltip Format"));
  mTooltipFormatTextEdit->setWhatsThis(tr("This shows the information that will display on the Sticky Label's tooltip."));
  mTooltipFormatTextEdit->setPlainText(tr("#FullName#\n#Address#\n#ZipCode#\n#HomePhone#\n#WorkPhone#"));
  setEditButtonTexts(tooltipButtons(), tr("Click here to select a token to add to the Sticky Label's tooltip text."));
  // The ampersand marks the letter that works as the keyboard shortcut.
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
  // Wider where the desktop's font needs it, so that the hint is never cut.
  TextLabel1->resize(std::max(210, TextLabel1->sizeHint().width()), 30);
  // The hint lies outside any layout, so the group box must be told how wide it is. At 230 with a
  // width of 210 its last pixel is 439, which makes the minimum 450.
  GroupBox5->setMinimumWidth(TextLabel1->geometry().right() + 11);
}

// Empty bodies let the form be created on its own; a subclass overrides the slots it needs.
void StickyLabelEditorDlgBase::onStickyLabelFormatTextChanged() {}

void StickyLabelEditorDlgBase::onTooltipFormatTextChanged() {}

void StickyLabelEditorDlgBase::onEditStickyLabelClicked() {}

void StickyLabelEditorDlgBase::onInsertButtonClicked() {}

// Even closing the dialog is left to the subclass: in this class OK and Cancel have no effect.
void StickyLabelEditorDlgBase::onOKClicked() {}

void StickyLabelEditorDlgBase::onCancelClicked() {}

void StickyLabelEditorDlgBase::onHelpClicked() {}
