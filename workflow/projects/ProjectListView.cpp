/*
 * Shows the inbox's tree of project summaries as nested rows and keeps their texts, icon, sort
 * keys and padlocks in step with the summaries. Filling and updating both end in showValues, which
 * depends on the column keys and positions cached by readColumns and on the name format read at
 * the start of a fill. Values are chosen by column key, not by position. The static readers come
 * in pairs: one takes a handle and opens its own read access, the other takes an object already
 * opened, so that a whole row can be read under a single access.
 */
#include "workflow/projects/ProjectListView.h"

#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectListViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactText.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <array>
#include <cstdlib>
#include <cstring>

// These are column titles with their spaces, as getColumnWithText looks them up. The code that
// picks a value compares with keys such as "DueDate" instead, so renaming a column concerns both
// spellings.
char const* const ProjectListView::kDueDate = "Due Date";
char const* const ProjectListView::kName = "Name";
char const* const ProjectListView::kPercentComplete = "Percent Complete";
char const* const ProjectListView::kPrimaryContact = "Primary Contact";
char const* const ProjectListView::kProjectName = "Project Name";
char const* const ProjectListView::kPanelName = "ProjectsPanelBase";

XStringList ProjectListView::MdraggedProjectIDs;

namespace
{
bool isSummary(xcptref<SmartObject> const& object)
{
  return object && object->isDerivedFrom(ProjectSummary::GetType());
}

// Gives null for an object of another type, which callers use as the sign to fall back. The
// pointer refers to the object passed in and must not outlive the read access that object came
// from.
ProjectSummary const* summaryOf(SmartObject const& object)
{
  return object.isDerivedFrom(ProjectSummary::GetType()) ? static_cast<ProjectSummary const*>(&object) : nullptr;
}

QString utf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// A single empty name is not enough: no first name with the last name "Lee" is a real contact. The
// default contact's marker counts wherever it occurs in either name.
bool isDefaultContact(XString const& first, XString const& last)
{
  return (first.isEmpty() && last.isEmpty()) || first.find(Contact::kDefaultContact) >= 0 ||
         last.find(Contact::kDefaultContact) >= 0;
}
} // namespace

ProjectListView::ProjectListView(QWidget* parent, char const* name)
  : TaskListView(parent, name ? name : "ProjectListView")
{
  // Project rows differ from task rows in their pictures: they are measured.
  setRowsShareHeight(false);
  // The slot takes no row, so a double click opens every selected project and not just the one
  // under the pointer.
  connect(this, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &ProjectListView::openProjectDetails);
}

ProjectListView::~ProjectListView() = default;

// ---- Filling ----

void ProjectListView::CopyFromToList(VedureraZeraruvInbox& inbox, ProjectListView* list, XString2XStringMap* openMap)
{
  // Held over both the fetch and the fill, so that no other thread taking this mutex can change
  // the inbox between them.
  critical_section const held(inbox.getMutex());
  list->setAlignment();
  xcptref<SmartObject> const tree = inbox.getProjectTreeSummaries();
  // PopulateList only adds rows; whoever calls it directly has to empty the list first.
  list->clear();
  PopulateList(tree, list, inbox, openMap);
}

void ProjectListView::PopulateList(xcptref<SmartObject> tree, ProjectListView* list, VedureraZeraruvInbox& inbox,
                                   XString2XStringMap* openMap)
{
  // Both reads must precede the first row, because showValues works from the cached format and
  // columns. They also run for a null tree, which leaves an empty list ready for later updates.
  list->readNameFormat(inbox);
  list->readColumns();
  if (!tree)
    return;
  if (openMap)
    list->copyOpenMapFrom(*openMap);
  // One transaction for the whole fill: each read outside one would end a transaction of its own.
  SmartTransaction reading(inbox.getDB());
  Fill const filling(*list);
  // The loop header has no step because next() returns the current child and moves on.
  for (SmartIterator it = tree->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const summary = it.next(nullptr);
    auto* const row = static_cast<ProjectListViewItem*>(list->addToList(summary, nullptr, inbox, nullptr));
    // The sub-projects go under their project while it is out of the view and join it with it,
    // in one insertion instead of one each.
    list->takeItem(row);
    list->addChildrenToList(row, summary, inbox);
    list->insertItem(row);
  }
  // A second pass, made when every project has its sub-projects and showValues has already marked
  // the rows that are to stay closed.
  for (LegacyListViewItem* top = list->firstChild(); top; top = top->nextSibling())
    if (auto* const row = dynamic_cast<ProjectListViewItem*>(top))
      row->openWithChildren();
}

