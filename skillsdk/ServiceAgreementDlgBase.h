#pragma once
// The form of the service agreement: the agreement's text and the buttons to agree or not.
#include <QDialog>

class QPushButton;
class QTextBrowser;

class ServiceAgreementDlgBase : public QDialog
{
  Q_OBJECT

public:
  ServiceAgreementDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags f = {});

  QTextBrowser* textBrowser1;
  QPushButton* mAgreePushButton;
  QPushButton* mNotAgreePushButton;

public slots:
  virtual void onAgreePushButtonClicked();
  virtual void onNotAgreePushButtonClicked();

protected slots:
  virtual void languageChange();
};
