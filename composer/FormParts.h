#pragma once
// What the composer's generated forms build alike: sample trees and rows of their list views, the
// OK, Cancel and Help row of their dialogs, and pictures by file name.
#include <QPixmap>

#include <initializer_list>
#include <vector>

class LegacyListView;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;
class QSpacerItem;

namespace FormParts
{

// A tree of the forms: one column of that label, growing with its texts; renames that lose the
// focus are rejected.
LegacyListView* MakeTree(QWidget* parent, char const* name, QString const& label);

// One item of a sample tree: its level (1 for a top-level item; an item belongs to the nearest item
// above it with a smaller level), its text, its picture (null for none) and whether it is open.
struct SampleItem
{
  int level;
  char const* text;
  char const* picture;
  bool open;
};

// Clears the view and fills it with the items, in order, each after its previous sibling, a parent
// opened before its children are made; texts translated in the form's context.
void FillTree(LegacyListView* view, char const* context, std::vector<SampleItem> const& items);

// The sample forms: the folders "Estate Administration", "Estate Planning" (open, with the two
// questionnaires and their sections) and "Tax Planning", each kind of item with its picture; the
// browser makes "Estate Administration" first, the composer's pages "Estate Planning".
struct FormsPictures
{
  char const* folder;
  char const* form;
  char const* section;
};
void FillFormsTree(LegacyListView* view, char const* context, FormsPictures const& pictures,
                   bool administrationFirst);

// One row of a sample list: up to four column texts, null for an empty cell.
struct SampleRow
{
  char const* cells[4];
};

// Clears the view and fills it with the rows, in order, without pictures.
void FillRows(LegacyListView* view, char const* context, std::initializer_list<SampleRow> rows);

// The picture of that file name from the application's pictures.
QPixmap Picture(char const* name);

// The dialogs' button row "Layout2": a spacer pushing OK (the default), Cancel and Help (F1) to the
// right, each at most 70 x 25 with its picture.
void MakeButtonRow(QDialog* dialog, QHBoxLayout*& row, QSpacerItem*& spacer, QPushButton*& ok, QPushButton*& cancel,
                   QPushButton*& help);
// Their texts "OK", "Cancel" and "Help", and Help's F1.
void SetButtonRowTexts(char const* context, QPushButton* ok, QPushButton* cancel, QPushButton* help);

} // namespace FormParts
