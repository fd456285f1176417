/*
 * Closes the form with accept or reject and keeps its window placement between uses: the
 * constructor restores it and the destructor saves it. Each showing fits the columns first and
 * then the window around them.
 */
#include "documents/window/ProgramListDlg.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>

ProgramListDlg::ProgramListDlg(QWidget* parent, char const* name, bool modal, unsigned int flags)
  : ProgramListDlgBase(parent, name ? name : "ProgramListDlg", modal, Qt::WindowFlags(int(flags)))
{
  Positioner::Restore(this);
}

ProgramListDlg::~ProgramListDlg()
{
  Positioner::Save(this);
}

void ProgramListDlg::onOKClicked()
{
  accept();
}

void ProgramListDlg::onCancelClicked()
{
  reject();
}

void ProgramListDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, nullptr);
}

void ProgramListDlg::showEvent(QShowEvent* event)
{
  LegacyListView* const list = mProgramListView;
  for (int column = 0; column < list->columns(); ++column)
    list->adjustColumn(column);
  // The viewport's width is read next, so the layout has to be current. With a window of 527, a
  // viewport of 500, columns of 600 and a scroll bar of 16, wanted is 600 + 27 + 16 = 643.
  layout()->activate();
  // Room for a vertical scroll bar too, whether or not the rows need one.
  int wanted = list->header()->length() + width() - list->viewport()->width() +
               style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  if (QScreen const* const shown = screen())
    wanted = qMin(wanted, shown->availableGeometry().width());
  // Grows only, so a wider restored window keeps its width.
  if (wanted > width())
    resize(wanted, height());
  ProgramListDlgBase::showEvent(event);
}
