/*
 * Builds the home search form around a HomeListView, sets its texts and connects the four buttons
 * to virtual slots. The slots here only log a warning, so a derived dialog has to override them to
 * make the buttons useful.
 */
#include "contacts/HomeSearchDlgBase.h"

#include "contacts/HomeListView.h"

#include <QPushButton>
#include <QtDebug>

HomeSearchDlgBase::HomeSearchDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl), mListView(new HomeListView(this, "mListView"))
{
  setModal(modal);
  buildForm(this, name, mListView, Names{"HomeSearchDlgBase", "HomeSearchDlgBaseLayout", "Layout3", "Layout28", false});
  // A virtual call from a constructor runs this class's version, even if a derived class overrides
  // it. The texts are set before the resize so that minimumSizeHint can take them into account.
  languageChange();
  // The larger value wins in each direction: a hint of 600 by 200 would give 600 by 283.
  resize(QSize(544, 283).expandedTo(minimumSizeHint()));

  // The lambdas call the virtual slots at click time, when the derived object is complete, and so
  // reach its overrides.
  connect(mSearchPushButton, &QPushButton::clicked, this, [this] { onSearchClicked(); });
  connect(mOKPushButton, &QPushButton::clicked, this, [this] { onOKClicked(); });
  connect(mCancelPushButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
  connect(mHelpPushButton, &QPushButton::clicked, this, [this] { onHelpClicked(); });
}

HomeSearchDlgBase::~HomeSearchDlgBase() = default;

void HomeSearchDlgBase::languageChange()
{
  // The blanks widen the first two columns.
  setFormTexts(this, mListView, "HomeSearchDlgBase", "Home Search Dialog",
               "Enter the criteria such as home address to search for.",
               {"Address                                                   ", "City                       ", "State",
                "Zip", "Phone Number"});
}

void HomeSearchDlgBase::onSearchClicked()
{
  qWarning("HomeSearchDlgBase::onSearchClicked(): Not implemented yet");
}

void HomeSearchDlgBase::onOKClicked()
{
  qWarning("HomeSearchDlgBase::onOKClicked(): Not implemented yet");
}

void HomeSearchDlgBase::onCancelClicked()
{
  qWarning("HomeSearchDlgBase::onCancelClicked(): Not implemented yet");
}

void HomeSearchDlgBase::onHelpClicked()
{
  qWarning("HomeSearchDlgBase::onHelpClicked(): Not implemented yet");
}
