/*
 * Replaces the plain text field of the base panel with one that takes links, and adds a tool bar
 * whose action imports files. The constructor leaves the action disabled until setProjectsRootPath
 * has stored the contact and the folder. insertFiles then gives both to the import dialog, which
 * fills in the local files, and insertLinks turns their names into paths below the same folder and
 * hands them to the text field.
 */
#include "documents/window/RovivevuRichTextEditorPanel.h"

#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "officedata/documents/DigitalFilePath.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

RovivevuRichTextEditorPanel::RovivevuRichTextEditorPanel(QWidget* parent) : QtRichTextEditorPanel(parent)
{
  // The linking editor takes the place of the plain one; the old one's connections go with it.
  auto* const linking = new RovivevuRichTextEditControl(centralWidget(), "mTextField", QString());
  // The help text has to be taken over before the old field is deleted.
  linking->setWhatsThis(mTextField->whatsThis());
  QtRichTextEditorPanelBaseLayout->addWidget(linking);
  delete mTextField;
  // From here on mTextField holds a RovivevuRichTextEditControl, which the cast in insertLinks
  // relies on. The signals are set up only after the pointer has left the deleted field.
  mTextField = linking;
  setRichTextSignalsAndSlots();

  mInsertFileToolBar = new QToolBar(QString(), this);
  mInsertFileToolBar->setObjectName(QStringLiteral("mInsertFileToolBar"));
  mInsertFileToolBar->setIconSize(QSize(16, 16));
  mInsertFileToolBar->setEnabled(true);
  insertToolBar(mToolsToolBar, mInsertFileToolBar);

  mInsertFileAction = new QAction(this);
  mInsertFileAction->setObjectName(QStringLiteral("mInsertFile"));
  mInsertFileAction->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("attach.png"))));
  mInsertFileAction->setText(tr("Insert File"));
  mInsertFileAction->setIconText(tr("&Insert File"));
  mInsertFileAction->setToolTip(tr("Insert File"));
  mInsertFileAction->setWhatsThis(tr("Click here to insert a file from your computer, which will appear as a "
                                     "hyperlink where the cursor is located."));
  mInsertFileAction->setShortcut(QKeySequence(tr("Ctrl+Shift+I")));
  // Like the formatting keys: only while the focus is inside this panel.
  mInsertFileAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A shortcut of this context works for the widgets that carry the action. Added to the tool bar
  // alone, it would not answer while the text field has the focus.
  addAction(mInsertFileAction);
  mInsertFileToolBar->addAction(mInsertFileAction);
  connect(mInsertFileAction, &QAction::triggered, this, &RovivevuRichTextEditorPanel::insertFiles);
  mInsertFileAction->setEnabled(false);
}

RovivevuRichTextEditorPanel::~RovivevuRichTextEditorPanel() = default;

void RovivevuRichTextEditorPanel::setProjectsRootPath(char const* contactID, char const* rootPath)
{
  mContactID = contactID;
  mProjectsRootPath = rootPath;
  mInsertFileToolBar->setEnabled(true);
  mInsertFileAction->setEnabled(true);
}

QToolBar* RovivevuRichTextEditorPanel::getInsertFileToolBar() const
{
  return mInsertFileToolBar;
}

void RovivevuRichTextEditorPanel::enableWidgets(bool flag)
{
  enablePanelWidgets();
  if (!flag)
    mInsertFileToolBar->setEnabled(!mTextField->isReadOnly() && mTextField->isEnabled());
}

void RovivevuRichTextEditorPanel::insertFiles()
{
  // enableWidgets switches the bar but not the action, so the action's own state does not tell
  // that the field is read-only; both are tested.
  if (!mInsertFileToolBar->isEnabled() || !mInsertFileAction->isEnabled())
    return;
  DigitalFilePath const target(mContactID.getConst(), mProjectsRootPath.getConst(), nullptr);
  QStringList files;
  DigitalItemAccessDlg::ShowInsertFilesDlg(this, target, &files);
  // A failed import has been reported; the links name the items all the same.
  insertLinks(files);
}

void RovivevuRichTextEditorPanel::insertLinks(QStringList const& localFiles)
{
  if (localFiles.isEmpty())
    return;
  // The paths are all built before one is inserted, so an exception halfway leaves the text as it
  // was. With the root "Docs~Plans", the file "/tmp/a.pdf" gives the link "Docs~Plans~a.pdf".
  QStringList linkPaths;
  try {
    for (QString const& file : localFiles) {
      XString name;
      FileFP::GetFilename(XString(file.toUtf8().constData()), name);
      SmartPath link(mProjectsRootPath);
      link << name.getConst();
      linkPaths << QString::fromUtf8(link.getConst());
    }
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(error.what()));
    return;
  }
  static_cast<RovivevuRichTextEditControl*>(mTextField)->insertLinks(QString::fromUtf8(mContactID.getConst()), linkPaths);
}
