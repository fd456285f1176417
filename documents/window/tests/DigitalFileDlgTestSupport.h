#pragma once
// The document manager window opened offscreen on contact c1 of the store's stand-in, for the
// tests of its commands, transfers and exports: folders shown with a view focused, rows selected,
// context menus opened and read, names typed into the views' editors.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactNote.h"
#include "skillsdk/SkillSetManager.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

class CommandWindow : public DigitalFileDlg
{
public:
  using DigitalFileDlg::DigitalFileDlg;
  using DigitalFileDlg::dragDrop;
  using DigitalFileDlg::itemOnClipboard;
  using DigitalFileDlg::selectionNote;
};

// The enabled state of the commands a row of the table names.
inline std::string enabledCommands(DigitalFileDlg& window)
{
  std::map<std::string, bool> const states{
    {"cut", window.mCutAction->isEnabled()},
    {"copy", window.mCopyAction->isEnabled()},
    {"share", window.mCopyAsSharedAction->isEnabled()},
    {"delete", window.mDeleteAction->isEnabled()},
    {"folder", window.mNewFolderAction->isEnabled()},
    {"note", window.mNewContactNoteAction->isEnabled()},
    {"email", window.mNewEmailAction->isEnabled()},
    {"export", window.mExportAction->isEnabled()},
    {"print", window.mPrintAction->isEnabled()},
    {"scan", window.mScanAction->isEnabled()},
    {"padlock", window.mPadlockOptions->isEnabled()},
    {"insert", window.mInsertAction->isEnabled()},
    {"templates", window.findChild<QToolButton*>(QStringLiteral("mNewItemButton"))->isEnabled()},
  };
  std::string on;
  for (auto const& [name, enabled] : states)
    if (enabled)
      on += (on.empty() ? "" : " ") + name;
  return on;
}

class DigitalFileDlgWindowTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    QApplication::clipboard()->clear();
    agent = std::make_unique<QMainWindow>();
    SkillSetManager::MagentDlg = agent.get();
  }

  void TearDown() override
  {
    window.reset();
    SkillSetManager::MagentDlg = nullptr;
    agent.reset();
    QApplication::clipboard()->clear();
    DigitalFileDlg::ProjectInfo::MallowProjectEditing = false;
    DispatchedOfficeTest::TearDown();
  }

  void put(char const* path, uint64_t size = 10, char const* mimeType = nullptr)
  {
    store.putItem("c1", path, exportOf([size, mimeType] {
      xcptref<SmartObject> const item = documentNamed("item", "jo", size, 1700000000);
      if (mimeType)
        modify(item)->setValue(DigitalItem::kMIMEtype, mimeType);
      return item;
    }));
  }

  // The window stands alone, or with a parent inside it.
  void open(QString const& rootPath = QString(), QWidget* parent = nullptr)
  {
    startOffice(true);
    // The tool buttons take their first templates when the window is made.
    if (awaitTemplates) {
      ASSERT_TRUE(runEventsUntil([] {
        return DFileManager::Get().getDocSummaries() && DFileManager::Get().getFormSummaries();
      }));
    }
    xcptref<Contact> made;
    {
      SmartTransaction making(session);
      made = xcptref<Contact>(new Contact());
      modify(made)->setName("c1");
    }
    window = std::make_unique<CommandWindow>(rootPath, made, parent);
    window->resize(900, 420);
    window->show();
    QApplication::setActiveWindow(window.get());
    QObject::connect(window.get(), &DigitalFileDlg::foldersLoaded, [this] { ++loads; });
    ASSERT_TRUE(filled());
  }

  bool filled()
  {
    int const before = loads;
    return runEventsUntil([&] { return loads > before; });
  }

  // Shows the folder (a display path below the root row; empty: the root) with the list focused.
  void showFolder(QString const& below)
  {
    DigitalFileTreeView* const tree = window->getFileTreeView();
    QString const root = tree->getFullPath(tree->firstChild());
    QString const folder = below.isEmpty() ? root : root + "/" + below;
    if (window->mLocationComboBox->currentText() != folder) {
      window->onComboBoxActivated(folder);
      ASSERT_TRUE(filled());
    }
    focus(window->getFileListView());
  }

  void focus(QWidget* widget)
  {
    QApplication::setActiveWindow(window.get());
    widget->setFocus();
    window->updateCmdUI();
  }

  void selectRows(QStringList const& names)
  {
    DigitalFileTreeView* const list = window->getFileListView();
    list->clearSelection();
    for (QString const& name : names) {
      LegacyListViewItem* const row = list->findItem(name, 0);
      ASSERT_NE(row, nullptr) << name.toStdString();
      list->setSelected(row, true);
    }
    window->updateCmdUI();
  }

  // Right-clicks the row of the focused view (null: the empty space) and returns the menu that
  // opened with its enabled entries, saving a picture of it under the name when one is given.
  std::string contextMenu(LegacyListViewItem* row, int column, char const* picture = nullptr)
  {
    std::string seen = "none";
    QTimer::singleShot(0, [&] {
      auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      seen = menu->objectName().toStdString() + ":";
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled())
          seen += " " + action->text().remove('&').toStdString();
      if (picture)
        saveScreenshot(*menu, picture);
      menu->close();
    });
    window->onContextMenuRequested(row, QPoint(100, 100), column);
    return seen;
  }

  // Opens the row's editor, types the name and presses Enter, as the member does.
  void typeName(DigitalFileTreeView* view, LegacyListViewItem* row, QString const& name)
  {
    view->setCurrentItem(row);
    static_cast<DigitalFileListViewItem*>(row)->startRenameIfNotDisabled(0);
    typeIntoEditor(view, name);
  }

  // Types into the editor a view has open and presses Enter.
  void typeIntoEditor(DigitalFileTreeView* view, QString const& name)
  {
    auto* const editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"));
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The view hands the name over once the editor has gone.
    QApplication::processEvents();
  }

  // Ends an editor that a refused name opened again.
  void cancelEditor(DigitalFileTreeView* view)
  {
    if (auto* const editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"))) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(editor, &escape);
    }
    QApplication::processEvents();
  }

  bool has(char const* path) { return !store.item("c1", path).empty(); }

  std::unique_ptr<QMainWindow> agent;
  std::unique_ptr<CommandWindow> window;
  int loads = 0;
  bool awaitTemplates = false;
};
