#pragma once
#include <QWidget>

// The thin red line that shows where a dragged item will land: two pixels high; its owner makes it
// hidden on its list's viewport and moves, sizes and shows it during a drag.
class QtDropIndicator : public QWidget
{
  Q_OBJECT

public:
  explicit QtDropIndicator(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtDropIndicator() override;

protected:
  void paintEvent(QPaintEvent* event) override;
};
