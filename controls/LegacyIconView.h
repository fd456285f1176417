#pragma once
#include <QListWidget>
#include <QPixmap>

class LegacyIconView;

// An entry of LegacyIconView: a text and a picture.
class LegacyIconViewItem : public QListWidgetItem
{
public:
  static constexpr int kType = QListWidgetItem::UserType + 1;

  // Appended to the view.
  LegacyIconViewItem(LegacyIconView* view, QString const& text, QPixmap const& pixmap = QPixmap());
  ~LegacyIconViewItem() override;

  LegacyIconView* iconView() const;
  // The item's position in its view, -1 when it is in none.
  int index() const;
  QPixmap pixmap() const;
  void setPixmap(QPixmap const& pixmap);
};

// Qt 3's icon view on a QListWidget: items with a text and a picture, laid out in rows (LeftToRight)
// or columns (TopToBottom) that wrap at the view's edge, the text below or to the right of the picture.
// Qt 3's signals carry the items; every item of the view is a LegacyIconViewItem.
class LegacyIconView : public QListWidget
{
  Q_OBJECT

public:
  enum Arrangement
  {
    LeftToRight,
    TopToBottom
  };
  enum ItemTextPos
  {
    Bottom,
    Right
  };

  explicit LegacyIconView(QWidget* parent = nullptr, char const* name = nullptr);
  ~LegacyIconView() override;

  void setArrangement(Arrangement arrangement);
  Arrangement arrangement() const;
  void setItemTextPos(ItemTextPos position);
  ItemTextPos itemTextPos() const;

  LegacyIconViewItem* firstItem() const;
  LegacyIconViewItem* item(int index) const;
  // Null when there is none.
  LegacyIconViewItem* currentItem() const;
  void setCurrentItem(LegacyIconViewItem* item);
  // The item's position, -1 for null or an item of another view.
  int index(LegacyIconViewItem const* item) const;
  // The item at a point of the viewport, null over empty space.
  LegacyIconViewItem* findItem(QPoint const& viewportPoint) const;

  static LegacyIconViewItem* FromListItem(QListWidgetItem* item);

signals:
  void doubleClicked(LegacyIconViewItem* item);
  // With the item under the pointer (null over empty space) or, from the keyboard, the current item,
  // and the point on the screen where the menu belongs.
  void contextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void applyLayout();

  Arrangement m_arrangement = LeftToRight;
  ItemTextPos m_textPos = Bottom;
};
