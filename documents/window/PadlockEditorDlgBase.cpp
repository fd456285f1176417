/*
 * Builds the widgets of the padlock dialog and routes their signals to slots with empty bodies,
 * which a derived class overrides with the real behaviour. The constructor lays out a row of tool
 * buttons with a combo box, the list and a row of form buttons, then has the texts filled in,
 * sizes the window and makes the connections. A click or a selection change thus goes from the
 * widget through the connection to the derived override. No padlock data is held or changed here.
 */
#include "documents/window/PadlockEditorDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"
#include "documents/window/PadlockListView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QPixmap picture(char const* name)
{
  return QtMIMEfactory::GetPixmap(QString::fromUtf8(name));
}

// The layout is made without a parent, so the caller must pass it to addLayout, which takes
// ownership; one never added would stay unowned.
QHBoxLayout* rowLayout(char const* name, int spacing)
{
  auto* const layout = new QHBoxLayout();
  layout->setObjectName(QString::fromUtf8(name));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// A tool button of the row above the list: 28 by 25 at most, fixed in width, and in height where
// `fixedHeight`.
QPushButton* toolButton(QWidget* parent, QHBoxLayout* layout, char const* name, char const* image, bool fixedHeight)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setSizePolicy(QSizePolicy::Fixed, fixedHeight ? QSizePolicy::Fixed : QSizePolicy::Preferred);
  // This cap wins over the size policy: a button whose size hint is 40 wide still comes out 28
  // wide.
  button->setMaximumSize(28, 25);
  button->setIcon(QIcon(picture(image)));
  layout->addWidget(button);
  return button;
}


} // namespace

