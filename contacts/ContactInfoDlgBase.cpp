#include "contacts/ContactInfoDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QColor const kFormGrey(212, 208, 200);
QColor const kLabelRed(255, 0, 0);

void paintBackground(QWidget* widget, QColor const& colour)
{
  QPalette palette = widget->palette();
  palette.setColor(widget->backgroundRole(), colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QPushButton* contactFormButton(QWidget* form, QHBoxLayout* row, char const* name, char const* picture)
{
  auto* const button = new QPushButton(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)), QString(), form);
  button->setObjectName(QString::fromLatin1(name));
  button->setMaximumSize(70, 25);
  paintBackground(button, kFormGrey);
  row->addWidget(button);
  return button;
}

} // namespace

ContactInfoDlgBase::ContactInfoDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(QString::fromUtf8(name ? name : "ContactInfoDlgBase"));
  setModal(modal);
  paintBackground(this, kFormGrey);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  ContactInfoDlgBaseLayout = new QVBoxLayout(this);
  ContactInfoDlgBaseLayout->setObjectName(QStringLiteral("ContactInfoDlgBaseLayout"));
  ContactInfoDlgBaseLayout->setContentsMargins(0, 0, 0, 0);
  ContactInfoDlgBaseLayout->setSpacing(0);

  mTabWidget = new QTabWidget(this);
  mTabWidget->setObjectName(QStringLiteral("mTabWidget"));
  paintBackground(mTabWidget, kFormGrey);
  mTabWidget->setTabShape(QTabWidget::Rounded);

  tab = new QWidget(mTabWidget);
  tab->setObjectName(QStringLiteral("tab"));
  tabLayout = new QVBoxLayout(tab);
  tabLayout->setObjectName(QStringLiteral("tabLayout"));
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->setSpacing(0);
  layout15 = new QHBoxLayout;
  layout15->setObjectName(QStringLiteral("layout15"));
  layout15->setContentsMargins(0, 0, 0, 0);
  layout15->setSpacing(0);

  Frame5 = new QFrame(tab);
  Frame5->setObjectName(QStringLiteral("Frame5"));
  Frame5->setFixedSize(326, 88);
  Frame5->setFrameShape(QFrame::NoFrame);
  Frame5->setFrameShadow(QFrame::Plain);
  Frame5->setLineWidth(0);
  PixmapLabel2 = new QLabel(Frame5);
  PixmapLabel2->setObjectName(QStringLiteral("PixmapLabel2"));
  PixmapLabel2->setGeometry(1, 1, 324, 88);
  PixmapLabel2->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("folderTabTall.png")));
  PixmapLabel2->setScaledContents(true);
  mStickyTextEdit = new QTextEdit(Frame5);
  mStickyTextEdit->setObjectName(QStringLiteral("mStickyTextEdit"));
  mStickyTextEdit->setGeometry(59, 31, 258, 50);
  mStickyTextEdit->setMaximumHeight(50);
  mStickyTextEdit->setEnabled(false);
  QFont labelFont(QStringLiteral("Times New Roman"));
  labelFont.setWeight(QFont::Bold);
  mStickyTextEdit->setFont(labelFont);
  mStickyTextEdit->setFocusPolicy(Qt::NoFocus);
  mStickyTextEdit->setFrameShape(QFrame::Box);
  mStickyTextEdit->setFrameShadow(QFrame::Raised);
  mStickyTextEdit->setLineWidth(1);
  mStickyTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mStickyTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Layout30 = new QWidget(Frame5);
  Layout30->setObjectName(QStringLiteral("Layout30"));
  Layout30->setGeometry(59, 19, 258, 34);
  Layout30Layout = new QHBoxLayout(Layout30);
  Layout30Layout->setObjectName(QStringLiteral("Layout30"));
  Layout30Layout->setContentsMargins(0, 0, 0, 0);
  Layout30Layout->setSpacing(0);
  mStickyLabel = new QLineEdit(Layout30);
  mStickyLabel->setObjectName(QStringLiteral("mStickyLabel"));
  mStickyLabel->setMaximumHeight(13);
  paintBackground(mStickyLabel, kLabelRed);
  mStickyLabel->setFocusPolicy(Qt::NoFocus);
  mStickyLabel->setDragEnabled(false);
  mStickyLabel->setReadOnly(true);
  Layout30Layout->addWidget(mStickyLabel);
  mEditStickyLabel = new QPushButton(Layout30);
  mEditStickyLabel->setObjectName(QStringLiteral("mEditStickyLabel"));
  mEditStickyLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mEditStickyLabel->setMaximumSize(19, 13);
  paintBackground(mEditStickyLabel, kLabelRed);
  mEditStickyLabel->setAutoDefault(false);
  mEditStickyLabel->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("downArrow.png")));
  mEditStickyLabel->setFlat(false);
  Layout30Layout->addWidget(mEditStickyLabel);
  // The label lies on the upper part of the folder tab, the text below it: raise the row above
  // the text so that the arrow stays clickable.
  mStickyTextEdit->stackUnder(Layout30);
  layout15->addWidget(Frame5);
  Spacer2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout15->addItem(Spacer2);
  mDocSearch = new QPushButton(tab);
  mDocSearch->setObjectName(QStringLiteral("mDocSearch"));
  mDocSearch->setFixedSize(90, 80);
  mDocSearch->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("bigDocSearch.png")));
  mDocSearch->setIconSize(QSize(86, 76));
  mDocSearch->setAutoDefault(false);
  mDocSearch->setFlat(false);
  layout15->addWidget(mDocSearch);
  Spacer3 = new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  layout15->addItem(Spacer3);
  tabLayout->addLayout(layout15);
  mDigitalFileFrame = new QFrame(tab);
  mDigitalFileFrame->setObjectName(QStringLiteral("mDigitalFileFrame"));
  paintBackground(mDigitalFileFrame, QColor(255, 255, 255));
  mDigitalFileFrame->setAcceptDrops(false);
  mDigitalFileFrame->setFrameShape(QFrame::StyledPanel);
  mDigitalFileFrame->setFrameShadow(QFrame::Raised);
  tabLayout->addWidget(mDigitalFileFrame, 1);
  mTabWidget->addTab(tab, QString());
  ContactInfoDlgBaseLayout->addWidget(mTabWidget, 1);

  Layout158 = new QHBoxLayout;
  Layout158->setObjectName(QStringLiteral("Layout158"));
  Layout158->setContentsMargins(0, 0, 0, 0);
  Layout158->setSpacing(6);
  Spacer1 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout158->addItem(Spacer1);
  mOKPushButton = contactFormButton(this, Layout158, "mOKPushButton", "ok.png");
  mOKPushButton->setDefault(true);
  mCancelPushButton = contactFormButton(this, Layout158, "mCancelPushButton", "cancel.png");
  mHelpPushButton = contactFormButton(this, Layout158, "mHelpPushButton", "help.png");
  ContactInfoDlgBaseLayout->addLayout(Layout158);

  languageChange();
  resize(QSize(554, 414).expandedTo(minimumSizeHint()));

  connect(mHelpPushButton, &QPushButton::clicked, this, &ContactInfoDlgBase::onHelpButtonClicked);
  connect(mOKPushButton, &QPushButton::clicked, this, &ContactInfoDlgBase::onOKButtonClicked);
  connect(mTabWidget, &QTabWidget::currentChanged, this,
          [this](int index) { onTabWidgetCurrentChanged(mTabWidget->widget(index)); });
  connect(mEditStickyLabel, &QPushButton::clicked, this, &ContactInfoDlgBase::OnStickyLabelClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &ContactInfoDlgBase::onCancelButtonClicked);
  connect(mDocSearch, &QPushButton::clicked, this, &ContactInfoDlgBase::onDocSearch);
}

