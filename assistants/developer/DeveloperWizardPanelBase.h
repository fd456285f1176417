#pragma once
// The form of the developer tab: a logo beside the list of assistants, and the description of the
// selected assistant below.
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

class DeveloperWizardPanelBase : public QWidget
{
  Q_OBJECT

public:
  DeveloperWizardPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~DeveloperWizardPanelBase() override;

  QLabel* mWizardLogo;
  QListWidget* mWizards;
  QLabel* mDescription;

public slots:
  virtual void wizardDoubleClicked(QListWidgetItem* item);
  virtual void wizardSelectionChanged(QListWidgetItem* item);

protected slots:
  // Sets the texts and fills the list.
  virtual void languageChange();
};
