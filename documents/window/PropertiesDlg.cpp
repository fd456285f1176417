/*
 * Runs the dialog as a chain of queued requests: initAndShow() locks the form and asks for the
 * properties, event() receives each answer and calls the matching second pass, and copyFrom()
 * fills the fields. OK sends a rename first and the annotations after it, each only if changed,
 * and the dialog closes when neither is outstanding. The four request names are the shared state:
 * an empty name means that no such request is out. The fields' modified flags decide what is sent
 * and whether closing asks first.
 */
#include "documents/window/PropertiesDlg.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtTextEditControl.h"
#include "documents/transfer/ItemChangeMessages.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/UpdateCustomDataMessage.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString propertyText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// copyFrom() reads and copyTo() writes the annotations under these same keys, so a changed key
// would no longer find values already stored.
constexpr char const* kSummary = "Summary";
constexpr char const* kSubject = "Subject";
constexpr char const* kAuthor = "Author";
constexpr char const* kKeywords = "Keywords";
constexpr char const* kNotes = "Notes";

// The answer's value that the dialog cannot do without; an answer without it is told in words,
// naming what it lacks.
void requireValue(xcptref<SmartObject> const& properties, char const* key, char const* what)
{
  if (!properties->hasChild(key))
    throw XException((std::string("The service's answer does not give the item's ") + what + ".").c_str());
}

// The value is read as a 32-bit UTC time. A missing one throws before anything is read.
QString timeText(xcptref<SmartObject> const& properties, char const* key, char const* what)
{
  requireValue(properties, key, what);
  PTime time;
  time.setUTC(properties->getUint32(key));
  return propertyText(time.toString());
}

// Digits in groups of three, "," between them, whatever the locale.
QString groupedNumber(uint64_t value)
{
  QString digits = QString::number(value);
  // Works from the right, so an inserted comma does not shift the places still to come. For
  // 1234567, at = 4 gives 1234,567 and at = 1 gives 1,234,567; then at = -2 ends the loop. For
  // 999, at starts at 0 and nothing is inserted.
  for (int at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits;
}

} // namespace

// Only prepares the path, whose item name the title, the name field and editedPath() use later.
// The dialog is not usable until initAndShow() has run.
PropertiesDlg::PropertiesDlg(char const* contactID, char const* path, QWidget* parent, char const* name, bool modal,
                             unsigned flags)
  : PropertiesDlgBase(parent, name ? name : "PropertiesDlg", modal, Qt::WindowFlags(flags))
  , mPath(DigitalFilePath(contactID, path, nullptr).shiftToItemName())
{
  Positioner::Restore(this);
}

// Requests are cancelled first because each was made with this dialog as the receiver of its
// answer.
PropertiesDlg::~PropertiesDlg()
{
  for (XString* request : {&mAbortRequest, &mLoadRequest, &mRenameRequest, &mCustomDataRequest})
    cancelRequest(*request);
  Positioner::Save(this);
  releaseProperties();
}

// Clears the caller's name as well, which marks the request as no longer out; an empty name is
// left alone. The outbox may not exist, for instance while the program is closing, so it is tested
// before Get().
void PropertiesDlg::cancelRequest(XString& name)
{
  if (name.isEmpty())
    return;
  if (Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(name.getConst());
  name = XString();
}

void PropertiesDlg::releaseProperties()
{
  if (!mProperties)
    return;
  // Locals are destroyed in reverse order, so the hammer is gone before the transaction ends. The
  // hammer takes the object while mProperties still refers to it.
  SmartTransaction releasing(SkillSetManager::GetDB());
  SmartHammer const hammer(mProperties);
  mProperties = xcptref<SmartObject>();
}

// To be called once after construction, since it creates the notes editor and its layout. The
// loading is started here and not in the constructor, where a derived class's override of
// loadDataFromServerPass() would not be reached.
void PropertiesDlg::initAndShow()
{
  auto* const notesLayout = new QHBoxLayout(mNotesPlaceholder);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  setWindowTitle(tr("Item Properties for ") + "\"" + propertyText(mPath.getItemName()) + "\"");

  // The display fields take the window's colour as their base, so that they look like labels and
  // not like places to type.
  QColor const background = palette().color(QPalette::Window);
  for (QLineEdit* label : {mEditor, mFiler, mCreated, mModified, mModifier}) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::Base, background);
    label->setPalette(colours);
  }

  mNotesEditor = new RovivevuRichTextEditorPanel(mNotesPlaceholder);
  notesLayout->addWidget(mNotesEditor);
  mNotesEditor->getTextField()->setWhatsThis(mNotesPlaceholder->whatsThis());
  // The editor is created after the form has set its tab order, so it is fitted in between the
  // keywords and OK here.
  mNotesEditor->setTabOrderForEditField(this, mKeywords, mOK);

  mName->setText(tr("syncing with server"));
  mName->installEventFilter(this);
  // Locked until the answer is in, so nothing can be typed that copyFrom() would overwrite. Cancel
  // stays usable.
  setFieldsEnabled(false);
  loadDataFromServerPass(1, nullptr);
  show();
}

