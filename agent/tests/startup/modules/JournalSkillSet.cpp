// The skill set of the start-up tests, "Journal" of the vendor "VSK". Its dependency file (written
// by the tests) asks for a member account. It writes what happens to it as lines to "journal.log"
// in the program's folder:
//   enter <the program's arguments, each followed by "|">
//   addTabbedPage
//   event <number>
//   message visible=<0|1> <the line handed to it>
//   screenshot <path>        (the main window, saved as "main-window.png" beside the journal
//                             once the first line has come, with the window as the member sees it)
//   delete
// Orders on the command line: "journal:restart" posts the restart event (1003) to the main window
// on the first line, unless this copy is itself a restart's successor ("--newPrimary");
// "journal:fail" makes addTabbedPage throw XException("Journal failed"); "journal:hold" makes it
// write "holding" and wait until a file "release" is in the program's folder; "journal:quit" posts the
// shut-down event (1005) to the main window once all pages are added; "journal:request" asks the
// service for a help page on the first line and writes "request answered" or "request failed
// <text>"; "journal:hide" hides the main window after the screenshot and writes "hidden";
// "journal:contacts" waits after the first line until the contact manager's page lists rows, makes
// its tab the current one, saves the main window as "contacts-tab.png" and writes
// "contacts <the rows' first two columns, each pair followed by "|">"; "journal:menu" waits after
// the first line until the main window's menu bar holds the contact manager's menu, saves it as
// "contact-menu.png" and the main window as "menu-bar.png" and writes "contact menu <its items, each
// followed by "|", "-" for a separator>"; "journal:contactWindow" waits after the first line until
// a contact window is shown, saves it as "contact-window.png" and writes "contact window <its
// title>"; "journal:calendar" waits after the first line until the calendar tab draws events, makes
// its tab the current one, saves the main window as "calendar-tab.png" and writes "calendar <the
// number of events drawn in the month>"; "journal:workflow" waits after the first line until the
// workflow tab's Inbox and Group Inbox list tasks, saves the main window on each of its three tabs
// as "workflow-inbox.png", "workflow-group-inbox.png" and "workflow-projects.png" and writes
// "workflow inbox <the inbox's task names, each followed by "|"> group <the same of the group
// inbox> departments <the department tree's rows, each followed by "|"> projects <the project list's
// rows, each followed by "|">"; "journal:resources" waits after the first line until the resource
// manager's tree lists a department, makes its tab the current one with the first department
// selected, saves the main window as "resource-manager.png" and writes "resources <the tree's rows,
// each followed by "|">"; "journal:place" gives the main window, on the first line, the place
// (40, 50) and the size 700 x 500 and writes "placed"; "journal:geometry" writes, on the first line,
// "window at <x> <y> <width> <height>" of the main window's normal place, followed by " maximized"
// when it is maximized; "journal:maximize" maximizes it after that and writes "made maximized".
#include "network/ServerComm.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRect>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
std::string journalFolder;

void journal(std::string const& line)
{
  if (FILE* out = std::fopen((journalFolder + "journal.log").c_str(), "a")) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
  }
}

bool journalOrdered(char const* order)
{
  return SkillSet::McommandArgs.contains(order);
}

class JournalSkillSet : public SkillSet
{
public:
  JournalSkillSet()
  {
    mName = "Journal";
    mVendor = "VSK";
  }

  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override
  {
    journal("addTabbedPage");
    if (journalOrdered("journal:hold"))
      holdUntilReleased();
    if (journalOrdered("journal:fail"))
      throw XException("Journal failed");
    mMainWindow = window;
    auto* const page = new QLabel(QStringLiteral("What happens at start-up is written to the journal."));
    page->setObjectName(QStringLiteral("Journal"));
    page->setAlignment(Qt::AlignCenter);
    mPage = page;
    insertBetweenTabs(tabs, mPage, XStringList(), XStringList());
  }

  void handleEvent(Event event, void const*) override
  {
    journal("event " + std::to_string(int(event)));
    if (event == kAllPagesAdded && journalOrdered("journal:quit") && SkillSetManager::MagentDlg)
      QCoreApplication::postEvent(SkillSetManager::MagentDlg, new QEvent(QEvent::Type(SkillSetManager::kShutdownEvent)));
  }

