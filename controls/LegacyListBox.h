#pragma once
#include <QListView>
#include <QStringList>

// Qt 3's list box on a QListView: items by index, the current item -1 for none, `highlighted` when the
// current item changes and `selected` when an item is chosen (double click or Return). It works on
// whatever model it shows, so a combo box can show its entries through it.
class LegacyListBox : public QListView
{
  Q_OBJECT

public:
  explicit LegacyListBox(QWidget* parent = nullptr, char const* name = nullptr);
  ~LegacyListBox() override;

  int count() const;
  // At `index`, or at the end for -1 (or an index past the end).
  void insertItem(QString const& text, int index = -1);
  void insertStringList(QStringList const& texts, int index = -1);
  void removeItem(int index);
  void changeItem(QString const& text, int index);
  QString text(int index) const;
  virtual void clear();
  // The current item's index, -1 when there is none.
  int currentItem() const;
  // Makes an item current (and selected); nothing for an index out of range.
  virtual void setCurrentItem(int index);
  QString currentText() const;
  bool isSelected(int index) const;
  void setSelected(int index, bool selected);
  // The index of the first item of exactly that text, -1 when none.
  int findItem(QString const& text) const;
  // Shows another model (a combo box's entries); the list follows its current item.
  void setModel(QAbstractItemModel* model) override;

signals:
  void highlighted(int index);
  void highlighted(QString const& text);
  void selected(int index);
  void selected(QString const& text);

private:
  void follow(QItemSelectionModel* selection);
};