void ProjectListView::copyOpenMapFrom(XString2XStringMap& openMap)
{
  // The given map replaces the old one instead of being merged into it. A fill without a map does
  // not come here and so uses the states of the fill before.
  mOpenMap.removeAll();
  XMapIter it = openMap.getStartPosition();
  while (!it.isNull()) {
    char const* key = nullptr;
    char const* value = nullptr;
    openMap.getNextAssoc(it, &key, &value);
    mOpenMap.setAt(key, value);
  }
}

// Works depth first: if A holds B and B holds C, then C is placed under B before A's next child is
// read. The result tells only whether this summary has children; the recursive calls ignore it.
bool ProjectListView::addChildrenToList(ProjectListViewItem* row, xcptref<SmartObject> summary,
                                        VedureraZeraruvInbox& inbox)
{
  if (!summary || summary->getNumChildren() == 0)
    return false;
  for (SmartIterator it = summary->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    auto* const childRow = static_cast<ProjectListViewItem*>(addToList(child, nullptr, inbox, row));
    addChildrenToList(childRow, child, inbox);
  }
  return true;
}

ProjectListViewItem* ProjectListView::newSubProject(ProjectListViewItem* parent)
{
  return parent ? new ProjectListViewItem(parent) : new ProjectListViewItem(this);
}

LegacyListViewItem* ProjectListView::addToList(xcptref<SmartObject> summary, char const*,
                                               VedureraZeraruvInbox& inbox, LegacyListViewItem* parent)
{
  // A null parent, or one that is no project row, gives a null cast and therefore a top-level row.
  ProjectListViewItem* const row = newSubProject(dynamic_cast<ProjectListViewItem*>(parent));
  row->setDragEnabled(true);
  row->setDropEnabled(true);
  // The only call with joining set: a row is registered under its ID and checked against the open
  // map once, when it is created. Later updates leave both alone.
  showValues(row, summary, inbox, -1, true);
  return row;
}

void ProjectListView::updateItem(LegacyListViewItem* row, xcptref<SmartObject> summary, VedureraZeraruvInbox& inbox)
{
  // Besides the columns this drops the cached due-date and percent texts, so the row is formatted
  // afresh. The name format is not read again and stays that of the last fill.
  readColumns();
  if (auto* const projectRow = dynamic_cast<ProjectListViewItem*>(row))
    showValues(projectRow, summary, inbox, -1, false);
}

void ProjectListView::setDisplayData(unsigned char column, LegacyListViewItem* row, xcptref<SmartObject> summary,
                                     VedureraZeraruvInbox& inbox)
{
  if (auto* const projectRow = dynamic_cast<ProjectListViewItem*>(row))
    showValues(projectRow, summary, inbox, column, false);
}