ContactInfoDlgBase::~ContactInfoDlgBase() = default;

void ContactInfoDlgBase::OnStickyLabelClicked() {}

void ContactInfoDlgBase::onHelpButtonClicked() {}

void ContactInfoDlgBase::onOKButtonClicked() {}

void ContactInfoDlgBase::onTabWidgetCurrentChanged(QWidget*) {}

void ContactInfoDlgBase::onCancelButtonClicked() {}

void ContactInfoDlgBase::onDocSearch() {}

void ContactInfoDlgBase::languageChange()
{
  setWindowTitle(tr("Contact Information"));
  mTabWidget->setTabText(mTabWidget->indexOf(tab), tr("Contact Digital File"));
  mStickyTextEdit->setWhatsThis(tr("The Client file label is set up by clicking on the arrow in the top right hand "
                                   "corner of the label.  The label can be set up to look like the paper client "
                                   "file currently used."));
  mEditStickyLabel->setWhatsThis(tr("Click on this arrow to edit the sticky label."));
  mDocSearch->setShortcut(QKeySequence(tr("Ctrl+/")));
  mDocSearch->setToolTip(tr("Document Search (Ctrl+/)"));
  mDocSearch->setWhatsThis(
    tr("Click this button to <i>instantly</i> search for items in this digital file using a few simple keywords."));
  mOKPushButton->setText(tr("&OK"));
  mOKPushButton->setWhatsThis(tr("Click here to save your entries and return to the RuzizorEdezivu contact list."));
  mCancelPushButton->setText(tr("&Cancel"));
  mCancelPushButton->setWhatsThis(
    tr("Click this button to exit out of the Contact Information screen. Changes will not be saved."));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
