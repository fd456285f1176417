#pragma once
// The form of the calendar tree: one CalendarsListView with the columns "Calendars" and "Owner".
// Its slots only warn that they are not implemented; CalendarTreePanel gives them their work. An
// XObject, so that the calendar data can call it back.
#include "utility/XObject.h"

#include <QWidget>

class CalendarsListView;
class LegacyListViewItem;

class CalendarTreePanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit CalendarTreePanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~CalendarTreePanelBase() override;

  CalendarsListView* mCalendars;

public slots:
  virtual void contextMenuRequested(LegacyListViewItem* row, QPoint const& pos, int column);
  virtual void onItemRenamed(LegacyListViewItem* row, int column, QString const& text);
  virtual void toggleCalendar(LegacyListViewItem* row);

protected slots:
  virtual void languageChange();
};
