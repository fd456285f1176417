/*
 * Shows a collection of workflow actions as list rows and runs the copy, cut, delete, paste, new
 * and view commands on it. The stored collection is what counts: a command changes it or the
 * clipboard, and CopyFromToList then rebuilds the rows through addToList, which asks getValue for
 * each column's text. Commands on the selection gather it in a temporary container that must be
 * emptied before it is shattered, so that the actions survive it. Clipboard and delete commands
 * report an XException in a message box, while the two dialog commands share afterEditing.
 */
#include "workflow/templates/ActionListView.h"

#include "workflow/templates/ActionSelectorDlg.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>

namespace {

// Compared with a column's title exactly, case included. A column titled otherwise gets its text
// from the base class.
char const* const kWhenKey = "When";
char const* const kPerformKey = "PerformThisAction";

} // namespace

ActionListView::ActionListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
  // Rows keep the store's order; the legacy list view would sort them on the first column.
  setSorting(-1);
}

ActionListView::~ActionListView() = default;

// ---- Row texts ----

SmartListViewItem* ActionListView::addToList(xcptref<Action> action, VedureraZeraruvInbox& inbox)
{
  // The row is made only once the first column's text is known, so a list without columns adds
  // nothing and returns null.
  SmartListViewItem* row = nullptr;
  for (int column = 0; column < columns(); ++column) {
    XString const text = getValue(action, getSafeColumnTitle(static_cast<unsigned char>(column)).getConst(), inbox);
    if (!row) {
      // Placing each row after the present last one makes the order of the calls the order on
      // screen.
      auto* const last = static_cast<SmartListViewItem*>(lastItem());
      row = last ? new SmartListViewItem(this, last) : new SmartListViewItem(this);
      setActionIcon(row);
    }
    // The finished text is looked up as a whole, so "Upon Completion" can be translated; a text
    // with no entry comes back unchanged.
    row->setText(column, QCoreApplication::translate("QtListView", text.getConst()));
  }
  if (row)
    setDataForItem(row, action);
  return row;
}

XString ActionListView::getValue(xcptref<Action> action, char const* key, VedureraZeraruvInbox& inbox)
{
  std::string_view const column(key);
  if (column == kWhenKey)
    return getStartTimeText(action, inbox);
  if (column == kPerformKey)
    return getActionTypeText(action, inbox);
  return SmartListView::getValue(action, key);
}

XString ActionListView::getActionTypeText(xcptref<Action> action, VedureraZeraruvInbox&)
{
  switch (action->getActionType()) {
  case Action::kDelivery:
    return XString("Delivery");
  case Action::kStartProject:
    return XString("Start Project");
  case Action::kOpenFile:
    return XString("Open File");
  case Action::kSelectContact:
    return XString("Select Contact");
  case Action::kTransferTask:
    return XString("Transfer Task");
  // Any type not named above is shown as "Close".
  default:
    return XString("Close");
  }
}

XString ActionListView::getStartTimeText(xcptref<Action> action, VedureraZeraruvInbox& inbox)
{
  XString text;
  switch (action->getStartTime()) {
  case Action::kAfter: {
    uint32_t count = 1;
    uint32_t unit = 0;
    XString time;
    action->getAfterValues(count, unit, time);
    // With a count of 3 and the time 143000 this reads "After 3", the unit, then "02:30:00 PM";
    // without a time the text ends after the unit and a blank. The temporary strings behind
    // getConst live only until the end of the statement, so their pointers must not be kept.
    text << "After " << count << " " << getAfterEveryComboText(unit).getConst() << " "
         << (time.isEmpty() ? "" : convertTimeToDisplay(time).getConst());
    break;
  }
  case Action::kEvery: {
    int32_t count = 0;
    uint32_t unit = 0;
    XString time;
    action->getEveryValues(count, unit, time);
    text << "Every ";
    // A count of -1 leaves the number out. Another negative count gets its sign by hand because
    // the amount is written unsigned: -2 becomes "-" and then 2.
    if (count != -1)
      text << (count < 0 ? "-" : "") << static_cast<uint32_t>(std::labs(count));
    text << " " << getAfterEveryComboText(unit).getConst() << " "
         << (time.isEmpty() ? "" : convertTimeToDisplay(time).getConst());
    break;
  }
  case Action::kOn:
    text << "On " << getOnTextValues(action->getOnValues(), inbox).getConst();
    break;
  case Action::kUponCompletion:
    text << "Upon Completion";
    break;
  case Action::kTaskDblClicked:
    text << "When Double-Clicked";
    break;
  case Action::kUponCriticalError:
    text << "Upon Critical Error";
    break;
  case Action::kTaskSuspended:
    text << "When Suspended";
    break;
  case Action::kTaskReactivated:
    text << "When Reactivated";
    break;
  case Action::kTaskMadeAvailable:
    text << "When Made Available";
    break;
  case Action::kTaskReassigned:
    text << "When Re-assigned";
    break;
  case Action::kUponAssignmentNotification:
    text << "Upon Assignment Notification";
    break;
  default:
    text << "Upon Assignment";
    break;
  }
  return text;
}