// Pass 1 queues the request and ignores the event, so null will do there. Pass 2 takes the answer
// out of the event and fills the form; it also serves the reload that follows an abort.
void PropertiesDlg::loadDataFromServerPass(unsigned char pass, QEvent* event)
{
  if (pass == 1) {
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<GetPropertiesMessage> const request(new GetPropertiesMessage(this, kPropertiesEvent));
    modify(request)->addressToSelf();
    modify(request)->setPath(mPath);
    mLoadRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    return;
  }
  // Cleared before anything can fail, so that a later error event is not taken for a failed load.
  mLoadRequest = XString();
  // An event of another class gives null here, which ends in the same message as an answer without
  // properties.
  auto* const answer = dynamic_cast<SmartEvent*>(event);
  releaseProperties();
  mProperties = answer ? answer->getObjectRef() : xcptref<SmartObject>();
  try {
    if (!mProperties)
      throw XException("The service sent no properties for this item.");
    copyFrom(mProperties);
  } catch (XException const& error) {
    // An answer that cannot be shown leaves the dialog closed to edits, and says so where the
    // name would be.
    mName->setText(tr("The properties could not be read."));
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot Show the Properties"), QString::fromUtf8(error.what()));
    return;
  }
  enableDialog();
}

// Needs the notes editor, so initAndShow() must have run. The values that may throw are all read
// before the first field is set; an incomplete answer therefore leaves the fields without a
// mixture of old and new values.
void PropertiesDlg::copyFrom(xcptref<SmartObject> properties)
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction reading(db);
  xcptref<SmartObject> customData = properties->getChildWithName(DigitalItem::kCustomData);
  QString const created = timeText(properties, DigitalItem::kCreated, "creation time");
  QString const modified = timeText(properties, DigitalItem::kModified, "time of its last change");
  requireValue(properties, DigitalItem::kSize, "size");
  uint64_t const size = properties->getUint64(DigitalItem::kSize);

  mName->setText(propertyText(mPath.getItemName()));
  mName->setModified(false);
  mCreated->setText(created);
  mModified->setText(modified);
  copyName(properties, DigitalItem::kFiler, mFiler, nullptr);
  copyName(properties, DigitalItem::kModifier, mModifier, nullptr);
  mSize->setText(tr("Size: ") + groupedNumber(size) + tr(" bytes"));

  // The status is chosen in this order: undo data means the item is being updated, by the editor
  // or, without one, by the filer; no editor means it is not being edited; a read lock means it is
  // opened; otherwise it is edited. An item with an editor and a read lock but no undo data thus
  // reads "This item is being opened by" and the read lock's name. Abort is offered only where
  // there is an update or an editor to stop.
  bool const hasEditor = !properties->getChildWithName(DigitalItem::kEditor).isNull();
  bool const beingUpdated = !properties->getChildWithName(DigitalItem::kUndoData).isNull();
  mAbort->setEnabled(beingUpdated || hasEditor);
  if (beingUpdated) {
    copyStatusLine(properties, hasEditor ? DigitalItem::kEditor : DigitalItem::kFiler, mEditor, "updated");
  } else if (!hasEditor) {
    mEditor->setText(tr("This item is not being edited."));
  } else if (!properties->getChildWithName(DigitalItem::kReadLock).isNull()) {
    copyStatusLine(properties, DigitalItem::kReadLock, mEditor, "opened");
  } else {
    copyStatusLine(properties, DigitalItem::kEditor, mEditor, "edited");
  }

  // An item without custom data shows empty annotations; that is not an error.
  auto annotation = [&customData](char const* key) {
    return customData ? propertyText(customData->getXString(key, "")) : QString();
  };
  mAuthor->setText(annotation(kAuthor));
  mKeywords->setText(annotation(kKeywords));
  mNotesEditor->setText(annotation(kNotes).toUtf8().constData());
  mSubject->setText(annotation(kSubject));
  mSummary->setText(annotation(kSummary));
  // From here on a set flag means that the member has typed, which is what isModified() relies on.
  for (QLineEdit* field : {mAuthor, mKeywords, mSubject, mSummary})
    field->setModified(false);
  mNotesEditor->getTextField()->setModified(false);
  // The read-only fields show their beginnings.
  for (QLineEdit* label : {mEditor, mFiler, mCreated, mModified, mModifier})
    label->setCursorPosition(0);
}

