/*
 * Builds the contact form as a tree of named Qt widgets and gives it its texts, choice lists,
 * signal connections and tab order; it moves no contact data itself. The constructor runs the
 * build steps from the top of the form to its bottom, and each step stores its widgets in members
 * that later steps use. Widgets are created without text: languageChange() writes captions, help
 * and list entries once they all exist. Signals are connected after that and end in empty virtual
 * slots, which GeneralInfoPanel overrides with the behaviour. Qt's parent links own the widgets.
 */
#include "contacts/GeneralInfoPanelBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The grey goes on the panel and again on the tab widget, because the white frame between them
// would otherwise hand its own background down to the pages.
QColor const kFormGrey(212, 208, 200);
// The colour the client file label and its arrow button start with;
// GeneralInfoPanel::PaintStickyLabel can give both another one later.
QColor const kLabelRed(255, 0, 0);

// Returns the pointer it was given with its own type, so a widget can be created, named and
// assigned to a member in one expression. The object name is what findChild() and style sheet
// selectors go by.
template <typename Widget>
Widget* named(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A margin of 0 or more is set on all four sides, while a negative one leaves the layout as Qt
// made it. The layouts given -1 here are all nested in another layout, where Qt's default margin
// is none; a layout placed directly on a widget would get the style's margin instead.
template <typename Layout>
Layout* namedLayout(Layout* layout, char const* name, int margin, int spacing)
{
  layout->setObjectName(QString::fromLatin1(name));
  if (margin >= 0)
    layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return layout;
}

// The label stays blank until languageChange() sets its text, so a new label needs a line there as
// well.
QLabel* label(QWidget* parent, char const* name)
{
  return named(new QLabel(parent), name);
}

// QLineEdit applies the maximum length to setText() as well as to typing: with a limit of 20, a
// text of 25 characters set by code loses its last five. Code that must show a longer stored value
// whole has to deal with the limit first, as GeneralInfoPanel::setLineEditText is declared to do.
QLineEdit* lineEdit(QWidget* parent, char const* name, int maxLength)
{
  auto* const edit = named(new QLineEdit(parent), name);
  edit->setMaxLength(maxLength);
  return edit;
}

// Makes the two mobile phone and the two web site fields, the ones for which GeneralInfoPanel has
// slots that run on lost focus and are told whether the text changed. The object name is set
// explicitly, so that it does not depend on what the control does with its name argument.
QtLineEdit* noticingLineEdit(QWidget* parent, char const* name, int maxLength)
{
  auto* const edit = new QtLineEdit(parent, name);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// An editable box (contact type, prefix, suffix) also takes text that is not in its list; the
// others can only stand on an entry. The list itself comes from languageChange(), except for the
// state and time zone boxes, which are still empty when the base constructor ends and must be
// filled before an entry can be chosen in them.
QComboBox* comboBox(QWidget* parent, char const* name, bool editable)
{
  auto* const box = named(new QComboBox(parent), name);
  box->setEditable(editable);
  return box;
}

// Changes a copy of the widget's current palette, so its other colours stay as they were. Both
// roles are set because a button paints its face with Button and a plain widget its background
// with Window. Without the automatic fill a child widget would let its parent's background show
// through.
void setBackground(QWidget* widget, QColor const& colour)
{
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Clearing first keeps a second run of languageChange() from doubling the list: the seven contact
// types stay seven instead of becoming fourteen. It also drops the current choice, and Qt then
// selects the first entry of the refilled box, so the choice made before has to be set again.
void fill(QComboBox* box, QStringList const& items)
{
  box->clear();
  box->addItems(items);
}

// A label kept to its narrow width, or to its text's where the font is wider than the one the
// width was chosen for, so that the text is never cut.
void keepNarrow(QLabel* label, int width)
{
  // The text is measured as it is now, so the label's text must be set before this runs. With a
  // width of 55, a text 48 pixels wide gives a maximum of 55, and one 70 pixels wide gives 70.
  label->setMaximumWidth(qMax(width, label->fontMetrics().horizontalAdvance(label->text())));
}

// Takes up the spare width of a row and so pushes its neighbours to the side. Each call makes a
// new item because the layout it is added to takes ownership of it; one item must not go into two
// layouts.
QSpacerItem* horizontalStretch()
{
  return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The same for spare height: placed last in a column, it keeps the entries above it together at
// the top.
QSpacerItem* verticalStretch()
{
  return new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// A detail row of a page: the label, at least 105 pixels wide, before its field.
QHBoxLayout* detailRow(QVBoxLayout* rows, QLabel* caption, QWidget* field)
{
  // The row is created without a parent and gets one from addLayout(). The caption and the field
  // must already have the page as their parent, since adding them to the row places them but the
  // row is no widget that could own them.
  auto* const row = new QHBoxLayout;
  row->setSpacing(6);
  // The common minimum lets the fields of a page start at the same horizontal position as long as
  // no caption needs more than 105 pixels. A longer translation widens its own row only and moves
  // just that field to the right.
  caption->setMinimumWidth(105);
  row->addWidget(caption);
  row->addWidget(field);
  rows->addLayout(row);
  return row;
}

} // namespace

// The order of the steps matters. The build functions create the frames and pages that are added
// to layouts and tabs right after them, languageChange() writes to widgets from all of them, and
// the slots are connected only when the texts are in place. A null name falls back to the class
// name.
GeneralInfoPanelBase::GeneralInfoPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(QString::fromUtf8(name ? name : "GeneralInfoPanelBase"));
  setBackground(this, kFormGrey);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  GeneralInfoPanelBaseLayout = namedLayout(new QVBoxLayout(this), "GeneralInfoPanelBaseLayout", 1, 0);
  // Creates Frame5, so it has to run before the next line adds that frame to the layout.
  buildClientFileLabel();
  GeneralInfoPanelBaseLayout->addWidget(Frame5);

  Frame7 = named(new QFrame(this), "Frame7");
  Frame7->setFrameShape(QFrame::StyledPanel);
  Frame7->setFrameShadow(QFrame::Raised);
  Frame7->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Child widgets inherit palette colours they do not set themselves, so the white Window and Base
  // given to this frame also reach the captions and entry fields placed in it.
  QPalette white = Frame7->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  Frame7->setPalette(white);
  Frame7->setAutoFillBackground(true);
  // Must exist before the next two calls, which append their rows to it; the order of these calls
  // is the order of the rows on the form.
  Frame7Layout = namedLayout(new QVBoxLayout(Frame7), "Frame7Layout", 2, 2);
  buildIdentityRows();
  buildPreferenceBand();

  mTabWidget = named(new QTabWidget(Frame7), "mTabWidget");
  mTabWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Keeps the pages from being squeezed when the rows above take more height, for instance after
  // widgets were added to the left column of the preference band.
  mTabWidget->setMinimumHeight(215);
  setBackground(mTabWidget, kFormGrey);
  mTabWidget->setAcceptDrops(false);
  mTabWidget->setTabPosition(QTabWidget::North);
  mTabWidget->setTabShape(QTabWidget::Rounded);
  // Creates Widget8, just as buildWorkPage() creates Widget9, so each call must come before the
  // addTab() that uses its page. The titles are empty here and are set in languageChange().
  buildHomePage();
  mTabWidget->addTab(Widget8, QString());
  buildWorkPage();
  mTabWidget->addTab(Widget9, QString());
  // The third page has no content: choosing it is only a trigger for onTabWidgetCurrentChanged().
  // It must stay at index 2, because GeneralInfoPanel::kOtherPage holds that number; home is 0 and
  // work is 1, so a page inserted before it would break the match.
  tab = named(new QWidget(mTabWidget), "tab");
  mTabWidget->addTab(tab, QString());
  Frame7Layout->addWidget(mTabWidget);
  GeneralInfoPanelBaseLayout->addWidget(Frame7);

  // Needs every widget built above, as it writes to them without testing for null. Called from a
  // constructor, it runs this class's version even if a derived class has its own.
  languageChange();
  // Takes the larger value for width and height separately: a minimum hint of 700 by 500 gives a
  // panel of 700 by 526. The texts have to be set before this, because the hint depends on them.
  resize(QSize(684, 526).expandedTo(minimumSizeHint()));
  setAttribute(Qt::WA_WState_Polished, false);

  // Connected last, so nothing done during building reaches a slot. Adding the first tab already
  // emits currentChanged, for example, and at this point the derived part of the object does not
  // exist yet.
  connectSlots();
  setFocusChain();
}

// Nothing is deleted by hand: the QWidget destructor deletes the child widgets and the layouts.
// Code that deletes one of them earlier leaves the member pointing at freed memory.
GeneralInfoPanelBase::~GeneralInfoPanelBase() = default;

// Lays the label out by fixed coordinates over a picture of a folder tab, without a layout for the
// frame. The frame is held at 88 pixels high and 324 to 326 wide, so the coordinates keep matching
// the picture; changing one size means checking all the others.
void GeneralInfoPanelBase::buildClientFileLabel()
{
  Frame5 = named(new QFrame(this), "Frame5");
  Frame5->setFrameShape(QFrame::NoFrame);
  Frame5->setFrameShadow(QFrame::Plain);
  Frame5->setLineWidth(0);
  Frame5->setMinimumSize(324, 88);
  Frame5->setMaximumSize(326, 88);

  // Created before its siblings, which puts it lowest in the stacking order; the label row and the
  // text box made later are painted on top of it.
  PixmapLabel1 = label(Frame5, "PixmapLabel1");
  PixmapLabel1->setGeometry(1, 1, 324, 88);
  PixmapLabel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  PixmapLabel1->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("folderTabTall.png")));
  // Stretches the picture to the label's geometry, so the positions below hold whatever size the
  // image file has.
  PixmapLabel1->setScaledContents(true);

  // A holder for the row with the label's title and its arrow button, as wide as the text box
  // below (200 pixels from x 59) so that their edges line up. The holder and its layout carry the
  // same object name, so a search by name must also ask for the type.
  mLayout30Widget = named(new QWidget(Frame5), "mLayout30");
  mLayout30Widget->setGeometry(59, 19, 200, 16);
  mLayout30 = namedLayout(new QHBoxLayout(mLayout30Widget), "mLayout30", 0, 0);
  mStickyLabel = named(new QLineEdit(mLayout30Widget), "mStickyLabel");
  // The title is only displayed here: it cannot be typed in, focused or dragged from, and changing
  // it goes through the arrow button beside it. Code can still set the text.
  mStickyLabel->setReadOnly(true);
  mStickyLabel->setFocusPolicy(Qt::NoFocus);
  mStickyLabel->setDragEnabled(false);
  mStickyLabel->setMaximumHeight(13);
  QPalette red = mStickyLabel->palette();
  // A line edit paints its field with the Base colour, unlike the button below, which
  // setBackground() colours through Button. Whoever recolours the label has to treat the two
  // differently or set all the roles.
  red.setColor(QPalette::Base, kLabelRed);
  red.setColor(QPalette::Window, kLabelRed);
  mStickyLabel->setPalette(red);
  mLayout30->addWidget(mStickyLabel);
  mEditStickyLabel = named(new QPushButton(mLayout30Widget), "mEditStickyLabel");
  mEditStickyLabel->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("downArrow.png")));
  mEditStickyLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mEditStickyLabel->setMaximumSize(19, 13);
  mEditStickyLabel->setFlat(false);
  setBackground(mEditStickyLabel, kLabelRed);
  mLayout30->addWidget(mEditStickyLabel);

  // Shows the label's lines. The box ends at y 81 (31 plus 50), inside the frame's 88.
  mStickyTextEdit = named(new QTextEdit(Frame5), "mStickyTextEdit");
  mStickyTextEdit->setGeometry(59, 31, 200, 50);
  mStickyTextEdit->setMaximumHeight(50);
  // Disabled, without focus and without scroll bars, the box gives the member no way to edit it or
  // to scroll to lines that do not fit its 50 pixels, so the label's text has to be short enough
  // to be seen at once.
  mStickyTextEdit->setEnabled(false);
  mStickyTextEdit->setFocusPolicy(Qt::NoFocus);
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  mStickyTextEdit->setFont(font);
  mStickyTextEdit->setFrameShape(QFrame::Box);
  mStickyTextEdit->setFrameShadow(QFrame::Raised);
  mStickyTextEdit->setLineWidth(1);
  mStickyTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Adds three rows to Frame7Layout: identifiers, name parts, then the forms of address. The widgets
