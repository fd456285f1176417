// The document manager window's new content: folders named in place, items made from the default
// contact's templates, forms inserted from its form templates or from disk, and the template
// editors opened from the two submenus. Everything goes into the folder the list shows.
#include "documents/window/DigitalFileDlg.h"

#include "controls/QtAction.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFolderListViewItem.h"
#include "documents/window/NewItemPropertiesDlg.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QMenu>
#include <QToolButton>

void DigitalFileDlg::connectNewItemCommands()
{
  connect(mNewItemMenu, &QMenu::aboutToShow, this, &DigitalFileDlg::onNewSubMenuAboutToShow);
  connect(mInsertFormMenu, &QMenu::aboutToShow, this, &DigitalFileDlg::onInsertFormSubMenuAboutToShow);
  connect(mNewItemButton, &QToolButton::clicked, this, &DigitalFileDlg::onNewItemClicked);
  connect(mInsertFormButton, &QToolButton::clicked, this, &DigitalFileDlg::onInsertFormToolButtonClicked);
}

DigitalFilePath DigitalFileDlg::listedFolderTarget() const
{
  return DigitalFilePath(mContactID.toUtf8().constData(), mDigitalFileListView->getParentSmartPath().toUtf8().constData(),
                         nullptr);
}

bool DigitalFileDlg::isTemplateEditorOf(QByteArray const& folder) const
{
  return mContactID == QLatin1String(Contact::kDefaultContact) && mRootPath.toUtf8() == folder;
}

// ---- The two submenus ----

void DigitalFileDlg::addTemplateActions(QMenu* menu, xcptref<SmartObject> const& summaries,
                                        void (DigitalFileDlg::*slot)(QtAction*))
{
  SmartTransaction reading(SkillSetManager::GetDB());
  for (SmartIterator each = summaries->getIterToFirstAbstractChild(); !each.isNull();) {
    XString name;
    xcptref<SmartObject> const child = each.next(&name);
    QString const text = QString::fromUtf8(name.getConst());
    // A "&" in a file name is shown, not taken for a mnemonic.
    QString menuText = text;
    menuText.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* const action = new QtAction(text, QIcon(DigitalFileListViewItem::Icon(child)), menuText, QKeySequence(),
                                      this, name.getConst(), false);
    connect(action, qOverload<QtAction*>(&QtAction::actionActivated), this, slot);
    menu->addAction(action);
  }
}

void DigitalFileDlg::addEditAction(QMenu* menu, void (DigitalFileDlg::*slot)())
{
  menu->addSeparator();
  auto* const edit = new QtAction(tr("Edit"), QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("details.png"))),
                                  tr("&Edit..."), QKeySequence(), this, "edit", false);
  connect(edit, &QAction::triggered, this, slot);
  menu->addAction(edit);
}

void DigitalFileDlg::onNewSubMenuAboutToShow()
{
  // The actions made for the menu go; the window's own ones only leave it.
  for (QAction* action : mNewItemMenu->actions())
    if (qobject_cast<QtAction*>(action))
      action->deleteLater();
  mNewItemMenu->clear();
  bool const relatedContact = mNewFolderAction->text() == tr("Related Contact");
  bool const insertContact = mInsertAction->iconText() == tr("Insert Contact");
  bool const editor = isTemplateEditorOf(newItemsFolder());
  if (mNewMenuInContext && !editor) {
    if (!insertContact)
      mNewItemMenu->addAction(mNewFolderAction);
    if (!relatedContact && !insertContact)
      mNewItemMenu->addAction(mNewContactNoteAction);
  }
  if (mNewMenuInContext)
    mNewItemMenu->addAction(mInsertAction);
  xcptref<SmartObject> const summaries =
    DFileManager::IsInitialized() ? DFileManager::Get().getDocSummaries() : xcptref<SmartObject>();
  if (summaries && !relatedContact && !insertContact) {
    mNewItemMenu->addSeparator();
    addTemplateActions(mNewItemMenu, summaries, &DigitalFileDlg::onNewItemActionActivated);
  }
  if (mNewMenuInContext && !editor)
    addEditAction(mNewItemMenu, &DigitalFileDlg::onEditNewTemplatesActivated);
}