// Writes every annotation that has text, not only the changed ones. An emptied one is left out, so
// target simply has no value under its key.
void PropertiesDlg::copyTo(xcptref<SmartObject> target)
{
  // UTF-8, so that names and annotations in any script reach the service as typed.
  auto copy = [&target](char const* key, QString const& text) {
    if (!text.isEmpty())
      modify(target)->setValue(key, text.toUtf8().constData());
  };
  copy(kAuthor, mAuthor->text());
  copy(kKeywords, mKeywords->text());
  // An emptied notes field still holds a document's frame; only its words count.
  if (!mNotesEditor->getTextField()->toPlainText().isEmpty())
    copy(kNotes, mNotesEditor->text());
  copy(kSubject, mSubject->text());
  copy(kSummary, mSummary->text());
}

// The name is the person's, but its format is that of the logged-in member. The prefix is already
// in the text when the tokens are replaced, so it must not contain a token itself.
void PropertiesDlg::copyName(xcptref<SmartObject> object, char const* key, QLineEdit* field, char const* prefix)
{
  xcptref<SmartObject> const person = object->getChildWithName(key);
  if (!person)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString text(prefix ? prefix : "");
  XString const member = MemberProfile::GetMemberName(db, true);
  text << MemberProfile::GetNameFormat(db, member.getConst()).getConst();
  person->replaceTokens(text);
  field->setText(propertyText(text));
}

// The verb "edited" gives "This item is being edited by " and then the name. If the child is
// missing, the field keeps its old text.
void PropertiesDlg::copyStatusLine(xcptref<SmartObject> object, char const* key, QLineEdit* field, char const* verb)
{
  XString const prefix = XString("This item is being ") << verb << " by ";
  copyName(object, key, field, prefix.getConst());
}

void PropertiesDlg::setFieldsEnabled(bool enabled)
{
  // Direct children are enough, because Qt disables and enables what is inside a widget along with
  // it; the notes editor follows its group box this way.
  for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (widget != mCancel && (widget != mAbort || !enabled))
      widget->setEnabled(enabled);
}

// The fields are enabled before hiliteName(), because a disabled field cannot take the focus.
void PropertiesDlg::enableDialog()
{
  setFieldsEnabled(true);
  mOK->setDefault(true);
  hiliteName();
}

void PropertiesDlg::hiliteName()
{
  mName->setFocus();
  QString const name = mName->text();
  int const dot = name.lastIndexOf(QLatin1Char('.'));
  // "report.final.pdf" has its last dot at 12, so "report.final" is selected and typing keeps the
  // extension. A name without a dot is selected whole; ".profile" has its dot at 0, so nothing is
  // selected.
  mName->setSelection(0, dot < 0 ? int(name.size()) : dot);
}

// Consuming the focus event keeps the line edit from selecting the whole text, extension included,
// when it is reached by Tab. The setFocus() inside hiliteName() does not come back here, as the
// field already has the focus.
bool PropertiesDlg::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == mName && event->type() == QEvent::FocusIn) {
    hiliteName();
    return true;
  }
  return PropertiesDlgBase::eventFilter(watched, event);
}

bool PropertiesDlg::isNameModified()
{
  return mName->isModified();
}

bool PropertiesDlg::isCustomDataModified()
{
  // Setting text from code does not raise a line edit's flag, but typing does. The notes editor is
  // null until initAndShow() creates it.
  return mAuthor->isModified() || (mNotesEditor && mNotesEditor->isModified()) || mKeywords->isModified() ||
         mSubject->isModified() || mSummary->isModified();
}

bool PropertiesDlg::isModified()
{
  return isNameModified() || isCustomDataModified();
}

// Works on a copy; mPath keeps the name the item was loaded under, which the rename needs as its
// source.
DigitalFilePath PropertiesDlg::editedPath() const
{
  DigitalFilePath path(mPath);
  path.setItemName(mName->text().toUtf8().constData());
  return path;
}

// The rename goes first because the annotations are addressed to editedPath(), which exists only
// once the rename is done. With both changed, handleRenamePass(2) starts the second request.
void PropertiesDlg::onOK()
{
  if (!isModified()) {
    accept();
    return;
  }
  // Prevents a second sending while a request is out; event() enables OK again if the rename or
  // the annotations fail.
  mOK->setEnabled(false);
  if (isNameModified())
    handleRenamePass(1);
  else
    handleCustomDataChangePass(1);
}

bool PropertiesDlg::handleRenamePass(unsigned char pass)
{
  if (pass == 1) {
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<ChangeItemMessage> const request(new ChangeItemMessage(this, kRenameEvent));
    modify(request)->addressToSelf();
    modify(request)->moveItem(mPath, editedPath());
    mRenameRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    return true;
  }
  // Must be empty before acceptIfDone(), which would otherwise still count the rename as
  // outstanding.
  mRenameRequest = XString();
  if (isCustomDataModified())
    handleCustomDataChangePass(1);
  else
    acceptIfDone();
  return true;
}

