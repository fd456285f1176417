#include "guides/GettingStartedDlgBase.h"

#include "controls/ProgramResourceDocument.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

GettingStartedDlgBase::GettingStartedDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("GettingStartedDlgBase"));
  GettingStartedDlgBaseLayout = new QVBoxLayout(this);
  GettingStartedDlgBaseLayout->setObjectName(QStringLiteral("GettingStartedDlgBaseLayout"));
  GettingStartedDlgBaseLayout->setContentsMargins(0, 0, 0, 0);
  GettingStartedDlgBaseLayout->setSpacing(0);

  mBrowser = new QTextBrowser(this);
  mBrowser->setObjectName(QStringLiteral("mBrowser"));
  ProgramResourceDocument::InstallIn(mBrowser);
  QPalette palette = mBrowser->palette();
  palette.setColor(QPalette::Window, QColor(64, 128, 128));
  mBrowser->setPalette(palette);
  // A clicked link goes to the slot and nowhere else.
  mBrowser->setOpenLinks(false);
  mBrowser->setOpenExternalLinks(false);
  GettingStartedDlgBaseLayout->addWidget(mBrowser, 0);

  languageChange();
  resize(QSize(600, 400).expandedTo(minimumSizeHint()));
  connect(mBrowser, &QTextBrowser::anchorClicked, this, [this](QUrl const& link) { linkClicked(link.toString()); });
}

GettingStartedDlgBase::~GettingStartedDlgBase() = default;

void GettingStartedDlgBase::linkClicked(QString const&) {}

void GettingStartedDlgBase::languageChange()
{
  setWindowTitle(tr("GettingStarted"));
}
