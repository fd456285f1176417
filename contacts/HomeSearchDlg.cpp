/*
 * Gives the form's buttons their work: Search asks the contact centre and refills the list, OK
 * emits the selected home, Cancel rejects and Help shows the help. The constructor restores the
 * geometry, then creates the ContactCentreAPI that the query types and every later search go
 * through. The destructor saves the geometry again.
 */
#include "contacts/HomeSearchDlg.h"

#include "contacts/HomeListView.h"
#include "documents/transfer/MemberIdentity.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "utility/XException.h"

#include <QComboBox>
#include <QLineEdit>

HomeSearchDlg::HomeSearchDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : HomeSearchDlgBase(parent, name, modal, fl)
{
  setAttribute(Qt::WA_DeleteOnClose);
  // The form has named the dialog already: its geometry stays under the form's name.
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("HomeSearchDlg"));
  Positioner::Restore(this);
  MemberIdentity const me;
  mContactCentre = std::make_unique<ContactCentreAPI>(me.db, me.member.getConst(), me.password.getConst());
  mListView->clear();
  fillSearchTypes(this, [this] { return mContactCentre->getHomeQueries(); });
}

HomeSearchDlg::~HomeSearchDlg()
{
  Positioner::Save(this);
}

void HomeSearchDlg::onSearchClicked()
{
  // Both byte arrays are named locals so that the pointers from constData stay valid for the whole
  // call.
  QByteArray const searchText = mSearchForLineEdit->text().toUtf8();
  QByteArray const searchType = mSearchTypeComboBox->currentText().toUtf8();
  try {
    xcptref<SmartObject> found = mContactCentre->searchHome(searchType.constData(), searchText.constData());
    // The list is touched only after the answer has passed this check, so an exception from here
    // or from the search leaves the old rows in place.
    CheckRecords(found, Home::GetType(), "a home");
    mListView->copyFromToList(found);
    DropAnswer(found);
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(error.what()));
  }
}

void HomeSearchDlg::onOKClicked()
{
  xcptref<SmartObject> const chosen = ChosenObject(mListView);
  // OK without a selection emits nothing but still closes the dialog as accepted.
  if (!chosen.isNull())
    emit homeSearchOKClicked(HomeRef(chosen));
  accept();
}

void HomeSearchDlg::onCancelClicked()
{
  reject();
}

void HomeSearchDlg::onHelpClicked()
{
  ShowHelp();
}
