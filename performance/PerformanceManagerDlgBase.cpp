/*
 * Builds the window in its constructor, wires the tool bar's actions and the tree's selection to
 * slots, and leaves the texts to languageChange. The slots for opening, saving, reports, help and
 * selection are virtual and connected once here, so a derived window changes what an action does
 * by overriding, without a connection of its own. Copying and printing are carried out here, the
 * first from a picture of the window and the second from the chart's frame buffer. The widgets and
 * actions have to exist before languageChange runs, as it uses them without a check.
 */
#include "performance/PerformanceManagerDlgBase.h"

#include "chart3d/QtPerformanceGraph.h"
#include "chart3d/QtPerformanceGraphWidget.h"
#include "controls/QtMIMEfactory.h"
#include "performance/GraphListView.h"
#include "platform/modal/ModalQuestion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

PerformanceManagerDlgBase::PerformanceManagerDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QMainWindow(parent, fl)
{
  // A null name falls back to the class name, so the window can still be found by object name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PerformanceManagerDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  PerformanceManagerDlgBaseLayout = new QGridLayout(central);
  PerformanceManagerDlgBaseLayout->setObjectName(QStringLiteral("PerformanceManagerDlgBaseLayout"));
  PerformanceManagerDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  PerformanceManagerDlgBaseLayout->setSpacing(6);

  // A splitter lines up its children in the order they are created: the tree, made first, stands
  // on the left and Layout9 with title and chart on the right.
  Splitter7 = new QSplitter(Qt::Horizontal, central);
  Splitter7->setObjectName(QStringLiteral("Splitter7"));
  mReportsTree = new GraphListView(Splitter7, "mReportsTree");
  mReportsTree->addColumn(tr("Performance Graphs"));
  mReportsTree->setRootIsDecorated(true);

  Layout9 = new QWidget(Splitter7);
  Layout9->setObjectName(QStringLiteral("Layout9"));
  Layout9Layout = new QVBoxLayout(Layout9);
  Layout9Layout->setObjectName(QStringLiteral("Layout9Layout"));
  Layout9Layout->setContentsMargins(0, 0, 0, 0);
  Layout9Layout->setSpacing(6);
  // Made without a parent; addLayout below hands it to Layout9Layout, which then owns it.
  Layout8 = new QHBoxLayout();
  Layout8->setObjectName(QStringLiteral("Layout8"));
  mPerfgraphTitle = new QLabel(Layout9);
  mPerfgraphTitle->setObjectName(QStringLiteral("mPerfgraphTitle"));
  mPerfgraphTitle->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont titleFont(QStringLiteral("Arial"), 16);
  titleFont.setWeight(QFont::Bold);
  mPerfgraphTitle->setFont(titleFont);
  // Plain text keeps a title that holds markup characters such as '<' from being read as rich
  // text.
  mPerfgraphTitle->setTextFormat(Qt::PlainText);
  mPerfgraphTitle->setAlignment(Qt::AlignCenter);
  mPerfgraphTitle->setWordWrap(true);
  // The title may wrap, but no higher than 50 pixels, so a long one cannot squeeze out the chart.
  mPerfgraphTitle->setMaximumHeight(50);
  Layout8->addWidget(mPerfgraphTitle);
  Layout9Layout->addLayout(Layout8);
  tPerformanceGraph2 = new QtPerformanceGraph(Layout9, "tPerformanceGraph2");
  tPerformanceGraph2->setMinimumWidth(200);
  // With tracking on, the widget gets mouse moves while no button is held. Without focus, a click
  // on it leaves the keyboard with whatever had it.
  tPerformanceGraph2->setMouseTracking(true);
  tPerformanceGraph2->setFocusPolicy(Qt::NoFocus);
  Layout9Layout->addWidget(tPerformanceGraph2);
  PerformanceManagerDlgBaseLayout->addWidget(Splitter7, 0, 0);

  // Each row holds a reference to the member pointer itself, so the loop below sets the members; a
  // plain pointer here would leave them unset.
  struct Made
  {
    QAction*& action;
    char const* name;
    char const* icon;
  } const made[] = {
    {mOpenAction, "mOpenAction", "open.png"},       {mSaveAsAction, "mSaveAsAction", "save.png"},
    {mCutAction, "mCutAction", "cut.png"},          {mCopyAction, "mCopyAction", "copy.png"},
    {mPasteAction, "mPasteAction", "paste.png"},    {mPrintAction, "mPrintAction", "print.png"},
    {mReportsAction, "mReportsAction", "report.png"}, {mWhatsThisAction, "mWhatsThisAction", "whatThis.png"},
    {mHelpAction, "mHelpAction", "help.png"},
  };
  for (Made const& each : made) {
    each.action = new QAction(this);
    each.action->setObjectName(QLatin1String(each.name));
    each.action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(each.icon))));
  }
  // Cut and paste are shown but disabled, and have no slot connected below.
  mCutAction->setEnabled(false);
  mPasteAction->setEnabled(false);

  Toolbar = new QToolBar(this);
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, Toolbar);
  Toolbar->addAction(mOpenAction);
  Toolbar->addAction(mSaveAsAction);
  Toolbar->addSeparator();
  Toolbar->addAction(mCutAction);
  Toolbar->addAction(mCopyAction);
  Toolbar->addAction(mPasteAction);
  Toolbar->addSeparator();
  Toolbar->addAction(mPrintAction);
  Toolbar->addAction(mReportsAction);
  Toolbar->addSeparator();
  Toolbar->addAction(mWhatsThisAction);
  Toolbar->addAction(mHelpAction);

  // Comes after the last action is made and before the signals are connected. Although virtual,
  // the call runs this class's version: during this constructor no override of a derived class is
  // in force yet, so a derived window has to set its own texts itself.
  languageChange();
  // Takes the larger value of each dimension: a minimum hint of 640 x 300 would give 640 x 432.
  resize(QSize(590, 432).expandedTo(minimumSizeHint()));

  // A pointer to a virtual member still calls the override, so connecting the same signal again in
  // a derived class would run its slot twice.
  connect(mOpenAction, &QAction::triggered, this, &PerformanceManagerDlgBase::onOpenActivated);
  connect(mSaveAsAction, &QAction::triggered, this, &PerformanceManagerDlgBase::onSaveActivated);
  connect(mCopyAction, &QAction::triggered, this, &PerformanceManagerDlgBase::copyPicture);
  connect(mPrintAction, &QAction::triggered, this, &PerformanceManagerDlgBase::printChart);
  connect(mReportsAction, &QAction::triggered, this, &PerformanceManagerDlgBase::onGenerateReport);
  connect(mWhatsThisAction, &QAction::triggered, this, &PerformanceManagerDlgBase::onWhatsThisActivated);
  connect(mHelpAction, &QAction::triggered, this, &PerformanceManagerDlgBase::onHelpActivated);
  // The signal is overloaded; qOverload picks the form that passes the item.
  connect(mReportsTree, qOverload<LegacyListViewItem*>(&LegacyListView::selectionChanged), this,
          &PerformanceManagerDlgBase::selectionChanged);
}