XString ActionListView::getAfterEveryComboText(unsigned long unit)
{
  XStringList units;
  Action::GetEveryDisplay(units);
  // The unit is an index into the display list; one past its end gives an empty text instead of a
  // bad access.
  return unit < units.getLength() ? XString(units.getAtIndex(static_cast<uint32_t>(unit))) : XString();
}

XString ActionListView::convertTimeToDisplay(XString const& time)
{
  std::string const digits(time.getConst());
  // Expects six digits, hours, minutes and seconds; anything shorter is shown as it stands, and
  // characters after the sixth are ignored.
  if (digits.size() < 6)
    return XString(digits.c_str());
  int const hour = std::atoi(digits.substr(0, 2).c_str());
  bool const morning = hour < 12;
  std::string shown = digits.substr(0, 2);
  // Midnight and noon are the special cases: 000500 becomes "12:05:00 AM", and 123000 keeps its 12
  // and becomes "12:30:00 PM". From 13 on 12 is taken off and the zero kept, so 143005 becomes
  // "02:30:05 PM".
  if (hour == 0) {
    shown = "12";
  } else if (hour > 12) {
    char twelve[16];
    std::snprintf(twelve, sizeof twelve, "%02d", hour - 12);
    shown = twelve;
  }
  shown += ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2) + (morning ? " AM" : " PM");
  return XString(shown.c_str());
}

XString ActionListView::getOnTextValues(PTime const& time, VedureraZeraruvInbox& inbox)
{
  // The format is the member's own, so the same action can read differently for two members.
  XString const format = MemberProfile::GetTimeFormatString(inbox.getDB(), inbox.getMemberName().getConst());
  return time.toString(format.getConst(), PTime::kDefaultMaxDateStringLen);
}

XString ActionListView::getCheckedDaysTextValues(XString const& mask)
{
  std::string const days(mask.getConst());
  std::string names;
  // The position in the mask is the day number: "0100010" gives the names of days 1 and 5.
  // Characters past the seventh are ignored.
  for (size_t day = 0; day < days.size() && day < 7; ++day)
    if (days[day] == '1')
      names += std::string(PTime::GetDayOfWeekName(static_cast<uint32_t>(day))) + ", ";
  // Cuts the last ", "; with no day set there is nothing to cut, and the result is empty.
  if (!names.empty())
    names.resize(names.size() - 2);
  return XString(names.c_str());
}

void ActionListView::setActionIcon(SmartListViewItem* item)
{
  item->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("action.png")));
}

// ---- Commands ----

void ActionListView::showFailure(char const* caption, char const* text)
{
  ModalQuestion::Box(QMessageBox::Critical, nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
}

void ActionListView::CopyFromToList(xcptref<SmartObject> actions, ActionListView* list, VedureraZeraruvInbox& inbox)
{
  // Selection, current row and scroll position must be read before clear, which takes them away
  // with the rows. They are restored by name because the rows themselves are new objects.
  XStringList selected;
  list->getSelectedNames(selected);
  XString const current = list->getCurrentName();
  int const x = list->contentsX();
  int const y = list->contentsY();
  list->clear();
  // Null actions leave the list empty.
  if (actions) {
    for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(nullptr);
      // Only actions are rows; anything else kept there is passed over.
      if (child && child->isDerivedFrom(Action::GetType()))
        list->addToList(xcptref<Action>(child), inbox);
    }
  }
  list->selectItemsWithSmartNames(selected, false);
  if (!current.isEmpty())
    list->setItemWithSmartNameAsCurrent(current.getConst());
  // Comes last, so that selecting rows or making one current cannot leave the view scrolled
  // elsewhere.
  list->setContentsPos(x, y);
}

xcptref<SmartObject> ActionListView::selectedActions(ActionListView* list, VedureraZeraruvInbox& inbox)
{
  // The caller takes over the container and must empty and shatter it, as CopyActions and
  // removeActions do.
  SmartTransaction const gathering(inbox.getDB());
  xcptref<SmartObject> const container(new SmartObject());
  list->getSelectedCollection(container, false, false);
  return container;
}

void ActionListView::CopyActions(ActionListView* list, VedureraZeraruvInbox& inbox)
{
  try {
    xcptref<SmartObject> const container = selectedActions(list, inbox);
    VedureraZeraruv::SaveToActionClipboard(inbox.getDB(), inbox.getMemberName().getConst(), container);
    // The transaction in selectedActions ended with that call, so changing the container needs
    // another.
    SmartTransaction const dropping(inbox.getDB());
    // The actions stay where they are: only the container goes.
    modify(container)->deleteChildren();
    modify(container)->shatter();
  } catch (XException const& failure) {
    showFailure("Cannot Copy Actions", failure.what());
  }
}

