/*
 * Builds the report window and turns user input into calls of virtual slots, which are empty here.
 * The constructor creates the browser, the actions and the bars, lets languageChange give them
 * texts and shortcuts, and then makes the connections. Links take another way than the actions: an
 * event filter on the browser and its viewport finds the link under a click or an Enter key and
 * hands it to openLink.
 */
#include "performance/ReportDisplayDlgBase.h"

#include "controls/ProgramResourceDocument.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QVBoxLayout>

namespace
{
// icon may be null for an action without a picture. Texts and shortcut come later from
// languageChange, and the owner deletes the action.
QAction* makeAction(QObject* owner, char const* name, char const* icon)
{
  auto* action = new QAction(owner);
  action->setObjectName(QLatin1String(name));
  if (icon)
    action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(icon))));
  return action;
}
} // namespace

ReportDisplayDlgBase::ReportDisplayDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QMainWindow(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ReportDisplayDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  // A main window keeps its own layout for bars and docks, so the browser's layout goes onto a
  // central widget instead.
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  ReportDisplayDlgBaseLayout = new QVBoxLayout(central);
  ReportDisplayDlgBaseLayout->setObjectName(QStringLiteral("ReportDisplayDlgBaseLayout"));
  ReportDisplayDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ReportDisplayDlgBaseLayout->setSpacing(6);
  mTextBrowser = new QTextBrowser(central);
  mTextBrowser->setObjectName(QStringLiteral("mTextBrowser"));
  ProgramResourceDocument::InstallIn(mTextBrowser);
  // Links are the window's to follow, never the browser's.
  mTextBrowser->setOpenLinks(false);
  ReportDisplayDlgBaseLayout->addWidget(mTextBrowser);

  mSaveAsAction = makeAction(this, "mSaveAsAction", "save.png");
  mPrintAction = makeAction(this, "mPrintAction", "print.png");
  mWhatsThisAction = makeAction(this, "mWhatsThisAction", "whatThis.png");
  mHelpAction = makeAction(this, "mHelpAction", "help.png");
  mFindAction = makeAction(this, "mFindAction", "search.png");
  mFindAgainAction = makeAction(this, "mFindAgainAction", "searchAgain.png");
  // It has no place on the tool bar, and a shortcut works only for an action that some widget
  // holds, so it has to be added to the window itself.
  mFindAgainReverseAction = makeAction(this, "mFindAgainReverseAction", nullptr);
  // Reached only through its key.
  addAction(mFindAgainReverseAction);

  mToolBar = new QToolBar(this);
  mToolBar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, mToolBar);
  mToolBar->addAction(mPrintAction);
  mToolBar->addAction(mSaveAsAction);
  mToolBar->addSeparator();
  mToolBar->addAction(mFindAction);
  mToolBar->addAction(mFindAgainAction);
  mToolBar->addSeparator();
  mToolBar->addAction(mWhatsThisAction);
  mToolBar->addAction(mHelpAction);
  // The first call creates the status bar, so it is there before the window is sized.
  statusBar();

  // Uses the tool bar and every action, so all of them must exist by now.
  languageChange();
  resize(QSize(549, 563).expandedTo(minimumSizeHint()));

  connect(mHelpAction, &QAction::triggered, this, &ReportDisplayDlgBase::onHelpActionActivated);
  connect(mWhatsThisAction, &QAction::triggered, this, &ReportDisplayDlgBase::onWhatsThisActionActivated);
  connect(mPrintAction, &QAction::triggered, this, &ReportDisplayDlgBase::onPrintActionActivated);
  connect(mSaveAsAction, &QAction::triggered, this, &ReportDisplayDlgBase::onSaveAsActionActivated);
  connect(mFindAction, &QAction::triggered, this, &ReportDisplayDlgBase::onFindActionActivated);
  connect(mFindAgainAction, &QAction::triggered, this, &ReportDisplayDlgBase::onFindAgainActionActivated);
  connect(mFindAgainReverseAction, &QAction::triggered, this,
          &ReportDisplayDlgBase::onFindAgainReverseActionActivated);
  // A scroll area gets its mouse events through the viewport and its key events itself, so the
  // filter has to sit on both.
  mTextBrowser->installEventFilter(this);
  mTextBrowser->viewport()->installEventFilter(this);
}