// A negative column means the whole row. Column 0 on its own also renews the icon, sort keys, row
// data and padlocks, while any higher column changes nothing but its text.
void ProjectListView::showValues(ProjectListViewItem* row, xcptref<SmartObject> summary, VedureraZeraruvInbox& inbox,
                                 int only, bool joining)
{
  if (!summary)
    return;
  // Keeps the index into the keys valid when columns were added or removed since they were last
  // read.
  if (mColumnKeys.size() != size_t(columns()))
    readColumns();
  bool const firstColumn = only <= 0;
  XStringList padlocks;
  // The lambda bounds the read access: it ends before setDataForItem and setPadlocksForItem are
  // called, and the padlock IDs are carried out in the list declared above.
  bool const summaryRead = [&] {
    // The whole row is read under one access: every access takes the process lock.
    xcptref<SmartObject>::ReadAccess const reading(summary);
    SmartObject const& object = *reading;
    ProjectSummary const* const typed = summaryOf(object);
    if (joining) {
      XString const id = object.getXString(ProjectSummary::kProjectID, "");
      if (!id.isEmpty()) {
        registerRow(id, row);
        char const* const open = mOpenMap.lookup(id);
        // Only a stored value that is neither empty nor "1" keeps a row closed. A project missing
        // from the map is not marked.
        if (open && *open && std::strcmp(open, "1") != 0)
          row->keepClosed();
      }
    }
    // Read once for the column's text and its sort key.
    XString const storedPercent = object.getXString(ProjectSummary::kPercentComplete, "0");
    // With 5 columns, -1 runs from 0 to 4, while 3 runs for column 3 alone.
    for (int column = std::max(only, 0); column < (only < 0 ? columns() : only + 1); ++column) {
      char const* const key = mColumnKeys[size_t(column)].getConst();
      if (typed && std::strcmp(key, "DueDate") == 0)
        row->setText(column, mProjectTexts.dueDate(*typed).text);
      else if (std::strcmp(key, "PercentComplete") == 0 && !(typed && typed->isPerpetual()))
        row->setText(column, mProjectTexts.percent(storedPercent).text);
      else // The summary's texts are data, not words to translate.
        row->setText(column, utf8(valueOf(object, key, storedPercent.toFloat(), inbox, &mNameFormat)));
    }
    if (!firstColumn)
      return typed != nullptr;
    row->setPixmap(0, ProjectIconOf(&object));
    if (mDueDateColumn >= 0) {
      PTime none;
      none.setToTime0();
      // An object that is no project summary gets the key of time 0, so that every row has a key
      // to be sorted by.
      row->setSortKey(mDueDateColumn,
                      typed ? mProjectTexts.dueDate(*typed).key : ProjectListViewItem::DueDateKey(none));
    }
    if (mPercentColumn >= 0)
      row->setSortKey(mPercentColumn, mProjectTexts.percent(storedPercent).key);
    if (typed)
      typed->getPadlockIDlist(padlocks);
    return typed != nullptr;
  }();
  if (!firstColumn)
    return;
  setDataForItem(row, summary);
  // For any other kind of object no padlock IDs were read, so the row's padlocks are left as they
  // are instead of being emptied.
  if (summaryRead)
    setPadlocksForItem(row, padlocks);
}

// Has to run again whenever titles or their order change. A column that is not present leaves a
// negative position, which showValues tests before it sets a sort key.
void ProjectListView::readColumns()
{
  mProjectTexts.clear();
  mColumnKeys.clear();
  for (int column = 0; column < columns(); ++column)
    mColumnKeys.push_back(getSafeColumnTitle(static_cast<unsigned char>(column)));
  mDueDateColumn = getColumnWithText(kDueDate, true);
  mPercentColumn = getColumnWithText(kPercentComplete, true);
}

void ProjectListView::setAlignment()
{
  // Done once per list, by the first call, so later fills do not override an alignment set in the
  // meantime.
  if (mAlignmentSet)
    return;
  int const column = getColumnWithText(kPercentComplete, true);
  if (column >= 0)
    setColumnAlignment(column, Qt::AlignRight);
  mAlignmentSet = true;
}

// ---- Reading ----

XString ProjectListView::DueDateText(SmartObject const& summary)
{
  PTime due;
  if (auto const* const typed = summaryOf(summary))
    due = typed->getDueDate();
  else if (summary.isOfType(WorkflowProject::GetType()))
    due = static_cast<WorkflowProject const&>(summary).getDueDate();
  else
    return XString("none");
  // Unset and invalid dates both read as "none". The formatted text is checked as well, because
  // formatting can itself yield the invalid-time marker.
  if (due.isTimeSetTo0() || !due.isTimeValid())
    return XString("none");
  XString const text = due.toString(nullptr, PTime::kDefaultMaxDateStringLen);
  return text == PTime::kInvalidTimeFormat ? XString("none") : text;
}

XString ProjectListView::getValue(xcptref<SmartObject> summary, char const* key, VedureraZeraruvInbox& inbox,
                                  XString* nameFormat)
{
  xcptref<SmartObject>::ReadAccess const reading(summary);
  SmartObject const& object = *reading;
  return valueOf(object, key, object.getXString(ProjectSummary::kPercentComplete, "0").toFloat(), inbox, nameFormat);
}

