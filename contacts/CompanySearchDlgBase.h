#pragma once
// The form of the company search: search type, search text and Search button, the offices found,
// and OK, Cancel and Help. Its slots only warn that they are not implemented; CompanySearchDlg
// gives them their work.
#include "contacts/AddressSearchForm.h"
#include "utility/XObject.h"

#include <QDialog>

class CompanyListView;

class CompanySearchDlgBase : public QDialog, public XObject, public AddressSearchForm
{
  Q_OBJECT

public:
  CompanySearchDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags fl = {});
  ~CompanySearchDlgBase() override;

  CompanyListView* mListView;

public slots:
  virtual void onOKClicked();
  virtual void onSearchClicked();
  virtual void onHelpButtonClicked();
  virtual void onHelpClicked();
  virtual void onCancelClicked();

protected slots:
  virtual void languageChange();
};
