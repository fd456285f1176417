#pragma once
// The form of the share-project wizard: step 1 the participants, step 2 the project, on the shared step frame. Its slots are empty here; the wizard overrides them.
#include "guides/StepFrame.h"
#include "utility/XObject.h"

#include <QDialog>

class ShareProjectDlgBase : public QDialog, public XObject, public StepFrame
{
  Q_OBJECT

public:
  ShareProjectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~ShareProjectDlgBase() override;

  QObject* qObject() { return this; }

public slots:
  virtual void step1textClicked();
  virtual void step2textClicked();
  virtual void backButtonClicked();
  virtual void nextButtonClicked();
  virtual void cancelButtonClicked();

protected slots:
  virtual void languageChange();
};
