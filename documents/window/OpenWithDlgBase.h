#pragma once
// The form of the open-with dialog: a picture beside the question, the file type's description,
// the list of programs and the "always use" check box, above OK, Cancel and Other. Its slots do
// nothing; OpenWithDlg gives them their work.
#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SmartListView;

class OpenWithDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit OpenWithDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = {});
  ~OpenWithDlgBase() override;

  QLabel* mPixmapLabel;
  QLabel* mClickTextLabel;
  QLabel* mDescTextLabel;
  QLineEdit* mDescLineEdit;
  QLabel* mChooseTextLabel;
  SmartListView* mAppListView;
  QCheckBox* mUseCheckBox;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mOtherButton;

public slots:
  virtual void onAppListViewSelectionChanged();
  virtual void onCancelClicked();
  virtual void onOKClicked();
  virtual void onOtherClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* OpenWithDlgBaseLayout;
  QHBoxLayout* Layout8;
  QVBoxLayout* Layout6;
  QVBoxLayout* Layout7;
  QHBoxLayout* Layout3;
};