  bool handleMessage(char const* message) override
  {
    bool const visible = mMainWindow && mMainWindow->isVisible();
    journal(std::string("message visible=") + (visible ? "1 " : "0 ") + message);
    if (++messages == 1) {
      // Once the events of the line have run, so that the window is drawn as it is shown.
      QTimer::singleShot(0, [window = mMainWindow] {
        if (!window)
          return;
        std::string const path = journalFolder + "main-window.png";
        if (window->grab().save(QString::fromStdString(path), "PNG"))
          journal("screenshot " + path);
        if (journalOrdered("journal:hide")) {
          window->hide();
          journal(window->isVisible() ? "still visible" : "hidden");
        }
      });
      if (journalOrdered("journal:request"))
        askTheService();
      if (journalOrdered("journal:contacts"))
        awaitContacts(mMainWindow);
      if (journalOrdered("journal:menu"))
        awaitContactMenu(mMainWindow);
      if (journalOrdered("journal:contactWindow"))
        awaitContactWindow(mMainWindow);
      if (journalOrdered("journal:calendar"))
        awaitCalendarEvents(mMainWindow);
      if (journalOrdered("journal:workflow"))
        awaitWorkflowTasks(mMainWindow);
      if (journalOrdered("journal:resources"))
        awaitResourceTree(mMainWindow);
      if (journalOrdered("journal:place") && mMainWindow) {
        mMainWindow->setGeometry(40, 50, 700, 500);
        journal("placed");
      }
      if (journalOrdered("journal:geometry") && mMainWindow) {
        QRect const place = mMainWindow->normalGeometry();
        journal("window at " + std::to_string(place.x()) + " " + std::to_string(place.y()) + " " +
                std::to_string(place.width()) + " " + std::to_string(place.height()) +
                (mMainWindow->isMaximized() ? " maximized" : ""));
      }
      if (journalOrdered("journal:maximize") && mMainWindow) {
        mMainWindow->showMaximized();
        journal("made maximized");
      }
      if (journalOrdered("journal:restart") && !journalOrdered("--newPrimary") && SkillSetManager::MagentDlg)
        QCoreApplication::postEvent(SkillSetManager::MagentDlg, new QEvent(QEvent::Type(1003)));
    }
    return SkillSet::handleMessage(message);
  }

protected:
  ~JournalSkillSet() override { journal("delete"); }

  // The start stays in the loading of the skill sets until the test lets it go on.
  static void holdUntilReleased()
  {
    journal("holding");
    std::string const release = journalFolder + "release";
    while (::access(release.c_str(), F_OK) != 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  static void askTheService()
  {
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/Vesk/help/Journal/index.htm";
    try {
      XString answer;
      ServerComm::RetrieveContent(address, answer, true);
      journal("request answered");
    } catch (XException const& failure) {
      journal(std::string("request failed ") + failure.what());
    }
  }

  // Looks again every tenth of a second until the list holds rows other than the syncing note.
  static void awaitContacts(QMainWindow* window)
  {
    auto* const poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll] {
      QWidget* const page = window->findChild<QWidget*>(QStringLiteral("RuzizorEdezivuDlg"));
      auto* const list = page ? page->findChild<QTreeWidget*>() : nullptr;
      if (!list || list->topLevelItemCount() == 0 ||
          list->topLevelItem(0)->text(0) == QString::fromUtf8(ServerComm::kSyncingWithServer))
        return;
      poll->stop();
      poll->deleteLater();
      if (auto* const tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentWidget(page);
      std::string rows;
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows += list->topLevelItem(i)->text(0).toStdString() + " " + list->topLevelItem(i)->text(1).toStdString() + "|";
      std::string const path = journalFolder + "contacts-tab.png";
      window->grab().save(QString::fromStdString(path), "PNG");
      journal("contacts " + rows);
    });
    poll->start(100);
  }

  // Runs found every tenth of a second until it returns true.
  template <class Found>
  static void poll(QMainWindow* window, Found const& found)
  {
    auto* const timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, window, [timer, found] {
      if (!found())
        return;
      timer->stop();
      timer->deleteLater();
    });
    timer->start(100);
  }

  static void awaitContactMenu(QMainWindow* window)
  {
    poll(window, [window] {
      QMenu* menu = nullptr;
      for (QAction* item : window->menuBar()->actions())
        if (item->menu() && item->text() == QStringLiteral("RuzizorEdezivu"))
          menu = item->menu();
      if (!menu)
        return false;
      std::string items;
      for (QAction* item : menu->actions())
        items += (item->isSeparator() ? std::string("-") : item->text().toStdString()) + "|";
      menu->adjustSize();
      menu->grab().save(QString::fromStdString(journalFolder + "contact-menu.png"), "PNG");
      window->grab().save(QString::fromStdString(journalFolder + "menu-bar.png"), "PNG");
      journal("contact menu " + items);
      return true;
    });
  }

