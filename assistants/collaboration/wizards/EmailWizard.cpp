// The Email assistant itself: its pages and steps (its statics are in EmailWizardOperations.cpp
// and EmailWizardMail.cpp).
#include "assistants/collaboration/wizards/EmailWizard.h"

#include "assistants/collaboration/pages/AttachmentFolder.h"
#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "network/MIMEFilter.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Message.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/AsciiCase.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QLineEdit>

#include <cstring>
#include <strings.h>

// The panels are placed before the message is read, because filling the pages needs the
// description editor and the documents panel. The parameter source has been moved from by then, so
// the body uses mSourceObject instead.
EmailWizard::EmailWizard(xcptref<SmartObject> source, QWidget* parent, char const* name, bool modal,
                         Qt::WindowFlags flags)
  : EmailWizardBase(parent, name, modal, flags), CollaborationAssistant(*this, std::move(source), kKind, kReminderCode),
    mAttachments(std::make_unique<PMailAttachments>())
{
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  place<ParticipantsTaskPanel>(mParticipantsTaskPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);

  // The type is checked before the reference is converted to a Message. A null source or another
  // type skips the block and leaves the pages empty.
  if (mSourceObject && mSourceObject->isOfType(Message::GetType())) {
    xcptref<Message> const message(mSourceObject);
    QString html;
    {
      // The transaction covers only the reads from the message. The inner block ends it before the
      // editor parses the HTML and before attachments are saved, which can open a message box and
      // wait for the user.
      SmartTransaction reading(SkillSetManager::GetDB());
      mSummary->setText(QString::fromUtf8(message->getSubject().getConst()));
      html = QString::fromUtf8(message->getAsHTML(true, false).getConst());
      message->getAttachments(*mAttachments, true);
    }
    // The mail's HTML is read by the editor's document, so only the editor's own markup reaches the
    // description.
    mDescriptionEditor->getTextField()->setHtml(html);
    saveAttachmentsToTempLocation();
  }

  PageRoles roles;
  roles.description = mDescriptionPage;
  roles.projectInfo = mProjectDetailsPage;
  roles.documents = mDocumentPage;
  roles.participants = mCollaboratorPage;
  roles.notifications = mNotificationsPage;
  roles.summary = mSummaryPage;
  finishFrame(roles, mSummary);
}

// The copies go with their folder.
EmailWizard::~EmailWizard() = default;

void EmailWizard::saveAttachmentsToTempLocation()
{
  // Counts the attachments that reach the documents page, not those in the mail. If the second of
  // three is damaged, the first gets 0 and the third gets 1.
  int index = 0;
  for (MeatIter it = mAttachments->getFirstHook(); !it.isNull();) {
    auto const* const attachment = static_cast<PMailAttachment const*>(mAttachments->getNext(it));
    // Missing content becomes an empty string, so that strlen() below never sees a null pointer.
    char const* const encoded = attachment->getContent() ? attachment->getContent() : "";
    char const* const encoding = attachment->getEncoding();
    QString const shownName = QString::fromUtf8(attachment->getFileName() ? attachment->getFileName() : "");
    if (!MIMEFilter::IsDecodable(encoded, encoding)) {
      ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Attachment Not Included"),
                         tr("The attachment \"%1\" is damaged: its content cannot be decoded, so it is not "
                            "included in the project.")
                           .arg(shownName));
      continue;
    }
    // Decoding overwrites its buffer, so it works on a copy and the attachment keeps its encoded
    // text. The copied length leaves out the terminating zero.
    Buffer content;
    content.copyFrom(encoded, uint32_t(std::strlen(encoded)));
    MIMEFilter::ConvertToBinary(content, encoding);
    // Quoted-printable decodes in place and ends the shorter text with a zero byte.
    uint32_t length = content.getCapacity();
    // "a=3Db" has 5 characters and decodes to the 3 of "a=b" followed by a zero byte, so the
    // search for that zero gives 3. Other encodings keep the full length, since binary content may
    // hold zero bytes of its own and would be cut short.
    if (encoding && AsciiCase::equal(encoding, MIMEFilter::kStrQuotedPrintable.getConst()))
      length = uint32_t(strnlen(content.getConst(), length));
    // The try block stands inside the loop, so a failed save costs only that one attachment and
    // the rest still follow.
    try {
      // The folder is made for the first attachment that decodes, so a mail without one creates
      // none. If making it throws, the pointer stays null and the next attachment tries again.
      if (!mTempFolder)
        mTempFolder = std::make_unique<AttachmentFolder>(FileFP::GetTempDirName().getConst());
      std::string const path = mTempFolder->save(shownName.toStdString(), std::string_view(content.getConst(), length));
      // Reached only after a successful save, so the list holds no path of a file that failed to
      // be written.
      mTempFiles.addLast(path.c_str());
      mInsertDocumentsPanel->addEmailAttachments(QString::fromStdString(path), index++);
    } catch (XException const& error) {
      ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Attachment Not Included"),
                         QString::fromUtf8(error.what()));
    }
  }
}

void EmailWizard::show()
{
  EmailWizardBase::show();
  showFrame();
}

void EmailWizard::back()
{
  goBack();
}

void EmailWizard::help() {}

void EmailWizard::next()
{
  goNext();
}

// Leaves the error parameter untouched, so this override never objects to a page.
void EmailWizard::checkOwnPage(QWidget* page, XString const& name, XString& /*error*/)
{
  // The summary names the project as it stands when the documents are chosen.
  if (page == mDocumentPage)
    mGeneralSummaryPanel->setProjectName(name);
}

void EmailWizard::accept()
{
  finish();
}

// The shared logic gets the event before the form does, and the form handles it whatever comes of
// that.
bool EmailWizard::event(QEvent* event)
{
  takeAnswer(event);
  return EmailWizardBase::event(event);
}

// Reads the editor at the moment of the call, so the project gets the description as the user last
// left it, not as the mail supplied it.
void EmailWizard::copyDlgToProject()
{
  copyPagesToProject(mDescriptionEditor->getTextField()->text());
}