// Nothing to delete by hand: the widgets and actions descend from the window and go with it.
PerformanceManagerDlgBase::~PerformanceManagerDlgBase() = default;

QObject* PerformanceManagerDlgBase::qObject()
{
  return this;
}

// Can run again to renew the texts, but it also empties the tree down to the placeholder item, so
// a tree already filled has to be reloaded afterwards.
void PerformanceManagerDlgBase::languageChange()
{
  setWindowTitle(tr("Performance Manager"));
  mReportsTree->setColumnText(0, tr("Performance Graphs"));
  mReportsTree->setWhatsThis(
    tr("This is a display of the departments, groups, and sub-levels of the groups that comprise the company's "
       "workforce.\n\nTo view the hierarchy and different sublevels, either click on the plus sign to the left of "
       "a folder or double click on the folder."));
  clearTree();
  (new LegacyListViewItem(mReportsTree))->setText(0, tr("syncing with server..."));
  mPerfgraphTitle->setText(tr("Corporate Performance Graph"));
  Toolbar->setWindowTitle(tr("Tools"));

  // A null key means no shortcut, and a null tip or whatsThis an empty text. The tip serves as
  // both tool tip and status tip.
  struct Texts
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* key;
    char const* tip;
    char const* whatsThis;
  } const texts[] = {
    {mOpenAction, "Open", "&Open", "Ctrl+O", "Open",
     "Click this button to open a performance file that has been saved to your digital folder."},
    {mSaveAsAction, "Save As", "&Save As...", "Ctrl+S", nullptr,
     "Click this button to save the performance information to your digital folder."},
    {mCutAction, "Cut", "Cu&t", "Ctrl+X", "Cut", nullptr},
    {mCopyAction, "Copy", "&Copy", "Ctrl+C", "Copy", "Click this button to copy this dialog to the clipboard."},
    {mPasteAction, "Paste", "&Paste", "Ctrl+V", "Paste", nullptr},
    {mPrintAction, "Print", "&Print...", "Ctrl+P", nullptr, "Click this button to print the performance graph."},
    {mReportsAction, "Report", "Report", nullptr, "Report", "Click this button to generate reports."},
    {mWhatsThisAction, "Action", "Action", nullptr, "Context Sensitive Help", "Click this button to show What's This."},
    {mHelpAction, "Action", "Action", nullptr, "On-Line Help", nullptr},
  };
  for (Texts const& each : texts) {
    // Qt 3's action had a text for tool buttons and a menu text: the menu text is the action's
    // text here, the plain one its icon text.
    each.action->setText(tr(each.menuText));
    each.action->setIconText(tr(each.text));
    each.action->setShortcut(each.key ? QKeySequence(tr(each.key)) : QKeySequence());
    // For an empty tool tip Qt shows one derived from the action's text, so Save As and Print
    // still have one, while their status tip stays empty.
    each.action->setToolTip(each.tip ? tr(each.tip) : QString());
    each.action->setStatusTip(each.tip ? tr(each.tip) : QString());
    each.action->setWhatsThis(each.whatsThis ? tr(each.whatsThis) : QString());
  }
}

