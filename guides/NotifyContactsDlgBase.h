#pragma once
// The form of the notify-contacts wizard: step 1 the contact, step 2 the notification, on the shared step frame. Its slots are empty here; the wizard overrides them.
#include "guides/StepFrame.h"
#include "utility/XObject.h"

#include <QDialog>

class NotifyContactsDlgBase : public QDialog, public XObject, public StepFrame
{
  Q_OBJECT

public:
  NotifyContactsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~NotifyContactsDlgBase() override;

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
