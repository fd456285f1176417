/*
 * Builds a cut-down mail composer inside a wizard page and fills it with the notice for one
 * contact. MakeComposer comes first and hands back a hidden panel; Fill then writes recipient,
 * subject and body into that same panel's widgets. Neither function sends anything or keeps state
 * between calls.
 */
#include "guides/ClientSiteNotice.h"

#include "controls/LegacyIconView.h"
#include "controls/QtComboBox.h"
#include "documents/window/DigitalFileDlg.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "skillsdk/SkillSetManager.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

char const* const ClientSiteNotice::kSubject = "Your Private Client Site has been updated!";

SendPanel* ClientSiteNotice::MakeComposer(QWidget* parent, QHBoxLayout* layout)
{
  auto* const composer = new SendPanel(nullptr, nullptr, nullptr, false, nullptr, parent);
  // A main window by birth: a child of the wizard's working area instead.
  composer->setParent(parent, Qt::Widget);
  // One recipient, set by the wizard, no attachments, and sent only through Finish.
  composer->statusBar()->hide();
  // The casts give the list one element type, since the members are pointers to different widget
  // classes. Hidden widgets keep working: Fill still stores the recipient in mToEditableCombo.
  for (QWidget* const widget : {static_cast<QWidget*>(composer->mOkButton), static_cast<QWidget*>(composer->mCancelButton),
                                static_cast<QWidget*>(composer->mHelpPushButton),
                                static_cast<QWidget*>(composer->mBigSendButton),
                                static_cast<QWidget*>(composer->mSendAttachmentView),
                                static_cast<QWidget*>(composer->mToEditableCombo),
                                static_cast<QWidget*>(composer->mToText)})
    widget->hide();
  composer->mAttachButton->setEnabled(false);
  layout->addWidget(composer);
  // An explicitly hidden child stays hidden when its parent is shown, so the caller has to show
  // the composer itself.
  composer->hide();
  return composer;
}

// Returns false, with the composer untouched, when there is no row or the row has no object. True
// does not promise an address or a body: either may be empty.
bool ClientSiteNotice::Fill(SendPanel& composer, LegacyListViewItem* contactRow)
{
  xcptref<SmartObject> const object = contactRow ? SmartListView::ObjectOf(contactRow) : xcptref<SmartObject>();
  if (!object)
    return false;
  SmartManager& db = SkillSetManager::GetDB();
  XString firstName;
  XString memberName;
  XString email;
  {
    // The contact is read into local strings, and the transaction ends with this block, before the
    // body is built and the widgets change.
    SmartTransaction reading(db);
    xcptref<ContactSummary> const contact(object);
    firstName = contact->getFirstName();
    memberName = contact->getVeskmemberName();
    email = contact->getEmail();
  }
  // Without a first name the body stays empty, and the fields are still overwritten.
  XString const body =
    firstName.isEmpty() ? XString() : DigitalFileDlg::GetPrivateClientSiteInstructions(db, memberName, firstName);
  composer.mToEditableCombo->setCurrentText(QString::fromUtf8(email.getConst()));
  composer.mSubjectEdit->setText(QString::fromUtf8(kSubject));
  composer.mSendBody->setText(QString::fromUtf8(body.getConst()));
  composer.mSendBody->selectAll();
  return true;
}
