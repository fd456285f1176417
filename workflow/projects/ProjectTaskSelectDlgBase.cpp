/*
 * Builds a dialog that consists of a single combo box filling it to the edges, and routes the
 * user's choice to a virtual slot. A subclass fills the box and overrides the slot; the connection
 * made here then reaches the override.
 */
#include "workflow/projects/ProjectTaskSelectDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QComboBox>

ProjectTaskSelectDlgBase::ProjectTaskSelectDlgBase(QWidget* parent, char const* name, bool modal,
                                                   Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectTaskSelectDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  setFocusPolicy(Qt::WheelFocus);
  ProjectTaskSelectDlgBaseLayout = new QHBoxLayout(this);
  ProjectTaskSelectDlgBaseLayout->setObjectName(QStringLiteral("ProjectTaskSelectDlgBaseLayout"));
  ProjectTaskSelectDlgBaseLayout->setContentsMargins(0, 0, 0, 0);
  ProjectTaskSelectDlgBaseLayout->setSpacing(0);

  mTimeSpentType = new QComboBox(this);
  mTimeSpentType->setObjectName(QStringLiteral("mTimeSpentType"));
  mTimeSpentType->setEditable(false);
  ProjectTaskSelectDlgBaseLayout->addWidget(mTimeSpentType);

  languageChange();
  // A starting size only: 189 by 508, or more if the contents need it.
  resize(QSize(189, 508).expandedTo(minimumSizeHint()));

  // activated fires when the user picks an entry, even the current one again, and not when code
  // fills the box or changes its index.
  connect(mTimeSpentType, qOverload<int>(&QComboBox::activated), this,
          &ProjectTaskSelectDlgBase::TimeSpentTypeActivated);
}

ProjectTaskSelectDlgBase::~ProjectTaskSelectDlgBase() = default;

void ProjectTaskSelectDlgBase::TimeSpentTypeActivated(int)
{
}

void ProjectTaskSelectDlgBase::languageChange()
{
  setWindowTitle(tr("ProjectTaskSelectDlgBase"));
  mTimeSpentType->setWhatsThis(tr("Select the \"type\" of the associated assignment for this time sheet input.  For "
                                  "example, time spent may be recorded for a task or project."));
}
