#include "contacts/CompanySearchDlg.h"

#include "contacts/CompanyListView.h"
#include "documents/transfer/MemberIdentity.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/fidrel/QtThread.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "utility/XException.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

// The end of a search; after a failure it carries the error's text.
class CompanySearchDlg::Completion : public QEvent
{
public:
  Completion() : QEvent(QEvent::Type(kSearchDone)) {}

  std::unique_ptr<QString> error;
};

CompanySearchDlg::CompanySearchDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : CompanySearchDlgBase(parent, name, modal, fl), mPendingEvent(new Completion())
{
  setAttribute(Qt::WA_DeleteOnClose);
  // The form has named the dialog already: its geometry stays under the form's name.
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("CompanySearchDlg"));
  Positioner::Restore(this);
  MemberIdentity const me;
  mContactCentre = std::make_unique<ContactCentreAPI>(me.db, me.member.getConst(), me.password.getConst());
  mListView->clear();
  setQueryComboBoxEntries();
}

CompanySearchDlg::~CompanySearchDlg()
{
  Positioner::Save(this);
  // The worker uses the connection and the pending event: it goes first.
  QtThread::Destroy(mWorker);
  mContactCentre.reset();
  if (!mPendingEventStarted)
    delete mPendingEvent;
  DropAnswer(mResult);
}

bool CompanySearchDlg::isSearching() const
{
  return mWorker && mWorker->running();
}

void CompanySearchDlg::setQueryComboBoxEntries()
{
  fillSearchTypes(this, [this] { return mContactCentre->getOfficeQueries(); });
}

void CompanySearchDlg::enableWidgets(bool enable)
{
  for (QWidget* widget : {static_cast<QWidget*>(mSearchTypeComboBox), static_cast<QWidget*>(mSearchForLineEdit),
                          static_cast<QWidget*>(mSearchPushButton), static_cast<QWidget*>(mOKPushButton),
                          static_cast<QWidget*>(mCancelPushButton)})
    widget->setEnabled(enable);
}

void CompanySearchDlg::onSearchClicked()
{
  enableWidgets(false);
  mSearchText = mSearchForLineEdit->text();
  mSearchType = mSearchTypeComboBox->currentText();
  mListView->clear();
  mListView->addFirst()->setText(0, QString::fromUtf8(ServerComm::kSyncingWithServer));
  QtThread::Destroy(mWorker);
  mPendingEventStarted = true;
  mWorker = QtThread::Start(this, &CompanySearchDlg::searchOffices, nullptr, this,
                            mPendingEvent, nullptr, true, false);
}

void CompanySearchDlg::searchOffices(void const*)
{
  DropAnswer(mResult);
  try {
    xcptref<SmartObject> const found =
      mContactCentre->searchOffice(mSearchType.toUtf8().constData(), mSearchText.toUtf8().constData());
    CheckRecords(found, Office::GetType(), "an office");
    mResult = found;
  } catch (XException const& error) {
    mPendingEvent->error = std::make_unique<QString>(QString::fromUtf8(error.what()));
  }
}

void CompanySearchDlg::customEvent(QEvent* event)
{
  if (event->type() != QEvent::Type(kSearchDone))
    return;
  updateOfficeList(event);
  mPendingEvent = new Completion();
  mPendingEventStarted = false;
  enableWidgets(true);
}

void CompanySearchDlg::updateOfficeList(QEvent* done)
{
  auto* const completion = static_cast<Completion*>(done);
  if (completion->error) {
    // The list keeps its placeholder row.
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), *completion->error);
    completion->error.reset();
    return;
  }
  mListView->copyFromToList(mResult);
  DropAnswer(mResult);
}

void CompanySearchDlg::onOKClicked()
{
  xcptref<SmartObject> const chosen = ChosenObject(mListView);
  if (!chosen.isNull())
    emit companySearchOKClicked(OfficeRef(chosen));
  accept();
}

void CompanySearchDlg::onCancelClicked()
{
  close();
}

void CompanySearchDlg::closeEvent(QCloseEvent* event)
{
  if (isSearching()) {
    event->ignore();
    return;
  }
  CompanySearchDlgBase::closeEvent(event);
}

void CompanySearchDlg::onHelpClicked()
{
  ShowHelp();
}
