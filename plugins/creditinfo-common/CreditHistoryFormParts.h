#pragma once
// What the two firms' history panel forms build alike: the central widget with its layout, the
// table's settings, the actions and the toolbar, and the texts of the five editing actions.
class QAction;
class QMainWindow;
class QToolBar;
class QVBoxLayout;
class SmartListView;

namespace CreditHistoryFormParts
{
// The central widget "qt_central_widget" with a vertical layout of that name, margin 2, spacing 6.
QVBoxLayout* centralLayout(QMainWindow* form, char const* layoutName);
// Extended selection, focus across all columns, the sort indicator shown, and an open cell editor
// that loses the focus cancelled.
void setUpTable(SmartListView* table);
// An action of the form with its picture; its shortcut works while the focus is inside the form, so
// that two panels of one window do not take each other's keys.
QAction* action(QMainWindow* form, char const* name, char const* image);
// The toolbar docked at the top, without a label until the texts are set.
QToolBar* toolBar(QMainWindow* form);
// Sets text, menu text, What's This and accelerator (none for a null one), translated in the
// form's context.
void setActionTexts(QMainWindow* form, QAction* action, char const* text, char const* menuText, char const* whatsThis,
                    char const* accelerator);
// The texts of cut, copy, paste, new entry and delete entry.
void setEditActionTexts(QMainWindow* form, QAction* cut, QAction* copy, QAction* paste, QAction* add, QAction* remove);
} // namespace CreditHistoryFormParts
