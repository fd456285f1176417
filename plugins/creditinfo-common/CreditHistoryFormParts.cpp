#include "plugins/creditinfo-common/CreditHistoryFormParts.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
QString translated(QMainWindow* form, char const* text)
{
  return QCoreApplication::translate(form->metaObject()->className(), text);
}
} // namespace

QVBoxLayout* CreditHistoryFormParts::centralLayout(QMainWindow* form, char const* layoutName)
{
  auto* central = new QWidget(form);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  form->setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setObjectName(QString::fromLatin1(layoutName));
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(6);
  return layout;
}

void CreditHistoryFormParts::setUpTable(SmartListView* table)
{
  table->setSelectionMode(SmartListView::Extended);
  table->setAllColumnsShowFocus(true);
  table->setShowSortIndicator(true);
  table->setDefaultRenameAction(SmartListView::Reject);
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

QToolBar* CreditHistoryFormParts::toolBar(QMainWindow* form)
{
  auto* bar = new QToolBar(QString(), form);
  form->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

void CreditHistoryFormParts::setActionTexts(QMainWindow* form, QAction* action, char const* text,
                                            char const* menuText, char const* whatsThis, char const* accelerator)
{
  action->setText(translated(form, menuText));
  action->setIconText(translated(form, text));
  action->setToolTip(translated(form, text));
  action->setWhatsThis(translated(form, whatsThis));
  action->setShortcut(accelerator ? QKeySequence(translated(form, accelerator)) : QKeySequence());
}

void CreditHistoryFormParts::setEditActionTexts(QMainWindow* form, QAction* cut, QAction* copy, QAction* paste,
                                                QAction* add, QAction* remove)
{
  setActionTexts(form, cut, "Cut", "&Cut",
                 "Click this button to cut the currently selected rows in the table to the clipboard.  Once cut, "
                 "they can be pasted back into this table or as comma-separated values into a word processor.",
                 "Ctrl+X");
  setActionTexts(form, copy, "Copy", "C&opy",
                 "Click this button to copy the currently selected rows in the table to the clipboard.  Once "
                 "copied, they can be pasted back into this table or as comma-separated values into a word "
                 "processor.",
                 "Ctrl+C");
  setActionTexts(form, paste, "Paste", "&Paste", "Click this button to paste rows from the clipboard into this table.",
                 "Ctrl+V");
  setActionTexts(form, add, "New Entry", "New Entry", "Click this button to create a new row in the table.", "Ctrl+N");
  setActionTexts(form, remove, "Delete Entry", "Delete Entry",
                 "Click this button to delete the rows that are currently selected in the table.", "Ctrl+D");
}
