/*
 * Builds the save form in code, as one column: the client-file label, a white frame that takes the
 * spare height, and a row with the file name and the buttons. The constructor makes the widgets
 * first, lets languageChange fill in their texts, then sizes the window and connects the buttons.
 * Their slots are virtual, so a click reaches a derived dialog's override, and the versions here
 * only log a warning. Widgets and layouts belong to the dialog through Qt's parent links.
 */
#include "performance/PerformanceManagerSaveDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
QColor const kDialogGrey(212, 208, 200);

// Changes a copy of the palette and sets it back, since palette() gives read access only. A child
// widget does not fill its own background by default, so without the auto-fill flag a colour in
// the Window role would not show.
void paintBackground(QWidget* widget, QColor const& colour, QPalette::ColorRole role = QPalette::Window)
{
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The button comes without text, which languageChange sets, and the caller still has to put it
// into a layout. The parent owns it.
QPushButton* greyButton(QWidget* parent, char const* name, char const* icon)
{
  auto* made = new QPushButton(parent);
  made->setObjectName(QLatin1String(name));
  made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(icon))));
  made->setMaximumSize(70, 25);
  paintBackground(made, kDialogGrey, QPalette::Button);
  return made;
}
} // namespace

PerformanceManagerSaveDlgBase::PerformanceManagerSaveDlgBase(QWidget* parent, char const* name, bool modal,
                                                             Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PerformanceManagerSaveDlgBase"));
  setModal(modal);
  paintBackground(this, kDialogGrey);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  PerformanceManagerSaveDlgBaseLayout = new QVBoxLayout(this);
  PerformanceManagerSaveDlgBaseLayout->setObjectName(QStringLiteral("PerformanceManagerSaveDlgBaseLayout"));
  PerformanceManagerSaveDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PerformanceManagerSaveDlgBaseLayout->setSpacing(0);

  // The client-file label: a folder tab with the contact's coloured band and label text.
  Frame5 = new QFrame(this);
  Frame5->setObjectName(QStringLiteral("Frame5"));
  // The size is fixed because the frame has no layout: its children sit at set coordinates. The
  // text box reaches 60 + 200 = 260 across and 30 + 50 = 80 down, inside 326 by 88.
  Frame5->setFixedSize(326, 88);
  QPalette tab = Frame5->palette();
  tab.setColor(QPalette::Window, kDialogGrey);
  tab.setBrush(QPalette::Window, QBrush(kDialogGrey, QtMIMEfactory::GetPixmap(QStringLiteral("folderTabTall.png"))));
  Frame5->setPalette(tab);
  Frame5->setAutoFillBackground(true);
  mLayout30_4 = new QWidget(Frame5);
  mLayout30_4->setObjectName(QStringLiteral("mLayout30_4"));
  // The strip covers heights 18 to 34 and the text box starts at 30, so they overlap by four
  // pixels. The text box is created later and therefore lies on top.
  mLayout30_4->setGeometry(60, 18, 200, 16);
  mLayout30_4Layout = new QHBoxLayout(mLayout30_4);
  mLayout30_4Layout->setObjectName(QStringLiteral("mLayout30_4"));
  mLayout30_4Layout->setContentsMargins(0, 0, 0, 0);
  mLayout30_4Layout->setSpacing(0);
  mStickyLabel = new QLineEdit(mLayout30_4);
  mStickyLabel->setObjectName(QStringLiteral("mStickyLabel"));
  mStickyLabel->setReadOnly(true);
  mStickyLabel->setFocusPolicy(Qt::NoFocus);
  mStickyLabel->setDragEnabled(false);
  mStickyLabel->setMaximumHeight(13);
  // A line edit fills its field with the Base role, not with Window, so the role has to be named
  // here.
  paintBackground(mStickyLabel, QColor(255, 0, 0), QPalette::Base);
  mLayout30_4Layout->addWidget(mStickyLabel);
  mStickyTextEdit = new QTextEdit(Frame5);
  mStickyTextEdit->setObjectName(QStringLiteral("mStickyTextEdit"));
  mStickyTextEdit->setGeometry(60, 30, 200, 50);
  mStickyTextEdit->setMaximumHeight(50);
  QFont labelFont(QStringLiteral("Times New Roman"), 10);
  labelFont.setWeight(QFont::Bold);
  mStickyTextEdit->setFont(labelFont);
  mStickyTextEdit->setEnabled(false);
  mStickyTextEdit->setFocusPolicy(Qt::NoFocus);
  // With both scroll bars off, label text that does not fit into the 50 pixels is cut off without
  // a sign.
  mStickyTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PerformanceManagerSaveDlgBaseLayout->addWidget(Frame5);

  mDigitalFileFrame = new QFrame(this);
  mDigitalFileFrame->setObjectName(QStringLiteral("mDigitalFileFrame"));
  // The label frame above has a fixed height, so this frame takes the height left over when the
  // dialog grows. Nothing is put into it here.
  mDigitalFileFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  paintBackground(mDigitalFileFrame, Qt::white);
  PerformanceManagerSaveDlgBaseLayout->addWidget(mDigitalFileFrame);

  Layout3 = new QHBoxLayout();
  Layout3->setObjectName(QStringLiteral("Layout3"));
  Layout3->setContentsMargins(0, 0, 0, 0);
  Layout3->setSpacing(6);
  mTextLabel = new QLabel(this);
  mTextLabel->setObjectName(QStringLiteral("mTextLabel"));
  Layout3->addWidget(mTextLabel);
  mLineEdit = new QLineEdit(this);
  mLineEdit->setObjectName(QStringLiteral("mLineEdit"));
  Layout3->addWidget(mLineEdit);
  // The spacer shares the spare width with the line edit and keeps the three buttons together at
  // the right edge.
  Layout3->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mSavePushButton = greyButton(this, "mSavePushButton", "ok.png");
  mCancelPushButton = greyButton(this, "mCancelPushButton", "cancel.png");
  mHelpPushButton = greyButton(this, "mHelpPushButton", "help.png");
  Layout3->addWidget(mSavePushButton);
  Layout3->addWidget(mCancelPushButton);
  Layout3->addWidget(mHelpPushButton);
  PerformanceManagerSaveDlgBaseLayout->addLayout(Layout3);

  // Must come after all widgets exist and before the resize, because the minimum size depends on
  // the texts. Called from a constructor, it runs this class's version even when a derived class
  // overrides it.
  languageChange();
  // Each dimension takes the larger value: a minimum hint of 700 by 300 would give 700 by 439.
  resize(QSize(637, 439).expandedTo(minimumSizeHint()));

  connect(mCancelPushButton, &QPushButton::clicked, this, &PerformanceManagerSaveDlgBase::onCancelButtonClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &PerformanceManagerSaveDlgBase::onHelpButtonClicked);
  connect(mSavePushButton, &QPushButton::clicked, this, &PerformanceManagerSaveDlgBase::onSaveButtonClicked);
}

