#pragma once
// The form of the start-up chooser "Personal Assistants": a tab per assistant family (filled by
// the plug-ins, which reach the tab widget through the public members), the box that opens the
// window at start-up, Start and Close.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QWidget;

class StartWizardDlgBase : public QDialog
{
  Q_OBJECT

public:
  StartWizardDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags f = {});
  ~StartWizardDlgBase() override;

  QTabWidget* mAssistantTabs;
  QWidget* mPlaceholderTab;
  QCheckBox* mShowAssistantsCheckBox;
  QPushButton* mStartbutton;
  QPushButton* mCloseButton;

public slots:
  virtual void help();
  virtual void onShowAssistantsCheckBoxToggled(bool on);

protected slots:
  virtual void languageChange();
};