// The percentage comes in as a number so that showValues can parse the stored text once for the
// row. The caller must hold read access to the summary for the whole call.
XString ProjectListView::valueOf(SmartObject const& summary, char const* key, float percent,
                                 VedureraZeraruvInbox& inbox, XString const* nameFormat)
{
  auto const* const typed = summaryOf(summary);
  if (std::strcmp(key, "DueDate") == 0)
    return DueDateText(summary);
  if (std::strcmp(key, kName) == 0 || std::strcmp(key, kProjectName) == 0)
    return typed ? typed->getProjectName() : XString();
  if (std::strcmp(key, "PercentComplete") == 0) {
    if (typed && typed->isPerpetual())
      return XString("--");
    XString text;
    text.fromFloat(percent, 2);
    return text;
  }
  // Matches any key containing "Primary", so it has to come after the exact comparisons. All such
  // columns show the one formatted name.
  if (std::strstr(key, "Primary"))
    return FormattedNameOf(inbox, summary, nameFormat);
  // The padlocks' column shows images only, and a summary has no value of that name.
  if (std::strcmp(key, "Security") == 0 && typed)
    return XString();
  // Any other key is taken as the name of a value in the summary itself; a column without such a
  // value stays empty.
  return summary.getXString(key, "");
}

XString ProjectListView::GetFormattedName(VedureraZeraruvInbox& inbox, xcptref<SmartObject> summary, char const*,
                                          XString* nameFormat)
{
  if (!summary)
    return XString("none");
  xcptref<SmartObject>::ReadAccess const reading(summary);
  return FormattedNameOf(inbox, *reading, nameFormat);
}

XString ProjectListView::FormattedNameOf(VedureraZeraruvInbox& inbox, SmartObject const& summary,
                                         XString const* nameFormat)
{
  XString const first = summary.getXString(ProjectSummary::kPrimaryFirstName, "");
  XString const last = summary.getXString(ProjectSummary::kPrimaryLastName, "");
  if (isDefaultContact(first, last))
    return XString("none");
  // A format passed in spares a look into the member's profile for each row, which is why the fill
  // reads it once beforehand.
  XString name = nameFormat ? *nameFormat : MemberProfile::GetNameFormat(inbox.getDB(), inbox.getMemberName());
  Stringer::Replace(name, "#FirstName#", first);
  Stringer::Replace(name, "#LastName#", last);
  // The other names are read only for a format that shows them: a long list writes many.
  if (name.find("#NickName#") >= 0)
    Stringer::Replace(name, "#NickName#", summary.getXString(ProjectSummary::kPrimaryNickName, ""));
  if (name.find("#VeskmemberName#") >= 0)
    Stringer::Replace(name, "#VeskmemberName#", summary.getXString(ProjectSummary::kPrimaryVeskMember, ""));
  if (name.find("#LastInitial#") >= 0)
    Stringer::Replace(name, "#LastInitial#", ContactText::Cut(last, 1));
  // Removes the comma left by an empty name: the format "#LastName#,#FirstName#" with only "Lee"
  // gives "Lee," and then "Lee".
  name.trimTrailing(',');
  return name;
}

bool ProjectListView::IsDefaultContact(xcptref<SmartObject> summary)
{
  return !summary || isDefaultContact(summary->getXString(ProjectSummary::kPrimaryFirstName, ""),
                                      summary->getXString(ProjectSummary::kPrimaryLastName, ""));
}

QPixmap ProjectListView::GetProjectIcon(xcptref<SmartObject> summary)
{
  if (!summary)
    return ProjectIconOf(nullptr);
  xcptref<SmartObject>::ReadAccess const reading(summary);
  return ProjectIconOf(reading.get());
}

