// The adjustments a page makes to the window it embeds.
#include "documents/window/DigitalFileDlg.h"

#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VeskmainWindow.h"

#include <QToolBar>
#include <QToolButton>

void DigitalFileDlg::removeContactActions()
{
  // A widget on a tool bar hides through its action.
  for (QAction* action : mToolsToolBar->actions())
    if (mToolsToolBar->widgetForAction(action) == mInsertFormButton)
      action->setVisible(false);
  for (QAction* action : {mNewContactNoteAction, mNewEmailAction, mPrivateClientSiteAction, mStartProjectAction,
                          mRedoAction, mUndoAction, mPrintAction})
    mToolsToolBar->removeAction(action);
}

void DigitalFileDlg::removeActionForNewTemplates(bool alsoNewFolder)
{
  QToolBar* toolBar = getToolBar();
  if (alsoNewFolder)
    toolBar->removeAction(mNewFolderAction);
  for (QAction* action : {mNewContactNoteAction, mNewEmailAction, mStartProjectAction, mPrivateClientSiteAction})
    toolBar->removeAction(action);
}

void DigitalFileDlg::removeActionForProject()
{
  getToolBar()->removeAction(mNewEmailAction);
  getToolBar()->removeAction(mStartProjectAction);
}

void DigitalFileDlg::setInsertFormImage(char const* image)
{
  mInsertFormImage = QString::fromUtf8(image);
}

void DigitalFileDlg::setNewFolderImage(char const* image)
{
  mNewFolderImage = QString::fromUtf8(image);
}

void DigitalFileDlg::updateBigToolbar()
{
  SmartManager& db = SkillSetManager::GetDB();
  bool const big = MemberProfile::GetShowBigToolbars(db, MemberProfile::GetMemberName(db, true).getConst());
  VeskmainWindow::ResizeToolbarButtons(this, getToolBar(), big);
}
