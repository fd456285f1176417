/*
 * Edits one scheduled action through three copies of it: mAction is the real one, mDraft is a
 * clone the panel loads from, and each commit writes to a further clone of the draft. initialize()
 * adapts the tabs to a task or project, makes or clones the action and fills the widgets;
 * enableWidgets() then follows the member's choices. commitChanges() reads the widgets back, time
 * first and then the fields of the type, and copies the result to draft and action only when both
 * were accepted. Page index and action type are translated by pageOfType() and typeOfPage().
 */
#include "workflow/templates/ActionSelectorPanel.h"

#include "workflow/templates/DeliveryEditorPanel.h"
#include "workflow/templates/TemplateListView.h"

#include "workflow/projects/AssociatedContactsDlg.h"

#include "controls/LegacyTextEdit.h"
#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/GroupListView.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "officedata/contacts/Contact.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskStatusPanel.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <cstdio>

// These texts are both label and key: loadTaskEventList() shows them untranslated and
// getStartTimeFromTaskEvent() compares the chosen entry with them, so they must stay distinct.
char const* const ActionSelectorPanel::kDoubleClicked = "Double-Clicked";
char const* const ActionSelectorPanel::kSuspended = "Suspended";
char const* const ActionSelectorPanel::kReactivated = "Reactivated";
char const* const ActionSelectorPanel::kMadeAvailable = "Made Available";
char const* const ActionSelectorPanel::kReassigned = "Re-assigned";
char const* const ActionSelectorPanel::kAssignedToParticipant = "Assigned To Participant";

namespace {

// The page of the close type, missing on a task, where the transfer page takes its index.
constexpr int kClosePage = 4;
// The units of the "Every" list (indexes of Action::GetEveryDisplay).
constexpr unsigned long kSecondsUnit = 0;
constexpr unsigned long kMinutesUnit = 1;
constexpr unsigned long kHoursUnit = 2;
constexpr unsigned long kDayOfMonthUnit = 6;
// The seven units 7 to 13 are stored without a count. The twelve from 14 to 25 take a day of the
// month instead, so unit 14 with count 3 means the third day of month 1.
constexpr unsigned long kFirstWeekdayUnit = 7;
constexpr unsigned long kLastWeekdayUnit = 13;
constexpr unsigned long kFirstMonthUnit = 14;
constexpr unsigned long kLastMonthUnit = 25;
constexpr unsigned long kBusinessDaysUnit = 27;

// The time field's time as six digits.
XString TimeOfDay(QtTimeEdit const* field)
{
  // Zero-padded, as ShowTimeOfDay() takes six digits only: five past nine in the morning is 90500
  // as a number and "090500" here. Sixteen bytes hold any 32-bit number, so nothing is cut off.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(field->getHHMMSS()));
  return XString(digits);
}

// A stored time of day; anything but six digits is left out.
void ShowTimeOfDay(QtTimeEdit* field, XString const& time)
{
  QString const digits = QString::fromLatin1(time.getConst());
  if (digits.size() != 6)
    return;
  bool number = false;
  // toUInt() reads base 10 whatever the leading zeros, so "090500" gives 90500; text with a letter
  // in it leaves the field as it was.
  uint32_t const hhmmss = digits.toUInt(&number);
  if (number)
    field->setHHMMSS(hhmmss);
}

} // namespace

// Starts a new action: with newAction true and no action given, initialize() makes one, which
// stays outside the collection until a commit links it.
ActionSelectorPanel::ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<SmartObject> parentObject,
                                         VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                         SmartPath const& folderPath, char const* fileOwner, char const* caption,
                                         uint8_t readOnly, ProjectDigitalFileDlg* relatedItems, bool allTypes,
                                         Action::ActionType type)
  : ActionSelectorPanel(captionWidget, parent, parentObject, nullptr, inbox, project, folderPath, fileOwner, caption,
                        readOnly, relatedItems, allTypes, type, true)
{
}

// Opens a stored action. The collection is taken from the action itself, and kDelivery holds only
// until loadData() reads the stored type.
ActionSelectorPanel::ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<Action> action,
                                         VedureraZeraruvInbox& inbox, SmartPath const& folderPath,
                                         char const* fileOwner, char const* caption, uint8_t readOnly,
                                         ProjectDigitalFileDlg* relatedItems, bool allTypes)
  : ActionSelectorPanel(captionWidget, parent, nullptr, action, inbox, nullptr, folderPath, fileOwner, caption,
                        readOnly, relatedItems, allTypes, Action::kDelivery, false)
{
}

