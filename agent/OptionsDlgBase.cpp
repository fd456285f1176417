/*
 * Builds the options form in code and gives it its words. The constructor creates the widgets from
 * top to bottom, each with an object name but almost no visible text, then calls languageChange,
 * which writes titles, labels, list entries and help texts in one pass. The widgets are kept in
 * the class's public pointers, through which a derived dialog can reach them to load and store
 * options. Nothing here reads or stores an option: the buttons only lead to accept, reject and
 * help.
 */
#include "agent/OptionsDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

// Each widget has this dialog or one of its group boxes as parent, so Qt deletes them with the
// form and the destructor needs no code.
OptionsDlgBase::OptionsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  // A null name falls back to the class name, so the object name is set either way.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("OptionsDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  auto* const outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("OptionsDlgBaseLayout"));
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  // Adds an empty group box to the bottom of the form and returns it with its column; the order of
  // the calls is therefore the order on the screen.
  auto group = [this, outer](char const* objectName) {
    auto* const box = new QGroupBox(this);
    box->setObjectName(QString::fromLatin1(objectName));
    auto* const column = new QVBoxLayout(box);
    column->setSpacing(6);
    outer->addWidget(box);
    return std::pair{box, column};
  };
  // The box is made without text, which languageChange supplies, and unticked, which is Qt's
  // default.
  auto check = [](QGroupBox* box, QVBoxLayout* column, char const* objectName) {
    auto* const made = new QCheckBox(box);
    made->setObjectName(QString::fromLatin1(objectName));
    column->addWidget(made);
    return made;
  };

  auto [general, generalColumn] = group("GroupBox1");
  GroupBox1 = general;
  mRunAtStartupCheckBox = check(general, generalColumn, "mRunAtStartupCheckBox");
  mShowSelectDestDlgCheckBox = check(general, generalColumn, "mShowSelectDestDlgCheckBox");
  mShowAssistantsCheckBox = check(general, generalColumn, "mShowAssistantsCheckBox");
  // This box and the two after it start ticked; the first two of the group keep the unticked
  // default. These states hold until code using the form sets others.
  mShowAssistantsCheckBox->setChecked(true);
  mBigToolbarsCheckBox = check(general, generalColumn, "mBigToolbarsCheckBox");
  mBigToolbarsCheckBox->setChecked(true);
  mNativeFileDialogCheckBox = check(general, generalColumn, "mNativeFileDialogCheckBox");
  mNativeFileDialogCheckBox->setChecked(true);

  auto [character, characterColumn] = group("mCharacterGroupBox");
  mCharacterGroupBox = character;
  auto* const appearRow = new QHBoxLayout();
  appearRow->setObjectName(QStringLiteral("Layout8"));
  TextLabel6 = new QLabel(character);
  TextLabel6->setObjectName(QStringLiteral("TextLabel6"));
  appearRow->addWidget(TextLabel6);
  mVeskAppearsComboBox = new QComboBox(character);
  mVeskAppearsComboBox->setObjectName(QStringLiteral("mVeskAppearsComboBox"));
  appearRow->addWidget(mVeskAppearsComboBox);
  characterColumn->addLayout(appearRow);
  mMuteCheckBox = check(character, characterColumn, "mMuteCheckBox");

  // The last three parameters are references to the member pointers, so the call itself fills the
  // members in. Each must be set before languageChange runs, because that uses the pointers
  // unchecked.
  auto comboGroup = [&](char const* boxName, char const* labelName, char const* comboName, QGroupBox*& box,
                        QLabel*& label, QComboBox*& combo) {
    auto [made, column] = group(boxName);
    box = made;
    label = new QLabel(made);
    label->setObjectName(QString::fromLatin1(labelName));
    column->addWidget(label);
    combo = new QComboBox(made);
    combo->setObjectName(QString::fromLatin1(comboName));
    column->addWidget(combo);
  };
  // The date list stays empty in this class: neither the constructor nor languageChange adds
  // entries to it, so its formats have to come from the code that uses the form.
  comboGroup("GroupBox3", "TextLabel7", "mDateFormatComboBox", GroupBox3, TextLabel7, mDateFormatComboBox);
  comboGroup("GroupBox3_2", "TextLabel7_2", "mNameFormatComboBox", GroupBox3_2, TextLabel7_2, mNameFormatComboBox);
  // Makes seven blank entries for languageChange to name by index. Setting the text of an index
  // that does not exist does nothing, so an eighth name there would be dropped unless this count
  // grows with it.
  for (int i = 0; i < 7; ++i)
    mNameFormatComboBox->addItem(QString());

  auto [quality, qualityColumn] = group("GroupBox3_2_2");
  GroupBox3_2_2 = quality;
  auto* const ends = new QHBoxLayout();
  ends->setObjectName(QStringLiteral("Layout28"));
  TextLabel1 = new QLabel(quality);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  ends->addWidget(TextLabel1);
  TextLabel1_2 = new QLabel(quality);
  TextLabel1_2->setObjectName(QStringLiteral("TextLabel1_2"));
  // Pushes the second label to the far end of the row, so that it stands above the slider's right
  // end while the first stands above the left.
  TextLabel1_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ends->addWidget(TextLabel1_2);
  qualityColumn->addLayout(ends);
  mGfxQualitySlider = new QSlider(Qt::Horizontal, quality);
  mGfxQualitySlider->setObjectName(QStringLiteral("mGfxQualitySlider"));
  // Just two positions exist: 0 at the end labelled Low and 1 at the end labelled High. The page
  // step is lowered to 1 to match, since Qt's default of 10 exceeds the whole range.
  mGfxQualitySlider->setRange(0, 1);
  mGfxQualitySlider->setPageStep(1);
  qualityColumn->addWidget(mGfxQualitySlider);

  auto* const buttons = new QHBoxLayout();
  buttons->setObjectName(QStringLiteral("Layout3"));
  // The expanding spacer takes the spare width, which keeps the three buttons at the right edge
  // when the dialog is widened.
  buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto button = [this, buttons](char const* objectName, char const* icon) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setMaximumSize(70, 25);
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    buttons->addWidget(made);
    return made;
  };
  OKbutton = button("OKbutton", "ok.png");
  // Return presses OK unless another button has the focus.
  OKbutton->setDefault(true);
  CancelButton = button("CancelButton", "cancel.png");
  mHelpButton = button("mHelpButton", "help.png");
  outer->addLayout(buttons);

  // Must follow the creation of every widget, since it writes to them all, and precede the resize,
  // since the minimum size depends on the texts. Called from a constructor, it runs this class's
  // version even where a derived class overrides it.
  languageChange();
  // Takes the larger value in each direction: a minimum hint of 450 by 500 would give 450 by 563,
  // so long texts are not cut off.
  resize(QSize(411, 563).expandedTo(minimumSizeHint()));
  // accept, reject and help are virtual, so a click reaches a derived class's override although
  // the connection names the base.
  connect(OKbutton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(mHelpButton, &QPushButton::clicked, this, &OptionsDlgBase::help);
}

