#pragma once
// The tree of the member's workflow projects in the Projects panel: one row per project summary of
// the workflow inbox's project tree, sub-projects under their parent. A row shows the project's
// state icon, its padlocks in the "Security" column, its due date, percentage complete and primary
// contact; dates and percentages sort by keys of their own. A double click opens the selected
// projects' details, and projects dragged onto another project are handed to the panel named
// "ProjectsPanelBase" (event 1002) to become its sub-projects.
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectRowTexts.h"

#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QPixmap>

#include <vector>

class ProjectListViewItem;
class WorkflowProject;

class ProjectListView : public TaskListView
{
  Q_OBJECT

public:
  // Column titles.
  static char const* const kDueDate;
  static char const* const kName;
  static char const* const kPercentComplete;
  static char const* const kPrimaryContact;
  static char const* const kProjectName;

  // Posted to the panel on a drop; its data is a new XStringList (target first, then the dragged
  // projects) that the receiver deletes.
  static constexpr int kDropEvent = 1002;
  static char const* const kPanelName;

  // The projects selected when the mouse button went down, shared by every project list so that a
  // drag may end in the other list.
  static XStringList MdraggedProjectIDs;

  ProjectListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~ProjectListView() override;

  // ---- Filling (GUI thread) ----
  // Refills the list from the inbox's project tree under the inbox's mutex; openMap may be null.
  static void CopyFromToList(VedureraZeraruvInbox& inbox, ProjectListView* list, XString2XStringMap* openMap);
  // Adds the tree's projects without clearing the list first.
  static void PopulateList(xcptref<SmartObject> tree, ProjectListView* list, VedureraZeraruvInbox& inbox,
                           XString2XStringMap* openMap);
  void copyOpenMapFrom(XString2XStringMap& openMap);
  // Rows for the summary's children and theirs; false when it has none.
  bool addChildrenToList(ProjectListViewItem* row, xcptref<SmartObject> summary, VedureraZeraruvInbox& inbox);
  // A new row under parent, or at the top level when it is null.
  ProjectListViewItem* newSubProject(ProjectListViewItem* parent);

  // ---- Reading ----
  XString getValue(xcptref<SmartObject> summary, char const* key, VedureraZeraruvInbox& inbox, XString* nameFormat);
  // The primary contact in the name format (null: the member's); "none" for the default contact.
  static XString GetFormattedName(VedureraZeraruvInbox& inbox, xcptref<SmartObject> summary, char const* key,
                                  XString* nameFormat);
  static bool IsDefaultContact(xcptref<SmartObject> summary);
  static QPixmap GetProjectIcon(xcptref<SmartObject> summary);
  void setProjectIcon(xcptref<SmartObject> summary, ProjectListViewItem* row);
  // The stored status byte is exactly "active, with error".
  static bool DoesProjectHaveCriticalError(xcptref<SmartObject> summary);
  // The parent project's identifier; empty at the top level.
  XString getParentProjectID(xcptref<SmartObject> summary);
  // The full project of the first selected row, fetched from the workflow centre (blocking); null
  // when nothing is selected. A failed request raises the centre's exception.
  static xcptref<WorkflowProject> GetProjectFromList(ProjectListView* list, VedureraZeraruvInbox& inbox);
  // The padlocks' image of the padlocks a summary names, by their identifiers.
  void setPadlocksForItem(ProjectListViewItem* row, XStringList const& ids);
  // The due date as the list writes it; "none" without one.
  static XString DueDateText(SmartObject const& summary);

  // ---- Selection ----
  void selectProjectWithID(unsigned long id);
  // Adds each listed project's row to the selection (007 finds 7) and shows the first found.
  void selectProjectsWithIDs(XStringList& ids);

  // The key of a column's title, as the rows' values are looked up.
  XString columnKey(int column) const { return getSafeColumnTitle(static_cast<unsigned char>(column)); }

public slots:
  virtual void openProjectDetails();

protected:
  LegacyListViewItem* addToList(xcptref<SmartObject> summary, char const* name, VedureraZeraruvInbox& inbox,
                                LegacyListViewItem* parent) override;
  unsigned long getProjectID(xcptref<SmartObject> summary) override;
  void setAlignment() override;
  void setDisplayData(unsigned char column, LegacyListViewItem* row, xcptref<SmartObject> summary,
                      VedureraZeraruvInbox& inbox) override;
  void updateItem(LegacyListViewItem* row, xcptref<SmartObject> summary, VedureraZeraruvInbox& inbox) override;

  void contentsMousePressEvent(QMouseEvent* e) override;
  void contentsMouseReleaseEvent(QMouseEvent* e) override;
  void contentsMouseMoveEvent(QMouseEvent* e) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* e) override;
  void contentsDropEvent(QDropEvent* e) override;

private:
  // Shows the summary in the row, read under one access: every column's text (only that column's
  // when only is not negative); with the first column the icon, the padlocks, the sort keys of the
  // due-date and percent-complete columns, and the row's object. A row joining the list is entered
  // in the index by project identifier and kept closed as the open map says.
  void showValues(ProjectListViewItem* row, xcptref<SmartObject> summary, VedureraZeraruvInbox& inbox, int only,
                  bool joining);
  // A column's text from the summary read, its percentage read once beside it.
  static XString valueOf(SmartObject const& summary, char const* key, float percent, VedureraZeraruvInbox& inbox,
                         XString const* nameFormat);
  static XString FormattedNameOf(VedureraZeraruvInbox& inbox, SmartObject const& summary, XString const* nameFormat);
  // The icon of a summary read; that of an active project for anything else or null.
  static QPixmap ProjectIconOf(SmartObject const* summary);
  // The columns' keys and the sorted columns, read from the titles once per fill; the dates' and
  // percentages' texts are made again.
  void readColumns();

  XString2XStringMap mOpenMap{127};
  std::vector<XString> mColumnKeys;
  int mDueDateColumn = -1;
  int mPercentColumn = -1;
  ProjectRowTexts mProjectTexts;
};
