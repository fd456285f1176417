// The document manager window's new content against the store's stand-in: the "&New" and
// "&Insert Form..." submenus from the context menu and from their tool buttons, items and forms
// made from the default contact's templates through the naming dialog, forms imported from disk,
// new folders named in place, and the template editors opened through the window's hook.
#include "documents/window/tests/DigitalFileDlgTestSupport.h"

#include "controls/QtAction.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "documents/window/NewItemPropertiesDlg.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/VeskmainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <string>
#include <vector>

namespace {

class DigitalFileDlgNewItemsTest : public DigitalFileDlgWindowTest
{
protected:
  void SetUp() override
  {
    DigitalFileDlgWindowTest::SetUp();
    awaitTemplates = true;
    store.setTemplateSummaries(summaries({"Letter.txt", "Sheet.csv"}),
                               summaries({"intake.htmlf", "R&D.htmlf"}));
    for (char const* path : {"Templates~NewDigitalItems~Letter.txt", "Templates~NewDigitalItems~Sheet.csv",
                             "Forms~intake.htmlf", "Forms~R&D.htmlf"})
      store.putItem(Contact::kDefaultContact, path, DigitalFileStandIn::ItemExport(path));
  }

  void TearDown() override
  {
    DigitalFileDlgWindowTest::TearDown();
  }

  // The summaries' export: one child per name under "DigitalFile".
  std::string summaries(std::vector<char const*> const& names)
  {
    return exportOf([&names] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const file(new SmartObject());
      modify(root)->addChild(Contact::kDigitalFile, file);
      for (char const* name : names)
        modify(file)->addChild(name, xcptref<SmartObject>(new DigitalItem()));
      return root;
    });
  }

  QToolButton* button(char const* name) { return window->findChild<QToolButton*>(QString::fromUtf8(name)); }

  // The entries of a menu, "-" for a separator, "(off)" after a disabled one when withState.
  static std::string entries(QMenu* menu, bool withState = true)
  {
    std::string seen;
    for (QAction* action : menu->actions()) {
      seen += seen.empty() ? "" : " | ";
      seen += action->isSeparator() ? std::string("-") : action->text().toStdString();
      if (withState && !action->isSeparator() && !action->isEnabled())
        seen += " (off)";
    }
    return seen;
  }

  // Right-clicks the row of the list, highlights the submenu's entry in the context menu and reads
  // the submenu as it opens from there.
  std::string submenuFromContext(LegacyListViewItem* row, QAction* entry, QMenu* submenu, char const* picture = nullptr)
  {
    std::string seen = "none";
    QTimer::singleShot(0, [&] {
      auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      menu->setActiveAction(entry);
      submenu->popup(menu->mapToGlobal(menu->actionGeometry(entry).topRight()));
      seen = entries(submenu);
      if (picture) {
        QApplication::processEvents();
        saveScreenshot(*submenu, picture);
      }
      submenu->close();
      menu->close();
    });
    window->onContextMenuRequested(row, QPoint(100, 100), 0);
    return seen;
  }

  // Drops the tool button's menu down and reads it.
  std::string submenuFromButton(QMenu* submenu)
  {
    emit submenu->aboutToShow();
    return entries(submenu);
  }

  QAction* menuEntry(QMenu* menu, char const* text)
  {
    for (QAction* action : menu->actions())
      if (action->text() == QString::fromUtf8(text))
        return action;
    ADD_FAILURE() << "no entry " << text << " in " << entries(menu);
    return nullptr;
  }

  // The naming dialog the window opened.
  NewItemPropertiesDlg* namingDialog()
  {
    NewItemPropertiesDlg* found = nullptr;
    runEventsUntil([&] { return (found = window->findChild<NewItemPropertiesDlg*>()) != nullptr; });
    return found;
  }

  // Names the new item in the open dialog, clicks OK and waits until the dialog has gone.
  void nameAndConfirm(NewItemPropertiesDlg* dialog, QString const& name)
  {
    ASSERT_NE(dialog, nullptr);
    QPointer<NewItemPropertiesDlg> const alive(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("mName"))->setText(name);
    dialog->findChild<QPushButton*>(QStringLiteral("mOK"))->click();
    ASSERT_TRUE(runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return alive.isNull();
    }));
  }

  QMenu* newMenu() { return button("mNewItemButton")->menu(); }
  QMenu* formMenu() { return button("mInsertFormButton")->menu(); }
};

