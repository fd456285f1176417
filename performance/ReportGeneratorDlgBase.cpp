/*
 * Builds the report form in code and leaves its work to a derived dialog. The constructor creates
 * the widgets, arranges them in layouts, has languageChange fill in the texts, and only then
 * measures and connects them, because the sizes depend on the texts. The widgets belong to their
 * Qt parents, so the pointers kept in the class are for access alone. The button and choice
 * signals are bound to virtual slots with empty bodies here, so an override receives them without
 * connecting again.
 */
#include "performance/ReportGeneratorDlgBase.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "network/ServerComm.h"
#include "performance/ReportsListView.h"
#include "utility/PTime.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Pixels: the margin around the form, the gap between its parts, and the width limit of the option
// widgets before their size hints may widen it.
constexpr int kMargin = 11;
constexpr int kSpacing = 6;
constexpr int kOptionsWidth = 260;

// Returns the pointer it was given, with its own type, so a widget can be created, named and
// stored in one expression.
template <class Widget>
Widget* named(Widget* widget, char const* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The button has an icon but no text yet; languageChange supplies the caption.
QPushButton* button(QWidget* parent, char const* name, char const* icon)
{
  auto* made = named(new QPushButton(parent), name);
  made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(icon))));
  return made;
}

// The date comes as one decimal number, year first, and is split by division: 20240309 gives
// 20240309 / 10000 = 2024, 202403 % 100 = 3 and 20240309 % 100 = 9.
QDate today()
{
  uint32_t const ymd = PTime().getDate();
  return QDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100));
}
} // namespace

