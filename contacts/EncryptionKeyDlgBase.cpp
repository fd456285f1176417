/*
 * Builds the form in code as one column: the instructions, five question labels each with its
 * answer field, the drive list and a row of buttons. The constructor makes the widgets first, lets
 * languageChange give them their texts, sizes the dialog to the result, and then connects the
 * buttons and sets the Tab order. Clicks go to virtual slots that are empty here, so a derived
 * dialog gets its work done by overriding them and needs no connections of its own.
 */
#include "contacts/EncryptionKeyDlgBase.h"

#include "skillsdk/FormButton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Appends a label to the end of the layout, so the order of the calls is the order on screen. The
// label has no text until languageChange runs; the object name lets findChild and style sheets
// reach it.
QLabel* keyFormLabel(QWidget* parent, char const* name, QBoxLayout* into)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  into->addWidget(label);
  return label;
}

// Appends an answer field in the same way. It keeps Qt's defaults: the answer is readable while it
// is typed, and nothing here trims or checks it.
QLineEdit* keyAnswerField(QWidget* parent, char const* name, QBoxLayout* into)
{
  auto* const field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  into->addWidget(field);
  return field;
}

} // namespace

EncryptionKeyDlgBase::EncryptionKeyDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  // A null name falls back to the class name, so the dialog has an object name either way.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("EncryptionKeyDlgBase"));
  setModal(modal);
  // A layout constructed with the dialog as its parent becomes the dialog's own layout, so no
  // setLayout call is needed.
  EncryptionKeyDlgBaseLayout = new QVBoxLayout(this);
  EncryptionKeyDlgBaseLayout->setObjectName(QStringLiteral("EncryptionKeyDlgBaseLayout"));
  EncryptionKeyDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  EncryptionKeyDlgBaseLayout->setSpacing(6);

  mInstructions = keyFormLabel(this, "mInstructions", EncryptionKeyDlgBaseLayout);
  mAnswer1Text = keyFormLabel(this, "mAnswer1Text", EncryptionKeyDlgBaseLayout);
  mAnswer1 = keyAnswerField(this, "mAnswer1", EncryptionKeyDlgBaseLayout);
  mAnswer2Text = keyFormLabel(this, "mAnswer2Text", EncryptionKeyDlgBaseLayout);
  mAnswer2 = keyAnswerField(this, "mAnswer2", EncryptionKeyDlgBaseLayout);
  mAnswer3Text = keyFormLabel(this, "mAnswer3Text", EncryptionKeyDlgBaseLayout);
  mAnswer3 = keyAnswerField(this, "mAnswer3", EncryptionKeyDlgBaseLayout);
  mAnswer4Text = keyFormLabel(this, "mAnswer4Text", EncryptionKeyDlgBaseLayout);
  mAnswer4 = keyAnswerField(this, "mAnswer4", EncryptionKeyDlgBaseLayout);
  mAnswer5Text = keyFormLabel(this, "mAnswer5Text", EncryptionKeyDlgBaseLayout);
  mAnswer5 = keyAnswerField(this, "mAnswer5", EncryptionKeyDlgBaseLayout);
  mSelectDriveText = keyFormLabel(this, "mSelectDriveText", EncryptionKeyDlgBaseLayout);
  mSelectDrive = new QComboBox(this);
  mSelectDrive->setObjectName(QStringLiteral("mSelectDrive"));
  // The drive can only be picked, not typed: the current text is one of the listed entries, or
  // empty while the list is empty.
  mSelectDrive->setEditable(false);
  EncryptionKeyDlgBaseLayout->addWidget(mSelectDrive);

  // This layout has no parent yet; addLayout below hands it to the column, which owns it from then
  // on.
  Layout84 = new QHBoxLayout();
  Layout84->setObjectName(QStringLiteral("Layout84"));
  Layout84->setSpacing(6);
  // The stretch comes before the buttons and takes up the spare width, which pushes them to the
  // right edge.
  Layout84->addStretch();
  mCopyKey = AddFormButton(this, Layout84, "mCopyKey", "copy.png");
  mPrintAnswers = AddFormButton(this, Layout84, "mPrintAnswers", "print.png");
  mOKPushButton = AddFormButton(this, Layout84, "mOKPushButton", "ok.png");
  // Enter pressed in an answer field clicks the default button, so it acts as OK.
  mOKPushButton->setDefault(true);
  mCancelPushButton = AddFormButton(this, Layout84, "mCancelPushButton", "cancel.png");
  mHelpPushButton = AddFormButton(this, Layout84, "mHelpPushButton", "help.png");
  // This has to precede the resize below, because the buttons' minimum sizes count in the dialog's
  // size hint.
  for (QPushButton* const fixed : {mCopyKey, mPrintAnswers, mOKPushButton})
    fixed->setMinimumSize(70, 25);
  EncryptionKeyDlgBaseLayout->addLayout(Layout84);

  // A virtual call in a constructor runs this class's version, even when a derived class overrides
  // it. The texts must be set before the resize, since the size hint depends on them.
  languageChange();
  // expandedTo takes the larger value in each direction: a hint of 500 by 300 gives 500 by 342.
  resize(minimumSizeHint().expandedTo(QSize(424, 342)));

  // The pointers name the base slots, but Qt calls them virtually, so a click runs the derived
  // class's override.
  connect(mOKPushButton, &QPushButton::clicked, this, &EncryptionKeyDlgBase::okPushButtonClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &EncryptionKeyDlgBase::cancelPushButtonClicked);
  connect(mPrintAnswers, &QPushButton::clicked, this, &EncryptionKeyDlgBase::printAnswersClicked);
  connect(mCopyKey, &QPushButton::clicked, this, &EncryptionKeyDlgBase::copyKeyClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &EncryptionKeyDlgBase::helpPushButtonClicked);

  // The focus order from first to last. Each pass links a widget to the one before it, so the loop
  // starts at 1 and eleven widgets take ten links. A new field has to be added here as well as to
  // the layout.
  QWidget* const chain[] = {mAnswer1, mAnswer2,      mAnswer3,      mAnswer4,          mAnswer5,        mSelectDrive,
                            mCopyKey, mPrintAnswers, mOKPushButton, mCancelPushButton, mHelpPushButton};
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// Nothing is deleted by hand: the widgets are children of the dialog, and Qt deletes them with it.
EncryptionKeyDlgBase::~EncryptionKeyDlgBase() = default;