// Pass 1 sends the annotations under the item's edited name, pass 2 notes the answer and closes
// the dialog if nothing else is out.
bool PropertiesDlg::handleCustomDataChangePass(unsigned char pass)
{
  if (pass == 1) {
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<SmartObject> const data(new SmartObject());
    copyTo(data);
    xcptref<UpdateCustomDataMessage> const request(new UpdateCustomDataMessage(this, kCustomDataEvent));
    modify(request)->addChild(UpdateCustomDataMessage::kData, data);
    modify(request)->addressToSelf();
    modify(request)->setValue(UpdateCustomDataMessage::kDigitalFilePath, editedPath().getDigitalPath(true).getConst());
    // The revision comes from the properties that filled the form; 0 is sent if there are none or
    // they carry no revision.
    modify(request)->setValue(UpdateCustomDataMessage::kRevision,
                              mProperties ? mProperties->getUint32(DigitalItem::kCustomDataRevision, 0) : 0u);
    mCustomDataRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    return true;
  }
  mCustomDataRequest = XString();
  acceptIfDone();
  return true;
}

void PropertiesDlg::acceptIfDone()
{
  if (mRenameRequest.isEmpty() && mCustomDataRequest.isEmpty())
    accept();
}

void PropertiesDlg::onAbort()
{
  int const choice = ModalQuestion::RichBox(
      QMessageBox::Warning, this, tr("Confirm abort..."),
      tr("<html><b>Warning:</b>  you have chosen to abort an operation<br/>\nthat's being performed on this digital "
         "item.<br/>\n<b>Doing so may cause data to be lost.</b><br/>&nbsp;<br/>\nAre you sure that you want to "
         "proceed?"),
      tr("Proceed"), tr("Cancel"), QString(), 0, 1);
  // 0 is the first button, Proceed; any other answer leaves the item as it is.
  if (choice != 0)
    return;
  if (OpenFileManager::IsInitialized())
    OpenFileManager::Get().abortMonitor(mPath);
  // Stays disabled until the answer or an error arrives, so one abort is out at a time.
  mAbort->setEnabled(false);
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<ChangeItemMessage> const request(new ChangeItemMessage(this, kAbortEvent));
  modify(request)->addressToSelf();
  modify(request)->abortItemLock(mPath);
  mAbortRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// The name field is disabled while the properties load, so Cancel then closes without a question.
// Afterwards unsaved changes need the answer Discard, which is 0.
void PropertiesDlg::reject()
{
  if (mName->isEnabled() && isModified()) {
    int const choice = ModalQuestion::Box(
        QMessageBox::Question, this, tr("Discard Changes?"),
        tr("You have made changes to this item's properties.  If you continue, those changes will be lost.  Are you "
           "sure you want to discard your changes?"),
        tr("Discard"), tr("Cancel"), QString(), 0, 1);
    if (choice != 0)
      return;
  }
  PropertiesDlgBase::reject();
}

bool PropertiesDlg::event(QEvent* event)
{
  // The event numbers are the dialog's own and not enumerators of QEvent::Type, hence the switch
  // on int.
  switch (int(event->type())) {
  case kErrorEvent: {
    auto* const error = dynamic_cast<QtErrorEvent*>(event);
    if (!error)
      break;
    // The failed request is taken to be the first one outstanding in this order: abort, load,
    // rename, annotations. Its name is cleared and the button that started it is enabled again, so
    // that the member can retry.
    if (!mAbortRequest.isEmpty()) {
      mAbortRequest = XString();
      mAbort->setEnabled(true);
    } else if (!mLoadRequest.isEmpty()) {
      mLoadRequest = XString();
    } else if (!mRenameRequest.isEmpty()) {
      mRenameRequest = XString();
      mOK->setEnabled(true);
    } else if (!mCustomDataRequest.isEmpty()) {
      mCustomDataRequest = XString();
      mOK->setEnabled(true);
    }
    return error->showYourself();
  }
  case kPropertiesEvent:
    loadDataFromServerPass(2, event);
    break;
  case kAbortEvent:
    mAbortRequest = XString();
    // An abort changes the item's state, so the properties are fetched again; copyFrom() then sets
    // the status line and Abort from the new answer.
    loadDataFromServerPass(1, event);
    mAbort->setEnabled(true);
    break;
  case kRenameEvent:
    return handleRenamePass(2);
  case kCustomDataEvent:
    handleCustomDataChangePass(2);
    break;
  default:
    break;
  }
  return PropertiesDlgBase::event(event);
}
