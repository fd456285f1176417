/*
 * Builds the window in one pass from the constructor: first the two lists inside the splitter,
 * then the actions and the padlock button, then the tool bar that shows them, then the texts, and
 * last the signal connections. That order matters, because the tool bar needs finished actions,
 * the texts need the tool bar, and connecting last keeps signals raised during set-up away from
 * the slots. User input travels from an action or list signal to a virtual slot of this class, so
 * a derived class takes part by overriding the slot and makes no connection of its own for it.
 * Texts are kept apart from construction, so that a language change can set them again on the same
 * widgets.
 */
#include "workflow/projects/ProjectsPanelBase.h"

#include "workflow/projects/ProjectListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

namespace {

// The picture must not be null, since its first character is read; an empty name leaves the action
// without an icon. With a QActionGroup as parent, Qt also puts the new action into that group.
QAction* panelAction(QObject* parent, char const* name, char const* picture, bool toggle = false, bool on = false)
{
  auto* const action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  if (*picture)
    action->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // Checkable is set first, because the checked state has a visible effect only on a checkable
  // action. Plain commands keep both defaults and stay push buttons.
  action->setCheckable(toggle);
  action->setChecked(on);
  return action;
}

// Qt 3's action had a text (the tool bar's) and a menu text; the tool tip carries the accelerator.
void setActionTexts(QAction* action, QString const& text, QString const& menuText, QString const& toolTip,
                    QString const& accelerator, QString const& whatsThis)
{
  // The icon text is what a tool bar button shows, while the text is what a menu shows, with "&"
  // marking its mnemonic.
  action->setIconText(text);
  action->setText(menuText);
  // An empty tool tip falls back to the menu text exactly as given, so a "&" in it would be shown.
  // The view filters rely on this fallback, and their menu texts have none.
  action->setToolTip(toolTip.isEmpty() ? menuText : toolTip);
  // An empty accelerator makes an empty key sequence, which leaves the action without a key and
  // removes one set by an earlier call.
  action->setShortcut(QKeySequence(accelerator));
  action->setWhatsThis(whatsThis);
}

// Being outside the class, this calls the class's own tr, so that the sentence is looked up in the
// same translation context as the other texts. A translation must keep the %1: with "perpetual
// projects" the help starts "This icon includes perpetual projects on the list below."
QString viewFilterHelp(QString const& includes)
{
  return ProjectsPanelBase::tr(
           "This icon includes %1 on the list below. The icons of this group act as filters that can be toggled on "
           "or off: for example, clicking the \"Closed\" icon and the \"Active\" icon includes both closed and "
           "active projects.")
    .arg(includes);
}

} // namespace