// Only replaces texts and creates nothing, so it can run again once the widgets exist; typed
// answers and the chosen drive stay as they are.
void EncryptionKeyDlgBase::languageChange()
{
  // The five answer fields' help texts share this ending, so it is translated once and reads the
  // same in each.
  QString const closing = tr("Along with the answers to the other questions in this dialog, this information will be "
                             "used to generate your Vesk key.  Note that upper/lower case is important - if you're "
                             "re-mastering an Vesk key, make sure that capitalization matches your previous answers "
                             "exactly.");
  setWindowTitle(tr("Encryption Key"));
  mInstructions->setText(tr("Instructions"));
  mAnswer1Text->setText(tr("What is your mother's maiden name?"));
  mAnswer1->setToolTip(tr("Enter your mother's maiden name here."));
  // This help text has no tags and is shown as plain text, where line breaks count. The other four
  // answers' texts contain tags and are shown as rich text, where a line break is only a space and
  // the paragraph tag makes the gap.
  mAnswer1->setWhatsThis(tr("In this field, enter the last name of your mother when she was born.\n\n") + closing);
  mAnswer2Text->setText(tr("What is your favorite color?"));
  mAnswer2->setToolTip(tr("Enter your favorite color here."));
  mAnswer2->setWhatsThis(tr("Enter the name of the color you find most appealing in this field.  The name of the "
                            "color can be anything you like - be creative.  <b>Blue</b> and <b>red</b> are common "
                            "answers; <b>plaid</b> and <b>transparent</b> are more imaginative but just as "
                            "valid.\n<p>\n") +
                         closing);
  mAnswer3Text->setText(tr("Who is your favorite actor/actress?"));
  mAnswer3->setToolTip(tr("Enter the name of your favorite actor/actress here."));
  mAnswer3->setWhatsThis(tr("Enter the name of the actor or actress whose performances and  personality you most "
                            "enjoy.  For example, <b>Marla Quenby</b>, <b>Dorian Falk</b>, or <b>Ines Varrow</b>.\n"
                            "<p>\n") +
                         closing);
  mAnswer4Text->setText(tr("Which season is your favorite?"));
  mAnswer4->setToolTip(tr("Enter your favorite season here."));
  mAnswer4->setWhatsThis(tr("Enter the season from which you derive the most pleasure.  Note that there are many "
                            "kinds of seasons - you're welcome to choose as apparent or elusive a definition as you "
                            "wish.  Some examples include <b>Summer</b>, <b>Winter</b>, <b>Football</b>, and "
                            "<b>Duck</b>.\n<p>\n") +
                         closing);
  mAnswer5Text->setText(tr("Which holiday is your favorite?"));
  mAnswer5->setToolTip(tr("Enter your favorite holiday here."));
  mAnswer5->setWhatsThis(tr("Enter the holiday to which you look forward the most.  Examples include, but are not "
                            "limited to, <b>Christmas</b>, <b>Halloween</b>, and <b>Thanksgiving</b>.\n<p>\n") +
                         closing);
  mSelectDriveText->setText(tr("Select the drive to store the encryption key:"));
  mSelectDrive->setToolTip(
    tr("Select the device containing the removable media that is to become your Vesk key."));
  mSelectDrive->setWhatsThis(
    tr("Select the device containing the removable media that is to become your Vesk key.  Typically, this will be "
       "a USB mass storage device with a name like \"E:/\" or \"F:/\".  USB keys are small, fast, and easy to carry "
       "with you.  If you insert your USB key into one of your computer's USB ports, its drive letter will be "
       "displayed in this list.\n\nIf you choose, you can make a floppy diskette your Vesk key.  In this case, the "
       "drive letter you'll choose will typically be \"A:/\" or \"B:/\"."));
  mCopyKey->setText(tr("&Copy"));
  mCopyKey->setToolTip(tr("Click here to copy your Vesk Key."));
  mCopyKey->setWhatsThis(
    tr("Click here to copy your Vesk Key from one removable media (usually a USB key or floppy disk)."));
  // The ampersand is not shown: it makes the next letter the shortcut, here Alt+P.
  mPrintAnswers->setText(tr("&Print"));
  mPrintAnswers->setToolTip(tr("Click here to print your answers."));
  mPrintAnswers->setWhatsThis(tr("Click here to print the answers you provided in this dialog.  Hold onto these "
                                 "answers - you'll need them if you ever have to re-master your Vesk key!"));
  mOKPushButton->setText(tr("&OK"));
  mOKPushButton->setToolTip(tr("Click here to create your Vesk key."));
  mOKPushButton->setWhatsThis(
    tr("Click here to create your Vesk key.  Be sure that your removable media (typically a USB key) is inserted "
       "into the drive you selected before you press this button.\n<p>\nIf you haven't already, you'll be given a "
       "chance to print the answers you provided in this dialog.  Hold onto these answers - you'll need them if you "
       "ever have to re-master your Vesk key!"));
  mCancelPushButton->setText(tr("&Cancel"));
  mCancelPushButton->setToolTip(tr("Click this button to exit the dialog.  Changes will be lost."));
  mCancelPushButton->setWhatsThis(tr("Click this button to exit the dialog without creating your Vesk key.  Any "
                                     "changes you made will be discarded."));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setToolTip(tr("Click here to view on-line help for this dialog."));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this dialog."));
}

// The slots are empty rather than pure virtual, so the form can be created by itself. In that case
// even Cancel does not close it; an override has to call reject or accept.
void EncryptionKeyDlgBase::okPushButtonClicked() {}
void EncryptionKeyDlgBase::cancelPushButtonClicked() {}
void EncryptionKeyDlgBase::printAnswersClicked() {}
void EncryptionKeyDlgBase::copyKeyClicked() {}
void EncryptionKeyDlgBase::helpPushButtonClicked() {}