ReportGeneratorDlgBase::ReportGeneratorDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ReportGeneratorDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  // The single column and the one item start without text. Both must exist before languageChange
  // runs, which titles column 0 and turns the item, having no object, into the waiting message.
  mReports = new ReportsListView(this, "mReports");
  mReports->addColumn(QString());
  mReports->setResizeMode(LegacyListView::LastColumn);
  new LegacyListViewItem(mReports);

  mShowDateTimeStamp = named(new QCheckBox(this), "mShowDateTimeStamp");

  // Radio buttons exclude each other among the children of one parent. Giving the numbering pair
  // and the date pair separate group boxes keeps a choice in one from clearing the choice in the
  // other.
  ButtonGroup2 = named(new QGroupBox(this), "ButtonGroup2");
  mResetPageNumbers = named(new QRadioButton(ButtonGroup2), "mResetPageNumbers");
  mDontResetPageNumbers = named(new QRadioButton(ButtonGroup2), "mDontResetPageNumbers");
  TextLabel3 = named(new QLabel(ButtonGroup2), "TextLabel3");
  mStartPageNumber = named(new QLineEdit(ButtonGroup2), "mStartPageNumber");
  mStartPageNumber->setMaximumWidth(40);
  mStartPageNumber->setAlignment(Qt::AlignRight);
  mBreakPageBetweenContacts = named(new QCheckBox(ButtonGroup2), "mBreakPageBetweenContacts");
  auto* numbering = new QVBoxLayout(ButtonGroup2);
  numbering->setSpacing(kSpacing);
  numbering->addWidget(mResetPageNumbers);
  numbering->addWidget(mDontResetPageNumbers);
  auto* startPage = new QHBoxLayout();
  startPage->addWidget(TextLabel3);
  startPage->addWidget(mStartPageNumber);
  startPage->addStretch(1);
  numbering->addLayout(startPage);
  numbering->addWidget(mBreakPageBetweenContacts);

  ButtonGroup1 = named(new QGroupBox(this), "ButtonGroup1");
  mDontUseDateRange = named(new QRadioButton(ButtonGroup1), "mDontUseDateRange");
  mUseDateRange = named(new QRadioButton(ButtonGroup1), "mUseDateRange");
  TextLabel1 = named(new QLabel(ButtonGroup1), "TextLabel1");
  TextLabel2 = named(new QLabel(ButtonGroup1), "TextLabel2");
  // Both ends start at the current day, so the range covers a single day until other dates are
  // set.
  mStartDate = new QtDateEdit(ButtonGroup1, "mStartDate", today());
  mEndDate = new QtDateEdit(ButtonGroup1, "mEndDate", today());
  auto* range = new QGridLayout(ButtonGroup1);
  range->setSpacing(kSpacing);
  range->addWidget(mDontUseDateRange, 0, 0);
  range->addWidget(mUseDateRange, 1, 0);
  range->addWidget(TextLabel1, 0, 1);
  range->addWidget(TextLabel2, 1, 1);
  range->addWidget(mStartDate, 0, 2);
  range->addWidget(mEndDate, 1, 2);

  mPrintButton = button(this, "mPrintButton", "print.png");
  mPreviewButton = button(this, "mPreviewButton", "printPreview.png");
  mSaveAsButton = button(this, "mSaveAsButton", "save.png");
  mCancelButton = button(this, "mCancelButton", "cancel.png");
  // Enter cancels the dialog unless the focus is on another button, which then takes the key
  // itself.
  mCancelButton->setDefault(true);
  mHelpButton = button(this, "mHelpButton", "help.png");

  auto* options = new QVBoxLayout();
  options->setSpacing(kSpacing);
  options->addWidget(mShowDateTimeStamp);
  options->addWidget(ButtonGroup2);
  options->addWidget(ButtonGroup1);
  options->addStretch(1);
  auto* top = new QHBoxLayout();
  top->setSpacing(kSpacing);
  // The list alone has a stretch factor, so extra width goes to it and not to the options, whose
  // width is limited below.
  top->addWidget(mReports, 1);
  top->addLayout(options);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(kSpacing);
  for (QPushButton* each : {mPrintButton, mPreviewButton, mSaveAsButton})
    buttons->addWidget(each);
  buttons->addStretch(1);
  buttons->addWidget(mCancelButton);
  buttons->addWidget(mHelpButton);
  auto* form = new QVBoxLayout(this);
  form->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  form->setSpacing(kSpacing);
  form->addLayout(top, 1);
  form->addLayout(buttons);

  // Must come before the size hints are read: without captions the limits would be computed for
  // empty widgets. Called from a constructor, it runs this class's version even if a derived class
  // overrides it.
  languageChange();
  // The form's limits, widened where this desktop's font needs more room than they leave.
  struct Limit
  {
    QWidget* widget;
    int width;
    int height;
  } const limits[] = {{mShowDateTimeStamp, kOptionsWidth, QWIDGETSIZE_MAX},
                      {ButtonGroup2, kOptionsWidth, 140},
                      {ButtonGroup1, kOptionsWidth, 100}};
  // The larger value wins in each dimension separately: a hint of 300 by 120 for ButtonGroup2
  // against 260 by 140 gives a limit of 300 by 140. The check box has no real height limit, as
  // QWIDGETSIZE_MAX is Qt's own maximum.
  for (Limit const& limit : limits)
    limit.widget->setMaximumSize(limit.widget->sizeHint().expandedTo(QSize(limit.width, limit.height)));
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));

  connect(mPreviewButton, &QPushButton::clicked, this, &ReportGeneratorDlgBase::onPreviewClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &ReportGeneratorDlgBase::reject);
  // Switching a pair changes two buttons, one on and one off, so enableWidgets runs twice for one
  // click and an override must bear being repeated. Connecting after construction of the widgets
  // keeps it from running on a half-built form.
  for (QRadioButton* choice : {mDontUseDateRange, mUseDateRange, mResetPageNumbers, mDontResetPageNumbers})
    connect(choice, &QRadioButton::toggled, this, &ReportGeneratorDlgBase::enableWidgets);
  connect(mHelpButton, &QPushButton::clicked, this, &ReportGeneratorDlgBase::onHelpClicked);
  connect(mPrintButton, &QPushButton::clicked, this, &ReportGeneratorDlgBase::onPrintClicked);
  connect(mSaveAsButton, &QPushButton::clicked, this, &ReportGeneratorDlgBase::onSaveAsClicked);

  QWidget* const order[] = {mReports,          mShowDateTimeStamp, mResetPageNumbers, mDontResetPageNumbers,
                            mStartPageNumber,  mBreakPageBetweenContacts, mDontUseDateRange, mUseDateRange,
                            mStartDate,        mEndDate,          mPrintButton,      mPreviewButton,
                            mSaveAsButton,     mCancelButton,     mHelpButton};
  // Each call places one widget directly after its predecessor, so the pairs have to be linked
  // from front to back; fifteen widgets make fourteen links.
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}

