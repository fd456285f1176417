// What the user of a journey does: finding widgets as the eye does (by object name or text, visible
// ones only) and acting on them through real mouse and key events.
#include "tests/journeys/support/Journey.h"

#include "tests/journeys/support/DesktopInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace
{
QString withoutMnemonic(QString text)
{
  return text.remove(QLatin1Char('&'));
}

// The visible widgets of the application's top-level windows, or of one widget and its children.
QList<QWidget*> visibleWidgets(QWidget* inside)
{
  QList<QWidget*> found;
  QList<QWidget*> const roots = inside ? QList<QWidget*>{inside} : QApplication::topLevelWidgets();
  for (QWidget* root : roots) {
    if (!root->isVisible())
      continue;
    found << root;
    for (QWidget* child : root->findChildren<QWidget*>())
      if (child->isVisible())
        found << child;
  }
  return found;
}

std::string where(QWidget* inside)
{
  return inside ? " in " + std::string(inside->metaObject()->className()) + " \"" + inside->windowTitle().toStdString() + "\""
                : std::string();
}

// The first cell that shows text, in any column and at any depth.
QModelIndex rowOf(QAbstractItemView const& view, QString const& text)
{
  QAbstractItemModel* const model = view.model();
  for (int column = 0; model && column < model->columnCount(); ++column) {
    QModelIndexList const hits =
      model->match(model->index(0, column), Qt::DisplayRole, text, 1, Qt::MatchFixedString | Qt::MatchRecursive);
    if (!hits.isEmpty())
      return hits.first();
  }
  return QModelIndex();
}

// Shown on the screen: visible, in a window the desktop has put there.
bool onTheScreen(QWidget const& widget)
{
  QWindow const* const window = widget.window()->windowHandle();
  return widget.isVisible() && window && window->isExposed();
}

// A widget as the user tells it: its class, its name, and what it says.
std::string describe(QWidget const& widget)
{
  std::string text = widget.metaObject()->className();
  if (!widget.objectName().isEmpty())
    text += " \"" + widget.objectName().toStdString() + "\"";
  QString says;
  if (widget.isWindow())
    says = widget.windowTitle();
  else if (auto const* const button = qobject_cast<QAbstractButton const*>(&widget))
    says = withoutMnemonic(button->text()).isEmpty() ? button->toolTip() : withoutMnemonic(button->text());
  else if (auto const* const label = qobject_cast<QLabel const*>(&widget))
    says = label->text();
  else if (auto const* const field = qobject_cast<QLineEdit const*>(&widget))
    says = field->text();
  else if (auto const* const tabs = qobject_cast<QTabWidget const*>(&widget))
    says = QStringLiteral("at ") + withoutMnemonic(tabs->tabText(tabs->currentIndex()));
  else if (auto const* const view = qobject_cast<QAbstractItemView const*>(&widget))
    says = view->model() ? QString::number(view->model()->rowCount()) + QStringLiteral(" rows") : QString();
  else if (auto const* const menu = qobject_cast<QMenu const*>(&widget)) {
    QStringList entries;
    for (QAction const* const entry : menu->actions())
      if (!entry->isSeparator())
        entries << withoutMnemonic(entry->text());
    says = menu->title() + QStringLiteral(": ") + entries.join(QStringLiteral(", "));
  }
  if (!says.isEmpty())
    text += " [" + says.left(80).simplified().toStdString() + "]";
  return text;
}

// The menu's entry of that text, without "&".
QAction* entryOf(QList<QAction*> const& entries, QString const& text)
{
  for (QAction* entry : entries)
    if (entry->isVisible() && withoutMnemonic(entry->text()) == text)
      return entry;
  return nullptr;
}
} // namespace

