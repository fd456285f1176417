#pragma once
// The form of the time sheet's project and task chooser: one combo box, no margin, that the
// hand-written dialog fills. Its slot does nothing.
#include <QDialog>

class QComboBox;
class QHBoxLayout;

class ProjectTaskSelectDlgBase : public QDialog
{
  Q_OBJECT

public:
  ProjectTaskSelectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = {});
  ~ProjectTaskSelectDlgBase() override;

  QComboBox* mTimeSpentType;

public slots:
  virtual void TimeSpentTypeActivated(int position);

protected:
  QHBoxLayout* ProjectTaskSelectDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
