// The document manager window's command state against the store's stand-in: the enabled
// commands by focus and folder kind, the modes of the insert and new-folder actions, the status
// note about the selection and the context menus of both views, shown offscreen.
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
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class CommandWindow : public DigitalFileDlg
{
public:
  using DigitalFileDlg::DigitalFileDlg;
  using DigitalFileDlg::selectionNote;
};

// The enabled state of the commands a row of the table names.
std::string enabledCommands(DigitalFileDlg& window)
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

class DigitalFileDlgCommandsTest : public DispatchedOfficeTest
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

  void open(QString const& rootPath = QString())
  {
    startOffice(true);
    xcptref<Contact> made;
    {
      SmartTransaction making(session);
      made = xcptref<Contact>(new Contact());
      modify(made)->setName("c1");
    }
    window = std::make_unique<CommandWindow>(rootPath, made, nullptr);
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

  std::unique_ptr<QMainWindow> agent;
  std::unique_ptr<CommandWindow> window;
  int loads = 0;
};

TEST_F(DigitalFileDlgCommandsTest, CommandsFollowTheFocusAndTheFolderKind)
{
  put("Clients~a.doc");
  put("E-mail Messages~m.doc");
  put("Projects~P1~Contacts~Friend~card.doc");
  put("Projects~P1~Forms~f.html");
  put("Projects~P1~Forms~Vendors~Acme~v.htmlf");
  put("Contact Notes~n.note", 10, ContactNote::kMIMEcontactNote);
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();

  struct Case
  {
    char const* folder;
    char const* row;
    char const* enabled;
  };
  Case const cases[] = {
    {"Clients", "a.doc", "copy cut delete email export folder insert note padlock print scan share templates"},
    {"Clients", nullptr, "email export folder insert note padlock templates"},
    // Any row of the e-mail folder: no export.
    {"E-mail Messages", "m.doc", "copy cut delete email folder insert note padlock print scan share templates"},
    {"Projects", "P1", "delete email export padlock print scan templates"},
    // A writeable contact folder inserts a contact; no folder, no note.
    {"Projects/P1/Contacts/Friend", "card.doc", "copy cut delete email export insert padlock print scan share"},
    {"Projects/P1/Forms", "f.html", "email export folder insert padlock print scan templates"},
    // A vendor's forms the member may not write.
    {"Projects/P1/Forms/Vendors/Acme", nullptr, "email padlock"},
    {"Contact Notes", "n.note", "delete email export note padlock print scan share templates"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.folder) + " " + (each.row ? each.row : "-"));
    showFolder(each.folder);
    selectRows(each.row ? QStringList{each.row} : QStringList());
    EXPECT_EQ(enabledCommands(*window), each.enabled);
  }

  showFolder("Projects/P1/Contacts/Friend");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Insert Contact");
  EXPECT_EQ(window->mInsertAction->text().toStdString(), "Insert") << "the menu text stays the form's";
  showFolder("Projects/P1/Forms");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Insert Form");
  showFolder("Projects/P1/Contacts");
  EXPECT_EQ(window->mNewFolderAction->text().toStdString(), "Related Contact");
  EXPECT_FALSE(window->mInsertAction->isEnabled());
  EXPECT_EQ(window->mInsertAction->whatsThis().toStdString(),
            "The button is disabled because no action is proper for the selected folder");
  showFolder("Clients");
  EXPECT_EQ(window->mNewFolderAction->text().toStdString(), "Folder");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Import");
  EXPECT_EQ(window->mInsertAction->toolTip().toStdString(), "Insert Digital Item");

  // Form items may be cut once project editing is allowed.
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
  showFolder("Projects/P1/Forms");
  selectRows({"f.html"});
  EXPECT_TRUE(window->mCutAction->isEnabled());

  // Neither view focused: export on, the selection's commands off.
  focus(window->mLocationComboBox);
  EXPECT_EQ(enabledCommands(*window), "export folder insert padlock print templates")
    << "the forms folder still shown takes no note";
}

