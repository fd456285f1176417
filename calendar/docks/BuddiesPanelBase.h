#pragma once
// The form of the calendar's buddies dock: one buddy list filling the panel. Its search slot is
// not connected; BuddiesPanel gives the panel its work.
#include "utility/XObject.h"

#include <QWidget>

class BuddiesListView;
class QVBoxLayout;

class BuddiesPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  BuddiesPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~BuddiesPanelBase() override;

  BuddiesListView* mInOutList;

public slots:
  virtual void onSearchClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* BuddiesPanelBaseLayout;
};
