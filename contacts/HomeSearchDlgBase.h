#pragma once
// The form of the home search: the company search's form with the homes' columns. Its slots only
// warn that they are not implemented; HomeSearchDlg gives them their work.
#include "contacts/AddressSearchForm.h"

#include <QDialog>

class HomeListView;

class HomeSearchDlgBase : public QDialog, public AddressSearchForm
{
  Q_OBJECT

public:
  HomeSearchDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags fl = {});
  ~HomeSearchDlgBase() override;

  HomeListView* mListView;

public slots:
  virtual void onSearchClicked();
  virtual void onOKClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();

protected slots:
  virtual void languageChange();
};
