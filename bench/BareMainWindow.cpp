// The reference of StartupBench: a bare Qt program whose main window has menus, a tool bar, a page
// for each of Veskoffice's seven skill sets in tabs and a status bar, shown at start; File, Exit
// ends it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare main window"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Print..."));
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), &application, &QApplication::quit);
  QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
  for (char const* item : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Co&nnections...", "&Options..."})
    edit->addAction(QString::fromLatin1(item));
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));
  QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
  for (char const* item : {"Undo", "Redo", "Cut", "Copy", "Paste"})
    tools->addAction(QString::fromLatin1(item));
  auto* tabs = new QTabWidget;
  for (char const* page : {"Contacts", "Documents", "Workflow", "Messenger", "Calendar", "Resources", "PDF Binder"})
    tabs->addTab(new QLabel(QString::fromLatin1(page)), QString::fromLatin1(page));
  window.setCentralWidget(tabs);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(800, 600);
  window.show();
  return application.exec();
}