TEST_F(DigitalFileDlgNewItemsTest, TheSubmenusListTheTemplatesAndFromTheContextMenuTheirCommands)
{
  put("Clients~a.doc");
  put("Projects~P1~Contacts~Friend~card.doc");
  store.putProjectFolder("c1", "Projects~P1", "P1");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  LegacyListViewItem* const document = list->findItem(QStringLiteral("a.doc"), 0);

  // "&" in a name is shown as typed.
  EXPECT_EQ(submenuFromButton(newMenu()), "- | Letter.txt | Sheet.csv");
  EXPECT_EQ(submenuFromButton(formMenu()), "R&&D.htmlf | intake.htmlf") << "in the summaries' order";
  EXPECT_EQ(button("mNewItemButton")->toolTip().toStdString(), "Letter.txt") << "the first template";
  EXPECT_EQ(button("mInsertFormButton")->toolTip().toStdString(), "R&D.htmlf");

  QAction* const newEntry = newMenu()->menuAction();
  EXPECT_EQ(submenuFromContext(document, newEntry, newMenu(), "DigitalFileDlg-new-submenu"),
            "Folder | New Contact Note | Insert | - | Letter.txt | Sheet.csv | - | &Edit...");
  QAction* const formEntry = formMenu()->menuAction();
  EXPECT_EQ(submenuFromContext(document, formEntry, formMenu()), "R&&D.htmlf | intake.htmlf | - | &Edit...");
  // Dropped down from the button after the context menu: templates only again.
  EXPECT_EQ(submenuFromButton(newMenu()), "- | Letter.txt | Sheet.csv");

  // A writeable contact folder inserts a contact: no folder, no note, no templates.
  showFolder("Projects/P1/Contacts/Friend");
  EXPECT_EQ(submenuFromContext(list->findItem(QStringLiteral("card.doc"), 0), newEntry, newMenu()),
            "Insert | - | &Edit...");
  EXPECT_EQ(window->mInsertAction->iconText().toStdString(), "Insert Contact");
  // The contacts folder makes related contacts: no note, no templates.
  showFolder("Projects/P1/Contacts");
  EXPECT_EQ(submenuFromContext(nullptr, newEntry, newMenu()), "Related Contact | Insert (off) | - | &Edit...");
}

TEST_F(DigitalFileDlgNewItemsTest, TheTemplateButtonsTakeTheirBarsLabelsAndIconSize)
{
  open();
  QToolBar* const bar = window->getToolBar();
  // Big tool bars show labels under larger pictures; the member may switch back.
  for (bool const big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small");
    VeskmainWindow::ResizeToolbarButtons(window.get(), bar, big);
    for (char const* name : {"mNewItemButton", "mInsertFormButton"}) {
      EXPECT_EQ(button(name)->toolButtonStyle(), bar->toolButtonStyle()) << name;
      EXPECT_EQ(button(name)->iconSize(), bar->iconSize()) << name;
    }
  }
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(button("mNewItemButton")->text().toStdString(), "New Item");
  EXPECT_FALSE(button("mNewItemButton")->icon().isNull());
  saveScreenshot(*button("mNewItemButton"), "DigitalFileDlg-big-new-item-button");
}

TEST_F(DigitalFileDlgNewItemsTest, TheTemplateEditorsWindowsOfferNoEditorOfTheirOwn)
{
  struct Case
  {
    char const* rootPath;
    char const* newMenu;
    char const* formMenu;
  };
  Case const cases[] = {
    {"Templates~NewDigitalItems", "Insert | - | Letter.txt | Sheet.csv", "R&&D.htmlf | intake.htmlf | - | &Edit..."},
    {"Forms", "New Folder | New Contact Note | Insert | - | Letter.txt | Sheet.csv | - | &Edit...",
     "R&&D.htmlf | intake.htmlf"},
  };
  startOffice(true);
  ASSERT_TRUE(runEventsUntil([] { return !DFileManager::Get().getFormSummaries().isNull(); }));
  for (Case const& each : cases) {
    SCOPED_TRACE(each.rootPath);
    DigitalFileDlg editor(QString::fromUtf8(each.rootPath), QString::fromUtf8(Contact::kDefaultContact));
    editor.show();
    QMenu* const newItems = editor.findChild<QToolButton*>(QStringLiteral("mNewItemButton"))->menu();
    QMenu* const forms = editor.findChild<QToolButton*>(QStringLiteral("mInsertFormButton"))->menu();
    editor.onPopupMenuHighlighted(newItems->menuAction());
    emit newItems->aboutToShow();
    editor.onPopupMenuHighlighted(forms->menuAction());
    emit forms->aboutToShow();
    EXPECT_EQ(entries(newItems, false), each.newMenu);
    EXPECT_EQ(entries(forms, false), each.formMenu);
  }
}