QPixmap ProjectListView::ProjectIconOf(SmartObject const* summary)
{
  // By state (active, suspended, with error, closed), then perpetual; looked up once, as every row
  // shows one of them, and kept to the end of the process.
  using Icons = std::array<std::array<QPixmap, 2>, 4>;
  // The first call needs a running GUI application, as QPixmap cannot be used without one. Since
  // the table is held by a pointer and not deleted, no pixmap is destroyed at static teardown,
  // when the application object may be gone.
  static Icons const* const icons = [] {
    auto picture = [](char const* name) { return QtMIMEfactory::GetPixmap(QString::fromLatin1(name)); };
    return new Icons{{{picture("project.png"), picture("projectPerpetual.png")},
                      {picture("suspendedProject.png"), picture("suspendedProjectPerpetual.png")},
                      {picture("projectWithError.png"), picture("projectPerpetualWithError.png")},
                      {picture("closedProject.png"), picture("closedProjectPerpetual.png")}}};
  }();
  auto const* const project = summary ? summaryOf(*summary) : nullptr;
  if (!project)
    return (*icons)[ProjectSummary::kStateActive][0];
  // The status is used directly as an index, so it must lie between 0 and 3 and follow the table's
  // order; a new state needs its row there first. Status 1 on a perpetual project picks
  // suspendedProjectPerpetual.png.
  return (*icons)[project->getStatus()][project->isPerpetual() ? 1 : 0];
}

void ProjectListView::setProjectIcon(xcptref<SmartObject> summary, ProjectListViewItem* row)
{
  row->setPixmap(0, GetProjectIcon(summary));
}

bool ProjectListView::DoesProjectHaveCriticalError(xcptref<SmartObject> summary)
{
  return summary && summary->getUint8(ProjectSummary::kStatus, 0) == ProjectSummary::kStateWithError;
}

// Zero stands for an object that is no project summary, so callers cannot take it for a real ID.
unsigned long ProjectListView::getProjectID(xcptref<SmartObject> summary)
{
  return isSummary(summary) ? xcptref<ProjectSummary>(summary)->getProjectID() : 0;
}

// Empty for a top-level project too, whose parent in the tree is not another project summary.
XString ProjectListView::getParentProjectID(xcptref<SmartObject> summary)
{
  xcptref<SmartObject> const parent = summary ? summary->getParent(1) : xcptref<SmartObject>();
  return isSummary(parent) ? NameOf(parent) : XString();
}

xcptref<WorkflowProject> ProjectListView::GetProjectFromList(ProjectListView* list, VedureraZeraruvInbox& inbox)
{
  xcptref<SmartObject> const summary = ObjectOf(list->getFirstSelectedItem());
  if (!summary)
    return xcptref<WorkflowProject>();
  XString const id = summary->getXString(ProjectSummary::kProjectID, "");
  xcptref<SmartObject> const project = DadavediVuraraAPI(inbox).getProject(id, nullptr);
  if (!project)
    return xcptref<WorkflowProject>();
  // The loaded project is named by its ID here, and ProjectDigitalFileDlg::GetDigitalFilePath
  // later uses that name as the folder of a started project of the default contact.
  modify(project)->setName(id);
  return xcptref<WorkflowProject>(project);
}

// ---- Selection ----

void ProjectListView::selectProjectWithID(unsigned long id)
{
  // Rows are found by the text of their ID, so the number is first cut to 32 bits and turned into
  // a string.
  LegacyListViewItem* const row = getItemWithID(XString(uint32_t(id), false));
  if (!row)
    return;
  ensureItemVisible(row);
  setSelected(row, true);
  setFocus();
}

void ProjectListView::selectProjectsWithIDs(XStringList& ids)
{
  LegacyListViewItem* first = nullptr;
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    // Parsing and printing again brings each ID into the form the rows use: "007" becomes "7".
    // Text that does not start with a number becomes 0.
    XString const id(uint32_t(std::strtoul(ids.getAtIndex(i), nullptr, 10)), false);
    LegacyListViewItem* const row = getItemWithID(id);
    if (!row)
      continue;
    // Only the first row found is scrolled to; doing it for each would leave the view at the last
    // one. IDs without a row are passed over, and the focus moves only if at least one was found.
    if (!first) {
      first = row;
      ensureItemVisible(row);
    }
    setSelected(row, true);
  }
  if (first)
    setFocus();
}

void ProjectListView::openProjectDetails()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // Selected rows need not be adjacent, so the walk goes on to the end of the list and skips
  // unselected rows and those without a project summary.
  for (LegacyListViewItem* row = getFirstSelectedItem(); row; row = row->itemBelow()) {
    xcptref<SmartObject> const summary = row->isSelected() ? ObjectOf(row) : xcptref<SmartObject>();
    if (isSummary(summary))
      ProjectDetailsDlg::OpenProjectFromSummary(nullptr, inbox, xcptref<ProjectSummary>(summary));
  }
}