ReportDisplayDlgBase::~ReportDisplayDlgBase() = default;

void ReportDisplayDlgBase::languageChange()
{
  setWindowTitle(tr("Report"));
  setWhatsThis(tr("Click this button to display On-Line help."));
  mToolBar->setWindowTitle(tr("Tools"));

  // One row for each action. A null key means no shortcut, and a null help text leaves What's This
  // empty.
  struct Texts
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* key;
    char const* tip;
    char const* whatsThis;
  } const texts[] = {
    {mSaveAsAction, "Save As", "&Save As...", "Ctrl+S", nullptr, "Click this button to save the report."},
    {mPrintAction, "Print", "&Print...", "Ctrl+P", nullptr, "Click this button to print the report."},
    {mWhatsThisAction, "Action", "Action", nullptr, "Context Sensitive Help",
     "Click here to put the cursor in \"What's This\" help mode.  You will be given specific help on the next "
     "item you click on."},
    {mHelpAction, "Action", "Action", nullptr, "On-Line Help", "Click here to view on-line help for this screen."},
    {mFindAction, "Find", "&Find...", "Ctrl+F", nullptr, nullptr},
    {mFindAgainAction, "Find Again", "Find &Again", "F3", nullptr, nullptr},
    {mFindAgainReverseAction, "Find Again Reverse", "Find Again &Reverse", "Shift+F3", nullptr, nullptr},
  };
  for (Texts const& each : texts) {
    // Qt 3's action had a text for tool buttons and a menu text; the menu text is the action's text
    // here, and the plain text its icon text.
    each.action->setText(tr(each.menuText));
    each.action->setIconText(tr(each.text));
    each.action->setShortcut(each.key ? QKeySequence(tr(each.key)) : QKeySequence());
    // Without a tip the tool tip falls back to the plain text, but the status tip stays empty.
    // Save As shows "Save As" as its tool tip and nothing in the status bar; the help action shows
    // "On-Line Help" in both.
    each.action->setToolTip(each.tip ? tr(each.tip) : tr(each.text));
    each.action->setStatusTip(each.tip ? tr(each.tip) : QString());
    each.action->setWhatsThis(each.whatsThis ? tr(each.whatsThis) : QString());
  }
}

// Both branches only try to fill link. If it stays empty, the event goes on as usual, so
// scrolling, selecting and typing are not disturbed.
bool ReportDisplayDlgBase::eventFilter(QObject* watched, QEvent* event)
{
  QString link;
  if (watched == mTextBrowser->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto const* release = static_cast<QMouseEvent*>(event);
    // A release that ends a drag leaves a selection and does not count as a click. The event was
    // sent to the viewport, so its position is already in the coordinates that anchorAt expects.
    if (release->button() == Qt::LeftButton && !mTextBrowser->textCursor().hasSelection())
      link = mTextBrowser->anchorAt(release->position().toPoint());
  } else if (watched == mTextBrowser && event->type() == QEvent::KeyPress) {
    // Moving to a link with Tab selects its text, which is why Enter counts only while there is a
    // selection.
    int const key = static_cast<QKeyEvent*>(event)->key();
    QTextCursor const cursor = mTextBrowser->textCursor();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cursor.hasSelection())
      link = cursor.charFormat().anchorHref();
  }
  if (link.isEmpty())
    return QMainWindow::eventFilter(watched, event);
  // link is a copy of its own, so an override may load new text into the browser. Returning true
  // then keeps the event from the browser, which would otherwise handle the link a second time.
  openLink(link);
  return true;
}

// This slot and the ones below are empty rather than pure virtual, so an action without an
// override does nothing.
void ReportDisplayDlgBase::onHelpActionActivated()
{
}

void ReportDisplayDlgBase::onWhatsThisActionActivated()
{
}

void ReportDisplayDlgBase::onPrintActionActivated()
{
}

void ReportDisplayDlgBase::onSaveAsActionActivated()
{
}

void ReportDisplayDlgBase::onFindActionActivated()
{
}

void ReportDisplayDlgBase::onFindAgainActionActivated()
{
}

void ReportDisplayDlgBase::onFindAgainReverseActionActivated()
{
}

// eventFilter has already consumed the event, so without an override a followed link has no
// effect.
void ReportDisplayDlgBase::openLink(QString const&)
{
}