// have Frame7 as their parent from the start, while the row layouts get their place when they are
// added at the end of each row.
void GeneralInfoPanelBase::buildIdentityRows()
{
  // Keeps a field at its preferred width, so that extra width in the row goes to widgets that can
  // grow. It returns its argument and can therefore wrap the creation of the field.
  auto const fixed = [](QLineEdit* edit) {
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
  };
  Layout3 = namedLayout(new QHBoxLayout, "Layout3", 0, 6);
  mContactTypeTextLabel = label(Frame7, "mContactTypeTextLabel");
  Layout3->addWidget(mContactTypeTextLabel);
  mContactTypeComboBox = comboBox(Frame7, "mContactTypeComboBox", true);
  Layout3->addWidget(mContactTypeComboBox);
  mClientIDTextLabel = label(Frame7, "mClientIDTextLabel");
  Layout3->addWidget(mClientIDTextLabel);
  mClientIDLineEdit = fixed(lineEdit(Frame7, "mClientIDLineEdit", 15));
  Layout3->addWidget(mClientIDLineEdit);
  mSSNTINTextLabel = label(Frame7, "mSSNTINTextLabel");
  Layout3->addWidget(mSSNTINTextLabel);
  // The limit counts separators too: a number written as 000-00-0000 fills the 11 characters
  // exactly.
  mSSNTINLineEdit = fixed(lineEdit(Frame7, "mSSNTINLineEdit", 11));
  Layout3->addWidget(mSSNTINLineEdit);
  mBirthDateTextLabel = label(Frame7, "mBirthDateTextLabel");
  Layout3->addWidget(mBirthDateTextLabel);
  // The control is handed the current date when the form is built, which says nothing about the
  // contact. GeneralInfoPanel sets and collects the birth date with functions of its own.
  mBirthDateEdit = new QtDateEdit(Frame7, "mBirthDateEdit", QDate::currentDate());
  mBirthDateEdit->setObjectName(QStringLiteral("mBirthDateEdit"));
  Layout3->addWidget(mBirthDateEdit);
  Frame7Layout->addLayout(Layout3);

  Layout4 = namedLayout(new QHBoxLayout, "Layout4", 0, 6);
  mPrefixTextLabel = label(Frame7, "mPrefixTextLabel");
  Layout4->addWidget(mPrefixTextLabel);
  mPrefixComboBox = comboBox(Frame7, "mPrefixComboBox", true);
  Layout4->addWidget(mPrefixComboBox);
  mFirstNameTextLabel = label(Frame7, "mFirstNameTextLabel");
  Layout4->addWidget(mFirstNameTextLabel);
  mFirstNameLineEdit = fixed(lineEdit(Frame7, "mFirstNameLineEdit", 20));
  Layout4->addWidget(mFirstNameLineEdit);
  mMiddleNameTextLabel = label(Frame7, "mMiddleNameTextLabel");
  Layout4->addWidget(mMiddleNameTextLabel);
  mMiddleNameLineEdit = fixed(lineEdit(Frame7, "mMiddleNameLineEdit", 20));
  // Limits the width on screen, not the text: the field still takes 20 characters and scrolls when
  // they do not fit in 60 pixels.
  mMiddleNameLineEdit->setMaximumWidth(60);
  Layout4->addWidget(mMiddleNameLineEdit);
  mLastNameTextLabel = label(Frame7, "mLastNameTextLabel");
  Layout4->addWidget(mLastNameTextLabel);
  // Left without the fixed size policy, so this field grows with the window and takes width the
  // fixed name fields leave over.
  mLastNameLineEdit = lineEdit(Frame7, "mLastNameLineEdit", 20);
  Layout4->addWidget(mLastNameLineEdit);
  mSuffixTextLabel = label(Frame7, "mSuffixTextLabel");
  Layout4->addWidget(mSuffixTextLabel);
  mSuffixComboBox = comboBox(Frame7, "mSuffixComboBox", true);
  Layout4->addWidget(mSuffixComboBox);
  Frame7Layout->addLayout(Layout4);

  Layout5 = namedLayout(new QHBoxLayout, "Layout5", 0, 6);
  mNicknameTextLabel = label(Frame7, "mNicknameTextLabel");
  Layout5->addWidget(mNicknameTextLabel);
  mNicknameLineEdit = lineEdit(Frame7, "mNicknameLineEdit", 20);
  Layout5->addWidget(mNicknameLineEdit);
  mSalutationStyleTextLabel = label(Frame7, "mSalutationStyleTextLabel");
  Layout5->addWidget(mSalutationStyleTextLabel);
  mSalutationStyleLineEdit = lineEdit(Frame7, "mSalutationStyleLineEdit", 11);
  Layout5->addWidget(mSalutationStyleLineEdit);
  mSignatureTextLabel = label(Frame7, "mSignatureTextLabel");
  Layout5->addWidget(mSignatureTextLabel);
  // The limit leaves room for the signature GeneralInfoPanel puts together from the name fields.
  // First, middle and last name give at most 60 typed characters, which leaves 340 for prefix,
  // suffix and the blanks between them.
  mSignatureLineEdit = lineEdit(Frame7, "mSignatureLineEdit", 400);
  Layout5->addWidget(mSignatureLineEdit);
  Frame7Layout->addLayout(Layout5);
}