void DigitalFileDlg::onInsertFormSubMenuAboutToShow()
{
  for (QAction* action : mInsertFormMenu->actions())
    if (qobject_cast<QtAction*>(action))
      action->deleteLater();
  mInsertFormMenu->clear();
  xcptref<SmartObject> const summaries =
    DFileManager::IsInitialized() ? DFileManager::Get().getFormSummaries() : xcptref<SmartObject>();
  if (summaries)
    addTemplateActions(mInsertFormMenu, summaries, &DigitalFileDlg::onInsertFormActionActivated);
  if (mInsertFormMenuInContext && !isTemplateEditorOf(QByteArray(DigitalItem::kForms)))
    addEditAction(mInsertFormMenu, &DigitalFileDlg::onEditFormTemplatesActivated);
}

// ---- Items and forms from the templates ----

void DigitalFileDlg::newItemFrom(DigitalFilePath const& templatePath, bool share)
{
  DigitalFilePath const target = listedFolderTarget();
  if (!VerifyKeyNeeds(templatePath, target))
    return;
  auto* const dialog = new NewItemPropertiesDlg(templatePath, target, this, "NewItemPropertiesDlg", false, 0);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->shareItem(share);
  dialog->initAndShow();
}

void DigitalFileDlg::onNewItemActionActivated(QtAction* action)
{
  QByteArray const name = action->objectName().toUtf8();
  DigitalFilePath const templatePath(Contact::kDefaultContact, newItemsFolder().constData(), name.constData());
  mNewItemPath.setItemName(name.constData());
  mNewItemButton->setIcon(action->icon());
  mNewItemButton->setToolTip(action->objectName());
  newItemFrom(templatePath, false);
}

void DigitalFileDlg::onNewItemClicked()
{
  newItemFrom(mNewItemPath, false);
}

void DigitalFileDlg::onInsertFormActionActivated(QtAction* action)
{
  QByteArray const name = action->objectName().toUtf8();
  mInsertFormPath = DigitalFilePath(Contact::kDefaultContact, DigitalItem::kForms, name.constData());
  mInsertFormButton->setIcon(action->icon());
  mInsertFormButton->setToolTip(action->objectName());
  // A form chosen from the list stays linked to its template.
  newItemFrom(mInsertFormPath, true);
}

void DigitalFileDlg::onInsertFormToolButtonClicked()
{
  // Without a form yet there is nothing to copy: the member picks one from the list.
  if (!mInsertFormPath.hasItemName()) {
    mInsertFormButton->showMenu();
    return;
  }
  newItemFrom(mInsertFormPath, false);
}

void DigitalFileDlg::onInsertFormClicked()
{
  try {
    DigitalFilePath const target = listedFolderTarget();
    QStringList files = FileDialog::GetOpenFileNames(QStringLiteral("Forms (*.htm *.html *.htmlt)"), QString(), this,
                                                     "Insert Forms Dialog",
                                                     QStringLiteral("Select one or more forms to insert"));
    if (files.isEmpty())
      return;
    DigitalItemAccessDlg::ImportFiles(target, files, nullptr);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(failure.what()));
  }
}

// ---- New folders ----

void DigitalFileDlg::onNewFolderClicked()
{
  DigitalFileTreeView* const list = mDigitalFileListView;
  if (!list->getParentItem())
    return;
  mNewFolderPending = true;
  QString const base = tr("New Folder");
  QString name = base;
  for (int number = 2; list->findItem(name, 0); ++number)
    name = base + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
  list->clearSelection();
  auto* const row = new DigitalFolderListViewItem(list);
  row->setText(0, name);
  char const* image = "folder.png";
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    if (list->isContactFolder(row))
      image = "relatedContact.png";
    else if (list->isFormFolder(row))
      image = "formsFolder.png";
  }
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QString::fromLatin1(image)));
  row->setRenameEnabled(0, true);
  list->setSelected(row, true);
  row->setOpen(true);
  list->ensureItemVisible(row);
  row->startRenameIfNotDisabled(0);
}

// ---- Template editors ----

void DigitalFileDlg::runTemplateEditor(QByteArray const& folder, QString const& caption)
{
  EditNewTemplatesDlg::Open(this, SmartPath(folder.constData()), caption);
}

void DigitalFileDlg::onEditNewTemplatesActivated()
{
  runTemplateEditor(newItemsFolder(), QStringLiteral("Add New Data File"));
}

void DigitalFileDlg::onEditFormTemplatesActivated()
{
  runTemplateEditor(QByteArray(DigitalItem::kForms), QStringLiteral("Add Form"));
}
