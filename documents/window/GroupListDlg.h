#pragma once
// GroupListDlg: the member picks departments, department groups and office-wide groups of the
// firm; OK emits their full paths ("Departments: Tax", "Departments: Tax: Audit",
// "Groups: Board"). The top rows "Departments" and "Groups" name no holder and are never
// emitted. The tree is read once from the resource cache when the dialog is made.
#include "documents/window/GroupListDlgBase.h"
#include "objects/model/xcptref.h"

#include <QStringList>

class SmartObject;

class GroupListDlg : public GroupListDlgBase
{
  Q_OBJECT

public:
  explicit GroupListDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                        Qt::WindowFlags flags = {});
  ~GroupListDlg() override;

  // The paths of the selected rows below the top rows, in tree order, closed branches included.
  QStringList selectedPaths() const;

signals:
  // Emitted by OK when at least one path is selected.
  void groupSelected(QStringList const& paths);

public slots:
  void onOKClicked() override;
  void onCancelClicked() override;
  void onHelpClicked() override;

private:
  // The resource cache's copy shown in the list, broken up with the dialog.
  xcptref<SmartObject> mTree;
};
