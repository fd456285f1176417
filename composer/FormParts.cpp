#include "composer/FormParts.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>

#include <vector>

namespace FormParts
{

LegacyListView* MakeTree(QWidget* parent, char const* name, QString const& label)
{
  auto* const tree = new LegacyListView(parent, name);
  tree->addColumn(label);
  tree->setDefaultRenameAction(LegacyListView::Reject);
  return tree;
}

void FillTree(LegacyListView* view, char const* context, std::vector<SampleItem> const& items)
{
  QSignalBlocker const quiet(view);
  view->clear();
  // The last item made on each level: the parent of the next deeper item and the sibling that the
  // next item of the same level follows.
  std::vector<LegacyListViewItem*> last;
  for (SampleItem const& each : items) {
    int const depth = each.level - 1;
    if (depth < 0 || depth > static_cast<int>(last.size()))
      continue;
    last.resize(depth + 1, nullptr);
    LegacyListViewItem* const after = last[depth];
    LegacyListViewItem* item = nullptr;
    if (depth == 0)
      item = new LegacyListViewItem(view, after);
    else
      item = new LegacyListViewItem(last[depth - 1], after);
    item->setText(0, QCoreApplication::translate(context, each.text));
    if (each.picture)
      item->setPixmap(0, Picture(each.picture));
    if (each.open)
      item->setOpen(true);
    last[depth] = item;
  }
}

void FillFormsTree(LegacyListView* view, char const* context, FormsPictures const& pictures, bool administrationFirst)
{
  char const* const folder = pictures.folder;
  char const* const form = pictures.form;
  char const* const section = pictures.section;
  std::vector<SampleItem> items;
  if (administrationFirst)
    items.push_back({1, "Estate Administration", folder, false});
  items.insert(items.end(), {
                              {1, "Estate Planning", folder, true},
                              {2, "Advanced Questionnaire", form, true},
                              {3, "Header", section, false},
                              {3, "Body", section, false},
                              {3, "Footer", section, false},
                              {2, "Standard Questionnaire", form, true},
                              {3, "Header", section, false},
                              {3, "Body", section, true},
                              {4, "Beneficiary Information", section, false},
                              {4, "General Assets", section, false},
                              {4, "Insurance", section, false},
                              {4, "IRAs", section, false},
                              {4, "Personal Information", section, false},
                              {4, "Residential Information", section, false},
                              {3, "Footer", section, false},
                            });
  if (!administrationFirst)
    items.push_back({1, "Estate Administration", folder, false});
  items.push_back({1, "Tax Planning", folder, false});
  FillTree(view, context, items);
}

void FillRows(LegacyListView* view, char const* context, std::initializer_list<SampleRow> rows)
{
  QSignalBlocker const quiet(view);
  view->clear();
  LegacyListViewItem* after = nullptr;
  for (SampleRow const& row : rows) {
    auto* const item = new LegacyListViewItem(view, after);
    for (int column = 0; column < 4; ++column)
      if (row.cells[column])
        item->setText(column, QCoreApplication::translate(context, row.cells[column]));
    after = item;
  }
}

QPixmap Picture(char const* name)
{
  return QtMIMEfactory::GetPixmap(QString::fromLatin1(name));
}

void MakeButtonRow(QDialog* dialog, QHBoxLayout*& row, QSpacerItem*& spacer, QPushButton*& ok, QPushButton*& cancel,
                   QPushButton*& help)
{
  row = new QHBoxLayout();
  row->setObjectName(QStringLiteral("Layout2"));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  struct Button
  {
    QPushButton*& member;
    char const* name;
    char const* picture;
    bool isDefault;
  } const buttons[] = {
    {ok, "buttonOK", "ok.png", true},
    {cancel, "buttonCancel", "cancel.png", false},
    {help, "buttonHelp", "help.png", false},
  };
  for (Button const& each : buttons) {
    each.member = new QPushButton(dialog);
    each.member->setObjectName(QLatin1String(each.name));
    each.member->setMaximumSize(70, 25);
    each.member->setAutoDefault(true);
    each.member->setDefault(each.isDefault);
    each.member->setIcon(QIcon(Picture(each.picture)));
    row->addWidget(each.member);
  }
}

void SetButtonRowTexts(char const* context, QPushButton* ok, QPushButton* cancel, QPushButton* help)
{
  ok->setText(QCoreApplication::translate(context, "OK"));
  cancel->setText(QCoreApplication::translate(context, "Cancel"));
  help->setText(QCoreApplication::translate(context, "Help"));
  // After the text, which sets the button's shortcut from its mnemonic.
  help->setShortcut(QKeySequence(Qt::Key_F1));
}

} // namespace FormParts