// The members have to be created in this order, as later steps use earlier ones through plain
// pointers without null checks.
ProjectsPanelBase::ProjectsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  // The panel's host hides the status bar.
  statusBar();
  // Only a null name selects the default; an empty string counts as a given name and leaves the
  // object name empty.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectsPanelBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  qt_central_widget = new QWidget(this);
  qt_central_widget->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(qt_central_widget);
  ProjectsPanelBaseLayout = new QVBoxLayout(qt_central_widget);
  ProjectsPanelBaseLayout->setObjectName(QStringLiteral("ProjectsPanelBaseLayout"));
  ProjectsPanelBaseLayout->setContentsMargins(3, 3, 3, 3);
  ProjectsPanelBaseLayout->setSpacing(0);

  // A splitter takes in child widgets in the order in which they are made with it as parent. The
  // main list therefore becomes pane 0 at the top and the group box pane 1 below it; swapping
  // their creation would swap the panes.
  mProjectsPanelSplitter = new QSplitter(Qt::Vertical, qt_central_widget);
  mProjectsPanelSplitter->setObjectName(QStringLiteral("mProjectsPanelSplitter"));
  ProjectsPanelBaseLayout->addWidget(mProjectsPanelSplitter);
  mProjectList = makeList(mProjectsPanelSplitter, "mProjectList");

  mProjectList2Group = new QGroupBox(mProjectsPanelSplitter);
  mProjectList2Group->setObjectName(QStringLiteral("mProjectList2Group"));
  mProjectList2GroupLayout = new QVBoxLayout(mProjectList2Group);
  mProjectList2GroupLayout->setObjectName(QStringLiteral("mProjectList2GroupLayout"));
  mProjectList2GroupLayout->setContentsMargins(0, 0, 0, 0);
  mProjectList2GroupLayout->setSpacing(0);
  // A group box does not arrange its children by itself, so this list has to be added to the
  // group's layout explicitly, unlike the main list, which the splitter picks up through its
  // parent.
  mProjectList2 = makeList(mProjectList2Group, "mProjectList2");
  mProjectList2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  mProjectList2GroupLayout->addWidget(mProjectList2);

  mHelpButton = panelAction(this, "mHelpButton", "help24.png");
  mWhatsThisButton = panelAction(this, "mWhatsThisButton", "whatThis24.png");
  mTemplatesButton = panelAction(this, "mTemplatesButton", "projectTemplate24.png");
  mStartSubProjectButton = panelAction(this, "mStartSubProjectButton", "startSubProject24.png");
  mProjectDuviZovi = panelAction(this, "mProjectDuviZovi", "editDuviZovi24.png");
  mProjectDetailsButton = panelAction(this, "mProjectDetailsButton", "editProject24.png");
  // The group is not exclusive, so checking one padlock action does not uncheck another.
  mPadlockOptions = new QActionGroup(this);
  mPadlockOptions->setObjectName(QStringLiteral("mPadlockOptions"));
  mPadlockOptions->setExclusive(false);
  mPadlockButton = new QToolButton(this);
  mPadlockButton->setObjectName(QStringLiteral("mPadlockOptions_action_button"));
  // In this mode the arrow opens the menu, while a press on the button proper emits clicked, which
  // connectActions leads to onApplyPadlockClicked.
  mPadlockButton->setPopupMode(QToolButton::MenuButtonPopup);
  // setMenu does not take ownership, so the menu is made a child of the button and is deleted with
  // it.
  mPadlockButton->setMenu(new QMenu(mPadlockButton));
  // With the group as parent the action joins it at once, but membership does not put it in the
  // menu. That takes the separate addAction below, and the same holds for actions added to the
  // group later.
  mEditPadlockAction = panelAction(mPadlockOptions, "mEditPadlockAction", "newPadlock.png", true, false);
  mPadlockButton->menu()->addAction(mEditPadlockAction);
  mProjectDelete = panelAction(this, "mProjectDelete", "delete24.png");
  // The view filters start switched on. Their toggled signals are not connected yet, so no slot is
  // told of this first state; code that needs it must read it from the actions.
  mViewActive = panelAction(this, "mViewActive", "project24.png", true, true);
  mViewSuspended = panelAction(this, "mViewSuspended", "suspendedProject24.png", true, true);
  mViewWithError = panelAction(this, "mViewWithError", "projectWithError24.png", true, true);
  mViewClosed = panelAction(this, "mViewClosed", "closedProject24.png", true, true);
  mProjectCancel = panelAction(this, "mProjectCancel", "cancelProject24.png");
  mViewPerpetual = panelAction(this, "mViewPerpetual", "projectPerpetual24.png", true, true);
  mExport = panelAction(this, "mExport", "export24.png");
  mGenerateReport = panelAction(this, "mGenerateReport", "report24.png");

  fillToolbar();
  // Called from the constructor, this runs the version of this class even when a derived class
  // overrides it, because the derived part does not exist yet.
  languageChange();
  // The size is worked out after the texts and tool bar are in place, since they affect the
  // minimum hint. Width and height are compared separately: a hint of 700 by 300 would give 700 by
  // 472.
  resize(QSize(653, 472).expandedTo(minimumSizeHint()));
  connectActions();
}

