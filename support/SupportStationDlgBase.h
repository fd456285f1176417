#pragma once
// The form of the support station's page: an empty tabbed page with one "members" tab whose
// frame a host fills.
#include <QWidget>

class QFrame;
class QTabWidget;

class SupportStationDlgBase : public QWidget
{
  Q_OBJECT

public:
  SupportStationDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~SupportStationDlgBase() override;

  QTabWidget* mMemberTab;
  QWidget* members_tab;
  QFrame* mMemberFrame;

protected slots:
  virtual void languageChange();
};