// Nests three layouts: layout31 holds the choices and the account executive, layout32 puts a
// stretch under it, and layout33 sets this column beside the comments.
// GeneralInfoPanel::leftLayout() returns layout31 for the widgets of plug-ins.
void GeneralInfoPanelBase::buildPreferenceBand()
{
  layout33 = namedLayout(new QHBoxLayout, "layout33", -1, 6);
  layout32 = namedLayout(new QVBoxLayout, "layout32", -1, 0);
  layout31 = namedLayout(new QVBoxLayout, "layout31", -1, 0);

  Layout20 = namedLayout(new QGridLayout, "Layout20", 0, 2);
  mContactMediumTextLabel = label(Frame7, "mContactMediumTextLabel");
  Layout20->addWidget(mContactMediumTextLabel, 0, 0);
  mContactMediumComboBox = comboBox(Frame7, "mContactMediumComboBox", false);
  Layout20->addWidget(mContactMediumComboBox, 0, 1);
  mPreferredEmailTextLabel = label(Frame7, "mPreferredEmailTextLabel");
  Layout20->addWidget(mPreferredEmailTextLabel, 1, 0);
  mPreferredEmailComboBox = comboBox(Frame7, "mPreferredEmailComboBox", false);
  mPreferredEmailComboBox->setDuplicatesEnabled(false);
  Layout20->addWidget(mPreferredEmailComboBox, 1, 1);
  mPreferredAddressTextLabel = label(Frame7, "mPreferredAddressTextLabel");
  Layout20->addWidget(mPreferredAddressTextLabel, 2, 0);
  mPreferredAddressComboBox = comboBox(Frame7, "mPreferredAddressComboBox", false);
  Layout20->addWidget(mPreferredAddressComboBox, 2, 1);
  mResetPCSpasswordLabel = label(Frame7, "mResetPCSpasswordLabel");
  mResetPCSpasswordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Layout20->addWidget(mResetPCSpasswordLabel, 3, 0);
  mResetPCSpasswordButton = named(new QPushButton(Frame7), "mResetPCSpasswordButton");
  mResetPCSpasswordButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("unlocked.png")));
  // Without focus the button cannot be reached with Tab or pressed with the space bar, so a
  // password reset starts with a mouse click.
  mResetPCSpasswordButton->setFocusPolicy(Qt::NoFocus);
  Layout20->addWidget(mResetPCSpasswordButton, 3, 1);
  layout31->addLayout(Layout20);

  layout30 = namedLayout(new QHBoxLayout, "layout30", -1, 6);
  textLabel1 = label(Frame7, "textLabel1");
  layout30->addWidget(textLabel1);
  mAccountExecutive = named(new QLineEdit(Frame7), "mAccountExecutive");
  // The name is display only; another executive is chosen through the button next to it.
  mAccountExecutive->setReadOnly(true);
  layout30->addWidget(mAccountExecutive);
  mAccountExecutiveButton = named(new QPushButton(Frame7), "mAccountExecutiveButton");
  mAccountExecutiveButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("editContact.png")));
  mAccountExecutiveButton->setMaximumWidth(25);
  layout30->addWidget(mAccountExecutiveButton);
  layout31->addLayout(layout30);

  layout32->addLayout(layout31);
  // The stretch belongs to layout32 and not to layout31. A widget that a plug-in appends to
  // layout31 therefore lands directly below the account executive row; with the stretch inside
  // layout31 it would be pushed to the bottom of the band.
  layout32->addItem(verticalStretch());
  layout33->addLayout(layout32);
  layout33->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

  Layout21 = namedLayout(new QHBoxLayout, "Layout21", -1, 2);
  mCommentsTextLabel = label(Frame7, "mCommentsTextLabel");
  Layout21->addWidget(mCommentsTextLabel);
  mCommentsTextEdit = new QtTextEditControl(Frame7, "mCommentsTextEdit", QString());
  mCommentsTextEdit->setObjectName(QStringLiteral("mCommentsTextEdit"));
  // Lets the comments take the spare width of the band but keeps the vertical policy the control
  // came with.
  mCommentsTextEdit->setSizePolicy(QSizePolicy::Expanding, mCommentsTextEdit->sizePolicy().verticalPolicy());
  // QWIDGETSIZE_MAX is Qt's value for no limit, so this lifts any maximum size the control has set
  // for itself.
  mCommentsTextEdit->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  Layout21->addWidget(mCommentsTextEdit);
  layout33->addLayout(Layout21);
  Frame7Layout->addLayout(layout33);
}