// The widgets and actions are made with parents that lead back to this window, so Qt deletes them
// with it and nothing is released by hand.
ProjectsPanelBase::~ProjectsPanelBase() = default;

// Gives both lists the same columns and behaviour, which is what lets languageChange treat them
// alike. The caller still has to place the list in a layout where its parent does not do so.
ProjectListView* ProjectsPanelBase::makeList(QWidget* parent, char const* name)
{
  auto* const list = new ProjectListView(parent, name);
  // Made with their labels, so that each column starts as wide as its label.
  for (QString const& label : columnLabels())
    list->addColumn(label);
  list->setAcceptDrops(true);
  list->setFrameShape(QFrame::StyledPanel);
  list->setFrameShadow(QFrame::Sunken);
  // Extended selection lets the user mark several rows with Shift and Ctrl, so commands must
  // expect more than one selected project.
  list->setSelectionMode(LegacyListView::Extended);
  list->setAllColumnsShowFocus(true);
  list->setShowSortIndicator(true);
  list->setRootIsDecorated(true);
  return list;
}

void ProjectsPanelBase::fillToolbar()
{
  Toolbar = new QToolBar(this);
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, Toolbar);
  // The tool bar takes over the button here and returns the action that stands for it. Show or
  // hide the button through that action, since the tool bar controls the widget's own visibility.
  // The place it gets here is temporary, as the next call clears the bar and lays it out anew.
  mPadlockButtonAction = Toolbar->addWidget(mPadlockButton);
  addToolbarActions(false);
}

// May be called again at any time after fillToolbar to switch layouts. Small buttons give 16 items
// in four groups, big ones 7 items in three: details, report, sub-project and padlock, then
// templates, then the two helps.
void ProjectsPanelBase::addToolbarActions(bool big)
{
  // The padlock button's action is kept, so that the button is put back as it is.
  Toolbar->clear();
  Toolbar->addAction(mProjectDetailsButton);
  // Big buttons leave out what the list's menu also reaches, and the filters.
  if (!big)
    Toolbar->addAction(mProjectDuviZovi);
  Toolbar->addActions({mGenerateReport, mStartSubProjectButton, mPadlockButtonAction});
  // An action's shortcut works only through widgets the action has been added to, so for the items
  // left out here the keys depend on where else they have been added.
  if (!big) {
    Toolbar->addActions({mExport, mProjectCancel, mProjectDelete});
    Toolbar->addSeparator();
    Toolbar->addActions({mViewActive, mViewSuspended, mViewWithError, mViewPerpetual, mViewClosed});
  }
  Toolbar->addSeparator();
  Toolbar->addAction(mTemplatesButton);
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisButton, mHelpButton});
}