QWidget* Journey::shownWidget(QPointer<QWidget> const& within, QWidget* inside,
                              std::chrono::steady_clock::time_point since, std::function<bool(QWidget&)> const& matches)
{
  if (inside && !within)
    stop("the window it was in has gone");
  for (QWidget* const widget : visibleWidgets(within))
    if (matches(*widget))
      return widget;
  // One on a page that the user chose and that has gone behind another tab meanwhile (a page that
  // brings itself to the front for news) is taken back, as the user takes it back.
  if (std::chrono::steady_clock::now() - since >= kLookAgain) {
    QList<QWidget*> everyWidget;
    for (QWidget* const root : within ? QList<QWidget*>{within} : QApplication::topLevelWidgets())
      if (root->isWindow() ? root->isVisible() : true)
        everyWidget << root << root->findChildren<QWidget*>();
    for (QWidget* const widget : everyWidget)
      if (!widget->isVisible() && matches(*widget) && takeBack(*widget))
        break;
  }
  return nullptr;
}

bool Journey::takeBack(QWidget& widget)
{
  // The tab pages it is on that are not in front: each must be the one the user chose last in its
  // tab widget; a widget hidden otherwise stays so.
  std::vector<std::pair<QTabWidget*, QWidget*>> behind;
  for (QWidget* page = &widget; page && !page->isWindow(); page = page->parentWidget()) {
    if (!page->parentWidget())
      break;
    auto* const tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs || tabs->indexOf(page) < 0 || tabs->currentWidget() == page)
      continue;
    if (std::none_of(chosenPages.begin(), chosenPages.end(),
                     [&](auto const& chosen) { return chosen.first == tabs && chosen.second == page; }))
      return false;
    behind.emplace_back(tabs, page);
  }
  for (auto each = behind.rbegin(); each != behind.rend(); ++each)
    if (each->first->isVisible()) {
      chooseTab(*each->first, withoutMnemonic(each->first->tabText(each->first->indexOf(each->second))));
      return true;
    }
  return false;
}

QWidget& Journey::visibleNamed(QString const& objectName, QMetaObject const& type, QWidget* inside)
{
  QPointer<QWidget> const within(inside);
  auto const since = std::chrono::steady_clock::now();
  QWidget* found = nullptr;
  waitFor(
    [&] {
      return (found = shownWidget(within, inside, since, [&](QWidget& widget) {
                return widget.objectName() == objectName && type.cast(&widget);
              })) != nullptr;
    },
    "the " + std::string(type.className()) + " \"" + objectName.toStdString() + "\"" + where(inside));
  return *found;
}

QAbstractButton& Journey::button(QString const& text, QWidget* inside)
{
  QPointer<QWidget> const within(inside);
  auto const since = std::chrono::steady_clock::now();
  QWidget* found = nullptr;
  waitFor(
    [&] {
      return (found = shownWidget(within, inside, since, [&](QWidget& widget) {
                auto* const candidate = qobject_cast<QAbstractButton*>(&widget);
                return candidate && (withoutMnemonic(candidate->text()) == text || candidate->toolTip() == text);
              })) != nullptr;
    },
    "the button \"" + text.toStdString() + "\"" + where(inside));
  return *static_cast<QAbstractButton*>(found);
}

QWidget& Journey::window(QString const& title)
{
  QWidget* found = nullptr;
  waitFor(
    [&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle().contains(title))
          return (found = top) != nullptr;
      return false;
    },
    "the window \"" + title.toStdString() + "\"");
  return *found;
}

QTabWidget& Journey::tabsWith(QString const& tabText, QWidget* inside)
{
  QPointer<QWidget> const within(inside);
  auto const since = std::chrono::steady_clock::now();
  QWidget* found = nullptr;
  waitFor(
    [&] {
      return (found = shownWidget(within, inside, since, [&](QWidget& widget) {
                auto* const tabs = qobject_cast<QTabWidget*>(&widget);
                for (int i = 0; tabs && i < tabs->count(); ++i)
                  if (withoutMnemonic(tabs->tabText(i)) == tabText)
                    return true;
                return false;
              })) != nullptr;
    },
    "the tab \"" + tabText.toStdString() + "\"" + where(inside));
  return *static_cast<QTabWidget*>(found);
}