// Puts the shared address in a group box on the left and the contact's own details in a column on
// the right. The address grid has six columns, with captions in 0, 2 and 4 and fields in 1, 3 and
// 5.
void GeneralInfoPanelBase::buildHomePage()
{
  Widget8 = named(new QWidget(mTabWidget), "Widget8");
  Widget8Layout = namedLayout(new QVBoxLayout(Widget8), "Widget8Layout", 11, 6);
  layout66 = namedLayout(new QHBoxLayout, "layout66", -1, 6);

  mHomeGroupBox = named(new QGroupBox(Widget8), "mHomeGroupBox");
  mHomeGroupBox->setMinimumWidth(400);
  // The group box gets this column as its layout and the grid is nested in it. Aligning the grid
  // to the top sends spare height below the last row instead of spreading the rows apart.
  auto* const column = namedLayout(new QVBoxLayout(mHomeGroupBox), "mHomeGroupBoxColumn", 10, 2);
  mHomeGroupBoxLayout = namedLayout(new QGridLayout, "mHomeGroupBoxLayout", -1, 6);
  column->addLayout(mHomeGroupBoxLayout);
  column->setAlignment(mHomeGroupBoxLayout, Qt::AlignTop);
  QWidget* const box = mHomeGroupBox;
  QGridLayout* const grid = mHomeGroupBoxLayout;

  mHomeAddress1TextLabel = label(box, "mHomeAddress1TextLabel");
  mHomeAddress1TextLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  grid->addWidget(mHomeAddress1TextLabel, 0, 0);
  mHomeAddress1LineEdit = lineEdit(box, "mHomeAddress1LineEdit", 60);
  mHomeAddress1LineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The last two arguments are the row and column span: one row, columns 1 to 5. That makes the
  // field as wide as the city, state and zip fields with their captions on the row below.
  grid->addWidget(mHomeAddress1LineEdit, 0, 1, 1, 5);
  mHomeAddress2LineEdit = lineEdit(box, "mHomeAddress2LineEdit", 60);
  mHomeAddress2LineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(mHomeAddress2LineEdit, 1, 1, 1, 5);
  mHomeCityTextLabel = label(box, "mHomeCityTextLabel");
  grid->addWidget(mHomeCityTextLabel, 2, 0);
  mHomeCityLineEdit = lineEdit(box, "mHomeCityLineEdit", 30);
  grid->addWidget(mHomeCityLineEdit, 2, 1);
  mHomeStateTextLabel = label(box, "mHomeStateTextLabel");
  grid->addWidget(mHomeStateTextLabel, 2, 2);
  mHomeStateComboBox = comboBox(box, "mHomeStateComboBox", false);
  mHomeStateComboBox->setMaximumWidth(50);
  grid->addWidget(mHomeStateComboBox, 2, 3);
  mHomeZipTextLabel = label(box, "mHomeZipTextLabel");
  grid->addWidget(mHomeZipTextLabel, 2, 4);
  mHomeZipLineEdit = lineEdit(box, "mHomeZipLineEdit", 10);
  mHomeZipLineEdit->setFixedWidth(75);
  grid->addWidget(mHomeZipLineEdit, 2, 5);
  mHomeTimeZoneTextLabel = label(box, "mHomeTimeZoneTextLabel");
  grid->addWidget(mHomeTimeZoneTextLabel, 3, 0);
  mHomeTimeZoneComboBox = comboBox(box, "mHomeTimeZoneComboBox", false);
  mHomeTimeZoneComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(mHomeTimeZoneComboBox, 3, 1, 1, 5);
  mHomePhoneTextLabel = label(box, "mHomePhoneTextLabel");
  mHomePhoneTextLabel->setMinimumWidth(40);
  grid->addWidget(mHomePhoneTextLabel, 4, 0);
  // Its text stays empty; it holds the caption column of row 5, the second of the two rows that
  // the phone block to its right covers.
  mHomePhoneTextLabel_2 = label(box, "mHomePhoneTextLabel_2");
  mHomePhoneTextLabel_2->setMinimumWidth(40);
  grid->addWidget(mHomePhoneTextLabel_2, 5, 0);

  // An inner grid over rows 4 and 5 of the outer one. The phone number stays top left, the
  // stretches in the middle column take the free width, and the shared box with the search button
  // sits at the right across both inner rows.
  Layout21_2 = namedLayout(new QGridLayout, "Layout21_2", 0, 0);
  mHomePhoneLineEdit = lineEdit(box, "mHomePhoneLineEdit", 20);
  mHomePhoneLineEdit->setMaximumWidth(75);
  Layout21_2->addWidget(mHomePhoneLineEdit, 0, 0);
  Layout21_2->addItem(horizontalStretch(), 0, 1);
  Layout21_2->addItem(horizontalStretch(), 1, 1);
  Layout21_2->addItem(verticalStretch(), 1, 0);
  Layout17 = namedLayout(new QVBoxLayout, "Layout17", -1, 2);
  mHomeIsSharedCkBox = named(new QCheckBox(box), "mHomeIsSharedCkBox");
  Layout17->addWidget(mHomeIsSharedCkBox);
  mHomeSearchPushButton = named(new QPushButton(box), "mHomeSearchPushButton");
  mHomeSearchPushButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("search.png")));
  mHomeSearchPushButton->setFixedHeight(22);
  mHomeSearchPushButton->setMinimumWidth(150);
  Layout17->addWidget(mHomeSearchPushButton);
  Layout21_2->addLayout(Layout17, 0, 2, 2, 1);
  grid->addLayout(Layout21_2, 4, 1, 2, 5);
  // Added before the details column, which puts the address on the left.
  layout66->addWidget(mHomeGroupBox);

  layout65 = namedLayout(new QVBoxLayout, "layout65", -1, 6);
  layout63 = namedLayout(new QVBoxLayout, "layout63", -1, 6);
  mHomeMobilePhoneTextLabel = label(Widget8, "mHomeMobilePhoneTextLabel");
  mHomeMobilePhoneLineEdit = noticingLineEdit(Widget8, "mHomeMobilePhoneLineEdit", 20);
  // The order of the detailRow() calls is the order of the rows from top to bottom.
  // setFocusChain() lists fields separately, so moving a row here does not move its place in the
  // tab order.
  detailRow(layout63, mHomeMobilePhoneTextLabel, mHomeMobilePhoneLineEdit);
  mHomeEmailTextLabel = label(Widget8, "mHomeEmailTextLabel");
  mHomeEmailLineEdit = lineEdit(Widget8, "mHomeEmailLineEdit", 40);
  detailRow(layout63, mHomeEmailTextLabel, mHomeEmailLineEdit);
  mHomeWebSiteTextLabel = label(Widget8, "mHomeWebSiteTextLabel");
  mHomeWebSiteLineEdit = noticingLineEdit(Widget8, "mHomeWebSiteLineEdit", 80);
  detailRow(layout63, mHomeWebSiteTextLabel, mHomeWebSiteLineEdit);
  mHomeTextMessagingEmailTextLabel = label(Widget8, "mHomeTextMessagingEmailTextLabel");
  mHomeTextMessagingEmailEdit = lineEdit(Widget8, "mHomeTextMessagingEmailEdit", 80);
  detailRow(layout63, mHomeTextMessagingEmailTextLabel, mHomeTextMessagingEmailEdit);
  layout65->addLayout(layout63);
  layout65->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
  layout66->addLayout(layout65);
  Widget8Layout->addLayout(layout66);
}

