#pragma once
// The company search: the member picks one of the contact centre's office queries, types a search
// text and searches; the request runs on a worker thread so that the dialog stays responsive, and
// its end comes back as an event of type 1000. OK hands the chosen office on through
// companySearchOKClicked. The dialog is modeless and deletes itself when it closes.
//
// While a search runs the dialog refuses to close and disables every widget that could start,
// confirm or cancel: the worker alone uses the connection, the saved texts, the result and the
// pending event until its event has come. At destruction the worker is waited for before anything
// it uses goes.
#include "contacts/AddressRefs.h"
#include "contacts/CompanySearchDlgBase.h"

#include <QString>

#include <memory>

class ContactCentreAPI;
class QCloseEvent;
class QtThread;
class SmartObject;

class CompanySearchDlg : public CompanySearchDlgBase
{
  Q_OBJECT

public:
  // The completion event's type.
  static constexpr int kSearchDone = 1000;

  CompanySearchDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags fl = {});
  ~CompanySearchDlg() override;

  bool isSearching() const;

public slots:
  void onCancelClicked() override;
  void onHelpClicked() override;
  void onOKClicked() override;
  void onSearchClicked() override;

signals:
  void companySearchOKClicked(OfficeRef office);

protected:
  void customEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  void enableWidgets(bool enable);
  // On the worker thread.
  void searchOffices(void const* unused);
  void setQueryComboBoxEntries();
  void updateOfficeList(QEvent* done);

private:
  class Completion;

  // Made in advance for the next search; handed to the worker when one starts.
  Completion* mPendingEvent = nullptr;
  bool mPendingEventStarted = false;
  xcptref<SmartObject> mResult;
  QString mSearchText;
  QString mSearchType;
  std::unique_ptr<ContactCentreAPI> mContactCentre;
  QtThread* mWorker = nullptr;
};
