/*
 * Builds the form with fixed positions instead of layouts, so the tab widget and its frame keep
 * their size when the window is resized. Each child has a Qt parent that deletes it. The visible
 * texts are set in languageChange alone.
 */
#include "support/SupportStationDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QFrame>
#include <QTabWidget>

SupportStationDlgBase::SupportStationDlgBase(QWidget* parent, char const* name, Qt::WindowFlags f) : QWidget(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("SupportStationDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  mMemberTab = new QTabWidget(this);
  mMemberTab->setObjectName(QStringLiteral("mMemberTab"));
  mMemberTab->setGeometry(30, 50, 520, 380);
  mMemberTab->setTabPosition(QTabWidget::South);
  mMemberTab->setTabShape(QTabWidget::Rounded);

  members_tab = new QWidget(mMemberTab);
  members_tab->setObjectName(QStringLiteral("members_tab"));
  mMemberFrame = new QFrame(members_tab);
  mMemberFrame->setObjectName(QStringLiteral("mMemberFrame"));
  mMemberFrame->setGeometry(9, 9, 500, 340);
  mMemberFrame->setFrameShape(QFrame::StyledPanel);
  mMemberFrame->setFrameShadow(QFrame::Raised);
  mMemberTab->addTab(members_tab, QString());

  // Runs after the tab is added, because languageChange finds it by its page widget; until then
  // its title is empty.
  languageChange();
  // 600 by 480 is a lower bound: a larger minimum size hint wins in either dimension.
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));
}

SupportStationDlgBase::~SupportStationDlgBase() = default;

void SupportStationDlgBase::languageChange()
{
  setWindowTitle(tr("SupportStation"));
  mMemberTab->setTabText(mMemberTab->indexOf(members_tab), tr("members"));
}