// The slots are virtual, and a connection through a member pointer still calls the override of the
// actual object. Must run only once, because a second run would make each signal call its slot
// twice.
void ProjectsPanelBase::connectActions()
{
  using Panel = ProjectsPanelBase;
  connect(mProjectDetailsButton, &QAction::triggered, this, &Panel::projectDetailsClicked);
  connect(mTemplatesButton, &QAction::triggered, this, &Panel::TemplatesButtonClicked);
  connect(mProjectDuviZovi, &QAction::triggered, this, &Panel::ProjectDuviZoviClicked);
  connect(mStartSubProjectButton, &QAction::triggered, this, &Panel::StartSubProjectButtonClicked);
  connect(mPadlockButton, &QToolButton::clicked, this, &Panel::onApplyPadlockClicked);
  connect(mProjectList, &LegacyListView::contextMenuRequested, this, &Panel::ProjectListContextMenuRequested);
  // selectionChanged is overloaded, and qOverload<> picks the form without arguments.
  connect(mProjectList, qOverload<>(&LegacyListView::selectionChanged), this, &Panel::ProjectListSelectionChanged);
  connect(mEditPadlockAction, &QAction::toggled, this, &Panel::onEditPadlockActionToggled);
  connect(mProjectDelete, &QAction::triggered, this, &Panel::ProjectDeleteActivated);
  // The filters use toggled rather than triggered, so their slots also run when code changes the
  // checked state, not just when the user clicks.
  connect(mViewClosed, &QAction::toggled, this, &Panel::ViewClosedToggled);
  connect(mViewWithError, &QAction::toggled, this, &Panel::ViewWithErrorToggled);
  connect(mViewSuspended, &QAction::toggled, this, &Panel::ViewSuspendedToggled);
  connect(mViewActive, &QAction::toggled, this, &Panel::ViewActiveToggled);
  connect(mWhatsThisButton, &QAction::triggered, this, &Panel::WhatsThisButtonActivated);
  connect(mProjectCancel, &QAction::triggered, this, &Panel::projectCancelActivated);
  connect(mHelpButton, &QAction::triggered, this, &Panel::onHelpClicked);
  connect(mViewPerpetual, &QAction::toggled, this, &Panel::ViewPerpetualToggled);
  connect(mExport, &QAction::triggered, this, &Panel::exportActivated);
  connect(mProjectList, &LegacyListView::returnPressed, this, &Panel::projectListReturnPressed);
  connect(mGenerateReport, &QAction::triggered, this, &Panel::generateReportActivated);
  // The second list reports only its context menu here; its selection changes and Return key are
  // not connected, so the selection slot follows the main list alone.
  connect(mProjectList2, &LegacyListView::contextMenuRequested, this, &Panel::projectList2ContextMenuRequested);
}

