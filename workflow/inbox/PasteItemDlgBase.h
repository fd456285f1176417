#pragma once
// The form of the question which kind of item to paste when the clipboards hold several: a bold
// instruction above the Project, Task, Action and Cancel buttons. Its slots do nothing, Cancel
// included.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class PasteItemDlgBase : public QDialog
{
  Q_OBJECT

public:
  PasteItemDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});
  ~PasteItemDlgBase() override;

  QLabel* mInstructions;
  QPushButton* mProjects;
  QPushButton* mTasks;
  QPushButton* mActions;
  QPushButton* mCancel;

public slots:
  virtual void projectsClicked();
  virtual void tasksClicked();
  virtual void actionsClicked();
  virtual void cancelClicked();

protected:
  QVBoxLayout* PasteItemDlgBaseLayout;
  QHBoxLayout* layout2;
  QSpacerItem* spacer1;

protected slots:
  virtual void languageChange();
};
