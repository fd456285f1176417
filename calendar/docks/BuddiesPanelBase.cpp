/*
 * Builds a form with one list filling a layout without margins. The constructor creates the list
 * and its column before languageChange() sets the texts.
 */
#include "calendar/docks/BuddiesPanelBase.h"

#include "messenger/BuddiesListView.h"

#include <QBoxLayout>
#include <QtGlobal>

BuddiesPanelBase::BuddiesPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("BuddiesPanelBase"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  BuddiesPanelBaseLayout = new QVBoxLayout(this);
  BuddiesPanelBaseLayout->setObjectName(QStringLiteral("BuddiesPanelBaseLayout"));
  BuddiesPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  BuddiesPanelBaseLayout->setSpacing(0);

  mInOutList = new BuddiesListView(this, "mInOutList");
  mInOutList->addColumn(tr("Buddy"));
  // Several rows can be selected at once, which lets one message go to several buddies.
  mInOutList->setSelectionMode(LegacyListView::Extended);
  BuddiesPanelBaseLayout->addWidget(mInOutList);

  languageChange();
  // Each dimension grows to the minimum size hint if that is larger: a hint of 150 by 100 gives
  // 150 by 292.
  resize(QSize(133, 292).expandedTo(minimumSizeHint()));
}

BuddiesPanelBase::~BuddiesPanelBase() = default;

void BuddiesPanelBase::languageChange()
{
  setWindowTitle(tr("BuddiesPanel"));
  mInOutList->setColumnText(0, tr("Buddy"));
}

void BuddiesPanelBase::onSearchClicked()
{
  qWarning("BuddiesPanelBase::onSearchClicked(): Not implemented yet");
}