void Journey::waitUntilClosed(QWidget& window, std::string const& what)
{
  QPointer<QWidget> const closing(&window);
  waitFor([&] { return !closing || !closing->isVisible(); }, what + " to close");
}

QAbstractItemView& Journey::listWith(QString const& text, QWidget* inside)
{
  QPointer<QWidget> const within(inside);
  auto const since = std::chrono::steady_clock::now();
  QWidget* found = nullptr;
  waitFor(
    [&] {
      return (found = shownWidget(within, inside, since, [&](QWidget& widget) {
                auto* const view = qobject_cast<QAbstractItemView*>(&widget);
                return view && rowOf(*view, text).isValid();
              })) != nullptr;
    },
    "a list with the row \"" + text.toStdString() + "\"" + where(inside));
  return *static_cast<QAbstractItemView*>(found);
}

QModelIndex Journey::row(QAbstractItemView& view, QString const& text)
{
  QModelIndex found;
  waitFor([&] { return (found = rowOf(view, text)).isValid(); },
          "the row \"" + text.toStdString() + "\" in " + view.objectName().toStdString());
  return found;
}

QWidget& Journey::usable(QWidget& widget)
{
  QPointer<QWidget> const target(&widget);
  // The member waits while the wait cursor shows over it: a window whose request waits takes no input.
  auto const waiting = [](QWidget const* each) {
    for (; each; each = each->parentWidget())
      if (each->testAttribute(Qt::WA_SetCursor) && each->cursor().shape() == Qt::WaitCursor)
        return true;
    return false;
  };
  auto const since = std::chrono::steady_clock::now();
  waitFor(
    [&] {
      if (target && !target->isVisible() && std::chrono::steady_clock::now() - since >= kLookAgain)
        takeBack(*target);
      return target && onTheScreen(*target) && target->isEnabled() && !waiting(target);
    },
    "\"" + widget.objectName().toStdString() + "\" to be shown and enabled");
  return *target;
}

void Journey::actUntil(std::string const& what, std::function<void()> const& act, std::function<bool()> const& effect)
{
  for (int tried = 1;; ++tried) {
    act();
    goOnUnlessStopped();
    if (waitUntil(effect, tried < kTries ? std::chrono::milliseconds(kLookAgain) : kWaitLimit))
      return;
    if (tried == kTries)
      stop("waited in vain for " + what + " (" + std::to_string(kTries) + " tries)");
  }
}

std::string Journey::whatIsShown()
{
  std::string seen;
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activeWindow();
  seen = front ? "in front: " + describe(*front) : std::string("no window active");
  if (QWidget* const popup = QApplication::activePopupWidget())
    seen += ", the menu " + describe(*popup) + " open";
  else
    seen += ", no menu open";
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (window->isVisible() && (window == front || qobject_cast<QMainWindow*>(window)))
      for (QTabWidget* const tabs : window->findChildren<QTabWidget*>())
        if (tabs->isVisible())
          seen += ", the tab \"" + withoutMnemonic(tabs->tabText(tabs->currentIndex())).toStdString() + "\" of " +
                  describe(*tabs) + " in front";
  return seen;
}

