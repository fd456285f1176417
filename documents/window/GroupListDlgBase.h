#pragma once
// The form of the group list: the tree of departments and groups above OK, Cancel and Help. Its
// slots do nothing; GroupListDlg gives them their work.
#include <QDialog>

class GroupListView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class GroupListDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit GroupListDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                            Qt::WindowFlags flags = {});
  ~GroupListDlgBase() override;

  GroupListView* mListView;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onOKClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* GroupListDlgBaseLayout;
  QHBoxLayout* Layout1;
};