TEST_F(DigitalFileDlgNewItemsTest, AChosenTemplateIsNamedAndCopiedAndStaysOnTheButton)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  emit newMenu()->aboutToShow();
  auto* const sheet = qobject_cast<QtAction*>(menuEntry(newMenu(), "Sheet.csv"));
  ASSERT_NE(sheet, nullptr);
  sheet->trigger();
  NewItemPropertiesDlg* const dialog = namingDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("mName"))->isEnabled()) << "nothing to wait for";
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("mName"))->text().toStdString(), "Sheet.csv");
  saveScreenshot(*dialog, "NewItemPropertiesDlg");
  EXPECT_EQ(button("mNewItemButton")->toolTip().toStdString(), "Sheet.csv");

  // A name that is no single item is refused in the dialog, which stays open.
  for (char const* refused : {"", "a~b.csv"}) {
    SCOPED_TRACE(refused);
    asked.clear();
    dialog->findChild<QLineEdit*>(QStringLiteral("mName"))->setText(QString::fromUtf8(refused));
    dialog->findChild<QPushButton*>(QStringLiteral("mOK"))->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Error");
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("mOK"))->isEnabled());
  }
  nameAndConfirm(dialog, QString::fromUtf8("Budget 2027 – Ü.csv"));
  EXPECT_TRUE(has("Clients~Budget 2027 – Ü.csv"));
  EXPECT_EQ(postOffice.service().requestsFor("copyDigitalItem").size(), 1u);

  // The button makes the same template again, under the name kept.
  window->getFileListView()->setFocus();
  button("mNewItemButton")->click();
  nameAndConfirm(namingDialog(), QStringLiteral("Sheet.csv"));
  EXPECT_TRUE(has("Clients~Sheet.csv"));
  EXPECT_TRUE(postOffice.service().requestsFor("shareDigitalObject").empty());
}

TEST_F(DigitalFileDlgNewItemsTest, AChosenFormIsSharedAndAClickedOneCopied)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  emit formMenu()->aboutToShow();
  EXPECT_EQ(button("mInsertFormButton")->toolTip().toStdString(), "R&D.htmlf");
  qobject_cast<QtAction*>(menuEntry(formMenu(), "intake.htmlf"))->trigger();
  nameAndConfirm(namingDialog(), QString::fromUtf8("Intake – Müller & Co.htmlf"));
  EXPECT_TRUE(has("Clients~Intake – Müller & Co.htmlf"));
  EXPECT_EQ(postOffice.service().requestsFor("shareDigitalObject").size(), 1u);
  EXPECT_EQ(button("mInsertFormButton")->toolTip().toStdString(), "intake.htmlf");

  button("mInsertFormButton")->click();
  nameAndConfirm(namingDialog(), QStringLiteral("copy.htmlf"));
  EXPECT_TRUE(has("Clients~copy.htmlf"));
  EXPECT_EQ(postOffice.service().requestsFor("copyDigitalItem").size(), 1u);
  EXPECT_EQ(postOffice.service().requestsFor("shareDigitalObject").size(), 1u);
}