// The order matters: languageChange dereferences the widgets, so they must all exist first, and
// the size is taken after it because the texts affect the minimum size. Signals connected here
// reach the derived overrides once construction is over, whereas a virtual slot called directly
// from this body would run the empty one below.
PadlockEditorDlgBase::PadlockEditorDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A null name falls back to the class name, so the object name is set either way.
  setObjectName(QString::fromUtf8(name ? name : "PadlockEditorDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(picture("Veskwhite.png")));

  // Passing the dialog as parent installs this as its top-level layout; the rows and the list are
  // stacked in it in the order they are added.
  PadlockEditorDlgBaseLayout = new QVBoxLayout(this);
  PadlockEditorDlgBaseLayout->setObjectName(QStringLiteral("PadlockEditorDlgBaseLayout"));
  PadlockEditorDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PadlockEditorDlgBaseLayout->setSpacing(6);

  Layout9 = rowLayout("Layout9", 6);
  mToolButtonLayout = rowLayout("mToolButtonLayout", 0);
  // Each call appends to the row, so the order of these calls is the order on screen from left to
  // right. The keyboard order is set separately by the chain at the end.
  mNewPadlockButton = toolButton(this, mToolButtonLayout, "mNewPadlockButton", "newPadlock.png", true);
  mNewPadlockButton->setFlat(false);
  mNewKeyButton = toolButton(this, mToolButtonLayout, "mNewKeyButton", "newKey.png", false);
  mListContactsButton = toolButton(this, mToolButtonLayout, "mListContactsButton", "contact.png", false);
  mListDepartmentsGroupsButton =
    toolButton(this, mToolButtonLayout, "mListDepartmentsGroupsButton", "department.png", false);
  mEveryoneButton = toolButton(this, mToolButtonLayout, "mEveryoneButton", "everyone.png", true);
  mDigitalFilesContactButton =
    toolButton(this, mToolButtonLayout, "mDigitalFilesContactButton", "contactFolder.png", true);
  mPadlockColorButton = toolButton(this, mToolButtonLayout, "mPadlockColorButton", "editPadlockColor.png", false);
  mDeleteButton = toolButton(this, mToolButtonLayout, "mDeleteButton", "delete.png", true);
  // Outside the tab chain: reached by the mouse only.
  mEveryoneButton->setFocusPolicy(Qt::ClickFocus);
  mDigitalFilesContactButton->setFocusPolicy(Qt::ClickFocus);
  Layout9->addLayout(mToolButtonLayout);
  // The expanding spacer takes up the spare width and so keeps the combo box at the far end of the
  // row.
  Layout9->addSpacerItem(new QSpacerItem(230, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mComboBox = new QComboBox(this);
  mComboBox->setObjectName(QStringLiteral("mComboBox"));
  mComboBox->setEditable(false);
  Layout9->addWidget(mComboBox);
  PadlockEditorDlgBaseLayout->addLayout(Layout9);

  // The columns get indexes 0 to 6 in the order of this list, so "Read" is column 3.
  // languageChange sets the titles again by index, so both lists must keep the same order and
  // length.
  mListView = new PadlockListView(this, "mListView");
  for (char const* title : {"Name", "Administrative", "Visible", "Read", "Edit", "Add", "Delete"})
    mListView->addColumn(tr(title));
  // Several rows can be selected at once, so a slot that acts on the selection must be ready for
  // more than one.
  mListView->setSelectionMode(LegacyListView::Extended);
  mListView->setShowSortIndicator(true);
  mListView->setRootIsDecorated(true);
  mListView->setDefaultRenameAction(LegacyListView::Accept);
  PadlockEditorDlgBaseLayout->addWidget(mListView);

  Layout12 = rowLayout("Layout12", 6);
  Layout12->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = addFormButton(this, Layout12, "mOKButton", "ok.png");
  mOKButton->setAutoDefault(true);
  // Makes Enter press OK when no other auto-default button has the focus.
  mOKButton->setDefault(true);
  mCancelButton = addFormButton(this, Layout12, "mCancelButton", "cancel.png");
  mHelpButton = addFormButton(this, Layout12, "mHelpButton", "help.png");
  PadlockEditorDlgBaseLayout->addLayout(Layout12);

  languageChange();
  // expandedTo takes the larger value in each dimension: a minimum hint of 700 by 400 gives 700 by
  // 428, so long translations widen the window instead of being squeezed.
  resize(QSize(655, 428).expandedTo(minimumSizeHint()));

  connect(mNewPadlockButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onNewPadlockClicked);
  connect(mNewKeyButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onNewKeyClicked);
  // textActivated is sent only when the user picks an item, so filling or clearing the box in
  // languageChange does not call the slot.
  connect(mComboBox, &QComboBox::textActivated, this, &PadlockEditorDlgBase::onComboBoxActivated);
  connect(mHelpButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onHelpClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onCancelClicked);
  connect(mOKButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onOKClicked);
  connect(mListDepartmentsGroupsButton, &QPushButton::clicked, this,
          &PadlockEditorDlgBase::onListDepartmentsGroupsClicked);
  connect(mDeleteButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onDeleteClicked);
  connect(mListContactsButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onListContactsClicked);
  connect(mPadlockColorButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onPadlockColorClicked);
  // selectionChanged is overloaded; the empty qOverload picks the signal without arguments, which
  // matches the slot.
  connect(mListView, qOverload<>(&LegacyListView::selectionChanged), this, &PadlockEditorDlgBase::updateCmdUI);
  connect(mEveryoneButton, &QPushButton::clicked, this, &PadlockEditorDlgBase::onAddEveryoneClicked);
  connect(mDigitalFilesContactButton, &QPushButton::clicked, this,
          &PadlockEditorDlgBase::onAddDigitalFilesContactClicked);

  // The two click-focus buttons are left out on purpose. Each step places one widget after the one
  // before it, so the pairs must run from front to back: eleven widgets take ten calls, the first
  // putting mNewKeyButton after mNewPadlockButton.
  QWidget* const chain[] = {mNewPadlockButton, mNewKeyButton, mListContactsButton, mListDepartmentsGroupsButton,
                            mPadlockColorButton, mDeleteButton, mComboBox, mListView, mOKButton, mCancelButton,
                            mHelpButton};
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

PadlockEditorDlgBase::~PadlockEditorDlgBase() = default;

void PadlockEditorDlgBase::onPadlockColorClicked()
{
}

void PadlockEditorDlgBase::onListContactsClicked()
{
}

void PadlockEditorDlgBase::onNewPadlockClicked()
{
}

void PadlockEditorDlgBase::onNewKeyClicked()
{
}

void PadlockEditorDlgBase::onListDepartmentsGroupsClicked()
{
}

void PadlockEditorDlgBase::onComboBoxActivated(QString const&)
{
}

void PadlockEditorDlgBase::onHelpClicked()
{
}

// Does not close the dialog; an override has to do that. Escape goes to QDialog::reject and does
// not pass through this slot.
void PadlockEditorDlgBase::onCancelClicked()
{
}

void PadlockEditorDlgBase::onDeleteClicked()
{
}

// Neither accepts nor closes: the click has no effect until a derived class saves and closes in
// its override.
void PadlockEditorDlgBase::onOKClicked()
{
}

// Runs on a change of selection only. An override that enables buttons from other state must be
// called by the derived class when that state changes.
void PadlockEditorDlgBase::updateCmdUI()
{
}

void PadlockEditorDlgBase::onAddEveryoneClicked()
{
}

void PadlockEditorDlgBase::onAddDigitalFilesContactClicked()
{
}

// Can be run again to retranslate, since each text is replaced rather than added, but only after
// the constructor has built every widget used here.
void PadlockEditorDlgBase::languageChange()
{
  setWindowTitle(tr("Padlock Editor"));
  mNewPadlockButton->setToolTip(tr("New Padlock"));
  mNewPadlockButton->setWhatsThis(tr("Click here to create a new padlock."));
  mNewKeyButton->setToolTip(tr("New key"));
  mNewKeyButton->setWhatsThis(
    tr("Click here to create a new key for the padlock selected below. This button will be greyed out if you do not "
       "have Administrative rights to the selected padlock. Only the individual(s) with Administrative rights to a "
       "padlock can assign keys for that padlock."));
  mListContactsButton->setToolTip(tr("Add Contact"));
  mListContactsButton->setWhatsThis(tr("Click here to add a contact(s) to the selected key."));
  mListDepartmentsGroupsButton->setToolTip(tr("Add Department/Group"));
  mListDepartmentsGroupsButton->setWhatsThis(
    tr("This button allows you to select and add a department or group to a padlock."));
  mEveryoneButton->setToolTip(tr("Add Everyone"));
  mEveryoneButton->setWhatsThis(tr("Click here to give the hilited key to everyone."));
  mDigitalFilesContactButton->setText(tr("Digital File's Contact"));
  mDigitalFilesContactButton->setToolTip(tr("Add Digital File's Contact"));
  mDigitalFilesContactButton->setWhatsThis(tr("Click here to add Digital File's Contact to  the selected key."));
  mPadlockColorButton->setToolTip(tr("Select Padlock Color"));
  mPadlockColorButton->setWhatsThis(tr("Click here to assign a color to the padlock selected below."));
  mDeleteButton->setToolTip(tr("Delete"));
  mDeleteButton->setWhatsThis(tr("By highliting either the Padlock name or the User Group entry, you may delete the "
                                 "highlited selection"));
  // Without the clear, a second run would leave six items instead of three. Refilling also puts
  // the choice back to the first item without a signal, so a caller who runs this later must
  // restore the choice or refresh the list.
  mComboBox->clear();
  // The slot receives the item's text as shown, translation included, so whatever the handler
  // compares it with must match these strings.
  mComboBox->addItem(tr("Show My Padlocks"));
  mComboBox->addItem(tr("Show Editable Padlocks"));
  mComboBox->addItem(tr("Show All Padlocks"));
  mComboBox->setWhatsThis(
    tr("Click here to select which group of padlocks you would like displayed in the padlock editor.  Select Show My "
       "Padlocks to display only the padlocks that you have created.  Select Show Editable Padlocks to show the "
       "padlocks to which you have Administrative rights.  Select Show All Padlocks to display all padlocks created "
       "in your Workflow Centre Account, regardless of whether you have any rights to them or not."));
  // Counts along with the titles, so "Name" goes to column 0 and "Delete" to column 6.
  int column = 0;
  for (char const* title : {"Name", "Administrative", "Visible", "Read", "Edit", "Add", "Delete"})
    mListView->setColumnText(column++, tr(title));
  mListView->setWhatsThis(
    tr("The group of padlocks which you have selected to view (from the Padlock editor drop down box above) are "
       "displayed here.  Using this screen, you can add new or edit existing padlocks to which you have editing "
       "permissions."));
  // The ampersand makes the next letter the Alt shortcut; a translation that drops it loses the
  // shortcut.
  mOKButton->setText(tr("&OK"));
  mOKButton->setWhatsThis(tr("Click here to save any changes made in the Padlock Editor."));
  mCancelButton->setText(tr("Cancel"));
  mCancelButton->setWhatsThis(tr("Click here if you do not wish to save any changes made in the Padlock Editor."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