TEST_F(DigitalFileDlgCommandsTest, TheTrashCanAllowsOnlyPrintingMailAndDeleting)
{
  put("Clients~a.doc");
  open(QStringLiteral("Clients"));
  DigitalFileTreeView* const tree = window->getFileTreeView();
  DigitalFileTreeView* const list = window->getFileListView();
  LegacyListViewItem* const trash = tree->getItemByPath(QStringLiteral("Trash"));
  ASSERT_NE(trash, nullptr);
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const rows(new SmartObject());
    xcptref<SmartObject> const entry = binEntry("b1", "c1:Clients~a.doc");
    modify(entry)->setValue(DigitalItem::kBinItemID, "b1");
    modify(rows)->addChild("b1", entry);
    QSignalBlocker const quiet(list);
    list->setParentItem(trash);
    list->copyFromToList(rows, false);
  }
  focus(list);
  EXPECT_EQ(enabledCommands(*window), "email");
  EXPECT_TRUE(window->mPrivateClientSiteAction->isEnabled());
  list->setSelected(list->firstChild(), true);
  window->updateCmdUI();
  EXPECT_EQ(enabledCommands(*window), "delete email print");
  // The trash's own menus: the can's in the tree, the row's in the list.
  std::string const row = contextMenu(list->firstChild(), 0);
  EXPECT_NE(row.find("Restore"), std::string::npos) << row;
  // The tree's "Security" column opens the padlock menu, even on the trash can.
  focus(tree);
  std::string const security = contextMenu(trash, 1);
  EXPECT_NE(security.find("Remove All Padlocks Add/Edit Padlocks"), std::string::npos) << security;
  focus(tree);
  std::string const can = contextMenu(trash, 0);
  EXPECT_NE(can.find("Empty Trash Can"), std::string::npos) << can;
}

TEST_F(DigitalFileDlgCommandsTest, PasteFollowsTheClipboardAndTheTarget)
{
  put("Clients~a.doc");
  put("Archive~b.doc");
  open();
  showFolder("Clients");
  EXPECT_FALSE(window->mPasteAction->isEnabled());
  selectRows({"a.doc"});
  window->onCopyClicked();
  showFolder("Archive");
  window->getFileTreeView()->setFocus();
  window->updateCmdUI();
  EXPECT_TRUE(window->mPasteAction->isEnabled());
  window->getFileListView()->setEnabled(false);
  window->updateCmdUI();
  EXPECT_FALSE(window->mPasteAction->isEnabled()) << "a disabled view takes no paste";
}

TEST_F(DigitalFileDlgCommandsTest, TheStatusNoteCountsTheSelection)
{
  put("Clients~a.doc", 1000);
  put("Clients~b.doc", 500);
  put("Clients~Sub~c.doc", 7);
  open();
  showFolder("Clients");
  selectRows({"a.doc"});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 item selected; 1,000 bytes");
  selectRows({"a.doc", "b.doc"});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "2 items selected; 1,500 bytes");
  // The list's own selection signal brings the note; the folder is listed without a size.
  selectRows({"a.doc", "Sub"});
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 folder & 1 item selected; 1,000 bytes");
  // Nothing selected: the last note stays.
  selectRows({});
  window->onListViewSelectionChanged();
  EXPECT_EQ(agent->statusBar()->currentMessage().toStdString(), "1 folder & 1 item selected; 1,000 bytes");
  EXPECT_TRUE(window->selectionNote().isEmpty());
}

TEST_F(DigitalFileDlgCommandsTest, ContextMenusFitTheClickedRow)
{
  put("Clients~a.doc");
  put("Projects~P1~Contacts~Friend~card.doc");
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  selectRows({"a.doc"});
  std::string const onDocument = contextMenu(list->findItem(QStringLiteral("a.doc"), 0), 0, "DigitalFileDlg-context-menu");
  EXPECT_NE(onDocument.find("New Insert Form... Open"), std::string::npos) << onDocument;
  EXPECT_NE(onDocument.find("Rename"), std::string::npos) << onDocument;
  EXPECT_NE(onDocument.find("View Access Log"), std::string::npos) << onDocument;
  EXPECT_EQ(onDocument.find("Paste"), std::string::npos) << onDocument;

  std::string const onSpace = contextMenu(nullptr, 0);
  EXPECT_EQ(onSpace.find("Open"), std::string::npos) << onSpace;
  EXPECT_EQ(onSpace.find("Rename"), std::string::npos) << onSpace;

  // A contact folder takes no form.
  showFolder("Projects/P1/Contacts");
  selectRows({"Friend"});
  std::string const onContact = contextMenu(list->findItem(QStringLiteral("Friend"), 0), 0);
  EXPECT_EQ(onContact.find("Insert Form"), std::string::npos) << onContact;
  EXPECT_NE(onContact.find("New"), std::string::npos) << onContact;
}

} // namespace