void PerformanceManagerDlgBase::clearTree()
{
  // Blocks the tree's signals until the end of this method, then restores the earlier state, so a
  // caller that had blocked them already keeps them blocked.
  QSignalBlocker const quiet(mReportsTree);
  mReportsTree->clear();
}

void PerformanceManagerDlgBase::selectionChanged(LegacyListViewItem*)
{
  qWarning("PerformanceManagerDlgBase::selectionChanged(QListViewItem*): Not implemented yet");
}

void PerformanceManagerDlgBase::setPerfgraphTitle()
{
  qWarning("PerformanceManagerDlgBase::setPerfgraphTitle(): Not implemented yet");
}

void PerformanceManagerDlgBase::onGenerateReport()
{
  qWarning("PerformanceManagerDlgBase::onGenerateReport(): Not implemented yet");
}

void PerformanceManagerDlgBase::onOpenActivated()
{
  qWarning("PerformanceManagerDlgBase::onOpenActivated(): Not implemented yet");
}

void PerformanceManagerDlgBase::onSaveActivated()
{
  qWarning("PerformanceManagerDlgBase::onSaveActivated(): Not implemented yet");
}

void PerformanceManagerDlgBase::onWhatsThisActivated()
{
  qWarning("PerformanceManagerDlgBase::onWhatsThisActivated(): Not implemented yet");
}

void PerformanceManagerDlgBase::onHelpActivated()
{
  qWarning("PerformanceManagerDlgBase::onHelpActivated(): Not implemented yet");
}

void PerformanceManagerDlgBase::copyPicture()
{
  // Grabs the whole window, tool bar and tree included, not just the chart.
  QApplication::clipboard()->setPixmap(grab());
}

void PerformanceManagerDlgBase::printChart()
{
  // Taken before the dialog opens, so the print shows the chart as it was when printing was asked
  // for.
  QImage const picture = tPerformanceGraph2->graphWidget->grabFramebuffer();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  QPrintDialog dialog(&printer, this);
  // Cancelling leaves before a painter is opened on the printer, so no print job is started.
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  QPainter painter(&printer);
  QRect const page = painter.viewport();
  // Fits the picture to the page without distorting it: 400 x 300 on a page of 4000 x 6000 becomes
  // 4000 x 3000, drawn from the top left corner.
  QSize const size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), size), picture);
}
