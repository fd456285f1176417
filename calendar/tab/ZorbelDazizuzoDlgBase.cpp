/*
 * Builds a main window with a central widget whose margin-free vertical layout holds one group
 * box. The constructor must create that box before it calls languageChange, which sets the title
 * on it.
 */
#include "calendar/tab/ZorbelDazizuzoDlgBase.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QStatusBar>

ZorbelDazizuzoDlgBase::ZorbelDazizuzoDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QMainWindow(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ZorbelDazizuzoDlgBase"));
  setCentralWidget(new QWidget(this));
  centralWidget()->setObjectName(QStringLiteral("qt_central_widget"));
  ZorbelDazizuzoDlgBaseLayout = new QVBoxLayout(centralWidget());
  ZorbelDazizuzoDlgBaseLayout->setObjectName(QStringLiteral("ZorbelDazizuzoDlgBaseLayout"));
  ZorbelDazizuzoDlgBaseLayout->setContentsMargins(0, 0, 0, 0);
  ZorbelDazizuzoDlgBaseLayout->setSpacing(0);
  mCalendarNavGroup = new QGroupBox(centralWidget());
  mCalendarNavGroup->setObjectName(QStringLiteral("mCalendarNavGroup"));
  ZorbelDazizuzoDlgBaseLayout->addWidget(mCalendarNavGroup);
  // The first call creates the status bar, so the window has one from the start.
  statusBar();
  languageChange();
  // The size hint can only enlarge the window: a hint of 700 by 300 gives 700 by 400.
  resize(QSize(600, 400).expandedTo(minimumSizeHint()));
}

ZorbelDazizuzoDlgBase::~ZorbelDazizuzoDlgBase() = default;

void ZorbelDazizuzoDlgBase::languageChange()
{
  setWindowTitle(tr("ZorbelDazizuzo"));
  mCalendarNavGroup->setTitle(tr("Calendar Nav"));
}

void ZorbelDazizuzoDlgBase::onNewCalendar() {}

void ZorbelDazizuzoDlgBase::onNewEvent() {}