std::string Journey::widgetTree()
{
  std::string tree;
  std::function<void(QWidget const&, int)> const add = [&](QWidget const& widget, int depth) {
    QRect const place(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    tree += std::string(2 * size_t(depth), ' ') + describe(widget) + " at " + std::to_string(place.x()) + "," +
            std::to_string(place.y()) + " " + std::to_string(place.width()) + "x" + std::to_string(place.height()) +
            (widget.isEnabled() ? "" : " disabled") + (widget.hasFocus() ? " focused" : "") + "\n";
    for (QObject const* const child : widget.children())
      if (auto const* const shownChild = qobject_cast<QWidget const*>(child))
        if (shownChild->isVisible() && !shownChild->isWindow())
          add(*shownChild, depth + 1);
  };
  for (QWidget const* const window : QApplication::topLevelWidgets())
    if (window->isVisible())
      add(*window, 0);
  return tree;
}

QString Journey::cellOf(QAbstractItemView& view, QModelIndex const& row, QString const& columnTitle)
{
  QAbstractItemModel const* const model = view.model();
  for (int column = 0; column < model->columnCount(row.parent()); ++column)
    if (model->headerData(column, Qt::Horizontal).toString() == columnTitle)
      return model->index(row.row(), column, row.parent()).data().toString();
  ADD_FAILURE() << "no column \"" << columnTitle.toStdString() << "\" in " << view.objectName().toStdString();
  return QString();
}

bool Journey::hasRow(QAbstractItemView const& view, QString const& text) const
{
  return rowOf(view, text).isValid();
}

void Journey::click(QWidget& widget)
{
  QWidget& target = usable(widget);
  QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, target.rect().center());
  goOnUnlessStopped();
}

void Journey::click(QString const& buttonText, QWidget* inside)
{
  click(button(buttonText, inside));
}

void Journey::chooseTab(QTabWidget& tabs, QString const& text)
{
  QPointer<QTabWidget> const target(&tabs);
  QTabBar* const bar = tabs.tabBar();
  int index = -1;
  QRect place;
  actUntil(
    "the tab \"" + text.toStdString() + "\" in front",
    [&] {
      auto const since = std::chrono::steady_clock::now();
      waitFor(
        [&] {
          if (!target)
            stop("the tabs of \"" + text.toStdString() + "\" have gone");
          if (!target->isVisible() && std::chrono::steady_clock::now() - since >= kLookAgain)
            takeBack(*target);
          index = -1;
          for (int i = 0; i < bar->count() && index < 0; ++i)
            if (withoutMnemonic(bar->tabText(i)) == text && bar->isTabVisible(i) && bar->isTabEnabled(i))
              index = i;
          // The part of the tab that the bar shows, where the user points.
          place = index < 0 ? QRect() : bar->tabRect(index).intersected(bar->rect());
          return !place.isEmpty() && onTheScreen(*bar) && bar->isEnabled();
        },
        "the tab \"" + text.toStdString() + "\" shown");
      // A click into a window that a closed box left inactive makes it active, as the desktop
      // does: the window tells a tab chosen by the member from one changed behind his back.
      activate(*bar->window());
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
    },
    [&] { return target && target->currentIndex() == index; });
  std::erase_if(chosenPages, [&](auto const& chosen) { return !chosen.first || chosen.first == target; });
  chosenPages.emplace_back(target, target->currentWidget());
}

void Journey::chooseMenu(QMainWindow& window, QStringList const& path)
{
  QMenuBar* const bar = window.menuBar();
  QString const chosen = path.join(QStringLiteral(", "));
  // The item taken: its action triggered, or gone with the click (the menu made anew by it).
  bool triggered = false;
  QPointer<QAction> item;
  QObject taking;
  for (int tried = 1;; ++tried) {
    std::chrono::milliseconds const patience = tried < kTries ? std::chrono::milliseconds(kLookAgain) : kWaitLimit;
    std::string missing;
    QAction* entry = nullptr;
    waitFor(
      [&] { return (entry = entryOf(bar->actions(), path.value(0))) != nullptr && onTheScreen(*bar) && bar->isEnabled(); },
      "the menu \"" + path.value(0).toStdString() + "\"");
    // A menu still open from the last try is not clicked shut.
    if (!entry->menu() || !entry->menu()->isVisible())
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
    goOnUnlessStopped();
    for (int depth = 1; depth < path.size() && missing.empty(); ++depth) {
      QMenu* const menu = entry->menu();
      if (!menu)
        stop("\"" + path.value(depth - 1).toStdString() + "\" opens no menu");
      if (!waitUntil([&] { return onTheScreen(*menu); }, patience)) {
        missing = "the menu \"" + path.value(depth - 1).toStdString() + "\" open";
        break;
      }
      waitFor([&] { return (entry = entryOf(menu->actions(), path.value(depth))) != nullptr && entry->isEnabled(); },
              "the menu item \"" + path.value(depth).toStdString() + "\"");
      step("menu-" + path.value(depth).toStdString());
      bool const last = depth + 1 == path.size();
      if (last) {
        item = entry;
        QObject::connect(entry, &QAction::triggered, &taking, [&] { triggered = true; });
      }
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
      goOnUnlessStopped();
      if (last && !waitUntil([&] { return triggered || !item; }, patience))
        missing = "the menu item \"" + path.value(depth).toStdString() + "\" taken";
    }
    if (missing.empty())
      return;
    if (tried == kTries)
      stop("waited in vain for " + missing + " choosing " + chosen.toStdString() + " (" + std::to_string(kTries) +
           " tries)");
    // Looked at again: a menu still open (drawn late, or its item's click lost) is waited for and
    // its item clicked again; one that closed is opened again.
  }
}

