#include "documents/transfer/DigitalItemAccessDlg.h"

#include "controls/OutsideText.h"
#include "controls/QtAVevent.h"
#include "controls/QtConfirmBox.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMetalStyle.h"
#include "controls/QtXferAnimator.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/GetDigitalItemMessage.h"
#include "documents/transfer/ImportItemsMessage.h"
#include "documents/transfer/ImportsUnderWay.h"
#include "documents/transfer/ItemChangeMessages.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/TransferWanted.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objectwidgets/SmartEvent.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalMessage.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/console.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace
{
DigitalItemAccessDlg::MessageOpener& messageOpener()
{
  static DigitalItemAccessDlg::MessageOpener opener;
  return opener;
}

DigitalItemAccessDlg::NoteOpener& noteOpener()
{
  static DigitalItemAccessDlg::NoteOpener opener;
  return opener;
}

QString qs(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// The member stopped a transfer to exit, or left his imports for the next start (TransfersVetoExit);
// the exit may still be vetoed elsewhere.
bool transfersLeftForExit = false;

void showCritical(QWidget* parent, char const* caption, char const* text)
{
  ModalQuestion::Box(QMessageBox::Critical, parent, QString::fromUtf8(caption), QString::fromUtf8(text));
}

constexpr int kShownPathLength = 40;

// The object an answer carries; null for a plain notification.
xcptref<SmartObject> objectOf(QEvent* event)
{
  auto* const smart = dynamic_cast<SmartEvent*>(event);
  return smart ? smart->getObjectRef() : xcptref<SmartObject>();
}

bool isMasterItem(xcptref<SmartObject> const& item)
{
  return item && item->isDerivedFrom(DigitalItem::GetType()) && xcptref<DigitalItem>(item)->isMaster();
}
}  // namespace

void DigitalItemAccessDlg::SetMessageOpener(MessageOpener opener)
{
  messageOpener() = std::move(opener);
}

void DigitalItemAccessDlg::SetNoteOpener(NoteOpener opener)
{
  noteOpener() = std::move(opener);
}

void DigitalItemAccessDlg::OpenContactNote(NoteOpening const& opening)
{
  if (!noteOpener())
    throw XException() << "Contact notes cannot be shown yet.";
  noteOpener()(opening);
}

DigitalItemAccessDlg::DigitalItemAccessDlg(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path,
                                           QString& result, bool isForm, bool writable, char const* parameter,
                                           DigitalFileTreeView* treeView, char const* projectID, QWidget* parent)
  : DigitalItemAccessDlgBase(parent, nullptr, false, Qt::WindowFlags())
  , mTreeView(treeView)
  , mItem(item)
  , mIsForm(isForm)
  , mPath(path)
  , mLockForEdit(true)
  , mOwner(owner)
  , mParameter(parameter)
  , mProjectID(projectID)
  , mResult(&result)
  , mWritable(writable)
{
  setAttribute(Qt::WA_DeleteOnClose);
  TransferWanted::Set(this);
  storeDlgInfo();
  setWindowTitle(tr("Opening Item..."));
  forgetOwnerWhenDestroyed();
}

void DigitalItemAccessDlg::forgetOwnerWhenDestroyed()
{
  if (!mOwner)
    return;
  connect(mOwner, &QObject::destroyed, this, [this] {
    mOwner = nullptr;
    mTreeView = nullptr;
    if (!mOwnsResult)
      mResult = nullptr;
  });
}

DigitalItemAccessDlg::DigitalItemAccessDlg(QWidget* owner, xcptref<ContactOperation> operation, QString& result,
                                           QWidget* parent, char const* name, bool modal, unsigned int flags)
  : DigitalItemAccessDlgBase(parent, name, modal, Qt::WindowFlags(flags))
  , mLockForEdit(true)
  , mOwner(owner)
  , mResult(&result)
  , mOwnsResult(true)
{
  setAttribute(Qt::WA_DeleteOnClose);
  TransferWanted::Set(this);
  storeDlgInfo();
  setWindowTitle(tr("Opening Item..."));
  forgetOwnerWhenDestroyed();

  try {
    mPath.setDigitalPath(operation->getArgument(0, nullptr).getConst());
    mPath = mPath.shiftToItemName();
    OutsideText::Show(mStatusText, tr("Opening ") + qs(mPath.getItemName()));
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<SmartObject> const request(new OperationRequestMessage(
        this, kOperationEvent, xcptref<SmartObject>(operation), RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor));
    queue(request);
  } catch (XException const& e) {
    showCritical(mOwner, "Error", e.what());
  }
}

DigitalItemAccessDlg::DigitalItemAccessDlg(DigitalFilePath const& path, char const* text, bool, QString& result,
                                           QWidget* parent)
  : DigitalItemAccessDlgBase(parent, nullptr, false, Qt::WindowFlags())
  , mText(text)
  , mPath(path)
  , mResult(&result)
{
  setAttribute(Qt::WA_DeleteOnClose);
  TransferWanted::Set(this);
  storeDlgInfo();
  setWindowTitle(tr("Exporting Item(s)..."));
}

DigitalItemAccessDlg::DigitalItemAccessDlg(DigitalFilePath const& path, char const* files, QString& result,
                                           QWidget* parent)
  : DigitalItemAccessDlgBase(parent, nullptr, false, Qt::WindowFlags())
  , mText(files)
  , mPath(path)
  , mResult(&result)
{
  setAttribute(Qt::WA_DeleteOnClose);
  TransferWanted::Set(this);
  storeDlgInfo();
  setWindowTitle(tr("Importing Item(s)..."));
}

DigitalItemAccessDlg::~DigitalItemAccessDlg()
{
  // However the window goes, an upload leaves nothing half sent behind, unless the next start
  // goes on with it.
  if ((mImporting || !mRecordID.isEmpty()) && !mKeptForNextStart)
    stopTransfer();
  TransferWanted::Clear(this);
  cancelMessage();
  Positioner::Save(this);
  if (mOwnsResult)
    delete mResult;
  mItem = xcptref<SmartObject>();
  delete mFileAPI;
  collectTransferLeftovers();
}

// A transfer's messages carry the document's chunks through the local database; once they are
// let go only a collection removes them, and the storage server reuses their room.
void DigitalItemAccessDlg::collectTransferLeftovers() const
{
  if (!mQueuedTransfer)
    return;
  try {
    SkillSetManager::GetDB().startGarbageCollection();
  } catch (std::exception const& failure) {
    console::to_log("The local database was not collected after a transfer: %s\n", failure.what());
  } catch (...) {
    console::to_log("The local database was not collected after a transfer\n");
  }
}

void DigitalItemAccessDlg::OpenFile(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path,
                                    QString& result, DigitalFileTreeView* treeView, bool isForm, bool writable,
                                    char const* parameter, char const* projectID, ContentCheck check)
{
  // A checked-out copy may have been edited here: a checked open always fetches what it checks.
  if (!check && NowCheckedOutDlg::IsInitialized() && NowCheckedOutDlg::Get()->openCheckedOutCopyOf(path))
    return;
  // One open at a time per item: a second one (a double click repeated) shows the first, which
  // is on the screen until its item has been fetched.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (auto* const opening = dynamic_cast<DigitalItemAccessDlg*>(window);
        opening && opening->mOpensDocument && opening->isVisible() && opening->mPath == path) {
      opening->raise();
      opening->activateWindow();
      return;
    }
  auto* const dialog = new DigitalItemAccessDlg(owner, item, path, result, isForm, writable, parameter, treeView,
                                                projectID, nullptr);
  dialog->mOpensDocument = true;
  dialog->mContentCheck = std::move(check);
  DigitalFilePath folder(path);
  folder.setItemName(nullptr);
  dialog->mBaseFolder = folder.shiftToItemName().getDigitalPath(false);
  if (!dialog->initialize(kOpenItem)) {
    TransferWanted::Clear(dialog);
    dialog->close();
    return;
  }
  dialog->setDirection(false);
  dialog->show();
}

