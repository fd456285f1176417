#pragma once
// How the composer form builds its pages: each page a column holding a row with the bar of
// picture-only tool buttons (a raised panel kept at its natural width at the left) and then the work
// area; buttons that belong together touch in groups, the others stand 6 pixels apart.
#include <QSize>
#include <QString>
#include <QStringList>


class LegacyTable;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace ComposerFormBar
{

// A button's size policy across and down: Default keeps the tool button's own, DropDown is the narrow
// button after the one it serves (at most 11 pixels wide).
enum class Sizing
{
  Fixed,
  Preferred,
  Minimum,
  Default,
  DropDown
};

// A page of the form's tab widget, with its column (margin 11, spacing 0) named "<page>Layout".
QWidget* makePage(QWidget* tabs, char const* name, QVBoxLayout*& layout);
// A row or group without a parent widget: margin 0.
QHBoxLayout* makeRow(char const* name, int spacing);
QHBoxLayout* makeGroup(char const* name, int spacing = 0);
// The bar frame (Preferred x Fixed, raised styled panel) with its layout "<frame>Layout" (spacing 6).
QFrame* makeBar(QWidget* page, char const* name, QHBoxLayout*& layout);
// A button of the bar frame with its picture, added to the layout; `maximum` limits its size.
QToolButton* addTool(QBoxLayout* layout, QFrame* bar, QString const& name, char const* picture, Sizing sizing,
                     QSize maximum = QSize());
// The bar and its spacer into the row, the row into the page's column; returns the spacer.
QSpacerItem* finishRow(QHBoxLayout* row, QFrame* bar, QVBoxLayout* pageLayout);

struct ClipboardButtons
{
  QToolButton* cut;
  QToolButton* copy;
  QToolButton* copyShared;
  QToolButton* paste;
};
// The cut, copy, copy-as-shared and paste buttons of the page ("cutBtn_<page>" ...) into the group.
ClipboardButtons addClipboardButtons(QHBoxLayout* group, QFrame* bar, char const* page, Sizing cutSizing,
                                     Sizing otherSizing, QSize maximum = QSize());

QSplitter* makeSplitter(QWidget* parent, char const* name, Qt::Orientation orientation);
// A table of data items: the columns appended one by one, each labelled as it comes, then 3 rows.
LegacyTable* makeItemTable(QWidget* parent, char const* name, QStringList const& labels);

// The button's text null, then its tool tip and What's This text (null for none).
void setToolTexts(QToolButton* button, QString const& tip, QString const& whatsThis);
// The texts of the clipboard buttons and the delete button, the same on every page.
void setClipboardTexts(ClipboardButtons const& buttons, QToolButton* deleteButton);
// The texts of the print, What's This and help buttons; the What's This tool tip differs by page.
void setClosingTexts(QToolButton* print, QToolButton* whatsThis, QToolButton* help, QString const& whatsThisTip);
// The What's This text of the forms trees.
QString questionnaireWhatsThis();

} // namespace ComposerFormBar
