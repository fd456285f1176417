#include "plugins/creditinfo-common/CreditHistoryFormParts.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
QString translated(QMetaObject const& formClass, char const* text)
{
  return QCoreApplication::translate(formClass.className(), text);
}
} // namespace

QVBoxLayout* CreditHistoryFormParts::setUpPanel(QMainWindow* form, QMetaObject const& formClass, QWidget* parent,
                                                Qt::WindowFlags flags, char const* name, char const* layoutName)
{
  // A main window is a window of its own; the form is a widget inside its parent unless the flags
  // ask for a window.
  if (parent && !(flags & Qt::Window))
    form->setWindowFlags(flags);
  form->statusBar();
  form->setObjectName(QString::fromUtf8(name ? name : formClass.className()));
  auto* central = new QWidget(form);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  form->setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setObjectName(QString::fromLatin1(layoutName));
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(6);
  return layout;
}

void CreditHistoryFormParts::setUpHistoryTable(QMetaObject const& formClass, QVBoxLayout* layout,
                                               SmartListView* table, std::span<char const* const> columns)
{
  for (char const* column : columns)
    table->addColumn(translated(formClass, column));
  table->setSelectionMode(SmartListView::Extended);
  table->setAllColumnsShowFocus(true);
  table->setShowSortIndicator(true);
  table->setDefaultRenameAction(SmartListView::Reject);
  layout->addWidget(table);
}

void CreditHistoryFormParts::setColumnTexts(QMetaObject const& formClass, SmartListView* table,
                                            std::span<char const* const> columns)
{
  int index = 0;
  for (char const* column : columns)
    table->setColumnText(index++, translated(formClass, column));
}

QAction* CreditHistoryFormParts::action(QMainWindow* form, char const* name, char const* image)
{
  auto* made = new QAction(form);
  made->setObjectName(QString::fromLatin1(name));
  made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(image))));
  made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  form->addAction(made);
  return made;
}

CreditHistoryFormParts::EditActions CreditHistoryFormParts::editActions(QMainWindow* form)
{
  EditActions made;
  made.cut = action(form, "mEditCutAction", "cut.png");
  made.copy = action(form, "mEditCopyAction", "copy.png");
  made.paste = action(form, "mEditPasteAction", "paste.png");
  made.add = action(form, "mAddAction", "newFlare.png");
  made.remove = action(form, "mDeleteAction", "delete.png");
  return made;
}

QToolBar* CreditHistoryFormParts::toolBar(QMainWindow* form, EditActions const& actions)
{
  auto* bar = new QToolBar(QString(), form);
  form->addToolBar(Qt::TopToolBarArea, bar);
  bar->addAction(actions.add);
  bar->addAction(actions.remove);
  bar->addSeparator();
  bar->addAction(actions.cut);
  bar->addAction(actions.copy);
  bar->addAction(actions.paste);
  return bar;
}

void CreditHistoryFormParts::setActionTexts(QMetaObject const& formClass, QAction* action, char const* text,
                                            char const* menuText, char const* whatsThis, char const* accelerator)
{
  action->setText(translated(formClass, menuText));
  action->setIconText(translated(formClass, text));
  action->setToolTip(translated(formClass, text));
  action->setWhatsThis(translated(formClass, whatsThis));
  action->setShortcut(accelerator ? QKeySequence(translated(formClass, accelerator)) : QKeySequence());
}

void CreditHistoryFormParts::setEditTexts(QMetaObject const& formClass, QToolBar* bar, EditActions const& actions)
{
  bar->setWindowTitle(translated(formClass, "Tools"));
  setActionTexts(formClass, actions.cut, "Cut", "&Cut",
                 "Click this button to cut the currently selected rows in the table to the clipboard.  Once cut, "
                 "they can be pasted back into this table or as comma-separated values into a word processor.",
                 "Ctrl+X");
  setActionTexts(formClass, actions.copy, "Copy", "C&opy",
                 "Click this button to copy the currently selected rows in the table to the clipboard.  Once "
                 "copied, they can be pasted back into this table or as comma-separated values into a word "
                 "processor.",
                 "Ctrl+C");
  setActionTexts(formClass, actions.paste, "Paste", "&Paste",
                 "Click this button to paste rows from the clipboard into this table.", "Ctrl+V");
  setActionTexts(formClass, actions.add, "New Entry", "New Entry",
                 "Click this button to create a new row in the table.", "Ctrl+N");
  setActionTexts(formClass, actions.remove, "Delete Entry", "Delete Entry",
                 "Click this button to delete the rows that are currently selected in the table.", "Ctrl+D");
}
