/*
 * Sets up a bare page with caption, icon and an empty vertical layout, and gives each slot a
 * default body. What's This help is the one command that works at this level; the other command
 * slots do nothing until a derived page overrides them.
 */
#include "contacts/RuzizorEdezivuDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QWhatsThis>

RuzizorEdezivuDlgBase::RuzizorEdezivuDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
  // A null name falls back to the class name; any other name is taken as UTF-8.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("RuzizorEdezivuDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  // Constructed with this as parent, the layout is installed on the page and owned by it, so the
  // destructor has nothing to delete.
  RuzizorEdezivuDlgBaseLayout = new QVBoxLayout(this);
  RuzizorEdezivuDlgBaseLayout->setObjectName(QStringLiteral("RuzizorEdezivuDlgBaseLayout"));
  RuzizorEdezivuDlgBaseLayout->setContentsMargins(2, 2, 2, 2);
  RuzizorEdezivuDlgBaseLayout->setSpacing(6);
  // During construction this reaches only this class's version, not an override in a derived page.
  languageChange();
  // The layout is still empty here, so whatever a derived page adds later does not count in this
  // size.
  resize(QSize(576, 472).expandedTo(minimumSizeHint()));
}

RuzizorEdezivuDlgBase::~RuzizorEdezivuDlgBase() = default;

void RuzizorEdezivuDlgBase::languageChange()
{
  setWindowTitle(tr("Contact Information"));
}

// Empty bodies rather than pure virtual functions: a page overrides just the commands it offers,
// and a signal connected to one of the others has no effect.
void RuzizorEdezivuDlgBase::onAddClicked() {}
void RuzizorEdezivuDlgBase::onEditClicked() {}
void RuzizorEdezivuDlgBase::onDigitalFileClicked() {}
void RuzizorEdezivuDlgBase::onStartProjectClicked() {}

void RuzizorEdezivuDlgBase::onWhatsThisButtonClicked()
{
  QWhatsThis::enterWhatsThisMode();
}

void RuzizorEdezivuDlgBase::onDeleteClicked() {}
void RuzizorEdezivuDlgBase::onHeaderSizeChange(int, int, int) {}
void RuzizorEdezivuDlgBase::updateCmdUI() {}
void RuzizorEdezivuDlgBase::onEmailClicked() {}
void RuzizorEdezivuDlgBase::onReportClicked() {}
void RuzizorEdezivuDlgBase::onImportClicked() {}
void RuzizorEdezivuDlgBase::onHelpClicked() {}
void RuzizorEdezivuDlgBase::onContactListViewDoubleClicked(LegacyListViewItem*) {}
void RuzizorEdezivuDlgBase::onIndexChange(int, int, int) {}
void RuzizorEdezivuDlgBase::onCopyEncryptionKey() {}
void RuzizorEdezivuDlgBase::onCreateEncryptionKey() {}
void RuzizorEdezivuDlgBase::onRemasterEncryptionKey() {}
void RuzizorEdezivuDlgBase::onContactListViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void RuzizorEdezivuDlgBase::onPrivateClientSiteClicked() {}
void RuzizorEdezivuDlgBase::onNewContactNoteClicked() {}
void RuzizorEdezivuDlgBase::onEnableOutlookIntegration() {}
