#pragma once
// The form of the action editor dialog "Create/Edit action": only the OK, Cancel and Help row;
// ActionSelectorDlg puts its editor panel above it, at index 0 of the main layout. The slots do
// nothing here.
#include <QDialog>

class QPushButton;
class QVBoxLayout;

class ActionSelectorDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit ActionSelectorDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                 Qt::WindowFlags flags = {});
  ~ActionSelectorDlgBase() override;

  QPushButton* ActionSelectorOK;
  QPushButton* ActionSelectorCancel;
  QPushButton* ActionSelectorHelp;

public slots:
  virtual void ActionSelectorCancelClicked();
  virtual void ActionSelectorHelpClicked();
  virtual void ActionSelectorOkClicked();

protected:
  QVBoxLayout* ActionSelectorDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