PerformanceManagerSaveDlgBase::~PerformanceManagerSaveDlgBase() = default;

QObject* PerformanceManagerSaveDlgBase::qObject()
{
  return this;
}

// Only replaces texts, so it can run again after a change of language.
void PerformanceManagerSaveDlgBase::languageChange()
{
  setWindowTitle(tr("Save to Digital Folder"));
  mStickyTextEdit->setWhatsThis(
    tr("The client file label is set up by clicking on the arrow in the top right hand corner of the label.  The "
       "label can be set up to look like the paper client file currently used."));
  mTextLabel->setText(tr("File Name:"));
  mSavePushButton->setText(tr("&Save"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click this button to open the users guide."));
}

void PerformanceManagerSaveDlgBase::onCancelButtonClicked()
{
  // The dialog stays open, since nothing here rejects it.
  qWarning("PerformanceManagerSaveDlgBase::onCancelButtonClicked(): Not implemented yet");
}

void PerformanceManagerSaveDlgBase::onHelpButtonClicked()
{
  qWarning("PerformanceManagerSaveDlgBase::onHelpButtonClicked(): Not implemented yet");
}

void PerformanceManagerSaveDlgBase::onSaveButtonClicked()
{
  qWarning("PerformanceManagerSaveDlgBase::onSaveButtonClicked(): Not implemented yet");
}
