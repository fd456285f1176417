#pragma once
// The form of the access log viewer: the list of log entries above a pane with the details of the
// selected ones, and the OK and Help buttons. Its slots do nothing; AccessLogDlg gives them their
// work.
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTextEdit;
class QVBoxLayout;
class SmartListView;

class AccessLogDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit AccessLogDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                            Qt::WindowFlags flags = {});
  ~AccessLogDlgBase() override;

  QSplitter* splitter1;
  SmartListView* mAccessLogList;
  QTextEdit* mAccessLogDetail;
  QPushButton* mOKbutton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void accessLogListSelectionChanged();
  virtual void helpPushButtonClicked();
  virtual void onOKButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* AccessLogDlgBaseLayout;
  QHBoxLayout* layout14;
};
