#include "controls/LegacyListBox.h"

#include <QStandardItemModel>

LegacyListBox::LegacyListBox(QWidget* parent, char const* name)
  : QListView(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setModel(new QStandardItemModel(0, 1, this));
  connect(this, &QAbstractItemView::activated, this, [this](QModelIndex const& index) {
    emit selected(index.row());
    emit selected(index.data().toString());
  });
}

LegacyListBox::~LegacyListBox() = default;

void LegacyListBox::setModel(QAbstractItemModel* model)
{
  QListView::setModel(model);
  follow(selectionModel());
}

void LegacyListBox::follow(QItemSelectionModel* selection)
{
  if (!selection)
    return;
  connect(selection, &QItemSelectionModel::currentChanged, this, [this](QModelIndex const& current) {
    if (!current.isValid())
      return;
    emit highlighted(current.row());
    emit highlighted(current.data().toString());
  });
}

int LegacyListBox::count() const
{
  return model() ? model()->rowCount() : 0;
}

void LegacyListBox::insertItem(QString const& text, int index)
{
  insertStringList({text}, index);
}

void LegacyListBox::insertStringList(QStringList const& texts, int index)
{
  if (!model() || texts.isEmpty())
    return;
  int row = index < 0 || index > count() ? count() : index;
  model()->insertRows(row, int(texts.size()));
  for (QString const& text : texts)
    model()->setData(model()->index(row++, 0), text);
}

void LegacyListBox::removeItem(int index)
{
  if (model() && index >= 0 && index < count())
    model()->removeRow(index);
}

void LegacyListBox::changeItem(QString const& text, int index)
{
  if (model() && index >= 0 && index < count())
    model()->setData(model()->index(index, 0), text);
}

QString LegacyListBox::text(int index) const
{
  return model() && index >= 0 && index < count() ? model()->index(index, 0).data().toString() : QString();
}

void LegacyListBox::clear()
{
  if (model())
    model()->removeRows(0, count());
}

int LegacyListBox::currentItem() const
{
  return currentIndex().isValid() ? currentIndex().row() : -1;
}

void LegacyListBox::setCurrentItem(int index)
{
  if (!model() || index < 0 || index >= count())
    return;
  setCurrentIndex(model()->index(index, 0));
}

QString LegacyListBox::currentText() const
{
  return text(currentItem());
}

bool LegacyListBox::isSelected(int index) const
{
  return model() && selectionModel() && index >= 0 && index < count() &&
         selectionModel()->isSelected(model()->index(index, 0));
}

void LegacyListBox::setSelected(int index, bool selected)
{
  if (!model() || !selectionModel() || index < 0 || index >= count())
    return;
  selectionModel()->select(model()->index(index, 0), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int LegacyListBox::findItem(QString const& text) const
{
  for (int index = 0; index < count(); ++index)
    if (this->text(index) == text)
      return index;
  return -1;
}
