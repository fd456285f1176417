#pragma once
// The form of the marketplace window "Vesk Marketplace": a main window around a text browser whose
// clicked links reach slotHyperlinkClicked without being followed. The navigation slots are empty
// here; the window that fills them derives from the form.
#include "utility/XObject.h"

#include <QMainWindow>

class QAction;
class QMenuBar;
class QTextBrowser;
class QVBoxLayout;

class MarketplaceDlgBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  MarketplaceDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~MarketplaceDlgBase() override;

  // The browser's colours, as the form gives them.
  static QPalette BrowserPalette();

  QTextBrowser* browser;
  QMenuBar* menubar;
  QAction* mActionTemp;

public slots:
  virtual void onBack();
  virtual void onForward();
  virtual void onHome();
  virtual void slotHyperlinkClicked(QString const& link);

protected:
  QVBoxLayout* MarketplaceDlgBaseLayout;

protected slots:
  virtual void languageChange();
  virtual void retrieveClientIndexPage();
};
