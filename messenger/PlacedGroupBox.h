#pragma once
#include <QGroupBox>

// A group box whose children sit at fixed places rather than in a layout. Like Qt 3's, it asks for room
// for its title and for all of its children, with the margin of the first child's offset on the far
// sides too, so that a layout that places the box shows them.
class PlacedGroupBox : public QGroupBox
{
  Q_OBJECT

public:
  explicit PlacedGroupBox(QWidget* parent = nullptr);
  ~PlacedGroupBox() override;

  QSize sizeHint() const override;
};