OptionsDlgBase::~OptionsDlgBase() = default;

// Can be called again to renew the texts: everything is overwritten in place except the list of
// appearances, which is rebuilt.
void OptionsDlgBase::languageChange()
{
  setWindowTitle(tr("Options"));
  GroupBox1->setTitle(tr("General Options"));
  mRunAtStartupCheckBox->setText(tr("Run Vesk at Startup"));
  // One text serves both the check box and its group, so asking for help on the empty area of the
  // group gives an answer too.
  QString const runHelp = tr("Click here if you want to have Vesk automatically startup when you boot your computer.  "
                             "If you deselect this preference, you can access Vesk at any time from your Start / "
                             "Programs menu.");
  mRunAtStartupCheckBox->setWhatsThis(runHelp);
  GroupBox1->setWhatsThis(runHelp);
  // The doubled ampersand shows as a single one; a lone ampersand, as in the button texts below,
  // marks the next letter as the Alt shortcut.
  mShowSelectDestDlgCheckBox->setText(tr("Show \"Select Destination\" dialog for printing && scanning"));
  mShowSelectDestDlgCheckBox->setWhatsThis(
    tr("Click here if you want to be prompted each time you print (or scan) to the \"Vesk Digital File\" printer.  "
       "The \"Select Destination\" dialog allows you to quickly and easily select the contact's digital file or "
       "project's related items into which the print will be stored (in Portable Document Format - PDF).\n\n"
       "If you disable this option, documents printed to the \"Vesk Digital File\" printer will be stored in the "
       "most recently selected contact's digital file or project's related items."));
  mShowAssistantsCheckBox->setText(tr("Show Personal Assistants dialog when Vesk starts"));
  mBigToolbarsCheckBox->setText(tr("Show big toolbars"));
  mBigToolbarsCheckBox->setWhatsThis(
    tr("Use this option to change whether big (basic) toolbars or small (advanced) toolbars are shown.\n\n"
       "Big toolbars use larger images and display keywords on each button, making it more evident what that "
       "button does.  Small toolbars typically have more buttons, no labels and smaller images."));
  mNativeFileDialogCheckBox->setText(tr("Use native file dialog"));
  mNativeFileDialogCheckBox->setWhatsThis(
    tr("Checking this option uses your operating system's file dialog (which shows Network Neighborhood, "
       "Desktop, etc.).  Uncheck it if you want to import a URL (.url) file."));
  mCharacterGroupBox->setTitle(tr("Character Options"));
  TextLabel6->setText(tr("When should Vesk appear?"));
  // Without the clear a second call would double the entries. It also drops the selection, which
  // returns to the first entry.
  mVeskAppearsComboBox->clear();
  mVeskAppearsComboBox->addItems({tr("For Notifications"), tr("Always"), tr("Never")});
  mMuteCheckBox->setText(tr("Mute sound effects"));
  GroupBox3->setTitle(tr("Date Options"));
  GroupBox3->setWhatsThis(
    tr("Click on the drop-down arrow to select your date format preference.  Your selected date format "
       "preference will display globally in Vesk wherever a date is shown."));
  TextLabel7->setText(tr("Choose format to display all date fields:"));
  GroupBox3_2->setTitle(tr("Name Format"));
  GroupBox3_2->setWhatsThis(
    tr("Click on the drop-down arrow to select your name format preference.  Your selected name format "
       "preference will display globally in Vesk wherever a name is shown."));
  TextLabel7_2->setText(tr("How should names be displayed?"));
  // The position in this list is the entry's index in the combo box, from 0 for last name first to
  // 6 for the member name with the full name, so reordering changes what a given index means.
  QStringList const names = {tr("Smith, John          [Last, First]"),
                             tr("John S.          [First LastInitial.]"),
                             tr("John Smith          [First Last]"),
                             tr("John          [First]"),
                             tr("Johnny          [NickName]"),
                             tr("jsmith          [VeskmemberName]"),
                             tr("jsmith (John Smith)          [VeskmemberName (First Last)]")};
  // Renaming in place, rather than clearing, keeps the current selection.
  for (int i = 0; i < names.size(); ++i)
    mNameFormatComboBox->setItemText(i, names[i]);
  GroupBox3_2_2->setTitle(tr("Graphics Quality"));
  GroupBox3_2_2->setWhatsThis(
    tr("Use the sliding bar to change the level of quality used when Vesk displays graphics.  Choosing a higher "
       "setting will make graphics smoother and more refined, but may slow down your computer.\n\n"
       "If you have a newer and faster computer, choose the higher setting."));
  TextLabel1->setText(tr("Low"));
  TextLabel1_2->setText(tr("High"));
  OKbutton->setText(tr("&OK"));
  OKbutton->setWhatsThis(tr("Click here to save your selections and close this dialog."));
  CancelButton->setText(tr("&Cancel"));
  CancelButton->setWhatsThis(tr("Click here to close this dialog without saving your changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to access the on-line help for this screen."));
}

void OptionsDlgBase::help()
{
  // Only logs a warning; a derived dialog overrides this to show real help.
  qWarning("OptionsDlgBase::help(): Not implemented yet");
}
