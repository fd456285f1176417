#pragma once
// The form chooser: the forms the workflow centre offers, fetched once while the dialog is made
// (a failure of that request reaches the caller). OK names the chosen form in mSelectedFormPath.
#include "documents/window/SelectFormsDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#endif

class SmartObject;

class SelectFormsDlg : public SelectFormsDlgBase
{
  Q_OBJECT

public:
  SelectFormsDlg(QWidget* parent = nullptr, char const* name = nullptr, unsigned int modalFlag = 0);
  ~SelectFormsDlg() override;

  // The form chosen with OK; empty until then.
  SmartPath mSelectedFormPath;

public slots:
  void onOKClicked() override;
  void onCancelClicked() override;
  void onHelpClicked() override;
  void selectFormsListDoubleClicked(LegacyListViewItem* row) override;
  void selectFormsListSelectionChanged(LegacyListViewItem* row) override;

protected:
  void loadForms();
  void copyFormsIntoList(xcptref<SmartObject> forms);

private:
  // The fetched tree the rows are bound to; broken up when the dialog goes.
  xcptref<SmartObject> mForms;
};
