/*
 * Builds the access log dialog in code: a vertical splitter with the entry list above a read-only
 * pane, and a row with the OK and Help buttons beneath. The constructor makes the widgets, has
 * languageChange give them their texts, sizes the window and connects the signals last. The
 * signals go to virtual slots that are empty here, so a derived class gets its behaviour by
 * overriding them and needs no connections of its own.
 */
#include "documents/window/AccessLogDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"
#include "objectwidgets/SmartListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

AccessLogDlgBase::AccessLogDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "AccessLogDlgBase"));
  setModal(modal);

  AccessLogDlgBaseLayout = new QVBoxLayout(this);
  AccessLogDlgBaseLayout->setObjectName(QStringLiteral("AccessLogDlgBaseLayout"));
  AccessLogDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  AccessLogDlgBaseLayout->setSpacing(6);

  splitter1 = new QSplitter(Qt::Vertical, this);
  splitter1->setObjectName(QStringLiteral("splitter1"));
  mAccessLogList = new SmartListView(splitter1, "mAccessLogList");
  // The order of the columns is a rule for others: languageChange and AccessLogDlg::addToList
  // address them as 0, 1 and 2.
  mAccessLogList->addColumn(tr("Date"));
  mAccessLogList->addColumn(tr("Type"));
  mAccessLogList->addColumn(tr("Resource"));
  // Extended selection lets several entries be marked at once; the pane then describes all of
  // them.
  mAccessLogList->setSelectionMode(LegacyListView::Extended);
  mAccessLogList->setAllColumnsShowFocus(true);
  mAccessLogList->setShowSortIndicator(true);
  mAccessLogList->setRootIsDecorated(true);
  mAccessLogDetail = new QTextEdit(splitter1);
  mAccessLogDetail->setObjectName(QStringLiteral("mAccessLogDetail"));
  mAccessLogDetail->setReadOnly(true);
  // Just the background colour is replaced in a copy of the palette, so the pane keeps its other
  // colours.
  QPalette colours = mAccessLogDetail->palette();
  colours.setColor(QPalette::Base, QColor(212, 208, 200));
  mAccessLogDetail->setPalette(colours);
  AccessLogDlgBaseLayout->addWidget(splitter1);

  layout14 = new QHBoxLayout();
  layout14->setObjectName(QStringLiteral("layout14"));
  layout14->setContentsMargins(0, 0, 0, 0);
  layout14->setSpacing(6);
  // The expanding spacer takes the spare width and so pushes both buttons to the right edge.
  layout14->addSpacerItem(new QSpacerItem(300, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKbutton = addFormButton(this, nullptr, "mOKbutton", "ok.png");
  mOKbutton->setAutoDefault(true);
  // As the default button, OK is pressed by the Enter key.
  mOKbutton->setDefault(true);
  mHelpPushButton = addFormButton(this, nullptr, "mHelpPushButton", "help.png");
  layout14->addWidget(mOKbutton);
  layout14->addWidget(mHelpPushButton);
  AccessLogDlgBaseLayout->addLayout(layout14);

  // Comes before resize, so that the minimum size is worked out with the real button texts. Being
  // called from a constructor, it runs this class's version even when a derived class overrides
  // it.
  languageChange();
  // 600 by 480 is a lower bound: a minimum size hint of 700 by 300 would give 700 by 480.
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));

  // selectionChanged is overloaded, and qOverload<> picks the form without arguments. The pointers
  // name the base's slots, yet the calls are virtual and arrive in the overrides of the derived
  // class.
  connect(mAccessLogList, qOverload<>(&LegacyListView::selectionChanged), this,
          &AccessLogDlgBase::accessLogListSelectionChanged);
  connect(mHelpPushButton, &QPushButton::clicked, this, &AccessLogDlgBase::helpPushButtonClicked);
  connect(mOKbutton, &QPushButton::clicked, this, &AccessLogDlgBase::onOKButtonClicked);
}

AccessLogDlgBase::~AccessLogDlgBase() = default;

void AccessLogDlgBase::accessLogListSelectionChanged()
{
}

void AccessLogDlgBase::helpPushButtonClicked()
{
}

void AccessLogDlgBase::onOKButtonClicked()
{
}

void AccessLogDlgBase::languageChange()
{
  // Sets the whole title, replacing whatever was there, and leaves its end open for the item's
  // name.
  setWindowTitle(tr("Digital Item Access Log - "));
  mAccessLogList->setColumnText(0, tr("Date"));
  mAccessLogList->setColumnText(1, tr("Type"));
  mAccessLogList->setColumnText(2, tr("Resource"));
  mAccessLogList->setWhatsThis(
      tr("This field lists the access log entries for the selected digital item.  You can sort this list by clicking "
         "on the header of the column by which you wish to sort.") +
      "<br><br>" +
      tr("To view details for one or more of the entries in this list, click to select the specific entry or "
         "entries.  The details of each selected entry are displayed below."));
  mAccessLogDetail->setWhatsThis(
      tr("This field displays the details for any access log entries that have been selected in the list above."));
  // The pane holds text made in the former language, so it is emptied; the next change of
  // selection fills it again.
  mAccessLogDetail->clear();
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setToolTip(tr("Click here to close the dialog."));
  mOKbutton->setWhatsThis(tr("Click here to close the dialog."));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setToolTip(tr("Click here to view on-line help for this screen."));
  mHelpPushButton->setWhatsThis(tr("Click here to view on-line help for this dialog."));
}
