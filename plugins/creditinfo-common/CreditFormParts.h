#pragma once
// Small makers of the widgets that the credit-repair plug-ins' forms build in code: each gives the
// widget its object name and the look the forms share.
#include <QString>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QtDateEdit;
class QVBoxLayout;
class QWidget;

namespace CreditFormParts
{
// Names a widget made elsewhere (an object-bound control, a date entry) and returns it.
template <typename Widget>
Widget* named(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* label(QWidget* parent, char const* name);
// A field that takes at most maxLength characters (0: no limit of its own).
QLineEdit* lineEdit(QWidget* parent, char const* name, int maxLength);
// Sets the limit of any field (an object-bound one among them) and returns it.
QLineEdit* limited(QLineEdit* edit, int maxLength);
QPushButton* button(QWidget* parent, char const* name, char const* image);
QGroupBox* groupBox(QWidget* parent, char const* name);
// A date entry showing today.
QtDateEdit* dateEdit(QWidget* parent, char const* name);
// A new container of the splitter with its vertical layout, margin 11, spacing 6.
QVBoxLayout* splitterColumn(QSplitter* splitter, char const* name, char const* layoutName, QWidget*& column);
// The inner layout of a group box: vertical, margin 11, spacing 6, its rows at the top.
QVBoxLayout* groupLayout(QGroupBox* box);
// A row of widgets, without margin, 6 pixels apart; added to `into` when given.
QHBoxLayout* row(char const* name, QBoxLayout* into);
// A label followed by its field in a new row of `into`.
QHBoxLayout* labelledRow(char const* name, QBoxLayout* into, QLabel* label, QWidget* field);
// Qt 3's current text of a choice box: the item of that text, or else the text in an editable box's
// field or in place of a fixed box's current item.
void setCurrentText(QComboBox* box, QString const& text);
// The toolkit warning of a form's slot that its subclass has not replaced: "<class>::<signature>:
// Not implemented yet".
void warnNotImplemented(char const* slot);
} // namespace CreditFormParts