QPoint Journey::middleShown(QAbstractItemView const& view, QModelIndex const& index)
{
  // A row wider than the view reaches beyond it: a click at its middle would land on what lies there.
  return view.visualRect(index).intersected(view.viewport()->rect()).center();
}

void Journey::clickRow(QAbstractItemView& view, QString const& text)
{
  QModelIndex const index = row(view, text);
  usable(view);
  // A click into a window that a closed box left inactive makes it active, as the desktop does.
  activate(*view.window());
  view.scrollTo(index);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, middleShown(view, index));
  goOnUnlessStopped();
}

void Journey::doubleClickRow(QAbstractItemView& view, QString const& text)
{
  QPointer<QAbstractItemView> const target(&view);
  QPersistentModelIndex index;
  // A double click whose press missed the row leaves it not current, and is given again; one that
  // took it, or changed or closed the list, is done.
  actUntil(
    "the row \"" + text.toStdString() + "\" double-clicked in " + describe(view),
    [&] {
      if (!target)
        stop("the list of the row \"" + text.toStdString() + "\" has gone");
      index = row(*target, text);
      usable(*target);
      target->scrollTo(index);
      // A double click: press, release, press, double click, release.
      QTest::mouseDClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, middleShown(*target, index));
    },
    [&] {
      return !target || !target->isVisible() || !index.isValid() ||
             target->currentIndex().siblingAtColumn(0) == index.sibling(index.row(), 0);
    });
}

void Journey::doubleClick(QWidget& widget)
{
  QWidget& target = usable(widget);
  QTest::mouseDClick(&target, Qt::LeftButton, Qt::NoModifier, target.rect().center());
  goOnUnlessStopped();
}

void Journey::rightClickRowUntilItsMenuShows(QAbstractItemView& view, QModelIndex const& index,
                                             std::function<bool()> const& over, std::string const& what)
{
  // A right click that brought no menu is given again; one whose menu shows waits for over().
  for (int tried = 1; tried < kTries && !over(); ++tried) {
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, middleShown(view, index));
    if (waitUntil([&] { return over() || QApplication::activePopupWidget(); }, kLookAgain))
      break;
  }
  if (!over() && !QApplication::activePopupWidget())
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, middleShown(view, index));
  waitFor(over, what, 2 * kWaitLimit);
}

