#pragma once
// ManageFormsDlgBase: the form of a forms-management dialog that the template windows no longer
// show. Only its meta-object is kept (found by class name with the other template windows'), so
// the class has no widgets and is never made.
#include <QDialog>

class ManageFormsDlgBase : public QDialog
{
  Q_OBJECT

public:
  ManageFormsDlgBase() = delete;

protected slots:
  virtual void languageChange();
};
