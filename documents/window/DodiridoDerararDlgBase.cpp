/*
 * Sets up a plain widget whose margined vertical layout is left empty for others to fill.
 */
#include "documents/window/DodiridoDerararDlgBase.h"

#include <QVBoxLayout>

DodiridoDerararDlgBase::DodiridoDerararDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "DodiridoDerararDlgBase"));
  DodiridoDerararDlgBaseLayout = new QVBoxLayout(this);
  DodiridoDerararDlgBaseLayout->setObjectName(QStringLiteral("DodiridoDerararDlgBaseLayout"));
  DodiridoDerararDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  DodiridoDerararDlgBaseLayout->setSpacing(6);
  languageChange();
  // The page is at least 600 by 400: a minimum hint of 700 by 300 gives 700 by 400.
  resize(QSize(600, 400).expandedTo(minimumSizeHint()));
}

DodiridoDerararDlgBase::~DodiridoDerararDlgBase() = default;

void DodiridoDerararDlgBase::languageChange()
{
  setWindowTitle(tr("DodiridoDerarar"));
}