TEST_F(DigitalFileDlgNewItemsTest, FormsChosenOnDiskAreImportedIntoTheListedFolder)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  QTemporaryDir disk;
  ASSERT_TRUE(disk.isValid());
  for (char const* name : {"one.html", "two.htm"}) {
    QFile file(disk.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>form</body></html>");
  }
  QString caption;
  QStringList filters;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto& files = static_cast<QFileDialog&>(shown);
    caption = files.windowTitle();
    filters = files.nameFilters();
    files.setDirectory(disk.path());
    files.selectFile(QStringLiteral("\"one.html\" \"two.htm\""));
    shown.accept();
  });
  window->onInsertFormClicked();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(caption.toStdString(), "Select one or more forms to insert");
  EXPECT_EQ(filters.join(';').toStdString(), "Forms (*.htm *.html *.htmlt)");
  EXPECT_TRUE(runEventsUntil([&] { return has("Clients~one.html") && has("Clients~two.htm"); }));

  // Cancelled: nothing is imported.
  postOffice.service().clearRequests();
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  window->onInsertFormClicked();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_TRUE(postOffice.service().requestsFor("addDigitalItem").empty());
}

TEST_F(DigitalFileDlgNewItemsTest, ANewFolderIsNamedInPlaceThenCreated)
{
  put("Clients~New Folder~x.doc");
  put("Clients~New Folder (2)~x.doc");
  put("Clients~new folder (3)~x.doc");
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();

  // The name is free only at 3: a name differing in case is another name.
  window->onNewFolderClicked();
  LegacyListViewItem* row = list->findItem(QStringLiteral("New Folder (3)"), 0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(list->isRenaming());
  EXPECT_TRUE(row->isSelected());

  // Cancelling removes the row; the next rename is a plain rename again.
  cancelEditor(list);
  EXPECT_EQ(list->findItem(QStringLiteral("New Folder (3)"), 0), nullptr);
  typeName(list, list->findItem(QStringLiteral("a.doc"), 0), QStringLiteral("z.doc"));
  EXPECT_TRUE(has("Clients~z.doc"));
  EXPECT_TRUE(postOffice.service().requestsFor("createDigitalFileFolder").empty());

  // A taken name reopens the editor; the next name creates the folder, sent as UTF-8.
  store.answer("createDigitalFileFolder", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("409 Conflict", "409 Conflict");
  });
  window->onNewFolderClicked();
  row = list->findItem(QStringLiteral("New Folder (3)"), 0);
  ASSERT_NE(row, nullptr);
  asked.clear();
  typeIntoEditor(list, QStringLiteral("Taken"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error Renaming Digital File");
  EXPECT_NE(asked[0].text.find("\nPlease specify a different name."), std::string::npos) << asked[0].text;
  EXPECT_EQ(utf8(row->text(0)), "New Folder (3)");
  EXPECT_TRUE(list->isRenaming());
  store.answer("createDigitalFileFolder", nullptr);
  cancelEditor(list);
  ASSERT_EQ(list->findItem(QStringLiteral("New Folder (3)"), 0), nullptr);

  window->onNewFolderClicked();
  // An erased name keeps the row being named.
  asked.clear();
  typeIntoEditor(list, QString());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Items must have names");
  EXPECT_TRUE(list->isRenaming());
  cancelEditor(list);
  window->onNewFolderClicked();
  typeIntoEditor(list, QString::fromUtf8("Æbler <b>"));
  EXPECT_TRUE(store.hasFolder("c1", "Clients~Æbler <b>"));
  // A new folder is not in the history: undo takes back the rename before it.
  window->onUndoClicked();
  EXPECT_TRUE(has("Clients~a.doc"));
  EXPECT_FALSE(window->mUndoAction->isEnabled());
  EXPECT_TRUE(store.hasFolder("c1", "Clients~Æbler <b>"));
}

TEST_F(DigitalFileDlgNewItemsTest, ANewFolderTheStoreFailsToMakeLeavesNoRow)
{
  put("Clients~a.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  struct Case
  {
    char const* status;
    char const* body;
    char const* caption;
    bool rowStays;
  };
  Case const cases[] = {
    {"404 Not Found", "404 Not Found", "Item NOT Found", true},
    {"500 Internal Server Error", "500 Internal Server Error", "Error", false},
    // Not an HTTP failure: the store's answer makes no sense.
    {"200 OK", "nonsense", "Error", false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.body);
    store.answer("createDigitalFileFolder", [each](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(each.body, each.status);
    });
    window->onNewFolderClicked();
    asked.clear();
    typeIntoEditor(list, QStringLiteral("Made"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, each.caption);
    EXPECT_EQ(list->findItem(QStringLiteral("Made"), 0) != nullptr, each.rowStays);
    EXPECT_FALSE(list->isRenaming());
    delete list->findItem(QStringLiteral("Made"), 0);
    // The next rename is a rename again.
    typeName(list, list->findItem(QStringLiteral("a.doc"), 0), QStringLiteral("b.doc"));
    typeName(list, list->findItem(QStringLiteral("b.doc"), 0), QStringLiteral("a.doc"));
    EXPECT_TRUE(has("Clients~a.doc"));
  }

  // A list showing no folder takes no new folder.
  list->setParentItem(nullptr);
  int const rows = list->childCount();
  window->onNewFolderClicked();
  EXPECT_EQ(list->childCount(), rows);
  EXPECT_FALSE(list->isRenaming());
}

// The row being named may go while the box about the store's answer is open (the list refreshed
// behind it, its tab left meanwhile): what follows the box leaves the list as it is, and the next
// rename is a plain rename, for a new folder and for a renamed item alike.
TEST_F(DigitalFileDlgNewItemsTest, ARowThatGoesWhileItsBoxIsOpenIsNotTouchedAfterIt)
{
  put("Clients~a.doc");
  put("Clients~b.doc");
  put("Clients~d.doc");
  open();
  showFolder("Clients");
  DigitalFileTreeView* const list = window->getFileListView();
  struct Case
  {
    char const* status;
    char const* body;
    // The item renamed; null: a new folder's row named.
    char const* renamed;
  };
  Case const cases[] = {
    {"409 Conflict", "409 Conflict", nullptr},
    {"500 Internal Server Error", "500 Internal Server Error", nullptr},
    {"200 OK", "nonsense", nullptr},
    {"409 Conflict", "409 Conflict", "b.doc"},
    {"500 Internal Server Error", "500 Internal Server Error", "d.doc"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.body) + " " + (each.renamed ? each.renamed : "new folder"));
    char const* const function = each.renamed ? "renameDigitalItem" : "createDigitalFileFolder";
    store.answer(function, [each](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(each.body, each.status);
    });
    std::vector<std::string> captions;
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      captions.push_back(question.caption.toStdString());
      delete list->findItem(QStringLiteral("Made"), 0);
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    if (each.renamed) {
      typeName(list, list->findItem(QString::fromUtf8(each.renamed), 0), QStringLiteral("Made"));
    } else {
      window->onNewFolderClicked();
      typeIntoEditor(list, QStringLiteral("Made"));
    }
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString(), question.textFormat});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    EXPECT_EQ(captions.size(), 1u);
    EXPECT_EQ(list->findItem(QStringLiteral("Made"), 0), nullptr);
    EXPECT_FALSE(list->isRenaming());
    store.answer(function, nullptr);
    // The next rename is a plain rename.
    asked.clear();
    typeName(list, list->findItem(QStringLiteral("a.doc"), 0), QStringLiteral("c.doc"));
    typeName(list, list->findItem(QStringLiteral("c.doc"), 0), QStringLiteral("a.doc"));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(has("Clients~a.doc"));
    EXPECT_FALSE(store.hasFolder("c1", "Clients~Made"));
  }
}

TEST_F(DigitalFileDlgNewItemsTest, TheEditEntriesOpenTheTemplateEditorOnTheirFolder)
{
  put("Clients~a.doc");
  open();
  std::vector<std::string> opened;
  QPointer<QDialog> last;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto* const editor = qobject_cast<EditNewTemplatesDlg*>(&shown);
    ASSERT_NE(editor, nullptr);
    opened.push_back(editor->getDigitalFileDlg()->getRootPath().toStdString() + ": " + shown.windowTitle().toStdString());
    saveScreenshot(shown, "EditNewTemplatesDlg-from-" + std::to_string(opened.size()));
    last = &shown;
    shown.accept();
  });
  window->onEditNewTemplatesActivated();
  window->onEditFormTemplatesActivated();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"Templates~NewDigitalItems: Add New Data File", "Forms: Add Form"}));
  EXPECT_TRUE(last.isNull()) << "the editor goes when it closes";
}

} // namespace
