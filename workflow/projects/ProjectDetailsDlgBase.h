#pragma once
// The form of the "Project Details" dialog: an empty vertical layout above a row of OK (the
// default button), Cancel and Help at the right. ProjectDetailsDlg puts the project details
// editor first into the layout and gives OK and Help their work; here Cancel only rejects.
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class ProjectDetailsDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit ProjectDetailsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                 Qt::WindowFlags flags = {});
  ~ProjectDetailsDlgBase() override;

  QPushButton* ProjectDetailsOk;
  QPushButton* ProjectDetailsCancel;
  QPushButton* mHelpButton;
  QVBoxLayout* ProjectDetailsDlgBaseLayout;
  QHBoxLayout* Layout91;

public slots:
  virtual void ProjectDetailsOkClicked();
  virtual void ProjectDetailsCancelClicked();
  virtual void projectDetailsHelpClicked();

protected slots:
  virtual void languageChange();
};
