#pragma once
// The form of the share-files wizard: step 1 the recipient, step 2 the files, step 3 the notification, on the shared step frame. Its slots are empty here; the wizard overrides them.
#include "guides/StepFrame.h"
#include "utility/XObject.h"

#include <QDialog>

class ShareFilesDlgBase : public QDialog, public XObject, public StepFrame
{
  Q_OBJECT

public:
  ShareFilesDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~ShareFilesDlgBase() override;

  QObject* qObject() { return this; }

public slots:
  virtual void nextButtonClicked();
  virtual void backButtonClicked();
  virtual void cancelButtonClicked();
  virtual void step1clicked();
  virtual void step2clicked();
  virtual void step3clicked();

protected slots:
  virtual void languageChange();
};