ActionSelectorPanel::ActionSelectorPanel(QWidget* captionWidget, QWidget* parent, xcptref<SmartObject> parentObject,
                                         xcptref<Action> action, VedureraZeraruvInbox& inbox,
                                         xcptref<WorkflowProject> project, SmartPath const& folderPath,
                                         char const* fileOwner, char const* caption, uint8_t readOnly,
                                         ProjectDigitalFileDlg* relatedItems, bool allTypes, Action::ActionType type,
                                         bool newAction)
  : ActionSelectorPanelBase(parent, "ActionSelectorPanel"), mCaptionWidget(captionWidget), mCaption(caption ? caption : ""),
    mInbox(inbox), mParentObject(parentObject), mAction(action), mProject(project), mFolderPath(folderPath),
    mFileOwner(fileOwner ? fileOwner : ""), mRelatedItems(relatedItems), mReadOnly(readOnly), mAllTypes(allTypes), mActionType(type),
    mNewAction(newAction)
{
  initialize();
}

ActionSelectorPanel::~ActionSelectorPanel()
{
  // The copy, and a new action no commit linked, go with the panel.
  SmartTransaction const dropping(mInbox.getDB());
  mDepartmentGroupList->clear();
  if (mGroupTree)
    modify(mGroupTree)->shatter();
  if (mDraft)
    modify(mDraft)->shatter();
  // A parent means a commit has put the action into its collection, which keeps it; a stored
  // action is left alone in any case.
  if (mNewAction && mAction && !mAction->getParent(1))
    modify(mAction)->shatter();
}