bool DigitalItemAccessDlg::initialize(ItemRetrievalMessages kind)
{
  MemberIdentity const identity;
  delete mFileAPI;
  mFileAPI = new DigitalFileAPI(identity.db, identity.member.getConst(), identity.password.getConst());
  return kind == kOpenItem ? queueDigitalItemOpen() : queueDigitalItemImport();
}

bool DigitalItemAccessDlg::queueDigitalItemOpen()
{
  if (mActionText.isEmpty())
    mActionText = "Opening";
  if (!mItem)
    return false;
  try {
    SmartTransaction making(SkillSetManager::GetDB());
    if (mItem->isDerivedFrom(DigitalFolder::GetType()))
      return false;
    XString const mimeType = mItem->getXString(DigitalItem::kMIMEtype, "");
    if (mimeType == ContactItem::kMIMEcontactItem)
      return false;
    OutsideText::Show(mStatusText, qs(mActionText) + " " + qs(mPath.getItemName()));

    DigitalFilePath fetched(mPath);
    if (mItem->isDerivedFrom(DigitalMessage::GetType())) {
      XString name;
      mItem->getName(name);
      fetched.setItemName(name.getConst());
    }

    xcptref<GetDigitalItemMessage> const request(new GetDigitalItemMessage(this, kItemEvent));
    modify(request)->addressToSelf();
    modify(request)->setLockForEdit(mLockForEdit);
    modify(request)->setMIMEtype(mimeType.getConst());
    modify(request)->setDigitalPath(fetched);
    modify(request)->setForm(mIsForm);
    modify(request)->setLinkPath(mItem->getXString(DigitalItem::kLinkPath, "").getConst());
    modify(request)->setMaster(isMasterItem(mItem));
    modify(request)->setWritePermission(mWritable);
    modify(request)->setParameter(mParameter.getConst());
    modify(request)->setProjectID(mProjectID.getConst());

    cancelMessage();
    SkillSet::ShowStatusNote((qs(mActionText) + " digital item(s)...").toUtf8().constData(), false);
    queue(xcptref<SmartObject>(request));
  } catch (XException const& e) {
    showCritical(mOwner, "Error", e.what());
  }
  return true;
}

