/*
 * Builds the token dialog's widgets from top to bottom, sets their texts and then connects the
 * signals to virtual slots. A derived dialog changes the behaviour by overriding those slots and
 * makes no connections of its own. The texts are kept apart in one method that can be run again,
 * and it needs the widgets to exist.
 */
#include "workflow/templates/InsertIntoMessageDlgBase.h"

#include "workflow/templates/TokenTagListView.h"

#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>

InsertIntoMessageDlgBase::InsertIntoMessageDlgBase(QWidget* parent, char const* name, bool modal,
                                                   Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A derived dialog passes its own name; the class name serves only when none is given.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("InsertIntoMessageDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  // Constructed with the dialog as parent, this becomes its top-level layout. The inner rows are
  // made without a parent and get one when they are added.
  InsertIntoMessageDlgBaseLayout = new QVBoxLayout(this);
  InsertIntoMessageDlgBaseLayout->setObjectName(QStringLiteral("InsertIntoMessageDlgBaseLayout"));
  InsertIntoMessageDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  InsertIntoMessageDlgBaseLayout->setSpacing(6);

  InstructionsLayout = new QHBoxLayout();
  InstructionsLayout->setObjectName(QStringLiteral("InstructionsLayout"));
  InstructionsLayout->setSpacing(6);
  mInsertInstructions = new QLabel(this);
  mInsertInstructions->setObjectName(QStringLiteral("mInsertInstructions"));
  // The palette is a copy, so only this label turns blue, and only once the copy is set back.
  QPalette blue = mInsertInstructions->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  mInsertInstructions->setPalette(blue);
  InstructionsLayout->addWidget(mInsertInstructions);
  // The expanding spacer takes the spare width and keeps the instruction at the left edge.
  InstructionsSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  InstructionsLayout->addItem(InstructionsSpacer);
  InsertIntoMessageDlgBaseLayout->addLayout(InstructionsLayout);

  mTokenTagList = new TokenTagListView(this, "mTokenTagList");
  mTokenTagList->addColumn(tr("Tag"));
  mTokenTagList->addColumn(tr("Description"));
  // The bound must match the two columns added above.
  for (int column = 0; column < 2; ++column)
    mTokenTagList->setColumnWidthMode(column, LegacyListView::Maximum);
  mTokenTagList->setAllColumnsShowFocus(true);
  mTokenTagList->setShowSortIndicator(true);
  InsertIntoMessageDlgBaseLayout->addWidget(mTokenTagList);

  FormButtonRow buttons;
  InsertIntoMessageOk = buttons.add(this, "InsertIntoMessageOk", "ok.png");
  InsertIntoMessageCancel = buttons.add(this, "InsertIntoMessageCancel", "cancel.png");
  InsertIntoMessageHelp = buttons.add(this, "InsertIntoMessageHelp", "help.png");
  InsertIntoMessageDlgBaseLayout->addLayout(buttons.layout());

  // Runs after the last widget is made, because it writes to the label, the list and all three
  // buttons. Called from a constructor, it is this class's version that runs, even where a derived
  // class overrides it.
  languageChange();
  // The larger value wins in each direction: a minimum hint of 640 by 300 would give 640 by 480.
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));

  // A pointer to a virtual slot is resolved at the time of the call, so the derived dialog's
  // override runs although the connection names this class.
  connect(InsertIntoMessageOk, &QPushButton::clicked, this, &InsertIntoMessageDlgBase::InsertIntoMessageOkClicked);
  connect(InsertIntoMessageCancel, &QPushButton::clicked, this,
          &InsertIntoMessageDlgBase::InsertIntoMessageCancelClicked);
  // The signal is overloaded, so the variant that carries the item has to be picked explicitly.
  connect(mTokenTagList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &InsertIntoMessageDlgBase::TokenTagListDoubleClicked);
  connect(InsertIntoMessageHelp, &QPushButton::clicked, this, &InsertIntoMessageDlgBase::insertIntoMessageHelpClicked);
}

InsertIntoMessageDlgBase::~InsertIntoMessageDlgBase() = default;

void InsertIntoMessageDlgBase::languageChange()
{
  setWindowTitle(tr("Insert into Text"));
  mInsertInstructions->setText(tr("Select a Token to Insert into the Message and Click on the OK Button"));
  mInsertInstructions->setWhatsThis(tr("Select a token from the list below."));
  // The headings are replaced by index, so running this again adds no columns.
  mTokenTagList->setColumnText(0, tr("Tag"));
  mTokenTagList->setColumnText(1, tr("Description"));
  mTokenTagList->setWhatsThis(
    tr("This field displays the tokens (keywords) that are available for use. A token is replaced by its value "
       "when the text is used: #Manager#, for example, becomes the name of the project's manager. Select a token "
       "and click OK, or double-click it, to insert it at the cursor."));
  InsertIntoMessageOk->setText(tr("&OK"));
  // Has to follow setText(), which resets a button's shortcut to the mnemonic in its text.
  InsertIntoMessageOk->setShortcut(QKeySequence(tr("Alt+O")));
  InsertIntoMessageOk->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  InsertIntoMessageCancel->setText(tr("&Cancel"));
  InsertIntoMessageCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  InsertIntoMessageHelp->setText(tr("&Help"));
  InsertIntoMessageHelp->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void InsertIntoMessageDlgBase::InsertIntoMessageOkClicked() {}

// Works without an override, so even the bare form can be dismissed by its button.
void InsertIntoMessageDlgBase::InsertIntoMessageCancelClicked()
{
  reject();
}

void InsertIntoMessageDlgBase::TokenTagListDoubleClicked(LegacyListViewItem*) {}

void InsertIntoMessageDlgBase::insertIntoMessageHelpClicked() {}