// No widget is deleted here: Qt destroys the children together with the dialog.
ReportGeneratorDlgBase::~ReportGeneratorDlgBase() = default;

void ReportGeneratorDlgBase::languageChange()
{
  setWindowTitle(tr("Report Generator"));
  mReports->setColumnText(0, tr("Reports"));
  // Only an item without an object is the placeholder. Once reports are loaded, the first item
  // stands for an object and keeps its name; an empty list gives null and is skipped.
  if (LegacyListViewItem* placeholder = mReports->firstChild(); placeholder && !SmartListView::ObjectOf(placeholder))
    placeholder->setText(0, QString::fromUtf8(ServerComm::kSyncingWithServer));
  mReports->setWhatsThis(tr("Select the report you wish to generate."));
  mShowDateTimeStamp->setText(tr("Show Date/Time Stamp"));
  mShowDateTimeStamp->setWhatsThis(tr("Check this box to print the date and time stamp on the reports."));
  ButtonGroup2->setTitle(tr("Page Numbering"));
  mResetPageNumbers->setText(tr("Start each report on Page 1"));
  mResetPageNumbers->setWhatsThis(
    tr("Select this option to have the report for each contact starting at number 1."));
  mDontResetPageNumbers->setText(tr("Number all reports sequentially as one group"));
  mDontResetPageNumbers->setWhatsThis(
    tr("Select this option to have reports for all contacts numbered sequentially."));
  TextLabel3->setText(tr("Start with page"));
  // This is the field's initial value and not a caption: a call after construction puts 1 back in
  // it.
  mStartPageNumber->setText(tr("1"));
  mBreakPageBetweenContacts->setText(tr("Insert page break between each contact"));
  mBreakPageBetweenContacts->setWhatsThis(
    tr("Check this box if you want a page break between each contact. (Pages still numbered sequentially)."));
  ButtonGroup1->setTitle(tr("Report Date Range"));
  ButtonGroup1->setWhatsThis(tr("Set the date range for the report here."));
  mDontUseDateRange->setText(tr("All"));
  mUseDateRange->setText(tr("Range"));
  TextLabel1->setText(tr("From"));
  TextLabel2->setText(tr("Thru"));
  mPrintButton->setText(tr("&Print"));
  mPrintButton->setWhatsThis(tr("Click here to print the above selected report."));
  // The ampersand marks the Alt key letter. Preview uses R because Print already has P.
  mPreviewButton->setText(tr("P&review"));
  mPreviewButton->setWhatsThis(tr("Click here to preview the above selected report."));
  mSaveAsButton->setText(tr("Save &As"));
  mSaveAsButton->setWhatsThis(
    tr("Click here to save the above selected report to your local hard drive. Select the location where you "
       "want to save the report from the Browse dialog that will appear."));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

// This slot and the four below have empty bodies instead of being pure, so the form can be created
// and connected on its own.
void ReportGeneratorDlgBase::onPreviewClicked()
{
}

void ReportGeneratorDlgBase::enableWidgets()
{
}

void ReportGeneratorDlgBase::onHelpClicked()
{
}

void ReportGeneratorDlgBase::onPrintClicked()
{
}

void ReportGeneratorDlgBase::onSaveAsClicked()
{
}