// Follows the pattern of the home page, with one more row for the company's name and with fax and
// web site in the grid. The job, phone and mail fields stand outside the group box, as they belong
// to the contact and not to the office.
void GeneralInfoPanelBase::buildWorkPage()
{
  Widget9 = named(new QWidget(mTabWidget), "Widget9");
  Widget9Layout = namedLayout(new QVBoxLayout(Widget9), "Widget9Layout", 11, 6);
  layout75 = namedLayout(new QHBoxLayout, "layout75", -1, 6);

  mWorkGroupBox = named(new QGroupBox(Widget9), "mWorkGroupBox");
  mWorkGroupBox->setMinimumWidth(400);
  auto* const column = namedLayout(new QVBoxLayout(mWorkGroupBox), "mWorkGroupBoxColumn", 6, 2);
  mWorkGroupBoxLayout = namedLayout(new QGridLayout, "mWorkGroupBoxLayout", -1, 6);
  column->addLayout(mWorkGroupBoxLayout);
  column->setAlignment(mWorkGroupBoxLayout, Qt::AlignTop);
  QWidget* const box = mWorkGroupBox;
  QGridLayout* const grid = mWorkGroupBoxLayout;
  // Returns its argument like the helper for fixed fields, but lets the field take all the width
  // its grid cells offer.
  auto const expanding = [](QLineEdit* edit) {
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return edit;
  };

  mCompanyNameTextLabel = label(box, "mCompanyNameTextLabel");
  grid->addWidget(mCompanyNameTextLabel, 0, 0);
  mCompanyNameLineEdit = expanding(lineEdit(box, "mCompanyNameLineEdit", 80));
  grid->addWidget(mCompanyNameLineEdit, 0, 1, 1, 5);
  mCompanyAddress1TextLabel = label(box, "mCompanyAddress1TextLabel");
  grid->addWidget(mCompanyAddress1TextLabel, 1, 0);
  mCompanyAddress1LineEdit = expanding(lineEdit(box, "mCompanyAddress1LineEdit", 60));
  grid->addWidget(mCompanyAddress1LineEdit, 1, 1, 1, 5);
  mCompanyAddress2LineEdit = expanding(lineEdit(box, "mCompanyAddress2LineEdit", 60));
  grid->addWidget(mCompanyAddress2LineEdit, 2, 1, 1, 5);
  mCompanyCityTextLabel = label(box, "mCompanyCityTextLabel");
  grid->addWidget(mCompanyCityTextLabel, 3, 0);
  mCompanyCityLineEdit = expanding(lineEdit(box, "mCompanyCityLineEdit", 30));
  grid->addWidget(mCompanyCityLineEdit, 3, 1);
  mCompanyStateTextLabel = label(box, "mCompanyStateTextLabel");
  grid->addWidget(mCompanyStateTextLabel, 3, 2);
  mCompanyStateComboBox = comboBox(box, "mCompanyStateComboBox", false);
  mCompanyStateComboBox->setMaximumWidth(50);
  grid->addWidget(mCompanyStateComboBox, 3, 3);
  mCompanyZipTextLabel = label(box, "mCompanyZipTextLabel");
  grid->addWidget(mCompanyZipTextLabel, 3, 4);
  mCompanyZipLineEdit = lineEdit(box, "mCompanyZipLineEdit", 10);
  mCompanyZipLineEdit->setMaximumWidth(75);
  grid->addWidget(mCompanyZipLineEdit, 3, 5);
  mCompanyTimeZoneTextLabel = label(box, "mCompanyTimeZoneTextLabel");
  grid->addWidget(mCompanyTimeZoneTextLabel, 4, 0);
  mCompanyTimeZoneComboBox = comboBox(box, "mCompanyTimeZoneComboBox", false);
  mCompanyTimeZoneComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  mCompanyTimeZoneComboBox->setMinimumWidth(145);
  grid->addWidget(mCompanyTimeZoneComboBox, 4, 1, 1, 5);
  mCompanyFaxTextLabel = label(box, "mCompanyFaxTextLabel");
  grid->addWidget(mCompanyFaxTextLabel, 5, 0);
  mCompanyFaxLineEdit = lineEdit(box, "mCompanyFaxLineEdit", 20);
  mCompanyFaxLineEdit->setMaximumWidth(75);
  grid->addWidget(mCompanyFaxLineEdit, 5, 1);

  Layout21_3 = namedLayout(new QVBoxLayout, "Layout21_3", -1, 2);
  Layout18 = namedLayout(new QHBoxLayout, "Layout18", -1, 2);
  // The stretch stands before the box, and again before the button below, so both end at the right
  // edge of the block.
  Layout18->addItem(horizontalStretch());
  mOfficeIsSharedCkBox = named(new QCheckBox(box), "mOfficeIsSharedCkBox");
  mOfficeIsSharedCkBox->setMinimumWidth(120);
  Layout18->addWidget(mOfficeIsSharedCkBox);
  Layout21_3->addLayout(Layout18);
  Layout20_2 = namedLayout(new QHBoxLayout, "Layout20_2", -1, 6);
  Layout20_2->addItem(horizontalStretch());
  mCompanySearchPushButton = named(new QPushButton(box), "mCompanySearchPushButton");
  mCompanySearchPushButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("search.png")));
  mCompanySearchPushButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mCompanySearchPushButton->setMinimumSize(150, 22);
  Layout20_2->addWidget(mCompanySearchPushButton);
  Layout21_3->addLayout(Layout20_2);
  // Covers rows 5 and 6 and columns 3 to 5, to the right of the fax and web site fields. Both rows
  // must keep those columns free.
  grid->addLayout(Layout21_3, 5, 3, 2, 3);

  mCompanyWebSiteTextLabel = label(box, "mCompanyWebSiteTextLabel");
  grid->addWidget(mCompanyWebSiteTextLabel, 6, 0);
  mCompanyWebSiteLineEdit = noticingLineEdit(box, "mCompanyWebSiteLineEdit", 80);
  // Spans columns 1 and 2 only, because column 3 of this row already belongs to the block with the
  // shared box and the search button.
  grid->addWidget(mCompanyWebSiteLineEdit, 6, 1, 1, 2);
  layout75->addWidget(mWorkGroupBox);

  layout74 = namedLayout(new QVBoxLayout, "layout74", -1, 6);
  layout73 = namedLayout(new QVBoxLayout, "layout73", -1, 6);
  mJobTitleTextLabel = label(Widget9, "mJobTitleTextLabel");
  mJobTitleLineEdit = lineEdit(Widget9, "mJobTitleLineEdit", 30);
  detailRow(layout73, mJobTitleTextLabel, mJobTitleLineEdit);
  mWorkPhoneTextLabel = label(Widget9, "mWorkPhoneTextLabel");
  mWorkPhoneLineEdit = lineEdit(Widget9, "mWorkPhoneLineEdit", 20);
  detailRow(layout73, mWorkPhoneTextLabel, mWorkPhoneLineEdit);
  mWorkPhoneExtTextLabel = label(Widget9, "mWorkPhoneExtTextLabel");
  mWorkPhoneExtLineEdit = lineEdit(Widget9, "mWorkPhoneExtLineEdit", 5);
  detailRow(layout73, mWorkPhoneExtTextLabel, mWorkPhoneExtLineEdit);
  mWorkMobilePhoneTextLabel = label(Widget9, "mWorkMobilePhoneTextLabel");
  mWorkMobilePhoneLineEdit = noticingLineEdit(Widget9, "mWorkMobilePhoneLineEdit", 20);
  detailRow(layout73, mWorkMobilePhoneTextLabel, mWorkMobilePhoneLineEdit);
  mWorkEmailTextLabel = label(Widget9, "mWorkEmailTextLabel");
  mWorkEmailLineEdit = lineEdit(Widget9, "mWorkEmailLineEdit", 40);
  detailRow(layout73, mWorkEmailTextLabel, mWorkEmailLineEdit);
  mWorkTextMessagingEmailTextLabel = label(Widget9, "mWorkTextMessagingEmailTextLabel");
  mWorkTextMessagingEmailEdit = lineEdit(Widget9, "mWorkTextMessagingEmailEdit", 80);
  detailRow(layout73, mWorkTextMessagingEmailTextLabel, mWorkTextMessagingEmailEdit);
  layout74->addLayout(layout73);
  // Takes the height left under the six rows, so they stay together at the top next to the taller
  // group box.
  layout74->addItem(verticalStretch());
  layout75->addLayout(layout74);
  Widget9Layout->addLayout(layout75);
}

