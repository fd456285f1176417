#include "documents/contactdialogs/ContactNoteDlgBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "skillsdk/FormButton.h"
#include "utility/PTime.h"

#include <QBoxLayout>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

#include <iterator>

namespace {

QLabel* noteFormLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

void setNoteRedBackground(QWidget* widget)
{
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, Qt::red);
  palette.setColor(QPalette::Button, Qt::red);
  palette.setColor(QPalette::Window, Qt::red);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Today by the program's one clock, which tests set.
QDate noteFormToday()
{
  return QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
}

} // namespace

ContactNoteDlgBase::ContactNoteDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ContactNoteDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  ContactNoteDlgBaseLayout = new QVBoxLayout(this);
  ContactNoteDlgBaseLayout->setObjectName(QStringLiteral("ContactNoteDlgBaseLayout"));
  ContactNoteDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ContactNoteDlgBaseLayout->setSpacing(6);

  // The label and the note's moment sit where a paper file's label and stamp sit, not in a layout.
  Frame4 = new QFrame(this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  Frame4->setFrameShape(QFrame::NoFrame);
  Frame4->setFrameShadow(QFrame::Plain);
  Frame4->setMinimumSize(484, 80);
  Frame4->setMaximumSize(484, 200);
  ContactNoteDlgBaseLayout->addWidget(Frame4);

  mStickyTextEdit = new QTextEdit(Frame4);
  mStickyTextEdit->setObjectName(QStringLiteral("mStickyTextEdit"));
  mStickyTextEdit->setGeometry(0, 20, 200, 50);
  mStickyTextEdit->setEnabled(false);
  mStickyTextEdit->setMaximumHeight(50);
  mStickyTextEdit->setFont(QFont(QStringLiteral("Times New Roman"), 10, QFont::Bold));
  mStickyTextEdit->setFrameStyle(QFrame::Box | QFrame::Raised);
  mStickyTextEdit->setLineWidth(1);
  mStickyTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The label stays readable although the member cannot type into it.
  QPalette preview = mStickyTextEdit->palette();
  preview.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
  mStickyTextEdit->setPalette(preview);

  Layout30Widget = new QWidget(Frame4);
  Layout30Widget->setObjectName(QStringLiteral("Layout30"));
  Layout30Widget->setGeometry(0, 8, 200, 16);
  Layout30 = new QHBoxLayout(Layout30Widget);
  Layout30->setObjectName(QStringLiteral("Layout30"));
  Layout30->setContentsMargins(0, 0, 0, 0);
  Layout30->setSpacing(0);
  mStickyLabel = new QLineEdit(Layout30Widget);
  mStickyLabel->setObjectName(QStringLiteral("mStickyLabel"));
  mStickyLabel->setReadOnly(true);
  mStickyLabel->setDragEnabled(false);
  mStickyLabel->setMaximumHeight(13);
  mStickyLabel->setFrame(true);
  setNoteRedBackground(mStickyLabel);
  Layout30->addWidget(mStickyLabel);
  mEditStickyLabel = AddFormButton(Layout30Widget, Layout30, "mEditStickyLabel", "downArrow.png");
  mEditStickyLabel->setFlat(false);
  mEditStickyLabel->setFixedSize(19, 13);
  setNoteRedBackground(mEditStickyLabel);

  mDateTextLabel = noteFormLabel(Frame4, "mDateTextLabel");
  mDateDateEdit = new QtDateEdit(Frame4, "mDateDateEdit", noteFormToday());
  mTimeTextLabel = noteFormLabel(Frame4, "mTimeTextLabel");
  mTimeTimeEdit = new QtTimeEdit(Frame4, "mTimeTimeEdit");
  mTimeTimeEdit->setDisplayFormat(QStringLiteral("h:mm:ss AP"));

  Layout12 = new QHBoxLayout();
  Layout12->setObjectName(QStringLiteral("Layout12"));
  Layout12->setSpacing(6);
  mDescriptionTextLabel = noteFormLabel(this, "mDescriptionTextLabel");
  Layout12->addWidget(mDescriptionTextLabel);
  mShortDesLineEdit = new QLineEdit(this);
  mShortDesLineEdit->setObjectName(QStringLiteral("mShortDesLineEdit"));
  mShortDesLineEdit->setMaxLength(250);
  Layout12->addWidget(mShortDesLineEdit);
  ContactNoteDlgBaseLayout->addLayout(Layout12);

  Layout11 = new QHBoxLayout();
  Layout11->setObjectName(QStringLiteral("Layout11"));
  Layout11->setSpacing(6);
  mAuthorTextLabel = noteFormLabel(this, "mAuthorTextLabel");
  Layout11->addWidget(mAuthorTextLabel);
  mAuthorLineEdit = new QLineEdit(this);
  mAuthorLineEdit->setObjectName(QStringLiteral("mAuthorLineEdit"));
  mAuthorLineEdit->setReadOnly(true);
  QPalette grey = mAuthorLineEdit->palette();
  grey.setColor(QPalette::Base, QColor(212, 208, 200));
  mAuthorLineEdit->setPalette(grey);
  Layout11->addWidget(mAuthorLineEdit);
  mFollowupTextLabel = noteFormLabel(this, "mFollowupTextLabel");
  Layout11->addWidget(mFollowupTextLabel);
  mFollowupDateEdit = new QtDateEdit(this, "mFollowupDateEdit", noteFormToday());
  Layout11->addWidget(mFollowupDateEdit);
  ContactNoteDlgBaseLayout->addLayout(Layout11);

  mLongDesTextEdit = new QtTextEditControl(this, "mLongDesTextEdit");
  mLongDesTextEdit->setTextFormat(Qt::PlainText);
  ContactNoteDlgBaseLayout->addWidget(mLongDesTextEdit);

  Layout4 = new QHBoxLayout();
  Layout4->setObjectName(QStringLiteral("Layout4"));
  Layout4->setSpacing(6);
  mForwardPushButton = AddFormButton(this, Layout4, "mForwardPushButton", "sendEmail.png");
  mPrintPushButton = AddFormButton(this, Layout4, "mPrintPushButton", "print.png");
  Layout4->addStretch();
  mOKPushButton = AddFormButton(this, Layout4, "mOKPushButton", "ok.png");
  mOKPushButton->setDefault(true);
  mCancelPushButton = AddFormButton(this, Layout4, "mCancelPushButton", "cancel.png");
  mHelpPushButton = AddFormButton(this, Layout4, "mHelpPushButton", "help.png");
  ContactNoteDlgBaseLayout->addLayout(Layout4);

  languageChange();
  placeDateAndTime();
  resize(minimumSizeHint().expandedTo(QSize(517, 369)));

  connect(mOKPushButton, &QPushButton::clicked, this, &ContactNoteDlgBase::onOKClicked);
  connect(mPrintPushButton, &QPushButton::clicked, this, &ContactNoteDlgBase::onPrintButtonClicked);
  connect(mForwardPushButton, &QPushButton::clicked, this, &ContactNoteDlgBase::onForwardButtonClicked);
  connect(mEditStickyLabel, &QPushButton::clicked, this, &ContactNoteDlgBase::onEditStickyLabelClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &ContactNoteDlgBase::onCancelClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &ContactNoteDlgBase::onHelpClicked);

  QWidget* const chain[] = {mStickyTextEdit,   mStickyLabel,      mEditStickyLabel,   mDateDateEdit,
                            mTimeTimeEdit,     mShortDesLineEdit, mAuthorLineEdit,    mFollowupDateEdit,
                            mLongDesTextEdit,  mForwardPushButton, mPrintPushButton,  mOKPushButton,
                            mCancelPushButton, mHelpPushButton};
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

ContactNoteDlgBase::~ContactNoteDlgBase() = default;

void ContactNoteDlgBase::placeDateAndTime()
{
  // Right of the label, in a row that the texts of this font fit: the label and the time with its
  // AM/PM are wider than on the desktop the form was drawn for.
  int x = 230;
  int right = 0;
  for (QWidget* const widget : {static_cast<QWidget*>(mDateTextLabel), static_cast<QWidget*>(mDateDateEdit),
                                static_cast<QWidget*>(mTimeTextLabel), static_cast<QWidget*>(mTimeTimeEdit)}) {
    int const minimum = widget == mDateDateEdit ? 100 : widget == mTimeTimeEdit ? 84 : 29;
    int const width = std::max(minimum, widget->sizeHint().width());
    widget->setGeometry(x, 20, width, 22);
    right = x + width;
    x = right + (widget == mDateDateEdit ? 10 : 2);
  }
  Frame4->setMinimumWidth(std::max(484, right));
  Frame4->setMaximumWidth(std::max(484, right));
}

void ContactNoteDlgBase::languageChange()
{
  setWindowTitle(tr("Contact Note"));
  mDateTextLabel->setText(tr("Date:"));
  mTimeTextLabel->setText(tr("Time:"));
  mDescriptionTextLabel->setText(tr("Description:"));
  mAuthorTextLabel->setText(tr("Author:"));
  mFollowupTextLabel->setText(tr("Follow-up Date:"));
  mForwardPushButton->setText(tr("&Forward"));
  mPrintPushButton->setText(tr("&Print"));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mEditStickyLabel->setToolTip(tr("Edit the sticky label"));
  mTimeTimeEdit->setWhatsThis(tr("The time of the note will default to the computer system.  If the note is for a "
                                 "different time, click on the arrows to make changes."));
  mStickyTextEdit->setWhatsThis(tr("The Client file label is set up by clicking on the arrow in the top right hand "
                                   "corner of the label.  The label can be set up to look like the paper client file "
                                   "currently used."));
  mDateDateEdit->setWhatsThis(
    tr("This date field defaults to the current date as indicated in your current computer settings."));
  mShortDesLineEdit->setWhatsThis(tr("Enter a brief description of the contact note.  This should be something that "
                                     "can be used in a search later such as the main topic of the note, etc."));
  mAuthorLineEdit->setWhatsThis(tr("This field displays the name of the author of the contact note."));
  mFollowupDateEdit->setWhatsThis(tr("Selecting a follow-up date will notify the author of the Contact Note of any "
                                     "pending action that needs to be completed after the original Contact Note was "
                                     "sent."));
  mLongDesTextEdit->setWhatsThis(tr("Enter the text of the contact note here.  This note will be filed in the "
                                    "digital file for the contact listed above."));
  mForwardPushButton->setWhatsThis(tr("Clicking on this will open the Vesk Messenger to forward this contact note to "
                                      "either the contact, or to additional staff members."));
  mPrintPushButton->setWhatsThis(tr("Click here to print this Contact Note."));
  mOKPushButton->setWhatsThis(tr("Click on this button to add the contact note to the contact's digital file."));
  mCancelPushButton->setWhatsThis(tr("Click on this to cancel the current note before adding it to the digital "
                                     "folder.  It will not be saved in any folder."));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void ContactNoteDlgBase::onAutoCorrect() {}
void ContactNoteDlgBase::onOKClicked() {}
void ContactNoteDlgBase::onEditStickyLabelClicked() {}
void ContactNoteDlgBase::onPrintButtonClicked() {}
void ContactNoteDlgBase::onForwardButtonClicked() {}
void ContactNoteDlgBase::onCancelClicked() {}
void ContactNoteDlgBase::onHelpClicked() {}
