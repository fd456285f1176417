#include "controls/QtEventTimeLabel.h"

#include <QHBoxLayout>
#include <QLabel>

QtEventTimeLabel::QtEventTimeLabel(QTime& time, QWidget* parent)
  : QFrame(parent)
{
  int const hour = time.hour();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QFont hourFont(QStringLiteral("Verdana"), 16);
  hourFont.setStyleStrategy(QFont::PreferAntialias);
  mHourLabel = new QLabel(this);
  mHourLabel->setFont(hourFont);
  mHourLabel->setLineWidth(1);
  mHourLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  int const hour12 = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
  mHourLabel->setText(QString::number(hour12));
  QFont suffixFont = hourFont;
  suffixFont.setFamily(QStringLiteral("Arial"));
  suffixFont.setPointSize(8);
  suffixFont.setWeight(QFont::Normal);
  mSuffixLabel = new QLabel(this);
  mSuffixLabel->setFont(suffixFont);
  mSuffixLabel->setLineWidth(1);
  mSuffixLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  mSuffixLabel->setText(hour == 0 ? QStringLiteral(" am") : hour == 12 ? QStringLiteral(" pm") : QStringLiteral(" 00"));
  layout->addWidget(mHourLabel);
  layout->addWidget(mSuffixLabel);
  setObjectName(QString::number(hour12) + (hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm")));
  mHourLabel->show();
  mSuffixLabel->show();
  show();
}

QtEventTimeLabel::~QtEventTimeLabel() = default;

void QtEventTimeLabel::mousePressEvent(QMouseEvent*)
{
  QString const name = objectName();
  int hour = name.left(2).trimmed().toInt();
  QString const mark = name.right(2);
  if (mark == QLatin1String("am") && hour == 12)
    hour = 0;
  else if (mark == QLatin1String("pm") && hour != 12)
    hour += 12;
  emit newTimeEvent(QTime(hour, 0), nullptr);
}

void QtEventTimeLabel::enterEvent(QEnterEvent* event)
{
  setCursor(Qt::PointingHandCursor);
  QFrame::enterEvent(event);
}

void QtEventTimeLabel::leaveEvent(QEvent* event)
{
  setCursor(Qt::ArrowCursor);
  QFrame::leaveEvent(event);
}
