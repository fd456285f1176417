#pragma once
// The form of the start-group-project wizard: step 1 the participants, step 2 the project's details, on the shared step frame. Its slots are empty here; the wizard overrides them.
#include "guides/StepFrame.h"
#include "utility/XObject.h"

#include <QDialog>

class StartSimpleProjectDlgBase : public QDialog, public XObject, public StepFrame
{
  Q_OBJECT

public:
  StartSimpleProjectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~StartSimpleProjectDlgBase() override;

  QObject* qObject() { return this; }

public slots:
  virtual void backButtonClicked();
  virtual void nextButtonClicked();
  virtual void cancelButtonClicked();
  virtual void step1textClicked();
  virtual void step2textClicked();

protected slots:
  virtual void languageChange();
};
