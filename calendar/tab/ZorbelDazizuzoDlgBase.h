#pragma once
// The form of the calendar tab: a main window whose centre holds the "Calendar Nav" group, into
// which ZorbelDazizuzoDlg puts the navigation panel. Its slots do nothing here.
#include "utility/XObject.h"

#include <QMainWindow>

class QGroupBox;
class QVBoxLayout;

class ZorbelDazizuzoDlgBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  ZorbelDazizuzoDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~ZorbelDazizuzoDlgBase() override;

  QGroupBox* mCalendarNavGroup;

public slots:
  virtual void onNewCalendar();
  virtual void onNewEvent();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ZorbelDazizuzoDlgBaseLayout;
};
