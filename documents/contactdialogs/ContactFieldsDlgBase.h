#pragma once
// The contact fields chooser's form: the list of fields with their descriptions and the OK,
// Cancel and Help buttons. Its slots only warn; ContactFieldsDlg gives them their work.
#include <QDialog>

class LegacyListView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class ContactFieldsDlgBase : public QDialog
{
  Q_OBJECT

public:
  ContactFieldsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags fl = {});
  ~ContactFieldsDlgBase() override;

  LegacyListView* mFieldListView;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onOKButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ContactFieldsDlgBaseLayout;
  QHBoxLayout* Layout2;
};
