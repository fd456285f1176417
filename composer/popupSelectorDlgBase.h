#pragma once
// The pop-up selector that the composer form's drop-down buttons open: an empty dialog, closed with
// its close button or Escape.
#include <QDialog>

class popupSelectorDlgBase : public QDialog
{
  Q_OBJECT

public:
  popupSelectorDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags fl = Qt::WindowFlags());
  ~popupSelectorDlgBase() override;

protected slots:
  virtual void languageChange();
};