void ActionListView::removeActions(ActionListView* list, xcptref<SmartObject> actions,
                                   xcptref<SmartObject> container, VedureraZeraruvInbox& inbox)
{
  {
    SmartTransaction const removing(inbox.getDB());
    // The names must be read while the container still has its children; they are all that is left
    // afterwards to find the actions in the collection. The block ends the transaction before the
    // list is rebuilt.
    XStringList names;
    container->getChildNames(names);
    // The container only borrowed the actions: it lets go of them before they leave the collection.
    modify(container)->deleteChildren();
    modify(container)->shatter();
    modify(actions)->deleteChildrenWithNames(names);
  }
  CopyFromToList(actions, list, inbox);
}

void ActionListView::CutActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox)
{
  try {
    xcptref<SmartObject> const container = selectedActions(list, inbox);
    // The clipboard first: a failure there removes nothing.
    VedureraZeraruv::SaveToActionClipboard(inbox.getDB(), inbox.getMemberName().getConst(), container);
    removeActions(list, actions, container, inbox);
  } catch (XException const& failure) {
    showFailure("Cannot Cut Actions", failure.what());
  }
}

void ActionListView::DeleteActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox)
{
  try {
    removeActions(list, actions, selectedActions(list, inbox), inbox);
  } catch (XException const& failure) {
    showFailure("Cannot Delete Actions", failure.what());
  }
}

void ActionListView::PasteActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox)
{
  try {
    xcptref<SmartObject> const clipboard =
      VedureraZeraruv::GetFromActionClipboard(inbox.getDB(), inbox.getMemberName().getConst());
    // Without a clipboard the collection and the rows stay as they are.
    if (!clipboard)
      return;
    {
      SmartTransaction const pasting(inbox.getDB());
      XString name;
      // Every pasted action is offered under this one name, taken from the present time;
      // addUniqueChild keeps them apart.
      name << PTime().getDate();
      for (SmartIterator it = clipboard->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<SmartObject> const child = it.next(nullptr);
        // Only actions are pasted among actions.
        if (child && child->isDerivedFrom(Action::GetType()))
          modify(actions)->addUniqueChild(name.getConst(), child->deepClone(true));
      }
      // The pasted actions are deep clones, so they do not depend on the clipboard object
      // shattered here.
      modify(clipboard)->shatter();
    }
    CopyFromToList(actions, list, inbox);
  } catch (XException const& failure) {
    showFailure("Cannot Paste Actions", failure.what());
  }
}

void ActionListView::afterEditing(int result, QWidget* parent, xcptref<SmartObject> actions, ActionListView* list,
                                  VedureraZeraruvInbox& inbox)
{
  // A cancelled dialog causes neither a rebuild nor an event.
  if (result != QDialog::Accepted)
    return;
  CopyFromToList(actions, list, inbox);
  // The event is posted, not sent, so the parent handles it after this command has returned to the
  // event loop. Qt owns and deletes it.
  if (parent)
    QCoreApplication::postEvent(parent, new QEvent(QEvent::Type(kActionsChangedEvent)));
}

void ActionListView::NewAction(QWidget* parent, xcptref<SmartObject> actions, ActionListView* list,
                               VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, char const* folderPath,
                               char const* fileOwner, char const* caption, ProjectDigitalFileDlg* relatedItems)
{
  int result = QDialog::Rejected;
  {
    // The inner block destroys the dialog before the list is rebuilt.
    ActionSelectorDlg dialog(actions, inbox, project, folderPath, fileOwner, caption, 0, relatedItems);
    result = ModalQuestion::Run(&dialog);
  }
  afterEditing(result, parent, actions, list, inbox);
}

void ActionListView::ViewAction(QWidget* parent, xcptref<SmartObject> actions, xcptref<Action> action,
                                ActionListView* list, VedureraZeraruvInbox& inbox, char const* folderPath,
                                char const* fileOwner, char const* caption, uint8_t readOnly,
                                ProjectDigitalFileDlg* relatedItems)
{
  // Only a caller asking for an editable view, 0, is switched to 2 and told why; any other value
  // is passed on unchanged and without the message.
  if (action->hasBeenScheduled() && readOnly == 0) {
    readOnly = 2;
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Action cannot be modified"),
                       QStringLiteral("This action has already been scheduled, therefore it cannot be modified.\n"
                                      "Action details will be displayed in read-only mode.\nIf you do not want this "
                                      "action to be launched, you can delete it from the Action Scheduler tab."));
  }
  int result = QDialog::Rejected;
  {
    ActionSelectorDlg dialog(action, inbox, folderPath, fileOwner, caption, readOnly, relatedItems);
    result = ModalQuestion::Run(&dialog);
  }
  afterEditing(result, parent, actions, list, inbox);
}