// The slots are virtual, so a signal sent after construction runs the override in the derived
// class, both through a lambda and through a member pointer. With this as the context object, Qt
// drops the connections when the panel is destroyed.
void GeneralInfoPanelBase::connectSlots()
{
  connect(mHomeSearchPushButton, &QPushButton::clicked, this, [this] { OnHomeSearchClicked(); });
  connect(mCompanySearchPushButton, &QPushButton::clicked, this, [this] { OnCompanySearchClicked(); });
  connect(mEditStickyLabel, &QPushButton::clicked, this, [this] { OnStickyLabelClicked(); });
  // toggled is emitted whenever the state changes, also when code calls setChecked(). Filling the
  // form from a contact can therefore run this slot; an override that should act only on the
  // member's click has to tell the two apart or block the signal.
  connect(mHomeIsSharedCkBox, &QCheckBox::toggled, this, &GeneralInfoPanelBase::onHomeIsSharedCkBoxToggled);
  connect(mOfficeIsSharedCkBox, &QCheckBox::toggled, this, &GeneralInfoPanelBase::onOfficeIsSharedCkBoxToggled);
  // Turns the index into the page, so the slot compares widgets and not positions. The index is -1
  // when no page is left, and widget() then returns null.
  connect(mTabWidget, &QTabWidget::currentChanged, this,
          [this](int index) { onTabWidgetCurrentChanged(mTabWidget->widget(index)); });
  // textChanged is also emitted for text set by code, unlike textEdited. An override that writes
  // into the other text messaging field triggers that field's slot in turn; the exchange ends
  // because setting an equal text emits nothing.
  connect(mHomeTextMessagingEmailEdit, &QLineEdit::textChanged, this,
          &GeneralInfoPanelBase::homeTextMessagingEmailEditTextChanged);
  connect(mWorkTextMessagingEmailEdit, &QLineEdit::textChanged, this,
          &GeneralInfoPanelBase::workTextMessagingEmailEditTextChanged);
  connect(mResetPCSpasswordButton, &QPushButton::clicked, this, [this] { resetPCSpassword(); });
  connect(mAccountExecutiveButton, &QPushButton::clicked, this, [this] { accountExecutiveButtonClicked(); });
}

