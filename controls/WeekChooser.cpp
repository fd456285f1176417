#include "controls/WeekChooser.h"

#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QString>

namespace
{

constexpr int kFirstDayRole = Qt::UserRole;
constexpr int kLastDayRole = Qt::UserRole + 1;

} // namespace

namespace WeekChooser
{

QString Text(QDate const& monthDay, int first, int last)
{
  QString const inMonth = first == last ? QString::number(first) : QString::number(first) + QLatin1Char('-') + QString::number(last);
  QDate const firstDay(monthDay.year(), monthDay.month(), first);
  if (!firstDay.isValid())
    return inMonth;
  QDate const sunday = firstDay.addDays(-(firstDay.dayOfWeek() % 7));
  QDate const saturday = sunday.addDays(6);
  if (sunday.month() == saturday.month())
    return inMonth;
  QString const format = sunday.year() == saturday.year() ? QStringLiteral("MMM d") : QStringLiteral("MMM d, yyyy");
  QLocale const c = QLocale::c();
  return c.toString(sunday, format) + QStringLiteral(" - ") + c.toString(saturday, format);
}

void Add(QComboBox& chooser, QDate const& monthDay, int first, int last)
{
  chooser.addItem(Text(monthDay, first, last));
  int const index = chooser.count() - 1;
  chooser.setItemData(index, first, kFirstDayRole);
  chooser.setItemData(index, last, kLastDayRole);
}

Days DaysOf(QComboBox const& chooser, int index)
{
  if (index == -1)
    index = chooser.currentIndex();
  if (index < 0 || index >= chooser.count())
    return {};
  return {chooser.itemData(index, kFirstDayRole).toInt(), chooser.itemData(index, kLastDayRole).toInt()};
}

} // namespace WeekChooser