QString ActionSelectorPanel::Text(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

XString ActionSelectorPanel::Utf8(QString const& text)
{
  return XString(text.toUtf8().constData());
}

// ---- Owner and types ----

xcptref<SmartObject> ActionSelectorPanel::getOwner() const
{
  // The owner is two steps up: action, collection, then project or task. A new action has no
  // parent yet, so the way goes through the given collection; a missing link on the way gives
  // null.
  if (mParentObject)
    return mParentObject->getParent(1);
  xcptref<SmartObject> const collection = mAction ? mAction->getParent(1) : nullptr;
  return collection ? collection->getParent(1) : nullptr;
}

bool ActionSelectorPanel::isActionForTask() const
{
  xcptref<SmartObject> const owner = getOwner();
  return owner && owner->isOfType(WorkflowTask::GetType());
}

xcptref<WorkflowProject> ActionSelectorPanel::getProject() const
{
  if (mProject)
    return mProject;
  xcptref<SmartObject> const owner = getOwner();
  if (!owner)
    return nullptr;
  xcptref<SmartObject> const project =
    owner->isOfType(WorkflowTask::GetType()) ? xcptref<WorkflowTask>(owner)->getProject() : owner;
  // A task of the inbox names its project by a summary, which is no project to edit.
  return project && project->isOfType(WorkflowProject::GetType()) ? xcptref<WorkflowProject>(project) : nullptr;
}

// On the full form a type's value is also its page index. A task without the close page has the
// pages after index 4 moved down by one, so its transfer page is found at 4.
int ActionSelectorPanel::pageOfType(uint8_t type) const
{
  return type == Action::kTransferTask && isActionForTask() && !mTaskClosePage ? kClosePage : type;
}

// The inverse of pageOfType(): page 4 of a task reads as a transfer unless the close page was
// kept, and page 4 of a project reads as type 4.
uint8_t ActionSelectorPanel::typeOfPage(int page) const
{
  return page == kClosePage && isActionForTask() && !mTaskClosePage ? uint8_t(Action::kTransferTask)
                                                                      : uint8_t(page);
}

uint8_t ActionSelectorPanel::getActionType() const
{
  // A panel for one type has a single page left, at index 0, which no longer tells the type; the
  // stored mActionType answers instead.
  return mAllTypes ? typeOfPage(mActionTab->currentIndex()) : mActionType;
}

void ActionSelectorPanel::setActionType(Action::ActionType type)
{
  mActionType = type;
  mActionTab->setCurrentIndex(pageOfType(type));
}

void ActionSelectorPanel::hideUnusedTypes()
{
  int const current = mActionTab->currentIndex();
  // Taken before the removal, because the index of the remaining page can change with it. Going
  // from the last page down leaves the indexes still to visit untouched: with five pages and page
  // 2 open, 4, 3, 1 and 0 go. Qt does not delete a removed page, so code that touches its widgets
  // goes on working.
  mActionType = typeOfPage(current);
  for (int page = mActionTab->count() - 1; page >= 0; --page)
    if (page != current)
      mActionTab->removeTab(page);
}

// ---- Building ----

void ActionSelectorPanel::initialize()
{
  if (!mCaption.isEmpty() && mCaptionWidget)
    mCaptionWidget->setWindowTitle(Text(mCaption));
  // The validator lets an empty field or a 0 stand while typing, so setTimeInfo() still has to
  // deal with both.
  mCountValidator = new QIntValidator(1, kMaxCount, this);
  mAfterEveryEdit->setValidator(mCountValidator);
  mAfterEveryEdit->setMaxLength(6);
  mAfterEveryEdit->setFixedWidth(mAfterEveryEdit->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 8);

  // Stays null for a stored action in no collection; getOwner() then finds no owner and the panel
  // treats the action as not belonging to a task.
  if (!mParentObject && mAction)
    mParentObject = mAction->getParent(1);
  TemplateListView::CopyDeptsFrom(mInbox, mProjectTemplatesList, true);
  TemplateListView::CopyVendorsFrom(mInbox, mProjectTemplatesList, true);
  loadDepartmentGroupsList();
  loadSelectContactList();
  loadTaskEventList();

  bool const forTask = isActionForTask();
  if (forTask) {
    createTaskStatusPanel();
    // A task's close action keeps its page: without it the transfer page would stand in its place
    // and a commit would turn the action into a transfer.
    uint8_t const type = mNewAction || !mAction ? mActionType : mAction->getActionType();
    mTaskClosePage = type == Action::kClose;
    if (mTaskClosePage) {
      mActionTab->setTabText(kClosePage, tr("Close Task"));
      mCloseText->setText(tr("Close the Task at the time specified above."));
    } else {
      mActionTab->removeTab(kClosePage);
    }
  } else {
    mActionTab->removeTab(mActionTab->count() - 1);
  }

  if (mNewAction || !mAction) {
    // A null action passed to the stored-action constructor ends up here too and is handled as
    // new; having no collection, its commit then fails with a box.
    mNewAction = true;
    loadAfterEveryComboItems(mAfterEveryCombo->currentIndex() == 0);
    {
      SmartTransaction const making(mInbox.getDB());
      mAction = xcptref<Action>(new Action());
      mDraft = xcptref<Action>(mAction->deepClone(true));
    }
    mRadioImmediately->setChecked(true);
    mSelectSameAsThisProject->setChecked(true);
    createDeliveryEditorPanel();
    if (!mAllTypes) {
      // hideUnusedTypes() keeps whatever page is open, so the wanted one is opened first.
      mActionTab->setCurrentIndex(pageOfType(mActionType));
      hideUnusedTypes();
    }
    mActionSelectorDeliveryProjectTaskSenderButton->setText(
      QStringLiteral("(%1)").arg(QString::fromLatin1(forTask ? TaskSummary::kAssignedTo : Contact::kOriginator)));
  } else {
    {
      SmartTransaction const copying(mInbox.getDB());
      mDraft = xcptref<Action>(mAction->deepClone(true));
    }
    createDeliveryEditorPanel();
    loadData();
  }
  enableWidgets();
  setDynamicText();
  makeButtonGroups();
  // Until this is set, a tab change only moves the mark and skips enableWidgets(), which would
  // otherwise run on a half-built form.
  mInitialized = true;
  // The tab of the page shown first carries its mark too.
  ActionTabCurrentChanged(mActionTab->currentWidget());
}

QtButtonGroup* ActionSelectorPanel::makeButtonGroup(QWidget* parent, std::initializer_list<QAbstractButton*> buttons)
{
  auto* const group = new QtButtonGroup(parent);
  group->hide();
  // The group does not uncheck the other buttons when one is chosen; for the start times
  // chooseStartTime() does that.
  group->setRadioButtonExclusive(false);
  for (QAbstractButton* const button : buttons)
    group->insert(button);
  return group;
}

void ActionSelectorPanel::makeButtonGroups()
{
  mStartTimeButtons = makeButtonGroup(mWhenGroup, {mRadioImmediately, mRadioAfterEvery, mRadioOn,
                                                   mRadioUponCompletion, mRadioDoubleClicked, mRadioUponCriticalError});
  mRecipientButtons =
    makeButtonGroup(mDeliveryContactGroup, {mRadioDeliveryProjectOrTask, mRadioDeliveryIndividuals});
  mSenderButtons =
    makeButtonGroup(mDeliveryContactSenderGroup, {mRadioDeliveryProjectOrTaskSender, mRadioDeliveryIndividualsSender});
  mPrimaryContactButtons = makeButtonGroup(mSelectPrimaryContactGroup,
                                           {mSelectSameAsThisProject, mSelectAnIndividual, mSelectDepartmentGroup});
  mOpenFileButtons = makeButtonGroup(tab_3, {mRadioOpenLaunchDataFile, mRadioOpenRunApp});
}

void ActionSelectorPanel::loadTaskEventList()
{
  // Only a task gets the five events of its own; a project is left with the participant entry.
  // Code that looks an event up must therefore go by text and accept that it may be absent.
  if (isActionForTask())
    for (char const* event : {kDoubleClicked, kMadeAvailable, kReactivated, kReassigned, kSuspended})
      mSelectTaskEvent->addItem(QString::fromLatin1(event));
  mSelectTaskEvent->addItem(QString::fromLatin1(kAssignedToParticipant));
  // The list is in bold, which the combo's own measure of its entries leaves out.
  QFontMetrics const bold(mSelectTaskEvent->font());
  int widest = 0;
  for (int i = 0; i < mSelectTaskEvent->count(); ++i)
    widest = qMax(widest, bold.horizontalAdvance(mSelectTaskEvent->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(mSelectTaskEvent);
  mSelectTaskEvent->setMinimumWidth(
    mSelectTaskEvent->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, bold.height()), mSelectTaskEvent)
      .width());
}

void ActionSelectorPanel::loadAfterEveryComboItems(bool after)
{
  XStringList units;
  if (after)
    Action::GetAfterDisplay(units);
  else
    Action::GetEveryDisplay(units);
  // Clearing drops the chosen unit and the choice falls back to the first one, so a stored unit
  // has to be set after this call, as loadData() does.
  mAfterEveryTimeCombo->clear();
  for (uint32_t i = 0; i < units.getLength(); ++i)
    mAfterEveryTimeCombo->addItem(Text(units.getAtIndex(i)));
  mAfterEveryTimeCombo->setCurrentIndex(0);
}

void ActionSelectorPanel::loadData()
{
  xcptref<Action> const action = mDraft;
  mActionType = action->getActionType();
  uint8_t const start = action->getStartTime();
  switch (start) {
  case Action::kAfter:
  case Action::kEvery: {
    bool const after = start == Action::kAfter;
    loadAfterEveryComboItems(after);
    mAfterEveryCombo->setCurrentIndex(after ? 0 : 1);
    mRadioAfterEvery->setChecked(true);
    uint32_t unit = 0;
    XString time;
    if (after) {
      uint32_t count = 1;
      action->getAfterValues(count, unit, time);
      mAfterEveryEdit->setText(QString::number(count));
    } else {
      int32_t count = 0;
      action->getEveryValues(count, unit, time);
      // -1 stands for no count, the value setTimeInfo() stores for a weekday; the field is then
      // left as it is.
      if (count != -1)
        mAfterEveryEdit->setText(QString::number(count));
    }
    if (int(unit) < mAfterEveryTimeCombo->count())
      mAfterEveryTimeCombo->setCurrentIndex(int(unit));
    if (!time.isEmpty())
      ShowTimeOfDay(mEveryTimeEdit, time);
    break;
  }
  case Action::kOn: {
    mRadioOn->setChecked(true);
    PTime const on = action->getOnValues();
    if (!on.isTimeSetTo0()) {
      mOnDateEdit->setDate(QtDateEdit::MakeDate(on.getYear(), on.getMonth(), on.getDayOfMonth()));
      // Packs the time into one number, two digits each: 14:30:05 gives 140000 + 3000 + 5 =
      // 143005.
      mOnTimeEdit->setHHMMSS(on.getHour() * 10000u + on.getMinute() * 100u + on.getSecond());
    }
    break;
  }
  case Action::kUponCompletion:
    mRadioUponCompletion->setChecked(true);
    break;
  case Action::kUponCriticalError:
    mRadioUponCriticalError->setChecked(true);
    break;
  case Action::kTaskDblClicked:
  case Action::kTaskSuspended:
  case Action::kTaskReactivated:
  case Action::kTaskMadeAvailable:
  case Action::kTaskReassigned:
  case Action::kUponAssignmentNotification: {
    mRadioDoubleClicked->setChecked(true);
    char const* const event = start == Action::kTaskDblClicked       ? kDoubleClicked
                              : start == Action::kTaskSuspended      ? kSuspended
                              : start == Action::kTaskReactivated    ? kReactivated
                              : start == Action::kTaskMadeAvailable  ? kMadeAvailable
                              : start == Action::kTaskReassigned     ? kReassigned
                                                                     : kAssignedToParticipant;
    // On a project the task events are not in the list; findText() then gives -1 and the selection
    // stays.
    int const index = mSelectTaskEvent->findText(QString::fromLatin1(event));
    if (index >= 0)
      mSelectTaskEvent->setCurrentIndex(index);
    break;
  }
  default:
    mRadioImmediately->setChecked(true);
    break;
  }

  // A type this owner has no page for shows the first page.
  int const page = pageOfType(mActionType);
  mActionTab->setCurrentIndex(page < mActionTab->count() ? page : 0);
  // hideUnusedTypes() also sets mActionType from the page that is open, so after a fallback to the
  // first page the switch below loads the data for that page.
  if (!mAllTypes)
    hideUnusedTypes();
  switch (mActionType) {
  case Action::kDelivery:
    loadDeliveryData();
    break;
  case Action::kStartProject:
    loadStartProjectData();
    break;
  case Action::kOpenFile:
    loadOpenFileData();
    break;
  case Action::kTransferTask:
    loadTransferData();
    break;
  default:
    break;
  }
}

// ---- Start time ----

uint8_t ActionSelectorPanel::getStartTimeFromTaskEvent() const
{
  // Compares with the same untranslated constants that loadTaskEventList() put in. Going by text
  // rather than index keeps this right for the shorter list of a project. "Suspended" is the one
  // entry not tested, so it is the final return.
  QString const event = mSelectTaskEvent->currentText();
  if (event == QLatin1String(kDoubleClicked))
    return Action::kTaskDblClicked;
  if (event == QLatin1String(kMadeAvailable))
    return Action::kTaskMadeAvailable;
  if (event == QLatin1String(kReactivated))
    return Action::kTaskReactivated;
  if (event == QLatin1String(kReassigned))
    return Action::kTaskReassigned;
  if (event == QLatin1String(kAssignedToParticipant))
    return Action::kUponAssignmentNotification;
  return Action::kTaskSuspended;
}

uint8_t ActionSelectorPanel::getStartTime() const
{
  // One button is checked at a time, so the order of the tests does not matter; with none checked
  // the action starts immediately.
  if (mRadioAfterEvery->isChecked())
    return mAfterEveryCombo->currentIndex() == 0 ? Action::kAfter : Action::kEvery;
  if (mRadioDoubleClicked->isChecked())
    return getStartTimeFromTaskEvent();
  if (mRadioOn->isChecked())
    return Action::kOn;
  if (mRadioUponCompletion->isChecked())
    return Action::kUponCompletion;
  if (mRadioUponCriticalError->isChecked())
    return Action::kUponCriticalError;
  return Action::kImmediately;
}

void ActionSelectorPanel::chooseStartTime(QRadioButton* chosen)
{
  // The buttons are switched by hand because their group is not exclusive. setChecked() raises no
  // clicked signal, so a click slot can call this without being called again.
  for (QRadioButton* const radio : {mRadioImmediately, mRadioAfterEvery, mRadioOn, mRadioUponCompletion,
                                    mRadioDoubleClicked, mRadioUponCriticalError})
    radio->setChecked(radio == chosen);
}

void ActionSelectorPanel::RadioImmediatelyClicked()
{
  chooseStartTime(mRadioImmediately);
  enableWidgets();
}

void ActionSelectorPanel::RadioOnClicked()
{
  chooseStartTime(mRadioOn);
  enableWidgets();
}

void ActionSelectorPanel::RadioUponCompletionClicked()
{
  chooseStartTime(mRadioUponCompletion);
  enableWidgets();
}

void ActionSelectorPanel::RadioButtonUponCriticalErrorClicked()
{
  chooseStartTime(mRadioUponCriticalError);
  enableWidgets();
}

void ActionSelectorPanel::RadioDoubleClickedClicked()
{
  chooseStartTime(mRadioDoubleClicked);
  enableWidgets();
}

void ActionSelectorPanel::RadioAfterEveryClicked()
{
  chooseStartTime(mRadioAfterEvery);
  // Choosing this button again also reloads the list and so returns the unit to the first entry.
  loadAfterEveryComboItems(mAfterEveryCombo->currentIndex() == 0);
  enableWidgets();
}

void ActionSelectorPanel::AfterEveryComboActivated(int index)
{
  // Index 0 is "After" and 1 is "Every". The units are replaced before the enabling, which decides
  // by the unit now chosen.
  loadAfterEveryComboItems(index == 0);
  enableAfterEveryWidgets(true);
}

void ActionSelectorPanel::AfterEveryTimeComboActivated(int)
{
  enableAfterEveryWidgets(true);
}

void ActionSelectorPanel::ActionTabCurrentChanged(QWidget* page)
{
  QIcon const mark(QtMIMEfactory::GetPixmap(QStringLiteral("redCheck.png")));
  for (int i = 0; i < mActionTab->count(); ++i)
    mActionTab->setTabIcon(i, mActionTab->widget(i) == page ? mark : QIcon());
  if (mInitialized)
    enableWidgets();
}

// ---- Enabling ----

void ActionSelectorPanel::enableAfterEveryWidgets(bool enable)
{
  for (QWidget* const widget : {static_cast<QWidget*>(mAfterEveryCombo), static_cast<QWidget*>(mAfterEveryTimeCombo),
                                static_cast<QWidget*>(mAfterEveryEdit), static_cast<QWidget*>(mEveryTimeEdit)})
    widget->setEnabled(enable);
  if (!enable)
    return;
  bool const after = mAfterEveryCombo->currentText() == QLatin1String("After");
  unsigned long const unit = mAfterEveryTimeCombo->currentIndex() < 0 ? 0 : mAfterEveryTimeCombo->currentIndex();
  bool const weekday = !after && unit >= kFirstWeekdayUnit && unit <= kLastWeekdayUnit;
  // Under "Every", units 7 to 13 name a weekday and take no count. setTimeInfo() reads the enabled
  // state of this field and stores -1 when it is off, so this line decides data as well as looks.
  mAfterEveryEdit->setEnabled(!weekday);
  // A time of day belongs to days and longer; "After" has none past months.
  mEveryTimeEdit->setEnabled(unit > kHoursUnit);
}

void ActionSelectorPanel::enableWidgets()
{
  if (mReadOnly) {
    // A disabled container disables what it holds, so two calls lock the form and the rules below
    // need not run.
    mWhenGroup->setEnabled(false);
    mActionTab->setEnabled(false);
    return;
  }
  enableAfterEveryWidgets(mRadioAfterEvery->isChecked());
  mOnDateEdit->setEnabled(mRadioOn->isChecked());
  mOnTimeEdit->setEnabled(mRadioOn->isChecked());

  ActionSelectorDeliveryProjectTaskButton->setEnabled(mRadioDeliveryProjectOrTask->isChecked());
  ActionSelectorDeliveryIndividualsButton->setEnabled(mRadioDeliveryIndividuals->isChecked());
  mActionSelectorDeliveryProjectTaskSenderButton->setEnabled(mRadioDeliveryProjectOrTaskSender->isChecked());
  mActionSelectorDeliveryIndividualsSenderButton->setEnabled(mRadioDeliveryIndividualsSender->isChecked());
  if (mDeliveryEditor)
    mDeliveryEditor->enableWidgets();

  mSelectAnIndividualButton->setEnabled(mSelectAnIndividual->isChecked());
  mDepartmentGroupList->setEnabled(mSelectDepartmentGroup->isChecked());

  bool const runApp = mRadioOpenRunApp->isChecked();
  ActionOpenBrowseApp->setEnabled(runApp);
  mOpenRunApp->setEnabled(runApp);
  ActionOpenBrowseDataFile->setEnabled(mRadioOpenLaunchDataFile->isChecked());
  // Read-only rather than disabled, so the text can still be selected and copied; the background
  // is changed by hand to tell the two states apart.
  mCmdLine->setReadOnly(!runApp);
  QPalette colours = mCmdLine->palette();
  colours.setColor(QPalette::Base, runApp ? QColor(Qt::white) : palette().color(QPalette::Window));
  mCmdLine->setPalette(colours);
  enableOpenCCP();

  bool const forTask = isActionForTask();
  if (!forTask) {
    mCloseAfterProjectStart->hide();
    mDeliveryStatusGroup->hide();
    mCloseAfterFileLaunch->hide();
  }
  // For a project's own completion the check is cleared too, not only locked, and it does not come
  // back when another start time is chosen.
  if (!forTask && mRadioUponCompletion->isChecked()) {
    mProjectSubProjectOf->setChecked(false);
    mProjectSubProjectOf->setEnabled(false);
  } else {
    mProjectSubProjectOf->setEnabled(true);
  }
}

// ---- Timing ----

void ActionSelectorPanel::warn(QString const& caption, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text);
}