// The widgets must all exist and share one window before they can be linked, which is why the
// constructor calls this last.
void GeneralInfoPanelBase::setFocusChain()
{
  // The tab widget stands between the last home field and the first company field, so the tab bar
  // can be reached between the two pages. Fields on the page that is not showing are passed over,
  // and so are the last two entries, whose focus policy is NoFocus.
  QWidget* const chain[] = {
    mContactTypeComboBox, mClientIDLineEdit, mSSNTINLineEdit, mBirthDateEdit, mPrefixComboBox,
    mFirstNameLineEdit, mMiddleNameLineEdit, mLastNameLineEdit, mSuffixComboBox, mNicknameLineEdit,
    mSalutationStyleLineEdit, mSignatureLineEdit, mContactMediumComboBox, mPreferredEmailComboBox,
    mPreferredAddressComboBox, mCommentsTextEdit,
    mHomeAddress1LineEdit, mHomeAddress2LineEdit, mHomeCityLineEdit, mHomeStateComboBox, mHomeZipLineEdit,
    mHomeTimeZoneComboBox, mHomePhoneLineEdit, mHomeIsSharedCkBox, mHomeSearchPushButton,
    mHomeMobilePhoneLineEdit, mHomeEmailLineEdit, mHomeWebSiteLineEdit, mTabWidget,
    mCompanyNameLineEdit, mCompanyAddress1LineEdit, mCompanyAddress2LineEdit, mCompanyCityLineEdit,
    mCompanyStateComboBox, mCompanyZipLineEdit, mCompanyTimeZoneComboBox, mCompanyFaxLineEdit,
    mOfficeIsSharedCkBox, mCompanyWebSiteLineEdit, mCompanySearchPushButton, mJobTitleLineEdit,
    mWorkPhoneLineEdit, mWorkPhoneExtLineEdit, mWorkMobilePhoneLineEdit, mWorkEmailLineEdit,
    mEditStickyLabel, mStickyLabel, mStickyTextEdit,
  };
  // Links neighbours in pairs, starting with the contact type and the client ID. The pairs have to
  // be set in ascending order, since each call places the second widget right after the first; in
  // another order, later calls would tear apart links already made.
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// The empty bodies from here to accountExecutiveButtonClicked() are what a signal reaches when a
// derived class has no override, and also while the derived part is not yet built or already
// destroyed. GeneralInfoPanel overrides all ten.
void GeneralInfoPanelBase::OnHomeSearchClicked() {}

void GeneralInfoPanelBase::OnCompanySearchClicked() {}

void GeneralInfoPanelBase::OnStickyLabelClicked() {}

// The argument is the new state of the check box, not the one before the click.
void GeneralInfoPanelBase::onHomeIsSharedCkBoxToggled(bool) {}

void GeneralInfoPanelBase::onOfficeIsSharedCkBoxToggled(bool) {}

// An override must expect a null page, which stands for an index without a tab.
void GeneralInfoPanelBase::onTabWidgetCurrentChanged(QWidget*) {}

void GeneralInfoPanelBase::homeTextMessagingEmailEditTextChanged(QString const&) {}

void GeneralInfoPanelBase::workTextMessagingEmailEditTextChanged(QString const&) {}

void GeneralInfoPanelBase::resetPCSpassword() {}

void GeneralInfoPanelBase::accountExecutiveButtonClicked() {}

// Can run more than once, but it also resets parts of the form: the filled lists return to their
// first entry, the client ID and the label's text are cleared, and the account executive reads
// "none" again. A panel already showing a contact has to be populated again afterwards.
void GeneralInfoPanelBase::languageChange()
{
  setWindowTitle(tr("General"));
  mStickyTextEdit->clear();
  mStickyTextEdit->setWhatsThis(
    tr("The Client file label is set up by clicking on the arrow in the top right hand corner of the label.  "
       "The label can be set up to look like the paper client file currently used."));
  // An empty text leaves only the arrow icon on the button.
  mEditStickyLabel->setText(QString());
  mEditStickyLabel->setWhatsThis(tr("Click on this arrow to edit the sticky label."));

  mContactTypeTextLabel->setText(tr("Contact Type"));
  // There is no blank entry, so an untouched form shows the first type, Client. The box is
  // editable, and a type outside the list can be typed in.
  fill(mContactTypeComboBox, {tr("Client"), tr("Commercial"), tr("Customer"), tr("Personal"),
                              tr("Resource: Internal"), tr("Resource: External"), tr("Vendor")});
  mContactTypeComboBox->setWhatsThis(
    tr("The \"Contact Type\" field is where you select the type of contact from the drop down list. If this type "
       "of contact is not listed, enter it here and it will save to the data base once the ok button is clicked."));
  mClientIDTextLabel->setText(tr("Client ID"));
  mClientIDLineEdit->setText(QString());
  mClientIDLineEdit->setWhatsThis(
    tr("The \"Client ID\" field is where the internal client number for this contact is entered.  This can be "
       "numeric, alpha, or a combination of both.  It should be a unique number to identify the client in a "
       "search."));
  mSSNTINTextLabel->setText(tr("SSN/TIN"));
  mSSNTINLineEdit->setWhatsThis(
    tr("The \"SSN/TIN\" field is where the federal ID number for this contact is entered.  This can be a social "
       "security number or another federal ID number."));
  mBirthDateTextLabel->setText(tr("Birth Date"));
  mBirthDateEdit->setWhatsThis(tr("The \"Birth Date\" field is used to enter the birth date of the contact."));
  mPrefixTextLabel->setText(tr("Prefix"));
  // The blank first entry lets a contact have no prefix, and it is what an untouched form shows.
  // The suffix list below starts the same way.
  fill(mPrefixComboBox, {QString(), tr("Dr."), tr("Miss"), tr("Mr."), tr("Mrs."), tr("Ms.")});
  mPrefixComboBox->setWhatsThis(
    tr("The \"Prefix\" field is where the title of this contact from the drop down box is selected.  If the title "
       "for this contact is not shown in the drop down box, enter the correct title here and it will be saved in "
       "this dropdown box."));
  mFirstNameTextLabel->setText(tr("First Name"));
  mFirstNameLineEdit->setWhatsThis(
    tr("The \"First Name\" field is where the first name of the contact is entered.  This will be used throughout "
       "the program for this contact."));
  mMiddleNameTextLabel->setText(tr("Middle"));
  mMiddleNameLineEdit->setWhatsThis(
    tr("The \"Middle Name\" field is where the middle name of the contact is entered.  This will be used "
       "throughout the program for this contact."));
  mLastNameTextLabel->setText(tr("Last"));
  mLastNameLineEdit->setWhatsThis(
    tr("The \"Last\" name field is where the last name of the contact is entered.  This will be used throughout "
       "the program for this contact."));
  mSuffixTextLabel->setText(tr("Suffix"));
  fill(mSuffixComboBox, {QString(), tr("CPA"), tr("Esq."), tr("Jr."), tr("PhD."), tr("Sr.")});
  mSuffixComboBox->setWhatsThis(
    tr("The \"Suffix\" field is where the title of this contact from the drop down box is selected.  If the title "
       "for this contact is not shown in the drop down box, enter the correct title here and it will be saved in "
       "this dropdown box."));
  mNicknameTextLabel->setText(tr("Nickname"));
  mNicknameLineEdit->setWhatsThis(
    tr("The \"Nickname\" field is where an alternate name (nickname) for the contact is entered. If the contact "
       "prefers to be called by a nickname, enter it here."));
  mSalutationStyleTextLabel->setText(tr("Salutation Style"));
  mSalutationStyleLineEdit->setWhatsThis(
    tr("The \"Salutation Style\" is entered here. This style will be used throughout the program for this "
       "contact."));
  mSignatureTextLabel->setText(tr("Signature"));
  mSignatureLineEdit->setWhatsThis(
    tr("The \"Signature\" field is used to enter the identification for an individual, such as Corvin J. Tallow, "
       "CEO."));

  mContactMediumTextLabel->setText(tr("Preferred Communication Method"));
  // The position in the list carries meaning, not the translated text, so a translation must not
  // sort the entries and a new one belongs at the end. Numbers outside the list are shown as the
  // first entry, here Unknown.
  fill(mContactMediumComboBox, {tr("Unknown"), tr("Home Fax"), tr("Home Phone"), tr("Mobile Phone"),
                                tr("Preferred Email"), tr("Work Fax"), tr("Work Phone")});
  mContactMediumComboBox->setWhatsThis(
    tr("The \"Preferred Method of Communication\" field is used to select the preferred method of contact."));
  mPreferredEmailTextLabel->setText(tr("Preferred Email Address For Contact"));
  // GeneralInfoPanel::setPreferredEmail() chooses by position, 1 for home and 3 for work, which
  // match the second and fourth entries here. Index 0 means that no preferred address has been
  // chosen.
  fill(mPreferredEmailComboBox, {tr("None"), tr("Home Email"), tr("Vesk Messenger"), tr("Work Email")});
  mPreferredEmailComboBox->setWhatsThis(
    tr("The \"Preferred Email Address For Contact\" field is used to select the preferred e-mail address for this "
       "contact."));
  mPreferredAddressTextLabel->setText(tr("Preferred Address For Contact"));
  // Unlike the two lists above, this one has no entry for an open choice: index 0 is already the
  // home address, so an untouched form shows that.
  fill(mPreferredAddressComboBox, {tr("Home Address"), tr("Work Address")});
  mPreferredAddressComboBox->setWhatsThis(
    tr("The \"Preferred Address For Contact\" is used to select the preferred address to send mail to this "
       "contact."));
  mResetPCSpasswordLabel->setText(tr("Reset Private Client Site password"));
  mResetPCSpasswordButton->setText(tr("Click here"));
  mResetPCSpasswordButton->setWhatsThis(
    tr("Click here to reset the password and security questions this contact to access their Private Client "
       "Site.  When you do this, the contact will be prompted to set their password and security questions the "
       "next time they visit their Private Client Site.  Use this feature with caution; be certain that the "
       "contact is who they say they are when they request a password reset."));
  textLabel1->setText(tr("Account Executive:"));
  // A placeholder for a contact without an executive; the panel replaces it when it learns the
  // name. It is translated text, so code should not compare the field with it to find out whether
  // there is an executive.
  mAccountExecutive->setText(tr("none"));
  mAccountExecutiveButton->setText(QString());
  mCommentsTextLabel->setText(tr("Comments"));
  mCommentsTextEdit->setWhatsThis(
    tr("The \"Comment\" field is used to enter comments about the contact such as does not take calls on Monday "
       "morning. This will be useful contact information to help you service the customer better."));
  mTabWidget->setWhatsThis(
    tr("The <b>Other</b> Tab will open a browser window. Close the browser window to return to Vesk."));

  // Must run before workPageTexts(), which copies the time zone help from the home page's box.
  homePageTexts();
  // The index is looked up from the page, so each title follows its page even if the tabs are put
  // in another order.
  mTabWidget->setTabText(mTabWidget->indexOf(Widget8), tr("Home"));
  workPageTexts();
  mTabWidget->setTabText(mTabWidget->indexOf(Widget9), tr("Work"));
  mTabWidget->setTabText(mTabWidget->indexOf(tab), tr("Other"));
}

// Sets the captions and help of the home page. The tab's title is not among them, since it belongs
// to the tab widget and is set by the caller.
void GeneralInfoPanelBase::homePageTexts()
{
  QString const timeZoneHelp =
    tr("The \"Time Zone\" field is used to select the correct time zone for this contact. Time zones are based "
       "on Greenwich Mean Time (GMT).");
  mHomeGroupBox->setTitle(tr("Home Specific Information"));
  mHomeAddress1TextLabel->setText(tr("Address"));
  mHomeAddress1LineEdit->setWhatsThis(
    tr("The \"Address\" field is used to enter the home address for this contact. This will be used throughout "
       "the program to send correspondences to if this is the preferred method of contact.  It will also be used "
       "to populate any address fields needed in programs which are associated with this one."));
  mHomeAddress2LineEdit->setWhatsThis(
    tr("This is the second line of the home address field. If the home address does not fit on the first line, "
       "use this line to continue the address."));
  mHomeCityTextLabel->setText(tr("City"));
  mHomeCityLineEdit->setWhatsThis(
    tr("The \"City\" field is used to enter the home city for the street address listed above."));
  mHomeStateTextLabel->setText(tr("State"));
  mHomeStateComboBox->setWhatsThis(
    tr("The \"State\" field is used to enter the state associated with the home address."));
  mHomeZipTextLabel->setText(tr("Zip"));
  mHomeZipLineEdit->setWhatsThis(
    tr("The \"Zip Code\" field is used to enter the postal zip code associated with the home address."));
  mHomeTimeZoneTextLabel->setText(tr("Time Zone"));
  // Runs after the caption was set, because the width is measured from the text. A longer
  // translation is thus shown whole.
  keepNarrow(mHomeTimeZoneTextLabel, 55);
  mHomeTimeZoneComboBox->setWhatsThis(timeZoneHelp);
  mHomePhoneTextLabel->setText(tr("Phone"));
  mHomePhoneTextLabel_2->setText(QString());
  mHomePhoneLineEdit->setWhatsThis(
    tr("The \"Phone\" field is used to enter the home phone number for this contact."));
  mHomeIsSharedCkBox->setText(tr("This home is shared"));
  mHomeIsSharedCkBox->setWhatsThis(tr("Check this box if the home information is shared with other contact files"));
  // The ampersand makes the next letter the shortcut of the button, here Alt+H on platforms that
  // use such keys. A translation has to place its own ampersand, on a letter no other control on
  // the page uses.
  mHomeSearchPushButton->setText(tr("&Home Search"));
  mHomeSearchPushButton->setWhatsThis(
    tr("Click here to find a home address that you want to use for this contact. For example, if you are "
       "entering wife's information and you want to use the same address you used for the husband, you can use "
       "this feature to search the husband's address. Once the home address information has been found, double "
       "clicking on that information will automatically populate the above fields for the current contact."));
  mHomeMobilePhoneTextLabel->setText(tr("Mobile Phone"));
  mHomeMobilePhoneLineEdit->setWhatsThis(
    tr("The \"Home Mobile Phone\" field is used to enter the home mobile phone number for this contact."));
  mHomeEmailTextLabel->setText(tr("Home Email"));
  mHomeEmailLineEdit->setWhatsThis(
    tr("The \"Home Email\" field is used to enter the home E-mail address for this contact."));
  mHomeWebSiteTextLabel->setText(tr("Web Site"));
  mHomeWebSiteLineEdit->setWhatsThis(
    tr("The \"Web Site\" field is used to enter the home web site address for this contact."));
  mHomeTextMessagingEmailTextLabel->setText(tr("Text Messaging Email"));
}

// Sets the captions and help of the work page and relies on the home page's texts being in place
// already.
void GeneralInfoPanelBase::workPageTexts()
{
  mWorkGroupBox->setTitle(tr("Company Specific Information"));
  mCompanyNameTextLabel->setText(tr("Company"));
  mCompanyNameLineEdit->setWhatsThis(
    tr("The \"Company Name\" field is used to enter the name of the company associated with this contact."));
  mCompanyAddress1TextLabel->setText(tr("Address"));
  mCompanyAddress1LineEdit->setWhatsThis(
    tr("Enter the company address for this contact. This will be used throughout the program to send mail to if "
       "this is the preferred method of contact.  It will also be used to populate any address fields needed in "
       "programs which are associated with this one."));
  mCompanyAddress2LineEdit->setWhatsThis(
    tr("This is the second line of the work address field. If the work address does not fit on the first line, "
       "use this line to continue the address."));
  mCompanyCityTextLabel->setText(tr("City"));
  mCompanyCityLineEdit->setWhatsThis(tr("Enter the name of the city corresponding to the address entered above."));
  mCompanyStateTextLabel->setText(tr("State"));
  mCompanyStateComboBox->setWhatsThis(tr("Enter the state associated with the company address."));
  mCompanyZipTextLabel->setText(tr("Zip"));
  mCompanyZipLineEdit->setWhatsThis(tr("Enter the postal zip code associated with the company address."));
  mCompanyTimeZoneTextLabel->setText(tr("Time Zone"));
  // Measured like the caption on the home page, with 60 pixels as the narrow width instead of 55.
  keepNarrow(mCompanyTimeZoneTextLabel, 60);
  // Takes the text from the home page's box, so the two stay the same and there is one string to
  // translate.
  mCompanyTimeZoneComboBox->setWhatsThis(mHomeTimeZoneComboBox->whatsThis());
  mCompanyFaxTextLabel->setText(tr("Fax"));
  mCompanyFaxLineEdit->setWhatsThis(tr("Enter the Work fax number for this address."));
  mOfficeIsSharedCkBox->setText(tr("This office is shared"));
  mOfficeIsSharedCkBox->setWhatsThis(
    tr("Check this box if the work information is shared with other contact files"));
  // The shortcut letter is S, not the first letter, and differs from the H of the search button on
  // the home page.
  mCompanySearchPushButton->setText(tr("Company &Search"));
  mCompanySearchPushButton->setWhatsThis(
    tr("Click here to find an company address that you want to use for this contact. This means you only have to "
       "enter a company address once and use it for each employee of that company. Once the company information "
       "has been found, double clicking on that information will automatically populate the above fields for the "
       "current contact."));
  mCompanyWebSiteTextLabel->setText(tr("Web Site"));
  mCompanyWebSiteLineEdit->setWhatsThis(tr("If this company has a web site, enter the website address."));
  mJobTitleTextLabel->setText(tr("Job Title"));
  mJobTitleLineEdit->setWhatsThis(
    tr("The \"Job Title\" field is used to enter the title for this contact.  Examples are C.E.O, CPA, Owner, "
       "etc."));
  mWorkPhoneTextLabel->setText(tr("Work Phone"));
  mWorkPhoneLineEdit->setWhatsThis(
    tr("The \"Work Phone\" field is used to enter the work phone number of this contact."));
  mWorkPhoneExtTextLabel->setText(tr("Extension"));
  mWorkPhoneExtLineEdit->setWhatsThis(
    tr(" The \"Extension\" field is used to enter the phone extension associated with the work phone number."));
  mWorkMobilePhoneTextLabel->setText(tr("Mobile Phone"));
  mWorkMobilePhoneLineEdit->setWhatsThis(
    tr("The \"Mobile Phone\" field is used to enter the work Mobile phone number for this contact."));
  mWorkEmailTextLabel->setText(tr("Work Email"));
  mWorkEmailLineEdit->setWhatsThis(
    tr("The \"Work Email\" field is used to enter the work E-mail address for this contact."));
  mWorkTextMessagingEmailTextLabel->setText(tr("Text Messaging Email"));
}
