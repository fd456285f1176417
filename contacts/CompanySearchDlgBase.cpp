#include "contacts/CompanySearchDlgBase.h"

#include "contacts/CompanyListView.h"

#include <QPushButton>
#include <QtDebug>

CompanySearchDlgBase::CompanySearchDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl), mListView(new CompanyListView(this, "mListView"))
{
  setModal(modal);
  buildForm(this, name, mListView,
            Names{"CompanySearchDlgBase", "CompanySearchDlgBaseLayout", "Layout5", "Layout25", true});
  languageChange();
  resize(QSize(551, 283).expandedTo(minimumSizeHint()));

  connect(mSearchPushButton, &QPushButton::clicked, this, [this] { onSearchClicked(); });
  connect(mOKPushButton, &QPushButton::clicked, this, [this] { onOKClicked(); });
  connect(mHelpPushButton, &QPushButton::clicked, this, [this] { onHelpClicked(); });
  connect(mCancelPushButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

CompanySearchDlgBase::~CompanySearchDlgBase() = default;

void CompanySearchDlgBase::languageChange()
{
  setFormTexts(this, mListView, "CompanySearchDlgBase", "Company Search Dialog",
               "Enter the company name or address to search for.",
               {"Name", "Address", "City", "State", "Zip", "Fax Number"});
}

void CompanySearchDlgBase::onOKClicked()
{
  qWarning("CompanySearchDlgBase::onOKClicked(): Not implemented yet");
}

void CompanySearchDlgBase::onSearchClicked()
{
  qWarning("CompanySearchDlgBase::onSearchClicked(): Not implemented yet");
}

void CompanySearchDlgBase::onHelpButtonClicked()
{
  qWarning("CompanySearchDlgBase::onHelpButtonClicked(): Not implemented yet");
}

void CompanySearchDlgBase::onHelpClicked()
{
  qWarning("CompanySearchDlgBase::onHelpClicked(): Not implemented yet");
}

void CompanySearchDlgBase::onCancelClicked()
{
  qWarning("CompanySearchDlgBase::onCancelClicked(): Not implemented yet");
}