// Can run repeatedly, as it replaces texts and adds no widgets or columns. It needs the lists, the
// actions and the tool bar to exist already.
void ProjectsPanelBase::languageChange()
{
  setWindowTitle(tr("Projects"));
  QStringList const columns = columnLabels();
  for (ProjectListView* list : {mProjectList, mProjectList2}) {
    // Labels are matched to columns by index, so this relies on makeList having added its columns
    // from the same columnLabels list.
    for (int column = 0; column < columns.size(); ++column)
      list->setColumnText(column, columns[column]);
    list->showSyncingWithServer();
  }
  mProjectList2Group->setTitle(QString());
  mProjectsPanelSplitter->setWhatsThis(
    tr("This splitter allows the user to toggle back and forth between the primary project list and a secondary "
       "project list (which lists the exact same projects). Projects can be dragged and dropped between the two "
       "lists, which can make parentage and sub-project changes easier, especially when dealing with a large "
       "number of projects."));
  // This text and the next are shared by the help of both lists; only the remarks about icons and
  // dragging differ between them.
  QString const listHelp =
    tr("This list shows the projects of the department selected in the left pane: each project's name, due date, "
       "percentage complete, padlock permissions and primary contact.");
  QString const subProjectsHelp =
    tr("Sub-projects appear under their parent project. When a parent project is filtered out, its sub-project "
       "appears at the top level. A parent project closes only after its own tasks and those of its sub-projects "
       "are closed.");
  mProjectList->setWhatsThis(
    listHelp + tr("<br><br>The tool tips of the toolbar describe the project icons, and the toolbar's icons filter "
                  "the list.<br><br>") +
    subProjectsHelp +
    tr("<br><br>Dragging up the splitter bar below reveals a second list of the same projects; projects can be "
       "dragged between the two lists to change their parentage."));
  mProjectList2->setWhatsThis(listHelp + tr("<br><br>") + subProjectsHelp +
                              tr("<br><br>Projects can be dragged and dropped between this list and the list above "
                                 "to change their parentage."));
  // Where an action has a key, it is written twice, once inside the tool tip and once as the
  // accelerator. Change both together, or the tip will name a key that does nothing.
  setActionTexts(mHelpButton, tr("Help"), tr("&Help"), tr("On-line Help (F1)"), tr("F1"),
                 tr("Click here to view On-line Help for this tab"));
  setActionTexts(mWhatsThisButton, tr("What's This"), tr("Context-Sensitive Help"),
                 tr("Context-Sensitive Help (Ctrl+?)"), tr("Ctrl+?"),
                 tr("Click here to view to put the cursor in \"What's This\" help mode. You will be given specific "
                    "help on the next input item you click on."));
  setActionTexts(mTemplatesButton, tr("Templates"), tr("&Templates"), tr("Templates (Ctrl+T)"), tr("Ctrl+T"),
                 tr("Click here to access the <b>Template Creation</b> feature and screens.  This is considered an "
                    "advanced level feature and allows you to create workflow templates to be used for workflow "
                    "process projects."));
  setActionTexts(mStartSubProjectButton, tr("Sub-Project"), tr("Start S&ub-Project"),
                 tr("Start Sub-Project (Ctrl+Shift+S)"), tr("Ctrl+Shift+S"),
                 tr("Click here to create a <b>Sub-Project</b>  to the project that is selected on the display "
                    "below.  Clicking this button takes you to the Start Project screen that allows you to initiate "
                    "the sub-project."));
  setActionTexts(mProjectDuviZovi, tr("Time Slip"), tr("T&ime Slip"), tr("Time Slip (Ctrl+I)"), tr("Ctrl+I"),
                 tr("Click here to enter <b>Time Slip</b> information that is related to the selected project. This "
                    "feature tracks time that is devoted to an individual project."));
  setActionTexts(mProjectDetailsButton, tr("Details"), tr("&Details"), tr("Details (Ctrl+P)"), tr("Ctrl+P"),
                 tr("Click here to view the <b>Details</b> of the selected project."));
  // The padlock control is a button and not an action, so its texts are set directly. setText must
  // come before setShortcut: setting a button's text replaces its shortcut with the text's
  // mnemonic, and "Padlock" has none, so the reverse order would lose Ctrl+L.
  mPadlockButton->setText(tr("Padlock"));
  mPadlockButton->setToolTip(tr("Padlock (Ctrl+L)"));
  mPadlockButton->setShortcut(QKeySequence(tr("Ctrl+L")));
  mPadlockButton->setWhatsThis(
    tr("Click here to assign padlock persmissions to this project.<br><br>If no padlocks are currently established "
       "for this project clicking this button will take you to the Edit Padlock screen. If padlocks are currently "
       "established for this project then clicking this button will assign a padlock of the same type as this "
       "display to the project."));
  setActionTexts(mEditPadlockAction, tr("Edit Padlock"), tr("Edit Padlock"), tr("Edit Padlock"), QString(),
                 tr("Click here to add or edit padlock permissions for this project in the Edit Padlock screen."));
  setActionTexts(mProjectDelete, tr("Delete"), tr("Delete Project"), tr("Delete Project (Del)"), tr("Del"),
                 tr("Click here to <b>delete</b> the selected project from the list below. <br><br>Only individuals "
                    "that have been granted \"Delete\" level padlock permissions for the specific project are "
                    "allowed to delete a project."));
  // The empty third text makes the tool tip repeat "Show Active Projects", and the empty fourth
  // leaves the filter without a key. The other view filters are set up the same way.
  setActionTexts(mViewActive, tr("Show Active Projects"), tr("Show Active Projects"), QString(), QString(),
                 viewFilterHelp(tr("projects with a status of \"Active\"")));
  setActionTexts(mViewSuspended, tr("Show Suspended Projects"), tr("Show Suspended Projects"), QString(), QString(),
                 viewFilterHelp(tr("projects with a status of \"Suspended\"")));
  setActionTexts(mViewWithError, tr("Show Projects with Errors"), tr("Show Projects with Errors"), QString(),
                 QString(), viewFilterHelp(tr("projects with a status of \"Project with Error\"")));
  setActionTexts(mViewClosed, tr("Show Closed Projects"), tr("Show Closed Projects"), QString(), QString(),
                 viewFilterHelp(tr("projects with a status of \"Closed\"")));
  setActionTexts(mProjectCancel, tr("Cancel"), tr("Cancel Project"), tr("Cancel Project (Ctrl+Shift+X)"),
                 tr("Ctrl+Shift+X"),
                 tr("Click here to <b>cancel</b> the selected projects from the list below. <br><br>Only individuals "
                    "that have been granted \"Administrator\" level padlock permissions for the specific projects "
                    "are allowed to cancel them. Cancelling a project essentially deletes all tasks which have not "
                    "been closed and closes the project."));
  setActionTexts(mViewPerpetual, tr("Show Perpetual Projects"), tr("Show Perpetual Projects"), QString(), QString(),
                 viewFilterHelp(tr("perpetual projects")));
  setActionTexts(mExport, tr("Export"), tr("Export Project"), tr("Export Project (Ctrl+E)"), tr("Ctrl+E"),
                 tr("Click here to <b>export</b> the selected project from the list below. "));
  setActionTexts(mGenerateReport, tr("Report"), tr("Generate Report"), tr("Generate Report (Ctrl+Shift+R)"),
                 tr("Ctrl+Shift+R"),
                 tr("Click here to add/select from a list of reports to generate for the selected project(s)."));
  // The main window's built-in menu for showing and hiding tool bars lists this bar under its
  // window title.
  Toolbar->setWindowTitle(tr("Toolbar"));
}