void DigitalItemAccessDlg::queue(xcptref<SmartObject> message)
{
  mQueuedTransfer = true;
  mMessageID = Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void DigitalItemAccessDlg::cancelMessage()
{
  if (mMessageID.isEmpty())
    return;
  Outbox::Get().cancelMessage(mMessageID.getConst());
  mMessageID = XString();
}

void DigitalItemAccessDlg::setDirection(bool toServer)
{
  mAnimator->setDirection(toServer);
}

void DigitalItemAccessDlg::storeDlgInfo()
{
  if (objectName().isEmpty())
    setObjectName("DigitalItemAccessDlg");
  // Over the window it works for, unless the member has put it elsewhere before.
  QWidget* const over = mOwner ? mOwner->window() : SkillSetManager::MagentDlg;
  if (over && over->isVisible())
    move(over->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  Positioner::Restore(this);
  if (QApplication::style()->metaObject()->className() == QLatin1String("QtMetalStyle")) {
    QPalette palette = mAnimator->palette();
    palette.setColor(QPalette::Window, QColor(QtMetalStyle::kMetalStyleBackground));
    mAnimator->setPalette(palette);
    mAnimator->setAutoFillBackground(true);
  }
}

bool DigitalItemAccessDlg::event(QEvent* event)
{
  switch (int(event->type())) {
  case kErrorEvent:
  case kItemEvent:
  case kOperationEvent:
  case kImportEvent:
    try {
      return handleAnswer(event);
    } catch (std::exception const& failure) {
      // An answer that cannot be read any more (its database closed meanwhile, at the end of the
      // session) ends the transfer here: nothing may leave an event handler.
      console::to_log("A transfer's answer could not be handled, and its window closed: %s\n", failure.what());
      TransferWanted::Clear(this);
      reject();
      return true;
    }
  case kDeletedEvent:
    TransferWanted::Clear(this);
    reject();
    return QWidget::event(event);
  default:
    return DigitalItemAccessDlgBase::event(event);
  }
}

bool DigitalItemAccessDlg::handleAnswer(QEvent* event)
{
  switch (int(event->type())) {
  case kErrorEvent:
    handleError(event);
    return false;
  case kItemEvent:
    return handleOpenEvent(event);
  case kOperationEvent:
    handleOperationAnswer(event);
    return false;
  default:
    return handleImportEvent(event);
  }
}

void DigitalItemAccessDlg::cancelPushButtonClicked()
{
  if (mImporting) {
    mCancelRequested = true;
    mCancelPushButton->setEnabled(false);
    return;
  }
  TransferWanted::Clear(this);
  reject();
}

void DigitalItemAccessDlg::handleError(QEvent* event)
{
  mMessageID = XString();
  // A member who asked to cancel is not told that what he stopped failed.
  if (auto* const error = dynamic_cast<QtErrorEvent*>(event); error && !mCancelRequested)
    error->showYourself();
  // The failed request was the transfer's last: no answer follows that would end it otherwise.
  stopTransfer();
  reject();
}

bool DigitalItemAccessDlg::handleOpenEvent(QEvent* event)
{
  mMessageID = XString();
  xcptref<SmartObject> const object = objectOf(event);
  if (!object)
    return false;
  if (!object->isDerivedFrom(GetDigitalItemMessage::GetType())) {
    // Not under a transaction of this handler: the open shows boxes, whose event loops run other
    // handlers' transactions on this thread as part of it, and a failure there abandons it.
    executeOpen(object);
    return false;
  }
  SmartTransaction answering(SkillSetManager::GetDB());
  xcptref<GetDigitalItemMessage> const copy(object);
  QString progress;
  if (copy->getChildWithName(GetDigitalItemMessage::kRetry))
    progress = qs(copy->getXString(GetDigitalItemMessage::kRetry, ""));
  else
    progress = QString::number(copy->getPercentDone()) + " % complete";
  OutsideText::ShowBuilt(mStatusText, "<html>" + qs(mActionText).toHtmlEscaped() + " " +
                                         qs(copy->getDigitalItemName()).toHtmlEscaped() + "<br/><em>&nbsp;" +
                                         progress.toHtmlEscaped() + "</em></html>");
  queue(object);
  return false;
}

std::string DigitalItemAccessDlg::documentBytes(xcptref<SmartObject> const& result) const
{
  if (mIsForm || !result->isDerivedFrom(DigitalItem::GetType()))
    return {};
  QTemporaryDir const scratch;
  QString const file = scratch.filePath(QStringLiteral("content"));
  try {
    xcptref<DigitalItem>(result)->writeDataToFile(file.toUtf8().constData(), nullptr);
  } catch (XException const&) {
    return {};
  }
  QFile read(file);
  if (!scratch.isValid() || !read.open(QIODevice::ReadOnly))
    return {};
  return read.readAll().toStdString();
}

void DigitalItemAccessDlg::executeOpen(xcptref<SmartObject> result)
{
  TransferWanted::Clear(this);
  if (mContentCheck && !mContentCheck(documentBytes(result))) {
    cancelPushButtonClicked();
    return;
  }
  XString type;
  if (result->isDerivedFrom(DigitalItem::GetType()))
    type = xcptref<DigitalItem>(result)->getMIMEtype();
  else
    type = result->getXString(DigitalItem::kMIMEtype, "");
  if (mResult)
    *mResult = qs(mPath.getDigitalPath(false));

  if (type == DigitalMessage::kMIMEdigitalMessage) {
    openDigitalMessage(xcptref<DigitalMessage>(result));
  } else if (type == ContactNote::kMIMEcontactNote) {
    openContactNote(xcptref<ContactNote>(result));
  } else if (mIsForm) {
    try {
      HTMLcontent::OpenPageInBrowser(result->getXString(GetDigitalItemMessage::kFormURL, "").getConst());
      accept();
    } catch (XException const& e) {
      showCritical(mOwner, "Error", e.what());
      cancelPushButtonClicked();
    }
  } else {
    openDigitalItem(result);
  }
}

void DigitalItemAccessDlg::openDigitalItem(xcptref<SmartObject> item)
{
  // Fetched: the questions of the open (the program, its failure) are the ones to answer now.
  hide();
  OpenFileManager::Get().openFile(xcptref<DigitalItem>(item), mPath, !mWritable, isMasterItem(mItem),
                                  mParameter.getConst());
  accept();
}

void DigitalItemAccessDlg::openDigitalMessage(xcptref<DigitalMessage> message)
{
  hide();
  try {
    if (!messageOpener())
      throw XException() << "Filed messages cannot be shown yet.";
    messageOpener()(message);
  } catch (XException const& e) {
    showCritical(mOwner, "Error", e.what());
    cancelPushButtonClicked();
  }
  accept();
}

void DigitalItemAccessDlg::openContactNote(xcptref<ContactNote> note)
{
  if (!note) {
    accept();
    return;
  }
  try {
    NoteOpening opening{mPath.getContactID(), note->getChildWithName(ContactNote::kContact), mResult, mBaseFolder,
                        note, mTreeView, mOwner, false};
    XString const editor = note->getEditor();
    if (!editor.isEmpty() && !(editor == MemberIdentity().member.getConst())) {
      ModalQuestion::Box(QMessageBox::Information, mOwner, tr("Read Only"),
                         qs(editor) + tr(" is editing this contact note. You will not be able to save any changes to it."));
      opening.readOnly = true;
    }
    hide();
    OpenContactNote(opening);
  } catch (XException const& e) {
    showCritical(mOwner, "Error", e.what());
    try {
      mFileAPI->unlockDigitalItem(mPath);
    } catch (XException const& unlocking) {
      showCritical(mOwner, "Error", unlocking.what());
    }
    cancelPushButtonClicked();
  }
  accept();
}

void DigitalItemAccessDlg::handleOperationAnswer(QEvent* event)
{
  mMessageID = XString();
  xcptref<SmartObject> const answer = objectOf(event);
  if (!answer)
    return;
  try {
    std::optional<SmartTransaction> answering(std::in_place, SkillSetManager::GetDB());
    mItem = answer->getChildWithName("DigitalItem");
    // Without an item the dialog would wait for an open that never comes.
    if (!mItem)
      throw XException() << "The item to open was not found.";
    mPath.setContactID(answer->getXString("ContactID", "").getConst());
    mWritable = answer->getUint8("Writable", 0) != 0;
    mIsForm = answer->getUint8("IsForm", 0) != 0;
    // Only a form page of the service itself is given the member's session.
    XString const form = mItem->getXString(GetDigitalItemMessage::kFormURL, "");
    if (mIsForm && ServerComm::IsServiceAddress(form.getConst())) {
      MemberIdentity const identity;
      DadavediVuraraAPI api(identity.db, identity.member.getConst(), identity.password.getConst());
      QString const address = qs(form) + "&sessionID=" + qs(api.retrieveAuthenticatedSessionID());
      modify(mItem)->setValue(GetDigitalItemMessage::kFormURL, address.toUtf8().constData());
    }

    // As an open of a fetched copy, after the transaction has ended (see handleOpenEvent).
    answering.reset();
    executeOpen(mItem);
  } catch (XException const& e) {
    showCritical(mOwner, "Error", e.what());
    cancelPushButtonClicked();
  }
  delete mResult;
  mResult = nullptr;
  mOwnsResult = false;
}

void DigitalItemAccessDlg::ImportFiles(DigitalFilePath const& destination, QStringList& files, char const* baseFolder)
{
  QString unused;
  auto* const dialog = new DigitalItemAccessDlg(destination, files.join('\n').toUtf8().constData(), unused, nullptr);
  if (baseFolder)
    dialog->mBaseFolder = baseFolder;
  // The import dialog never writes to its result string.
  dialog->mResult = nullptr;
  if (!dialog->initialize(kImportItems)) {
    TransferWanted::Clear(dialog);
    dialog->close();
    return;
  }
  dialog->show();
}

void DigitalItemAccessDlg::ShowInsertFilesDlg(QWidget* parent, DigitalFilePath const& destination, QStringList* chosen)
{
  try {
    MemberIdentity const identity;
    SmartManager& db = identity.db;
    XString const& member = identity.member;
    XString const start =
        VedureraZeraruv::GetXStringOption(db, member.getConst(), "FileSelectionPath", nullptr, nullptr);
    QStringList list = FileDialog::GetOpenFileNames(QString(), qs(start), parent, "Insert Files Dialog",
                                                    tr("Select one or more files to insert"), nullptr, true);
    if (chosen)
      *chosen = list;
    if (list.isEmpty())
      return;
    VedureraZeraruv::SetOption(db, member.getConst(), "FileSelectionPath",
                               QFileInfo(list.first()).absolutePath().toUtf8().constData(), nullptr);
    SkillSet::ShowStatusNote("importing digital item(s)...", true);
    ImportFiles(destination, list, nullptr);
  } catch (XException const& e) {
    showCritical(parent, "Error", e.what());
  }
}

xcptref<SmartObject> DigitalItemAccessDlg::newImportItemsMessage()
{
  return xcptref<SmartObject>(new ImportItemsMessage(this, kImportEvent));
}

bool DigitalItemAccessDlg::queueDigitalItemImport()
{
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<ImportItemsMessage> const message(newImportItemsMessage());
  modify(message)->addressToSelf();
  QStringList const files = qs(mText).split('\n', Qt::SkipEmptyParts);
  for (QString const& file : files) {
    QByteArray const local = file.toUtf8();
    modify(message)->add(local.constData(), getDestPath(local.constData()));
  }
  if (files.size() == 1)
    modify(message)->setAutoRenameMode();
  cancelMessage();
  setStatusText(message);
  mImporting = true;
  queueImport(message);
  return true;
}

DigitalFilePath DigitalItemAccessDlg::getDestPath(char const* file)
{
  DigitalFilePath destination(mPath);
  if (mBaseFolder.isEmpty())
    return destination;
  QString folder = QFileInfo(QString::fromUtf8(file)).path() + "/";
  folder.remove(qs(mBaseFolder));
  for (QString const& part : folder.split('/', Qt::SkipEmptyParts))
    destination /= part.toUtf8().constData();
  return destination;
}

void DigitalItemAccessDlg::setStatusText(xcptref<ImportItemsMessage> message)
{
  DigitalFilePath path;
  mShownFile = qs(message->getFirstItemsFilePath(&path));
  mShownLeft = message->getNumItems();
  unsigned const percent = message->getCurrentItemPercentDone();
  showImportStatus(QString::number(percent) + " % complete");
  emit importProgress(uint32_t(mShownLeft), uint8_t(percent));
}

void DigitalItemAccessDlg::showImportStatus(QString const& progress)
{
  QString file = mShownFile;
  if (file.size() > kShownPathLength)
    file = "..." + file.right(kShownPathLength);
  OutsideText::ShowBuilt(mStatusText, "<html><p><b>" + QString::number(mShownLeft) + "</b> left to import.</p>" +
                                         "Now importing:<br/><ul><b>" + file.toHtmlEscaped() + "</b><br/>\n<em>" +
                                         progress.toHtmlEscaped() + "</em>\n</ul></html>");
}

bool DigitalItemAccessDlg::importComplete(xcptref<ImportItemsMessage> last)
{
  ImportsUnderWay::Forget(mRecordID);
  mRecordID.clear();
  mHalfSent.reset();
  modify(last)->shatter();
  accept();
  return false;
}

void DigitalItemAccessDlg::ResumeImportsUnderWay()
{
  for (ImportsUnderWay::Record const& record : ImportsUnderWay::All()) {
    try {
      SmartTransaction resuming(SkillSetManager::GetDB());
      DigitalFilePath folder;
      folder.setDigitalPath(record.entries.front().destination.toUtf8().constData());
      folder.setItemName(nullptr);
      QString unused;
      auto* const dialog =
        new DigitalItemAccessDlg(folder, record.entries.front().file.toUtf8().constData(), unused, nullptr);
      dialog->mResult = nullptr;
      dialog->mRecordID = record.id;
      dialog->mImporting = true;
      xcptref<ImportItemsMessage> const message(dialog->newImportItemsMessage());
      modify(message)->addressToSelf();
      // Taken up from the files chosen alone: whoever can write in their folder may have put
      // another in one's place. The first is dropped below, with what was stored of it.
      for (ImportsUnderWay::Entry const& entry : record.entries) {
        if (&entry != &record.entries.front() && !entry.isStillChosen()) {
          TellNotFinished(entry.file, false);
          continue;
        }
        DigitalFilePath to;
        to.setDigitalPath(entry.destination.toUtf8().constData());
        modify(message)->add(entry.file.toUtf8().constData(), to);
      }
      modify(message)->setMode(record.mode);
      // The add under way when the program ended, asked again, is answered as the first time.
      if (!record.addKey.isEmpty())
        modify(message)->setAddKey(record.addKey.toUtf8().constData());
      if (record.partStored) {
        modify(message)->replaceDestination();
        modify(message)->setValue(ImportItemsMessage::kPartStored, uint8_t(1));
      }
      if (dialog->dropUnchosenFile(message, record.entries.front()) && message->isDone()) {
        ImportsUnderWay::Forget(record.id);
        dialog->mRecordID.clear();
        TransferWanted::Clear(dialog);
        modify(message)->shatter();
        dialog->close();
        continue;
      }
      dialog->setStatusText(message);
      dialog->queueImport(message);
      dialog->show();
    } catch (XException const& failure) {
      console::to_log("An upload cut short by the end of the program could not be taken up again: %s\n", failure.what());
    }
  }
}

void DigitalItemAccessDlg::queueImport(xcptref<ImportItemsMessage> const& message)
{
  if (mRecordID.isEmpty())
    mRecordID = ImportsUnderWay::NewID();
  modify(message)->keyNextAdd();
  ImportsUnderWay::Keep(mRecordID, message);
  mHalfSent = halfSentItemOf(message);
  mAddUnderWay = keyedAddOf(message);
  queue(xcptref<SmartObject>(message));
}

bool DigitalItemAccessDlg::TransfersVetoExit()
{
  // Held weakly: a transfer that ends while the question is open closes and deletes its dialog.
  QList<QPointer<DigitalItemAccessDlg>> running;
  QStringList lines;
  for (QWidget* const window : QApplication::topLevelWidgets()) {
    auto* const dialog = qobject_cast<DigitalItemAccessDlg*>(window);
    if (dialog && dialog->isTransferring()) {
      running << dialog;
      lines << dialog->transferText();
    }
  }
  if (running.isEmpty())
    return false;
  QString const caption = tr("Transfer under way");
  // An import may also be left for the next start, which goes on with it, as when the program is
  // ended from outside: the way out while the service does not answer.
  bool const anImport = std::any_of(running.cbegin(), running.cend(),
                                    [](QPointer<DigitalItemAccessDlg> const& dialog) { return !dialog->mRecordID.isEmpty(); });
  QString const leaving = anImport ? tr(" Or exit now and let the next start finish the import.") : QString();
  auto const textOf = [leaving](QStringList const& transfers) {
    return tr("A transfer with the digital file is still under way:\n%1\n\nWait for it to finish, or stop it and "
              "exit? What was sent of a stopped import is removed.")
             .arg("\n    " + transfers.join("\n    ")) +
           leaving;
  };
  // A transfer that ends while the member is asked is told so in the question, not left at its
  // last progress.
  QObject const watching;
  for (qsizetype i = 0; i < running.size(); ++i) {
    QString const ended = running[i]->windowTitle().remove(QStringLiteral("...")) + ": " + tr("ended.");
    connect(running[i], &QObject::destroyed, &watching, [&lines, i, ended, caption, textOf] {
      lines[i] = ended;
      if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          box && box->windowTitle() == caption)
        box->setText(textOf(lines));
    });
  }
  int const answer = ModalQuestion::Box(QMessageBox::Question, running.first(), caption, textOf(lines), tr("&Wait"),
                                        tr("&Stop and Exit"), anImport ? tr("&Exit, Resume at Next Start") : QString(), 0, 0);
  if (anImport && answer == 2) {
    KeepImportsForNextStart();
    transfersLeftForExit = true;
    return false;
  }
  if (answer != 1)
    return true;
  for (QPointer<DigitalItemAccessDlg> const& dialog : running) {
    if (!dialog || !dialog->isTransferring())
      continue;
    dialog->stopTransfer();
    dialog->reject();
    transfersLeftForExit = true;
  }
  return false;
}

void DigitalItemAccessDlg::AbandonTransfersStoppedForExit()
{
  // A service that answers ends what it was asked within moments: its answer tells what it stored.
  if (transfersLeftForExit)
    ServerComm::AbandonExchanges(ServerComm::kExchangeGraceOnExit);
}

void DigitalItemAccessDlg::KeepImportsForNextStart()
{
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (auto* const dialog = qobject_cast<DigitalItemAccessDlg*>(window); dialog && !dialog->mRecordID.isEmpty())
      dialog->mKeptForNextStart = true;
}

bool DigitalItemAccessDlg::isTransferring() const
{
  return !mMessageID.isEmpty() && TransferWanted::IsWanted(this);
}

QString DigitalItemAccessDlg::transferText() const
{
  return windowTitle().remove(QStringLiteral("...")) + ": " +
         QTextDocumentFragment::fromHtml(mStatusText->text()).toPlainText().simplified();
}

void DigitalItemAccessDlg::stopTransfer()
{
  TransferWanted::Clear(this);
  try {
    // The deletion of a cancelled upload's half-sent item goes on; a request under way is not
    // readable in the outbox: what it left half sent is known from when it was queued.
    if (!mDeleting)
      cancelMessage();
    if (mAddUnderWay)
      QueueAddRemoval(*mAddUnderWay);
    mAddUnderWay.reset();
    if (mHalfSent)
      queueDeletion(*mHalfSent, false);
    mHalfSent.reset();
    if (!mRecordID.isEmpty())
      ImportsUnderWay::Forget(mRecordID);
    mRecordID.clear();
  } catch (std::exception const& failure) {
    console::to_log("A transfer could not be stopped cleanly: %s\n", failure.what());
  }
}

bool DigitalItemAccessDlg::dropUnchosenFile(xcptref<ImportItemsMessage> const& message,
                                            ImportsUnderWay::Entry const& current)
{
  if (current.isStillChosen())
    return false;
  if (std::optional<KeyedAdd> const add = keyedAddOf(message))
    QueueAddRemoval(*add);
  TellNotFinished(current.file, deleteHalfSentItem(message, false));
  modify(message)->skipFirstItem();
  modify(message)->deleteChild(ImportItemsMessage::kPartStored);
  return true;
}

void DigitalItemAccessDlg::TellNotFinished(QString const& file, bool partRemoved)
{
  QString text = tr("Vesk ended before \"%1\" was imported whole, and the file can no longer be read to finish "
                    "its import.").arg(file);
  if (partRemoved)
    text += tr(" The part that was stored is removed: import the file again once it is back.");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Import not finished"), text);
}

std::optional<DigitalFilePath> DigitalItemAccessDlg::halfSentItemOf(xcptref<ImportItemsMessage> const& message) const
{
  // Only an item that this upload created and has not finished: an entry not sent yet, or one
  // whose name belongs to a stored document, is the member's and stays.
  if (message->destinationExists() ||
      !(message->getChildWithName(ImportItemsMessage::kChunk) || message->isPartStored()))
    return std::nullopt;
  DigitalFilePath target(mPath.getContactID().getConst(), nullptr, nullptr);
  message->getFirstItemsFilePath(&target);
  if (target.getDigitalPath(false).isEmpty())
    return std::nullopt;
  return target;
}

std::optional<DigitalItemAccessDlg::KeyedAdd> DigitalItemAccessDlg::keyedAddOf(
  xcptref<ImportItemsMessage> const& message) const
{
  // An add that replaces keeps its path: what it may have stored there is the half-sent item.
  XString const key = message->getAddKey();
  if (key.isEmpty() || !message->isAddNext() || message->addReplaces())
    return std::nullopt;
  // The path the add asks for, as the request makes it.
  DigitalFilePath path(mPath.getContactID().getConst(), nullptr, nullptr);
  XString const file = message->getFirstItemsFilePath(&path);
  if (!path.hasItemName())
    path.setItemName(FileFP::FindFilename(file.getConst()));
  return KeyedAdd{path, key};
}

void DigitalItemAccessDlg::QueueAddRemoval(KeyedAdd const& add)
{
  xcptref<RemoveAddedItemMessage> const removing(new RemoveAddedItemMessage());
  modify(removing)->addressToSelf();
  modify(removing)->setAdd(add.path, add.key.getConst());
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(removing));
}

