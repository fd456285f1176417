#pragma once
// The form of the getting-started page: a window holding nothing but a rich-text browser whose
// clicked links go to linkClicked, which does nothing here. Which page it shows and where a link
// leads are the business of whoever derives from or drives the form.
#include "utility/XObject.h"

#include <QWidget>

class QTextBrowser;
class QVBoxLayout;

class GettingStartedDlgBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  GettingStartedDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~GettingStartedDlgBase() override;

  QObject* qObject() { return this; }

  QTextBrowser* mBrowser;

public slots:
  virtual void linkClicked(QString const& link);

protected:
  QVBoxLayout* GettingStartedDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