void Journey::chooseFromRowMenu(QAbstractItemView& view, QString const& text, QString const& entryText)
{
  clickRow(view, text);
  QModelIndex const index = row(view, text);
  // The row's menu may run modally from the right click: the entry is chosen once the menu shows;
  // a menu without it is closed when the user would have given up.
  bool chosen = false;
  bool givenUp = false;
  std::string shownEntries;
  std::string const choosing = "the entry \"" + entryText.toStdString() + "\" of the row's menu";
  meanwhile(
    {{choosing,
      [&] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* const entry = menu ? entryOf(menu->actions(), entryText) : nullptr;
        if (!entry || !entry->isEnabled())
          return false;
        step("menu-" + entryText.toStdString());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        return chosen = true;
      }}},
    [&] { rightClickRowUntilItsMenuShows(view, index, [&] { return chosen || givenUp; }, choosing); },
    [&](bool done) {
      givenUp = !done;
      auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (done || !menu)
        return;
      for (QAction* each : menu->actions())
        shownEntries += " \"" + withoutMnemonic(each->text()).toStdString() + (each->isEnabled() ? "\"" : "\" (off)");
      menu->close();
    });
  if (!shownEntries.empty())
    stop("the row's menu offers no \"" + entryText.toStdString() + "\", only" + shownEntries);
  if (!chosen)
    stop("waited in vain for " + choosing);
  goOnUnlessStopped();
}

void Journey::type(QWidget& field, QString const& text)
{
  click(field);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&field, text);
  goOnUnlessStopped();
}

void Journey::activate(QWidget& window)
{
  if (window.isActiveWindow())
    return;
  window.activateWindow();
  waitFor([&] { return window.isActiveWindow(); }, "the window \"" + window.windowTitle().toStdString() + "\" active");
}

void Journey::press(QKeySequence const& keys, QWidget* window)
{
  QWidget* target = window ? window : QApplication::activeWindow();
  if (!target)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && qobject_cast<QMainWindow*>(top))
        target = top;
  if (!target)
    stop("no window to press " + keys.toString().toStdString() + " in");
  activate(*target);
  QWidget* const focus = target->focusWidget() ? target->focusWidget() : target;
  QTest::keySequence(focus, keys);
  goOnUnlessStopped();
}

bool Journey::meanwhile(std::vector<Stage> const& stages, std::function<void()> const& busy,
                        std::function<void(bool allDone)> const& ended)
{
  size_t stage = 0;
  bool over = false;
  bool inAStage = false;
  auto since = std::chrono::steady_clock::now();
  QTimer timer;
  auto const end = [&](bool allDone) {
    if (over)
      return;
    over = true;
    timer.stop();
    if (ended)
      ended(allDone);
  };
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // A stage's step lets the program run, and this timer with it: one stage at a time.
    if (over || inAStage)
      return;
    inAStage = true;
    bool const done = stages[stage].done();
    inAStage = false;
    if (done) {
      since = std::chrono::steady_clock::now();
      if (++stage == stages.size())
        end(true);
    } else if (std::chrono::steady_clock::now() - since > kWaitLimit) {
      ADD_FAILURE() << "waited in vain for " << stages[stage].what << " while the step was busy";
      end(false);
    }
  });
  // The timer and what it looks at end here, also when busy stops the journey.
  struct Ending
  {
    std::function<void()> run;
    ~Ending() { run(); }
  } const ending{[&] {
    if (!over && stage < stages.size())
      ADD_FAILURE() << "the step was no longer busy before " << stages[stage].what;
    end(stage == stages.size());
  }};
  if (stages.empty())
    end(true);
  else
    timer.start(20);
  busy();
  return stage == stages.size();
}

void Journey::clickThroughTheDesktop(QPointer<QWidget> const& widget)
{
  // Called from a timer: a failure is recorded, and the journey goes on to find the click missing.
  if (!widget) {
    ADD_FAILURE() << "the widget to click through the desktop has gone";
    return;
  }
  DesktopInput::click(*widget, widget->rect().center());
}

void Journey::typeThroughTheDesktop(QPointer<QWidget> const& window, QString const& text)
{
  // Called from a timer: a failure is recorded, and the journey goes on to find the keys missing.
  if (!window) {
    ADD_FAILURE() << "the window to type \"" << text.toStdString() << "\" into has gone";
    return;
  }
  window->activateWindow();
  if (!DesktopInput::type(*window, text))
    ADD_FAILURE() << "the keyboard has no keys for \"" << text.toStdString() << "\"";
}