void ActionSelectorPanel::displayFrequencyRestriction()
{
  warn(tr("Invalid Frequency"),
       tr("Due to system performance restrictions, an action cannot be launched more often than once every hour.\n"
          "If you're going to use the 'Every' selection, you must enter a frequency of an hour or longer."));
}

bool ActionSelectorPanel::isMonthFrequencyValid(unsigned long unit, long count)
{
  auto const month = static_cast<uint8_t>(unit - (kFirstMonthUnit - 1));
  // Unit 14 becomes month 1 and unit 25 month 12, so the caller has to pass a unit in that range.
  // The length is that of the current year: for unit 15, February, 29 passes in a leap year and is
  // refused in the others.
  uint8_t const days = PTime::GetNumDaysInMonth(month, PTime().getYear());
  if (count > 0 && count <= days)
    return true;
  warn(tr("Invalid Entry"), tr("%1 is an invalid numeric entry for the selected month.").arg(count));
  return false;
}

bool ActionSelectorPanel::setTimeInfo(xcptref<Action> action)
{
  uint8_t const start = getStartTime();
  // Type and start time are written before the entries are checked, so after a false the action is
  // half filled; the caller has to pass a copy it can throw away.
  modify(action)->setActionType(getActionType());
  modify(action)->setStartTime(start);
  auto const unit = static_cast<unsigned long>(qMax(0, mAfterEveryTimeCombo->currentIndex()));
  // Text that is no number, an empty field included, gives 0.
  long const count = mAfterEveryEdit->text().trimmed().toLong();
  if (start == Action::kAfter) {
    // Under "After" the units 3 to 5 carry a time of day; for the others an empty text is stored.
    bool const withTime = unit >= 3 && unit <= 5;
    modify(action)->setAfterValues(static_cast<uint32_t>(qMax(0L, count)), unit,
                                   withTime ? TimeOfDay(mEveryTimeEdit).getConst() : "");
  } else if (start == Action::kOn) {
    QDate const date = mOnDateEdit->date();
    uint32_t const hhmmss = mOnTimeEdit->getHHMMSS();
    PTime on;
    on.buildDateTime(date.year(), date.month(), date.day(), hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
    modify(action)->setOnValues(on);
  } else if (start == Action::kEvery) {
    XString const time = mEveryTimeEdit->isEnabled() ? TimeOfDay(mEveryTimeEdit) : XString();
    long stored = -1;
    // A count field switched off for a weekday leaves -1, which loadData() takes as no count.
    if (mAfterEveryEdit->isEnabled()) {
      stored = count;
      // For a month unit the count is a day, so it is checked against the length of the month and
      // not as a frequency.
      if (unit >= kFirstMonthUnit && unit <= kLastMonthUnit) {
        if (!isMonthFrequencyValid(unit, count))
          return false;
      } else if ((unit == kSecondsUnit && count < PTime::kSecondsInHour) ||
                 (unit == kMinutesUnit && count < PTime::kMinutesInHour)) {
        // Seconds need 3600 or more and minutes 60 or more: 59 minutes end here, 60 pass.
        displayFrequencyRestriction();
        return false;
      } else if ((unit >= kHoursUnit && unit <= kDayOfMonthUnit) || unit == kBusinessDaysUnit) {
        // Every 0 hours would run without end, like every 0 days.
        if (count <= 0) {
          warn(tr("Invalid Frequency"), tr("The frequency for this action must be at least 1."));
          return false;
        }
      }
    }
    modify(action)->setEveryValues(static_cast<int32_t>(stored), unit, time.getConst());
  }
  return true;
}

// ---- Commit ----

bool ActionSelectorPanel::setActionInfo(xcptref<Action> action)
{
  bool accepted = true;
  switch (getActionType()) {
  case Action::kDelivery:
    accepted = setDeliveryActionInfo(action);
    break;
  case Action::kStartProject:
    accepted = setStartProjectActionInfo(action);
    break;
  case Action::kOpenFile:
    accepted = setOpenFileInfo(action);
    break;
  case Action::kSelectContact:
    accepted = setSelectContactInfo(action);
    if (!accepted)
      warn(tr("Invalid Contact Selection"),
           tr("You must choose a valid Contact\n\nYou cannot select contacts who are directly related to this task "
              "or project (Manager, Originator, etc), and cannot be modified."));
    break;
  case Action::kTransferTask:
    // Evaluated left to right: without a task panel, or with an assignment refused,
    // setTransferInfo() does not run.
    accepted = mTaskStatusPanel && mTaskStatusPanel->getTaskAssigmentPanel()->verifyAssignment() &&
               setTransferInfo(action);
    break;
  default:
    break;
  }
  if (!accepted)
    return false;
  // Reached only once the fields were accepted, and inside the transaction of commitDraft(), so a
  // refusal does not mark the task.
  if (isActionForTask()) {
    xcptref<SmartObject> const owner = getOwner();
    if (owner)
      modify(xcptref<WorkflowTask>(owner))->markAsModified(true);
  }
  return true;
}

bool ActionSelectorPanel::commitDraft()
{
  if (mActionTab->currentIndex() == 5 && !isActionForTask()) {
    warn(tr("Invalid Selection Type"), tr("You cannot choose this action type for a project."));
    return false;
  }
  SmartTransaction const committing(mInbox.getDB());
  // The writers work on a copy of the draft: what a refused commit wrote goes with it.
  xcptref<Action> const written(mDraft->deepClone(true));
  // Declared after the transaction and so destroyed before it: the copy is dropped while the
  // transaction is still open, on success, refusal and exception alike.
  SmartHammer const dropWritten{xcptref<SmartObject>(written)};
  if (!setTimeInfo(written) || !setActionInfo(written))
    return false;
  // The draft takes the result as well, so a second commit builds on what the first one stored.
  modify(mDraft)->deepCopyFrom(written);
  modify(mAction)->deepCopyFrom(written);
  // Only a new action is linked, once; an existing one is changed where it is, even in no collection.
  if (mNewAction && !mAction->getParent(1)) {
    if (!mParentObject)
      throw XException("The action has no collection to be added to.");
    XString name;
    // The name comes from the current date; actions made close together may get the same one, so
    // the child is added through addUniqueChild().
    name << PTime().getDate();
    modify(mParentObject)->addUniqueChild(name.getConst(), mAction);
  }
  return true;
}

bool ActionSelectorPanel::commitChanges()
{
  // By the time the handler runs, unwinding has ended the transaction and dropped the written
  // copy. Only an XException is turned into a box; other exceptions pass through.
  try {
    return commitDraft();
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Save Action"), QString::fromUtf8(failure.what()));
    return false;
  }
}

bool ActionSelectorPanel::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kAddAttachmentsEvent)) {
    try {
      xcptref<SmartObject> attachments;
      {
        // The change to the draft has a transaction of its own, closed before SelectFile() runs.
        // Because the attachments belong to the draft, they reach the action with the next
        // accepted commit.
        SmartTransaction const making(mInbox.getDB());
        attachments = modify(mDraft)->getDeliveryAttachmentsNoFail();
      }
      AssociatedContactsDlg::SelectFile(mInbox, getProject(), mAction, attachments, mFolderPath.getConst(),
                                        mFileOwner.getConst(), isActionForTask(), false);
    } catch (XException const& failure) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Add Attachments"),
                         QString::fromUtf8(failure.what()));
    }
    // Runs after a failure too, so the list shows what the draft holds by then.
    if (mDeliveryEditor) {
      mDeliveryEditor->loadAttachmentsList();
      mDeliveryEditor->enableWidgets();
    }
  }
  return ActionSelectorPanelBase::event(event);
}
