#pragma once
// The form of the template editor: a frame that holds an embedded document window, above OK and
// Help. Its slots do nothing; EditNewTemplatesDlg gives them their work.
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class EditNewTemplatesDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit EditNewTemplatesDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                   Qt::WindowFlags flags = {});
  ~EditNewTemplatesDlgBase() override;

  QFrame* mFrame;
  QPushButton* mOKButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onOKClicked();
  virtual void onHelpClicked();
  virtual void onOKButtonClicked();
  virtual void onHelpButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* EditNewTemplatesDlgBaseLayout;
  QHBoxLayout* Layout3;
};
