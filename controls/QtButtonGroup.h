#pragma once
#include <QGroupBox>

class QAbstractButton;
class QButtonGroup;

// A flat group of radio buttons under Qt 3's button-group names: buttons numbered by their ids, arrow
// keys that move through them in order of their ids, wrapping at both ends, and click the one reached.
class QtButtonGroup : public QGroupBox
{
  Q_OBJECT

public:
  explicit QtButtonGroup(QWidget* parent = nullptr);
  ~QtButtonGroup() override;

  // Adds a button under an id (the next free one for -1); returns the id.
  int insert(QAbstractButton* button, int id = -1);
  // Adds a button numbered by the group's count; with `skipUnusable` a disabled or hidden button is left
  // out (and takes no number).
  void add(QAbstractButton* button, bool skipUnusable);
  // The checked button and its id (null and -1 when none).
  QAbstractButton* selected() const;
  int selectedId() const;
  QAbstractButton* find(int id) const;
  int count() const;
  void setRadioButtonExclusive(bool exclusive);
  QButtonGroup* group() const;

signals:
  void clicked(int id);

public slots:
  // Up and Left go to the previous id, other keys to the next one.
  virtual void moveFocus(int key);

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  QButtonGroup* m_group;
};
