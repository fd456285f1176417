#include "messenger/ReadBodyBrowser.h"

#include "controls/ProgramResourceDocument.h"

#include <QUrl>

ReadBodyBrowser::ReadBodyBrowser(QWidget* parent, char const* name)
  : QTextBrowser(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  ProgramResourceDocument::InstallIn(this);
  // Following the link here would put the linked page in place of the message.
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](QUrl const& link) { emit linkClicked(link.toString()); });
}

ReadBodyBrowser::~ReadBodyBrowser() = default;