bool DigitalItemAccessDlg::deleteHalfSentItem(xcptref<ImportItemsMessage> const& message, bool answered)
{
  std::optional<DigitalFilePath> const target = halfSentItemOf(message);
  if (!target)
    return false;
  queueDeletion(*target, answered);
  mHalfSent.reset();
  return true;
}

void DigitalItemAccessDlg::queueDeletion(DigitalFilePath const& target, bool answered)
{
  xcptref<DeleteDigitalObjectMessage> const deleting(new DeleteDigitalObjectMessage(answered ? this : nullptr, kDeletedEvent));
  modify(deleting)->addressToSelf();
  modify(deleting)->setDigitalPath(target);
  mDeleting = mDeleting || answered;
  if (answered)
    queue(xcptref<SmartObject>(deleting));
  else
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(deleting));
}

void DigitalItemAccessDlg::askAboutTakenName(xcptref<ImportItemsMessage> const& message)
{
  QString const text = QString("<p>Ran into a problem while importing the following item:</p><ul><b>") + "\n" +
                       qs(message->getFirstItemsFilePath(nullptr)).toHtmlEscaped() + "</b></ul>" + "\n" +
                       "<p>The import could not complete because an item with the same name already exists.</p>" +
                       "\n" + "<p><b>Would you like to replace it?</b></p>";
  // The box answers "&Cancel" when it is closed without a button, never "&Yes".
  QByteArray const caption = tr("Problem during import").toUtf8();
  auto* const box = new QtConfirmBox(nullptr, caption.constData(), QString(), tr("&Yes"), tr("Yes to &All"), tr("&No"),
                                     tr("No &To All"), tr("&Cancel"));
  box->showBuiltText(text);
  switch (ModalQuestion::Run(box)) {
  case 0:
    modify(message)->replaceDestination();
    break;
  case 1:
    modify(message)->replaceDestinationAlways();
    break;
  case 2:
    modify(message)->skipFirstItem();
    break;
  case 3:
    // Nothing is replaced from now on, this item included.
    modify(message)->replaceDestinationNever();
    modify(message)->skipFirstItem();
    break;
  case 4:
    modify(message)->skipAllItems();
    break;
  default:
    break;
  }
}

