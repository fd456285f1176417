#pragma once
#include "controls/LegacyListBox.h"

// The drop-down list of QtComboBox: it says when it shows (before) and when it hides (after).
class QtListBox : public LegacyListBox
{
  Q_OBJECT

public:
  explicit QtListBox(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtListBox() override;

signals:
  void QtListShow();
  void QtListHide();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};
