#pragma once
// What the two firms' history panel forms build alike: the main window set up as a panel, the
// central widget with its layout, the table with its columns, the five editing actions with their
// toolbar group and texts.
#include <qnamespace.h>

#include <QVBoxLayout>

#include <span>

class QAction;
class QMainWindow;
struct QMetaObject;
class QToolBar;
class QWidget;
class SmartListView;

namespace CreditHistoryFormParts
{
struct EditActions
{
  QAction* cut;
  QAction* copy;
  QAction* paste;
  QAction* add;
  QAction* remove;
};

// Texts are translated in the context of the form's class (`formClass`), as its own tr() does.

// Names the form (its class name when no name is given), keeps it a widget inside its parent unless
// the flags ask for a window, makes its status bar and its central widget "qt_central_widget" with a
// vertical layout of `layoutName`, margin 2, spacing 6.
QVBoxLayout* setUpPanel(QMainWindow* form, QMetaObject const& formClass, QWidget* parent, Qt::WindowFlags flags,
                        char const* name,
                        char const* layoutName);
// Makes the form's table, made in the layout's widget, "mHistory" with its columns: extended
// selection, focus across all columns, the sort indicator shown, and an open cell editor that loses
// the focus cancelled.
template <typename Table>
Table* historyTable(QMetaObject const& formClass, QVBoxLayout* layout, std::span<char const* const> columns);
void setUpHistoryTable(QMetaObject const& formClass, QVBoxLayout* layout, SmartListView* table,
                       std::span<char const* const> columns);
// The column headers.
void setColumnTexts(QMetaObject const& formClass, SmartListView* table, std::span<char const* const> columns);
// An action of the form with its picture; its shortcut works while the focus is inside the form, so
// that two panels of one window do not take each other's keys.
QAction* action(QMainWindow* form, char const* name, char const* image);
// Cut, copy, paste, new entry and delete entry.
EditActions editActions(QMainWindow* form);
// The toolbar docked at the top: new and delete entry, then cut, copy and paste.
QToolBar* toolBar(QMainWindow* form, EditActions const& actions);
// Sets text, menu text, What's This and accelerator (none for a null one).
void setActionTexts(QMetaObject const& formClass, QAction* action, char const* text, char const* menuText,
                    char const* whatsThis, char const* accelerator);
// The toolbar's label and the texts of the five editing actions.
void setEditTexts(QMetaObject const& formClass, QToolBar* bar, EditActions const& actions);
template <typename Table>
Table* historyTable(QMetaObject const& formClass, QVBoxLayout* layout, std::span<char const* const> columns)
{
  auto* table = new Table(layout->parentWidget(), "mHistory");
  setUpHistoryTable(formClass, layout, table, columns);
  return table;
}
} // namespace CreditHistoryFormParts
