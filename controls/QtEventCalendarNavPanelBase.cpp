#include "controls/QtEventCalendarNavPanelBase.h"
#include "controls/QtMIMEfactory.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QColor const kChooserText(27, 89, 137);

QPushButton* makeViewButton(QWidget* parent, char const* name, char const* image)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  // At least 70 wide, wider where the caption and its icon need it; the style's own text colour,
  // since white captions vanish on light buttons.
  button->setMinimumSize(70, 0);
  button->setMaximumHeight(20);
  QFont font = button->font();
  font.setFamily(QStringLiteral("Marlett"));
  font.setWeight(QFont::Bold);
  button->setFont(font);
  button->setCheckable(true);
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(image))));
  return button;
}

QComboBox* makeChooser(QWidget* parent, char const* name, bool editable)
{
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Text, kChooserText);
  palette.setColor(QPalette::ButtonText, kChooserText);
  combo->setPalette(palette);
  return combo;
}

QPushButton* makeArrow(QWidget* parent, char const* name, char const* image)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMaximumSize(20, 20);
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(image))));
  button->setFlat(true);
  return button;
}

} // namespace

QtEventCalendarNavPanelBase::QtEventCalendarNavPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtEventCalendarNavPanelBase"));
  QtEventCalendarNavPanelBaseLayout = new QVBoxLayout(this);
  QtEventCalendarNavPanelBaseLayout->setObjectName(QStringLiteral("QtEventCalendarNavPanelBaseLayout"));
  QtEventCalendarNavPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  QtEventCalendarNavPanelBaseLayout->setSpacing(0);
  layout3 = new QHBoxLayout;
  layout3->setObjectName(QStringLiteral("layout3"));
  layout3->setContentsMargins(0, 0, 0, 0);
  layout3->setSpacing(0);

  buttonGroup1 = new QGroupBox(this);
  buttonGroup1->setObjectName(QStringLiteral("buttonGroup1"));
  buttonGroup1->setFlat(true);
  buttonGroup1->setStyleSheet(QStringLiteral("QGroupBox#buttonGroup1 { border: 0; margin: 0; padding: 0; }"));
  buttonGroup1Layout = new QHBoxLayout(buttonGroup1);
  buttonGroup1Layout->setContentsMargins(0, 0, 0, 0);
  buttonGroup1Layout->setSpacing(0);
  buttonGroup1Layout->setAlignment(Qt::AlignTop);
  mDailyButton = makeViewButton(buttonGroup1, "mDailyButton", "daily.png");
  mWeeklyButton = makeViewButton(buttonGroup1, "mWeeklyButton", "weekly.png");
  mMonthlyButton = makeViewButton(buttonGroup1, "mMonthlyButton", "monthly.png");
  mMonthlyButton->setChecked(true);
  mViewButtons = new QButtonGroup(this);
  mViewButtons->setExclusive(true);
  for (QPushButton* button : {mDailyButton, mWeeklyButton, mMonthlyButton})
  {
    buttonGroup1Layout->addWidget(button);
    mViewButtons->addButton(button);
  }
  layout3->addWidget(buttonGroup1);
  spacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout3->addSpacerItem(spacer);
  mPrevious = makeArrow(this, "mPrevious", "back.png");
  layout3->addWidget(mPrevious);
  mMonth = makeChooser(this, "mMonth", false);
  layout3->addWidget(mMonth);
  mDay = makeChooser(this, "mDay", true);
  layout3->addWidget(mDay);
  mWeek = makeChooser(this, "mWeek", false);
  layout3->addWidget(mWeek);
  mYear = makeChooser(this, "mYear", true);
  layout3->addWidget(mYear);
  mNext = makeArrow(this, "mNext", "next.png");
  layout3->addWidget(mNext);
  QtEventCalendarNavPanelBaseLayout->addLayout(layout3);

  mViewPanel = new QGroupBox(this);
  mViewPanel->setObjectName(QStringLiteral("mViewPanel"));
  QtEventCalendarNavPanelBaseLayout->addWidget(mViewPanel, 1);

  languageChange();
  resize(QSize(573, 325).expandedTo(minimumSizeHint()));

  connect(mPrevious, &QPushButton::clicked, this, [this] { previousClicked(); });
  connect(mNext, &QPushButton::clicked, this, [this] { nextClicked(); });
  connect(mMonth, &QComboBox::activated, this, [this](int index) { monthActivated(index); });
  connect(mDay, &QComboBox::activated, this, [this](int index) { dayActivated(index); });
  connect(mYear, &QComboBox::activated, this, [this](int index) { yearActivated(index); });
  connect(mDay, &QComboBox::editTextChanged, this, [this](QString const& text) { dayTextChanged(text); });
  connect(mWeek, &QComboBox::activated, this, [this](int index) { weekActivated(index); });
  for (QPushButton* button : {mDailyButton, mWeeklyButton, mMonthlyButton})
    connect(button, &QPushButton::toggled, this, [this](bool on) { showView(on); });
}

QtEventCalendarNavPanelBase::~QtEventCalendarNavPanelBase() = default;

void QtEventCalendarNavPanelBase::languageChange()
{
  setWindowTitle(tr("QtEventCalendarNavPanelBase"));
  buttonGroup1->setTitle(QString());
  mDailyButton->setText(tr("Daily"));
  mWeeklyButton->setText(tr("Weekly"));
  mMonthlyButton->setText(tr("Monthly"));
  mPrevious->setText(QString());
  mPrevious->setToolTip(tr("Previous"));
  mNext->setText(QString());
  mNext->setToolTip(tr("Next"));
  mMonth->clear();
  for (char const* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"})
    mMonth->addItem(tr(month));
  mViewPanel->setTitle(QString()); // a frame for the views, with no caption of its own
}

void QtEventCalendarNavPanelBase::previousClicked() {}
void QtEventCalendarNavPanelBase::nextClicked() {}
void QtEventCalendarNavPanelBase::monthActivated(int) {}
void QtEventCalendarNavPanelBase::dayActivated(int) {}
void QtEventCalendarNavPanelBase::yearActivated(int) {}
void QtEventCalendarNavPanelBase::dayTextChanged(QString const&) {}
void QtEventCalendarNavPanelBase::weekActivated(int) {}
void QtEventCalendarNavPanelBase::showView(bool) {}
