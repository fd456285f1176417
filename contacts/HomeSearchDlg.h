#pragma once
// The home search: the twin of the company search for homes, run modally, with the search made on
// the GUI thread inside the Search button's handler. OK hands the chosen home on through
// homeSearchOKClicked; a failed search keeps the rows shown before. The dialog deletes itself when
// it closes.
#include "contacts/AddressRefs.h"
#include "contacts/HomeSearchDlgBase.h"

#include <memory>

class ContactCentreAPI;

class HomeSearchDlg : public HomeSearchDlgBase
{
  Q_OBJECT

public:
  HomeSearchDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~HomeSearchDlg() override;

public slots:
  void onCancelClicked() override;
  void onHelpClicked() override;
  void onOKClicked() override;
  void onSearchClicked() override;

signals:
  void homeSearchOKClicked(HomeRef home);

private:
  std::unique_ptr<ContactCentreAPI> mContactCentre;
};
