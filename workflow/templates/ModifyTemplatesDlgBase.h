#pragma once
// The form of the template designer "Template Designer": a splitter with the template selection
// on the left and the project details on the right, each a frameless group holding a placeholder
// label until ModifyTemplatesDlg puts its panels there, above OK, Cancel and Help. Cancel rejects;
// OK and Help do nothing here. ActionSchedulerNewClicked runs the bare action form modally.
#include "utility/XObject.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QVBoxLayout;

class ModifyTemplatesDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  explicit ModifyTemplatesDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                  Qt::WindowFlags flags = {});
  ~ModifyTemplatesDlgBase() override;

  QSplitter* mModifyTemplatesSplitter;
  QGroupBox* mTemplateSelectionGroup;
  QLabel* mTemplateSelectionLayoutWidget;
  QGroupBox* mProjectDetailsGroup;
  QLabel* mDetailLayoutWidget;
  QPushButton* mProjectTemplatesOK;
  QPushButton* mModifyTemplatesCancel;
  QPushButton* mHelpButton;

public slots:
  virtual void ActionSchedulerNewClicked();
  virtual void ProjectTemplatesOKclicked();
  virtual void ModifyTemplatesCancelClicked();
  virtual void modifyTemplatesHelpClicked();

protected:
  QVBoxLayout* ModifyTemplatesDlgBaseLayout;
  QVBoxLayout* mTemplateSelectionGroupLayout;
  QVBoxLayout* mProjectDetailsGroupLayout;

protected slots:
  virtual void languageChange();
};