  static void awaitContactWindow(QMainWindow* window)
  {
    poll(window, [] {
      for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->inherits("ContactInfoDlg") && shown->isVisible()) {
          shown->grab().save(QString::fromStdString(journalFolder + "contact-window.png"), "PNG");
          journal("contact window " + shown->windowTitle().toStdString());
          return true;
        }
      return false;
    });
  }

  static void awaitCalendarEvents(QMainWindow* window)
  {
    poll(window, [window] {
      QWidget* page = nullptr;
      for (QWidget* found : window->findChildren<QWidget*>())
        if (found->inherits("ZorbelDazizuzoDlg"))
          page = found;
      if (!page)
        return false;
      int events = 0;
      for (QWidget* month : page->findChildren<QWidget*>())
        if (month->inherits("QtEventCalendar"))
          for (QWidget* shown : month->findChildren<QWidget*>())
            events += shown->inherits("QtCalendarEvent");
      if (events == 0)
        return false;
      if (auto* const tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentWidget(page);
      window->grab().save(QString::fromStdString(journalFolder + "calendar-tab.png"), "PNG");
      journal("calendar " + std::to_string(events));
      return true;
    });
  }

  // The task names of a list, each followed by "|"; empty while it shows the syncing note.
  static std::string taskNames(QTreeWidget const* list, int column)
  {
    std::string names;
    if (!list)
      return names;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it) {
      if ((*it)->text(0) == QString::fromUtf8(ServerComm::kSyncingWithServer))
        return std::string();
      names += (*it)->text(column).toStdString() + "|";
    }
    return names;
  }

  static int columnNamed(QTreeWidget const* list, char const* label)
  {
    for (int column = 0; list && column < list->columnCount(); ++column)
      if (list->headerItem()->text(column) == QString::fromUtf8(label))
        return column;
    return 0;
  }

  static void awaitWorkflowTasks(QMainWindow* window)
  {
    poll(window, [window] {
      QWidget* page = nullptr;
      for (QWidget* found : window->findChildren<QWidget*>())
        if (found->inherits("VedureraZeraruvDlg"))
          page = found;
      auto* const inbox = page ? page->findChild<QTreeWidget*>(QStringLiteral("YourTasksListView")) : nullptr;
      auto* const group = page ? page->findChild<QTreeWidget*>(QStringLiteral("AvailableTasksListView")) : nullptr;
      auto* const departments = page ? page->findChild<QTreeWidget*>(QStringLiteral("mDepartmentList")) : nullptr;
      auto* const projectList = page ? page->findChild<QTreeWidget*>(QStringLiteral("mProjectList")) : nullptr;
      std::string const projects = taskNames(projectList, 0);
      std::string const assigned = taskNames(inbox, columnNamed(inbox, "Task Name"));
      std::string const available = taskNames(group, columnNamed(group, "Task Name"));
      std::string const tree = taskNames(departments, 0);
      // The departments come with the project templates, after the root.
      if (assigned.empty() || available.empty() || projects.empty() || std::count(tree.begin(), tree.end(), '|') < 2)
        return false;
      auto* const tabs = window->findChild<QTabWidget*>();
      auto* const pages = page->findChild<QTabWidget*>(QStringLiteral("mVedureraZeraruvTabs"));
      if (tabs)
        tabs->setCurrentWidget(page);
      char const* const shots[] = {"workflow-inbox.png", "workflow-group-inbox.png", "workflow-projects.png"};
      for (int index = 0; pages && index < pages->count() && index < 3; ++index) {
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
        window->grab().save(QString::fromStdString(journalFolder + shots[index]), "PNG");
      }
      if (pages)
        pages->setCurrentIndex(0);
      journal("workflow inbox " + assigned + " group " + available + " departments " + tree + " projects " + projects);
      return true;
    });
  }

  static void awaitResourceTree(QMainWindow* window)
  {
    poll(window, [window] {
      QWidget* page = nullptr;
      for (QWidget* found : window->findChildren<QWidget*>())
        if (found->inherits("ResourceManagerDlg"))
          page = found;
      auto* const tree = page ? page->findChild<QTreeWidget*>(QStringLiteral("mResourceTreeView")) : nullptr;
      QTreeWidgetItem* const yours = tree ? tree->topLevelItem(tree->topLevelItemCount() - 1) : nullptr;
      if (!yours || yours->childCount() == 0)
        return false;
      if (auto* const tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentWidget(page);
      tree->expandAll();
      tree->setCurrentItem(yours->child(0));
      yours->child(0)->setSelected(true);
      QCoreApplication::processEvents();
      window->grab().save(QString::fromStdString(journalFolder + "resource-manager.png"), "PNG");
      journal("resources " + taskNames(tree, 0));
      return true;
    });
  }

private:
  int messages = 0;
};
} // namespace

extern "C" PLibrary* GetLibrary(char const*)
{
  journalFolder = SkillSet::GetProgramFolder().getConst();
  std::string arguments;
  MeatIter it = SkillSet::McommandArgs.getFirstHook();
  while (!it.isNull())
    arguments += std::string(SkillSet::McommandArgs.getNext(it)) + "|";
  journal("enter |" + arguments);
  return new JournalSkillSet;
}
