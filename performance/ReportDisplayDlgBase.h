#pragma once
#include <QMainWindow>

class QAction;
class QTextBrowser;
class QToolBar;
class QVBoxLayout;

// The form of the report window: a text browser under a tool bar of print, save, find and help
// actions. Its slots do nothing; ReportDisplayDlg gives them their work.
class ReportDisplayDlgBase : public QMainWindow
{
  Q_OBJECT

public:
  explicit ReportDisplayDlgBase(QWidget* parent = nullptr, char const* name = nullptr,
                                Qt::WindowFlags fl = Qt::Window);
  ~ReportDisplayDlgBase() override;

  QTextBrowser* mTextBrowser;
  QToolBar* mToolBar;
  QAction* mSaveAsAction;
  QAction* mPrintAction;
  QAction* mWhatsThisAction;
  QAction* mHelpAction;
  QAction* mFindAction;
  QAction* mFindAgainAction;
  QAction* mFindAgainReverseAction;

public slots:
  virtual void onHelpActionActivated();
  virtual void onWhatsThisActionActivated();
  virtual void onPrintActionActivated();
  virtual void onSaveAsActionActivated();
  virtual void onFindActionActivated();
  virtual void onFindAgainActionActivated();
  virtual void onFindAgainReverseActionActivated();
  virtual void openLink(QString const& iURL);

protected slots:
  virtual void languageChange();

protected:
  // A link clicked, or entered with the keyboard, in the browser goes to openLink as the report
  // writes it: the browser's own signal carries it parsed as a URL, which suite links are not.
  bool eventFilter(QObject* watched, QEvent* event) override;

  QVBoxLayout* ReportDisplayDlgBaseLayout;
};
