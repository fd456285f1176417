/*
 * Builds the open-with form in code: a picture beside a column of labels, description field,
 * program list and check box, with a row of buttons below. The constructor creates the widgets,
 * lets languageChange set their texts, sizes the dialog and connects the signals last. The signals
 * lead to this class's virtual slots, which are empty, so a derived dialog gives the form its
 * behaviour by overriding them.
 */
#include "documents/window/OpenWithDlgBase.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The button gets no text here; languageChange sets it. The parent widget owns the button, the
// layout only places it.
QPushButton* addOpenWithButton(QWidget* parent, QBoxLayout* layout, char const* name)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setMaximumSize(70, 25);
  layout->addWidget(button);
  return button;
}
} // namespace

OpenWithDlgBase::OpenWithDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "OpenWithDlgBase"));
  setModal(modal);

  // Given the dialog as its parent, this becomes the dialog's own layout. The inner layouts are
  // made without a parent and get one through addLayout.
  OpenWithDlgBaseLayout = new QVBoxLayout(this);
  OpenWithDlgBaseLayout->setObjectName(QStringLiteral("OpenWithDlgBaseLayout"));
  OpenWithDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  OpenWithDlgBaseLayout->setSpacing(6);

  Layout8 = new QHBoxLayout();
  Layout8->setObjectName(QStringLiteral("Layout8"));
  Layout8->setSpacing(6);
  Layout6 = new QVBoxLayout();
  Layout6->setObjectName(QStringLiteral("Layout6"));
  mPixmapLabel = new QLabel(this);
  mPixmapLabel->setObjectName(QStringLiteral("mPixmapLabel"));
  mPixmapLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("editDuviZovi.png")));
  // The picture is stretched to the fixed 32 by 32 label, whatever its own size.
  mPixmapLabel->setScaledContents(true);
  mPixmapLabel->setFixedSize(32, 32);
  Layout6->addWidget(mPixmapLabel);
  // The expanding spacer takes the spare height, which keeps the picture at the top of its column.
  Layout6->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  Layout8->addLayout(Layout6);

  Layout7 = new QVBoxLayout();
  Layout7->setObjectName(QStringLiteral("Layout7"));
  Layout7->setSpacing(6);
  mClickTextLabel = new QLabel(this);
  mClickTextLabel->setObjectName(QStringLiteral("mClickTextLabel"));
  // Lets a question with a long file name break into lines instead of widening the dialog.
  mClickTextLabel->setWordWrap(true);
  Layout7->addWidget(mClickTextLabel);
  mDescTextLabel = new QLabel(this);
  mDescTextLabel->setObjectName(QStringLiteral("mDescTextLabel"));
  Layout7->addWidget(mDescTextLabel);
  mDescLineEdit = new QLineEdit(this);
  mDescLineEdit->setObjectName(QStringLiteral("mDescLineEdit"));
  Layout7->addWidget(mDescLineEdit);
  mChooseTextLabel = new QLabel(this);
  mChooseTextLabel->setObjectName(QStringLiteral("mChooseTextLabel"));
  Layout7->addWidget(mChooseTextLabel);
  mAppListView = new SmartListView(this, "mAppListView");
  mAppListView->addColumn(tr("Applications"));
  mAppListView->setResizeMode(LegacyListView::LastColumn);
  // The form's two sample rows; the dialog replaces them.
  for (int sample = 0; sample < 2; ++sample)
    (new LegacyListViewItem(mAppListView))->setText(0, tr("New Item"));
  Layout7->addWidget(mAppListView);
  mUseCheckBox = new QCheckBox(this);
  mUseCheckBox->setObjectName(QStringLiteral("mUseCheckBox"));
  Layout7->addWidget(mUseCheckBox);
  Layout8->addLayout(Layout7);
  OpenWithDlgBaseLayout->addLayout(Layout8);

  Layout3 = new QHBoxLayout();
  Layout3->setObjectName(QStringLiteral("Layout3"));
  Layout3->setSpacing(6);
  // The expanding spacer takes the spare width and pushes the three buttons to the right.
  Layout3->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = addOpenWithButton(this, Layout3, "mOKButton");
  // Nothing is selected yet; OpenWithDlg enables the button once a row is.
  mOKButton->setEnabled(false);
  mOKButton->setAutoDefault(true);
  mOKButton->setDefault(true);
  mCancelButton = addOpenWithButton(this, Layout3, "mCancelButton");
  mOtherButton = addOpenWithButton(this, Layout3, "mOtherButton");
  OpenWithDlgBaseLayout->addLayout(Layout3);

  // Needs every widget to exist, since it writes to them, and comes before the resize because the
  // size hint depends on the texts. Called from a constructor, it runs this class's version even
  // when a derived class overrides it.
  languageChange();
  // The larger value wins in each direction: a hint of 450 by 300 would give 450 by 421.
  resize(QSize(400, 421).expandedTo(minimumSizeHint()));

  // Connecting to a virtual member function still reaches the override of the derived dialog.
  connect(mOKButton, &QPushButton::clicked, this, &OpenWithDlgBase::onOKClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &OpenWithDlgBase::onCancelClicked);
  connect(mOtherButton, &QPushButton::clicked, this, &OpenWithDlgBase::onOtherClicked);
  connect(mAppListView, qOverload<>(&LegacyListView::selectionChanged), this,
          &OpenWithDlgBase::onAppListViewSelectionChanged);
  // A double click counts as OK. The signal's row is dropped, as the slot reads the selection
  // itself.
  connect(mAppListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &OpenWithDlgBase::onOKClicked);
}

OpenWithDlgBase::~OpenWithDlgBase() = default;

// The slots are empty rather than pure virtual, so the form can also be created by itself.
void OpenWithDlgBase::onAppListViewSelectionChanged()
{
}

void OpenWithDlgBase::onCancelClicked()
{
}

void OpenWithDlgBase::onOKClicked()
{
}

void OpenWithDlgBase::onOtherClicked()
{
}

void OpenWithDlgBase::languageChange()
{
  setWindowTitle(tr("Open With"));
  // A sample text: OpenWithDlg's constructor runs after this one and puts in the real file name.
  mClickTextLabel->setText(
    tr("Click the program you want to use to open 'file.ext'.\nIf the program is not listed, click Other."));
  mDescTextLabel->setText(tr("Description for files of this type:"));
  mDescLineEdit->setWhatsThis(tr("Provides a space for you to type a name for the file type."));
  mChooseTextLabel->setText(tr("Choose the program you want to use:"));
  mAppListView->setColumnText(0, tr("Applications"));
  mAppListView->setWhatsThis(
    tr("Lists the programs that Windows 2000 has registered. Click the program you want to use to open the "
       "selected file.If the program you want is not on this list, Click <b>Other.</b><br><br>If you want to use "
       "this program each time you open this file, select the <b>Always use this program to open these "
       "files</b> check box."));
  // The letter after the ampersand is the Alt shortcut, so it must differ between the controls: A
  // here, then O, C and T for the buttons.
  mUseCheckBox->setText(tr("&Always use this program to open these files"));
  mUseCheckBox->setWhatsThis(
    tr("Specifies that the next time you open this file, or any other file having the same file name extension, "
       "you want Windows 2000 to use the program that you specify here."));
  mOKButton->setText(tr("&OK"));
  mOKButton->setWhatsThis(tr("Closes the dialog box and saves any changes you have made."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setWhatsThis(tr("Closes the dialog box without saving any changes you have made."));
  mOtherButton->setText(tr("O&ther..."));
  mOtherButton->setWhatsThis(
    tr("Click to choose another program. You'll be able to browse through the folders on your computer."));
}
