#pragma once
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// The form of the dialogs that save performance data into the digital folder and open it from
// there: the client-file label of the member's contact, a frame for the digital-file window, and
// the file name with the Save, Cancel and Help buttons. Its slots only log that they are not
// implemented.
class PerformanceManagerSaveDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit PerformanceManagerSaveDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                         Qt::WindowFlags fl = {});
  ~PerformanceManagerSaveDlgBase() override;

  QObject* qObject();

  QFrame* Frame5;
  QWidget* mLayout30_4;
  QLineEdit* mStickyLabel;
  QTextEdit* mStickyTextEdit;
  QFrame* mDigitalFileFrame;
  QLabel* mTextLabel;
  QLineEdit* mLineEdit;
  QPushButton* mSavePushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onSaveButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* PerformanceManagerSaveDlgBaseLayout;
  QHBoxLayout* mLayout30_4Layout;
  QHBoxLayout* Layout3;
};
