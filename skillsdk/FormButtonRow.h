#pragma once
// The button row of the SDK's small forms: a stretch, then buttons with a picture, at most
// 70 x 25 pixels each.
class QHBoxLayout;
class QPushButton;
class QWidget;

class FormButtonRow
{
public:
  // A row with spacing 6 that begins with a horizontal stretch.
  FormButtonRow();
  QPushButton* add(QWidget* form, char const* objectName, char const* picture);
  QHBoxLayout* layout() const { return mRow; }

private:
  QHBoxLayout* mRow;
};