// The order fixes the column numbers, from 0 for the project name to 4 for the primary contact, so
// moving a label also moves the meaning of those numbers. The list is built on each call, and so
// is in the current language.
QStringList ProjectsPanelBase::columnLabels()
{
  return {tr("Project Name"), tr("Security"), tr("Due Date"), tr("Percent Complete"), tr("Primary Contact")};
}

void ProjectsPanelBase::WhatsThisButtonActivated()
{
  // The next click on a widget or action shows the "What's This" text that languageChange gave it.
  QWhatsThis::enterWhatsThisMode();
}

// The form's other slots do nothing; the panel overrides them.
void ProjectsPanelBase::projectDetailsClicked() {}
void ProjectsPanelBase::ProjectDuviZoviClicked() {}
void ProjectsPanelBase::StartSubProjectButtonClicked() {}
void ProjectsPanelBase::TemplatesButtonClicked() {}
void ProjectsPanelBase::onApplyPadlockClicked() {}
void ProjectsPanelBase::ProjectListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
// Runs for selection changes in the main list only.
void ProjectsPanelBase::ProjectListSelectionChanged() {}
void ProjectsPanelBase::onEditPadlockActionToggled(bool) {}
void ProjectsPanelBase::ProjectDeleteActivated() {}
// connectActions ties no signal to this slot, nor to onEditPadlocks, onDetachFromParentSecondPane
// or reactivateProjects; they run only when connected or called from elsewhere.
void ProjectsPanelBase::onRemoveAllPadlocks() {}
void ProjectsPanelBase::onEditPadlocks() {}
void ProjectsPanelBase::ViewClosedToggled(bool) {}
void ProjectsPanelBase::ViewWithErrorToggled(bool) {}
void ProjectsPanelBase::ViewSuspendedToggled(bool) {}
void ProjectsPanelBase::ViewActiveToggled(bool) {}
void ProjectsPanelBase::projectCancelActivated() {}
void ProjectsPanelBase::onHelpClicked() {}
void ProjectsPanelBase::ViewPerpetualToggled(bool) {}
void ProjectsPanelBase::exportActivated() {}
void ProjectsPanelBase::projectListReturnPressed(LegacyListViewItem*) {}
void ProjectsPanelBase::generateReportActivated() {}
void ProjectsPanelBase::projectList2ContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectsPanelBase::onDetachFromParentSecondPane() {}
void ProjectsPanelBase::reactivateProjects() {}