bool DigitalItemAccessDlg::handleImportEvent(QEvent* event)
{
  // The step waits in the outbox to be asked again: it is still the request queued.
  if (auto* const values = dynamic_cast<QtAVevent*>(event);
      values && values->getKeyList().contains(ImportItemsMessage::kNotAnswered)) {
    showImportStatus(values->getValueFor(ImportItemsMessage::kNotAnswered));
    return false;
  }
  mMessageID = XString();
  xcptref<SmartObject> const object = objectOf(event);
  if (!object || !object->isDerivedFrom(ImportItemsMessage::GetType()))
    return false;
  SmartTransaction answering(SkillSetManager::GetDB());
  xcptref<ImportItemsMessage> const message(object);
  mHalfSent = halfSentItemOf(message);
  // The add was answered: the record says what it stored, and a stop removes that as half sent.
  std::optional<KeyedAdd> const added = std::exchange(mAddUnderWay, std::nullopt);
  if (!mRecordID.isEmpty() && !message->isDone())
    ImportsUnderWay::Keep(mRecordID, message);
  if (mCancelRequested) {
    if (deleteHalfSentItem(message, true))
      return false;
    // An add that the cancel came too late for stored its file whole: it goes all the same, as
    // the member asked.
    if (added && !message->destinationExists())
      QueueAddRemoval(*added);
    TransferWanted::Clear(this);
    reject();
    return false;
  }
  if (message->isDone())
    return importComplete(message);
  if (message->destinationExists()) {
    if (message->getMode() == ImportItemsMessage::kNeverReplace)
      modify(message)->skipFirstItem();
    else
      askAboutTakenName(message);
    if (message->isDone())
      return importComplete(message);
  }
  setStatusText(message);
  queueImport(message);
  return false;
}
