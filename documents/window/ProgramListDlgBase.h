#pragma once
// The form of the list of programs that the suite started on documents and that still run: the
// request to close them above the list and OK, Cancel and Help. Its slots only warn that they do
// nothing; ProgramListDlg gives them their work.
#include <QDialog>

class LegacyListView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class ProgramListDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit ProgramListDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                              Qt::WindowFlags flags = {});
  ~ProgramListDlgBase() override;

  QLabel* mTextLabel;
  LegacyListView* mProgramListView;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onOKClicked();
  virtual void onHelpClicked();
  virtual void onCancelClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* ProgramListDlgBaseLayout;
  QHBoxLayout* Layout2;
};
