#pragma once
// ActionListView: the scheduled actions of one project or task, one row per action saying in
// words when it runs and what it does ("After 2 Days 02:30:00 PM", "Transfer Task"). Its statics
// are the panels' commands on the list: refill it, copy, cut, paste and delete actions through
// the member's action clipboard, and create or view one in the action editor dialog. A command
// that changed the actions refills the list, keeping selection, current row and scroll by name;
// the new and view commands then post kActionsChangedEvent to the parent widget. A failure of the
// object store reaches the member as a box.
#include "objectwidgets/SmartListView.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <cstdint>

class Action;
class PTime;
class ProjectDigitalFileDlg;
class SmartListViewItem;
class VedureraZeraruvInbox;
class WorkflowProject;

class ActionListView : public SmartListView
{
public:
  // Posted to the parent widget when the editor changed the actions.
  static constexpr int kActionsChangedEvent = 1021;

  explicit ActionListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~ActionListView() override;

  // The row of the action, after the last one.
  SmartListViewItem* addToList(xcptref<Action> action, VedureraZeraruvInbox& inbox);
  // The text of the column with that key: "When", "PerformThisAction", or the action's value.
  XString getValue(xcptref<Action> action, char const* key, VedureraZeraruvInbox& inbox);
  static XString getActionTypeText(xcptref<Action> action, VedureraZeraruvInbox& inbox);
  static XString getStartTimeText(xcptref<Action> action, VedureraZeraruvInbox& inbox);
  // Empty for a unit outside the 28 of "Every".
  static XString getAfterEveryComboText(unsigned long unit);
  // "143000" reads "02:30:00 PM".
  static XString convertTimeToDisplay(XString const& time);
  static XString getOnTextValues(PTime const& time, VedureraZeraruvInbox& inbox);
  // Seven "0" or "1", Sunday first: the marked days' names joined by ", ".
  static XString getCheckedDaysTextValues(XString const& mask);
  static void setActionIcon(SmartListViewItem* item);

  static void CopyFromToList(xcptref<SmartObject> actions, ActionListView* list, VedureraZeraruvInbox& inbox);
  static void CopyActions(ActionListView* list, VedureraZeraruvInbox& inbox);
  static void CutActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox);
  static void DeleteActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox);
  static void PasteActions(ActionListView* list, xcptref<SmartObject> actions, VedureraZeraruvInbox& inbox);
  static void NewAction(QWidget* parent, xcptref<SmartObject> actions, ActionListView* list,
                        VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, char const* folderPath,
                        char const* fileOwner, char const* caption, ProjectDigitalFileDlg* relatedItems);
  static void ViewAction(QWidget* parent, xcptref<SmartObject> actions, xcptref<Action> action, ActionListView* list,
                         VedureraZeraruvInbox& inbox, char const* folderPath, char const* fileOwner,
                         char const* caption, uint8_t readOnly, ProjectDigitalFileDlg* relatedItems);

private:
  // A new container holding the selected rows' actions under their names.
  static xcptref<SmartObject> selectedActions(ActionListView* list, VedureraZeraruvInbox& inbox);
  // Removes the container's actions from the collection, breaks the container up, refills.
  static void removeActions(ActionListView* list, xcptref<SmartObject> actions, xcptref<SmartObject> container,
                            VedureraZeraruvInbox& inbox);
  static void showFailure(char const* caption, char const* text);
  // The editor's answer: refill and tell the parent when accepted.
  static void afterEditing(int result, QWidget* parent, xcptref<SmartObject> actions, ActionListView* list,
                           VedureraZeraruvInbox& inbox);
};
