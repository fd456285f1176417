/*
 * Builds the main window's form: a tab widget holding one placeholder page, the actions, and the
 * File, Edit and Help menus. The constructor creates the widgets and actions without visible
 * texts, lets languageChange fill those in, and connects the signals at the end. A triggered
 * action or a change of tab then ends in a virtual slot, whose body here is empty; VeskofficeDlg
 * derives from this class and overrides these slots with the real work. The derived class also
 * reaches into the shared members directly, for instance to replace the placeholder page, rename
 * the exit item or enable Undo.
 */
#include "agent/VeskofficeDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

VeskofficeDlgBase::VeskofficeDlgBase(QWidget* parent, char const* name, Qt::WindowFlags f)
  : QMainWindow(parent, f)
{
  // A null name and an empty one both fall back to the class name, so the form has an object name
  // in either case.
  setObjectName(name && *name ? QString::fromUtf8(name) : QStringLiteral("VeskofficeDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  centralWidgetOfForm = new QWidget(this);
  centralWidgetOfForm->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(centralWidgetOfForm);
  VeskofficeDlgBaseLayout = new QHBoxLayout(centralWidgetOfForm);
  VeskofficeDlgBaseLayout->setObjectName(QStringLiteral("VeskofficeDlgBaseLayout"));
  mSkillSetTabs = new QTabWidget(centralWidgetOfForm);
  mSkillSetTabs->setObjectName(QStringLiteral("mSkillSetTabs"));
  mSkillSetTabs->setTabPosition(QTabWidget::South);
  // Stands in until skill sets are loaded. VeskofficeDlg::loadSkillSets takes out page 0, compares
  // it with this pointer, then deletes it and sets the pointer to null, so the placeholder has to
  // be the first page.
  tab = new QWidget(mSkillSetTabs);
  tab->setObjectName(QStringLiteral("tab"));
  mSkillSetTabs->addTab(tab, QString());
  VeskofficeDlgBaseLayout->addWidget(mSkillSetTabs);

  // The actions must exist before the menus below take them in and before languageChange, which
  // goes through them by pointer.
  exitAction = makeAction("exitAction", false);
  editUndoAction = makeAction("editUndoAction", true);
  editRedoAction = makeAction("editRedoAction", true);
  editCutAction = makeAction("editCutAction", true);
  editCopyAction = makeAction("editCopyAction", true);
  editPasteAction = makeAction("editPasteAction", true);
  editFindAction = makeAction("editFindAction", true);
  editFindAgainAction = makeAction("editFindAgainAction", false);
  editFindAgainReverseAction = makeAction("editFindAgainReverseAction", false);
  editIndexedFindAction = makeAction("editIndexedFindAction", false);
  editConnectionsAction = makeAction("editConnectionsAction", false);
  editOptionsAction = makeAction("editOptionsAction", false);
  editAutoCorrectAction = makeAction("editAutoCorrectAction", false);
  editPasswordAction = makeAction("editPasswordAction", false);
  helpContentsAction = makeAction("helpContentsAction", false);
  helpGettingStartedAction = makeAction("helpGettingStartedAction", false);
  helpAboutAction = makeAction("helpAboutAction", false);
  helpIndexAction = makeAction("helpIndexAction", false);
  helpVeskServiceLnkAction = makeAction("helpVeskServiceLnkAction", false);
  // These four start greyed and are switched by the enableEdit slots as VeskofficeDlg implements
  // them. Paste has no such slot and stays enabled.
  editUndoAction->setEnabled(false);
  editRedoAction->setEnabled(false);
  editCutAction->setEnabled(false);
  editCopyAction->setEnabled(false);
  // In no menu: its accelerator works through the window.
  addAction(editFindAgainReverseAction);

  mMainMenuBar = new QMenuBar(this);
  mMainMenuBar->setObjectName(QStringLiteral("mMainMenuBar"));
  setMenuBar(mMainMenuBar);
  // QMenuBar::addMenu does not take ownership of a menu, so the window is given as parent here and
  // deletes it.
  fileMenu = new QMenu(this);
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  fileMenu->addSeparator();
  fileMenu->addAction(exitAction);
  editMenu = new QMenu(this);
  editMenu->setObjectName(QStringLiteral("editMenu"));
  editMenu->addAction(editUndoAction);
  editMenu->addAction(editRedoAction);
  editMenu->addSeparator();
  editMenu->addAction(editCutAction);
  editMenu->addAction(editCopyAction);
  editMenu->addAction(editPasteAction);
  editMenu->addSeparator();
  editMenu->addAction(editFindAction);
  editMenu->addAction(editFindAgainAction);
  editMenu->addAction(editIndexedFindAction);
  editMenu->addSeparator();
  editMenu->addAction(editConnectionsAction);
  editMenu->addAction(editOptionsAction);
  editMenu->addAction(editAutoCorrectAction);
  editMenu->addAction(editPasswordAction);
  helpMenu = new QMenu(this);
  helpMenu->setObjectName(QStringLiteral("helpMenu"));
  helpMenu->addAction(helpContentsAction);
  helpMenu->addSeparator();
  helpMenu->addAction(helpGettingStartedAction);
  helpMenu->addAction(helpAboutAction);
  mMainMenuBar->addMenu(fileMenu);
  mMainMenuBar->addMenu(editMenu);
  mMainMenuBar->addMenu(helpMenu);

  // Needs the tab page, the actions and the three menus in place, as it uses them all. It runs
  // before the resize so that the minimum size is worked out with the real texts.
  languageChange();
  // Each dimension takes the larger value: a minimum hint of 900 x 500 would give a window of 900
  // x 600.
  resize(QSize(800, 600).expandedTo(minimumSizeHint()));

  // The lambdas call virtual slots when the action fires, by which time the derived object is
  // complete, so its overrides run.
  connect(exitAction, &QAction::triggered, this, [this] { exitVesk(); });
  connect(editUndoAction, &QAction::triggered, this, [this] { editUndo(); });
  connect(editRedoAction, &QAction::triggered, this, [this] { editRedo(); });
  connect(editCutAction, &QAction::triggered, this, [this] { editCut(); });
  connect(editCopyAction, &QAction::triggered, this, [this] { editCopy(); });
  connect(editPasteAction, &QAction::triggered, this, [this] { editPaste(); });
  connect(editFindAction, &QAction::triggered, this, [this] { editFind(); });
  connect(editFindAgainAction, &QAction::triggered, this, [this] { editFindAgain(); });
  connect(editFindAgainReverseAction, &QAction::triggered, this, [this] { editFindAgainReverse(); });
  connect(editIndexedFindAction, &QAction::triggered, this, [this] { editIndexedFind(); });
  connect(editConnectionsAction, &QAction::triggered, this, [this] { showConnections(); });
  connect(editOptionsAction, &QAction::triggered, this, [this] { showOptions(); });
  connect(editAutoCorrectAction, &QAction::triggered, this, [this] { editAutoCorrect(); });
  connect(editPasswordAction, &QAction::triggered, this, [this] { editPasswordActionActivated(); });
  connect(helpContentsAction, &QAction::triggered, this, [this] { helpContents(); });
  connect(helpGettingStartedAction, &QAction::triggered, this, [this] { helpGettingStarted(); });
  connect(helpAboutAction, &QAction::triggered, this, [this] { helpAbout(); });
  connect(helpVeskServiceLnkAction, &QAction::triggered, this, [this] { helpVeskServiceLnk(); });
  // Connected last: adding the placeholder above already changes the current tab, and that must
  // not be told as the selection of a skill set.
  connect(mSkillSetTabs, &QTabWidget::currentChanged, this, &VeskofficeDlgBase::currentTabChanged);
}

// Nothing is deleted by hand: the widgets, menus and actions are children of the window or of its
// widgets, and Qt deletes them with it.
VeskofficeDlgBase::~VeskofficeDlgBase() = default;

// Gives an action that the window owns, still without text or shortcut. Either way it has no
// picture, as the icon passed is empty.
QAction* VeskofficeDlgBase::makeAction(char const* name, bool withIconSet)
{
  auto* const action = withIconSet ? new QAction(QIcon(), QString(), this) : new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Sets every text anew from its source string, so it also overwrites a title or an exit item that
// was renamed since.
void VeskofficeDlgBase::languageChange()
{
  setWindowTitle(tr("no skillsets loaded"));
  mSkillSetTabs->setTabText(mSkillSetTabs->indexOf(tab), tr("no skillsets loaded"));

  // Qt keeps one text for a button and its menu item: the menu text, whose "&" marks the key.
  struct Texts
  {
    // The text serves as icon text and tool tip, menuText as the action's own text; a null
    // accelerator means no shortcut.
    QAction* action;
    char const* text;
    char const* menuText;
    char const* accelerator;
  };
  // VeskofficeDlg::renameExitItem finds its item by the leading "E&xit", so that beginning must
  // stay as it is.
  Texts const texts[] = {
    {exitAction, "E&xit Vesk", "E&xit Vesk", nullptr},
    {editUndoAction, "Undo", "&Undo", "Ctrl+Z"},
    {editRedoAction, "Redo", "&Redo", "Ctrl+Y"},
    {editCutAction, "Cu&t", "Cu&t", "Ctrl+X"},
    {editCopyAction, "&Copy", "&Copy", "Ctrl+C"},
    {editPasteAction, "Paste", "&Paste", "Ctrl+V"},
    {editFindAction, "Find", "&Find...", "Ctrl+F"},
    {editFindAgainAction, "Find Again", "Find &Again", "F3"},
    {editFindAgainReverseAction, "Find Again Reverse", "Find Again &Reverse", "Shift+F3"},
    {editIndexedFindAction, "Document Search...", "Document &Search...", "Ctrl+Shift+?"},
    {editConnectionsAction, "Co&nnections...", "Co&nnections...", nullptr},
    {editOptionsAction, "&Options...", "&Options...", nullptr},
    {editAutoCorrectAction, "Auto-Correct", "Auto-Correct", nullptr},
    {editPasswordAction, "Password...", "Password...", nullptr},
    {helpContentsAction, "Contents", "&Contents...", nullptr},
    {helpGettingStartedAction, "&Getting Started...", "&Getting Started...", nullptr},
    {helpAboutAction, "About", "&About...", nullptr},
    {helpIndexAction, "Index", "&Index...", nullptr},
    {helpVeskServiceLnkAction, "&Vesk Service Link...", "&Vesk Service Link...", nullptr},
  };
  for (Texts const& each : texts) {
    each.action->setText(tr(each.menuText));
    // Set explicitly, since Qt would otherwise derive it from the menu text: "Document &Search..."
    // would become "Document Search" and lose its dots.
    each.action->setIconText(tr(each.text));
    // A tool tip does not interpret the key mark, so "Cu&t" becomes "Cut".
    each.action->setToolTip(QString(tr(each.text)).remove(QLatin1Char('&')));
    // The empty sequence clears a shortcut set earlier.
    each.action->setShortcut(each.accelerator ? QKeySequence(tr(each.accelerator)) : QKeySequence());
  }
  fileMenu->setTitle(tr("&File"));
  editMenu->setTitle(tr("&Edit"));
  helpMenu->setTitle(tr("&Help"));
}

// Qt passes -1 once the last tab is gone, which becomes an empty label. Otherwise the tab's text
// goes on unchanged, and VeskofficeDlg uses it as the skill set's name for look-ups and events, so
// it is more than a caption.
void VeskofficeDlgBase::currentTabChanged(int index)
{
  tabSelected(index >= 0 ? mSkillSetTabs->tabText(index) : QString());
}

// Empty defaults, so that the form can be built without the program's logic behind it.
void VeskofficeDlgBase::editCopy() {}
void VeskofficeDlgBase::editCut() {}
void VeskofficeDlgBase::editFind() {}
void VeskofficeDlgBase::editPaste() {}
void VeskofficeDlgBase::editRedo() {}
void VeskofficeDlgBase::editUndo() {}
void VeskofficeDlgBase::exitVesk() {}
void VeskofficeDlgBase::helpAbout() {}
void VeskofficeDlgBase::helpContents() {}
void VeskofficeDlgBase::showConnections() {}
void VeskofficeDlgBase::showOptions() {}
void VeskofficeDlgBase::tabSelected(QString const&) {}
void VeskofficeDlgBase::viewPreferences() {}
void VeskofficeDlgBase::dumpSmartObjects() {}
void VeskofficeDlgBase::dumpSmartObjectsSummary() {}
// Without an override the four edit actions stay disabled, as the constructor left them.
void VeskofficeDlgBase::enableEditCopy(bool) {}
void VeskofficeDlgBase::enableEditCut(bool) {}
void VeskofficeDlgBase::enableEditRedo(bool) {}
void VeskofficeDlgBase::enableEditUndo(bool) {}
void VeskofficeDlgBase::dumpSmartObjectsSummaryInListView() {}
void VeskofficeDlgBase::dumpSnapshotDelta() {}
void VeskofficeDlgBase::snapshotSmartObjects1() {}
void VeskofficeDlgBase::snapshotSmartObjects2() {}
void VeskofficeDlgBase::helpGettingStarted() {}
void VeskofficeDlgBase::helpVeskServiceLnk() {}
void VeskofficeDlgBase::editFindAgain() {}
void VeskofficeDlgBase::editFindAgainReverse() {}
void VeskofficeDlgBase::editAutoCorrect() {}
void VeskofficeDlgBase::editIndexedFind() {}
void VeskofficeDlgBase::editPasswordActionActivated() {}
