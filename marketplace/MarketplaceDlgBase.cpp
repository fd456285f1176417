#include "marketplace/MarketplaceDlgBase.h"

#include "controls/ProgramResourceDocument.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

MarketplaceDlgBase::MarketplaceDlgBase(QWidget* parent, char const* name, Qt::WindowFlags f) : QMainWindow(parent, f)
{
  statusBar();
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MarketplaceDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  // Qt 3's dock windows not movable: no tool bar area takes a dock.
  setDockOptions(QMainWindow::DockOptions());

  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  MarketplaceDlgBaseLayout = new QVBoxLayout(central);
  MarketplaceDlgBaseLayout->setObjectName(QStringLiteral("MarketplaceDlgBaseLayout"));
  MarketplaceDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  MarketplaceDlgBaseLayout->setSpacing(6);

  browser = new QTextBrowser(central);
  browser->setObjectName(QStringLiteral("browser"));
  ProgramResourceDocument::InstallIn(browser);
  browser->setPalette(BrowserPalette());
  // A clicked link goes to the slot; where it leads is the deriving window's choice.
  browser->setOpenLinks(false);
  browser->setOpenExternalLinks(false);
  MarketplaceDlgBaseLayout->addWidget(browser);

  mActionTemp = new QAction(this);
  mActionTemp->setObjectName(QStringLiteral("mActionTemp"));
  menubar = new QMenuBar(this);
  menubar->setObjectName(QStringLiteral("menubar"));
  setMenuBar(menubar);

  languageChange();
  resize(QSize(596, 481).expandedTo(minimumSizeHint()));
  connect(browser, &QTextBrowser::anchorClicked, this, [this](QUrl const& link) { slotHyperlinkClicked(link.toString()); });
}

MarketplaceDlgBase::~MarketplaceDlgBase() = default;

QPalette MarketplaceDlgBase::BrowserPalette()
{
  struct Role
  {
    QPalette::ColorRole role;
    QColor active;
    QColor inactive;
    QColor disabled;
  };
  QColor const black(Qt::black);
  QColor const white(Qt::white);
  QColor const grey(128, 128, 128);
  auto same = [](QPalette::ColorRole role, QColor colour) { return Role{role, colour, colour, colour}; };
  Role const roles[] = {
    {QPalette::WindowText, black, black, grey},
    same(QPalette::Button, grey),
    same(QPalette::Light, QColor(192, 192, 192)),
    {QPalette::Midlight, QColor(160, 160, 160), QColor(147, 147, 147), QColor(147, 147, 147)},
    same(QPalette::Dark, QColor(64, 64, 64)),
    same(QPalette::Mid, QColor(85, 85, 85)),
    same(QPalette::Text, black),
    same(QPalette::BrightText, QColor(191, 191, 191)),
    {QPalette::ButtonText, white, white, grey},
    same(QPalette::Base, QColor(102, 102, 102)),
    same(QPalette::Window, grey),
    same(QPalette::Shadow, black),
    same(QPalette::Highlight, QColor(10, 36, 106)),
    same(QPalette::HighlightedText, white),
    same(QPalette::Link, QColor(0, 0, 255)),
    same(QPalette::LinkVisited, QColor(255, 0, 255)),
  };
  QPalette palette;
  for (Role const& entry : roles) {
    palette.setColor(QPalette::Active, entry.role, entry.active);
    palette.setColor(QPalette::Inactive, entry.role, entry.inactive);
    palette.setColor(QPalette::Disabled, entry.role, entry.disabled);
  }
  return palette;
}

void MarketplaceDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk Marketplace"));
  mActionTemp->setText(tr("Action"));
  mActionTemp->setIconText(tr("Action"));
}

void MarketplaceDlgBase::onBack() {}

void MarketplaceDlgBase::onForward() {}

void MarketplaceDlgBase::onHome() {}

void MarketplaceDlgBase::slotHyperlinkClicked(QString const&) {}

void MarketplaceDlgBase::retrieveClientIndexPage() {}
