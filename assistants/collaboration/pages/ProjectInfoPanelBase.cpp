/*
 * Builds the project information form as three rows in one vertical layout: due date and time,
 * priority, and department. Small local helpers create the parts of a row with their object names
 * but without texts. The constructor puts the rows together and then calls languageChange, which
 * supplies the wording and also the priority entries, so the priority box is empty until that
 * call. The department box gets no entries here; ProjectInfoPanel fills it once this constructor
 * is done.
 */
#include "assistants/collaboration/pages/ProjectInfoPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>

namespace
{
// The row has no parent yet; it belongs to nobody until addLayout puts it into the vertical
// layout, which then owns it.
QHBoxLayout* makeRow(char const* name)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QString::fromLatin1(name));
  row->setSpacing(6);
  return row;
}

QLabel* makeLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Not editable, so the user can only pick a listed entry and the current index is enough to
// identify the choice.
QComboBox* makeCombo(QWidget* parent, char const* name)
{
  auto* const combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(false);
  return combo;
}

// Must come after the row's last widget: the expanding spacer takes the spare width and keeps the
// label and its fields together at the left.
void endRow(QHBoxLayout* row)
{
  row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}
} // namespace

ProjectInfoPanelBase::ProjectInfoPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectInfoPanelBase"));
  ProjectInfoPanelBaseLayout = new QGridLayout(this);
  ProjectInfoPanelBaseLayout->setObjectName("ProjectInfoPanelBaseLayout");
  ProjectInfoPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  ProjectInfoPanelBaseLayout->setSpacing(6);
  layout39 = new QVBoxLayout();
  layout39->setObjectName("layout39");
  layout39->setSpacing(6);
  // Adds a stretching space below the row just added. It is called after the first and second rows
  // only, so spare height goes between the rows and not below the last one.
  auto gap = [this] {
    layout39->addSpacerItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
  };

  layout8 = makeRow("layout8");
  textLabelDateTime = makeLabel(this, "textLabelDateTime");
  layout8->addWidget(textLabelDateTime);
  mDueDate = new QtDateEdit(this, "mDueDate", QtDateEdit::GetFromYMD(PTime().getDate()));
  mDueDate->setMinimumWidth(110);
  layout8->addWidget(mDueDate);
  mDueDateTime = new QtTimeEdit(this, "mDueDateTime");
  // The time starts at 8:00 in the morning, which getDueDateTime of the page class returns as
  // 80000 if it is left alone.
  mDueDateTime->setTime(QTime(8, 0, 0));
  layout8->addWidget(mDueDateTime);
  endRow(layout8);
  layout39->addLayout(layout8);
  gap();

  layout38 = makeRow("layout38");
  textLabelPriority = makeLabel(this, "textLabelPriority");
  layout38->addWidget(textLabelPriority);
  mPriority = makeCombo(this, "mPriority");
  layout38->addWidget(mPriority);
  endRow(layout38);
  layout39->addLayout(layout38);
  gap();

  // The page class hides the label and the box of this row, but the row's layout stays in place
  // with its end spacer.
  layout13_2 = makeRow("layout13_2");
  textLabelDepartment = makeLabel(this, "textLabelDepartment");
  layout13_2->addWidget(textLabelDepartment);
  mDepartment = makeCombo(this, "mDepartment");
  layout13_2->addWidget(mDepartment);
  endRow(layout13_2);
  layout39->addLayout(layout13_2);

  ProjectInfoPanelBaseLayout->addLayout(layout39, 0, 0);
  // Runs after the three rows because it writes to widgets from each of them, and before the
  // resize so that the texts and priority entries count in the minimum size hint. Being called
  // from a constructor, it is this class's version that runs, even if a derived class overrides
  // it.
  languageChange();
  resize(QSize(610, 146).expandedTo(minimumSizeHint()));
}

ProjectInfoPanelBase::~ProjectInfoPanelBase() = default;

void ProjectInfoPanelBase::languageChange()
{
  setWindowTitle(tr("ProjectInfoPanel"));
  textLabelDateTime->setText(tr("By when must this work be done?"));
  mDueDate->setWhatsThis(tr("Enter the date this work is due. In order to advance from MM to DD and YY press the "
                            "right arrow key. You can also click on the down arrow to choose from a calendar."));
  mDueDateTime->setWhatsThis(
    tr("Enter the time on the date that this work is due. In order to use the arrows to the right, click on a "
       "portion of the time (e.g. 12) and click on the up and down arrow to advance up and down."));
  textLabelPriority->setText(tr("What's the priority of this work?"));
  // Emptying the box first keeps a repeated call from listing the priorities twice, giving five
  // entries and not ten. The refill leaves the first entry, "Top", current, so a different default
  // has to be set afterwards, as the page class does.
  mPriority->clear();
  // The order is part of the meaning: the page class casts the index to WorkflowTask::Priority,
  // with "Top" at 0 and "Bottom" at 4. Translation changes the shown words but not the positions.
  for (char const* priority : {"Top", "High", "Normal", "Low", "Bottom"})
    mPriority->addItem(tr(priority));
  mPriority->setWhatsThis(tr("Click on the down arrow to choose from the list of priorities. This is personal "
                             "preference. Use what prioritization method works for your situation."));
  textLabelDepartment->setText(tr("In which department will most of this work be done?"));
}

// This slot and those below it only report their own name; a derived class gives one a real effect
// by overriding it.
void ProjectInfoPanelBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onSelectParticipantButtonClicked");
}

void ProjectInfoPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onRemoveParticipantButtonClicked");
}

void ProjectInfoPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onCreateNewContactButtonClicked");
}

void ProjectInfoPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "mCreateNewContactButton_clicked");
}

void ProjectInfoPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onCreateButtonClicked");
}

void ProjectInfoPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("ProjectInfoPanelBase", "onTaskNameLineEditTextChanged");
}

void ProjectInfoPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onAddTaskButtonClicked");
}

void ProjectInfoPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onEditTaskButtonClicked");
}

void ProjectInfoPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onRemoveTaskButtonClicked");
}

void ProjectInfoPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "onCreateNewParticipantButtonClicked");
}

void ProjectInfoPanelBase::mSelectParticipantButton_clicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "mSelectParticipantButton_clicked");
}

void ProjectInfoPanelBase::browseButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "browseButtonClicked");
}

void ProjectInfoPanelBase::removeButtonClicked()
{
  warnNotImplemented("ProjectInfoPanelBase", "removeButtonClicked");
}
