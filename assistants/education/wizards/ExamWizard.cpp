/*
 * Lets a teacher create, edit, copy, import or export an exam on a working copy that leaves the
 * stored exam untouched until Finish. next() makes that copy, mExam, from the source picked on the
 * first page and puts mExamSnapshot beside it, which discardChanges() later compares to decide
 * whether to ask. General settings live in the widgets until copyExamInfoTo() writes them back,
 * whereas sections and questions are changed in mExam directly. accept() queues a clone for the
 * service, and the answer returns through event(), as does that of the exam-list request sent at
 * the start. Objects the wizard is done with go through forget(), which also empties the handle.
 */
#include "assistants/education/wizards/ExamWizard.h"

#include "assistants/education/dialogs/AddEditPool.h"
#include "assistants/education/dialogs/AddEditQuestion.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFile.h"
#include "assistants/education/exams/ExamListRequest.h"
#include "assistants/education/exams/QuestionPool.h"
#include "assistants/education/exams/Question.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "documents/transfer/UpdateCustomDataMessage.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/QtRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VesklistView.h"
#include "skillsdk/VesktipDlg.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

char const* const ExamWizard::kDefaultInstructions = Exam::kDefaultInstructions;

namespace
{
char const kRequiredCaption[] = "Additional Information Required";
// The option branch of the import folder; fixed, whatever the tip's prefix.
char const kBrowseBranch[] = "EducationPA";
char const kExportFilter[] = "Exam Export (*.ptx)";
// The defaults apply where an exam carries no value of its own: a new, empty exam opens with a
// passing score of 70 and one hour.
uint16_t const kDefaultPassingScore = 70;
uint16_t const kDefaultHours = 1;

// The two overloads are each other's inverse and both go through UTF-8. A Latin-1 conversion in
// either one would damage exam names with other characters, and the lookups by name would then
// miss.
QString textOf(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

XString textOf(QString const& text)
{
  return XString(text.toUtf8().constData());
}

XString nameOf(xcptref<SmartObject> const& object)
{
  Buffer name;
  object->getName(name);
  return XString(name);
}

XString memberName()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}

QString browseFolder()
{
  // Serves as the answer when the member has no stored folder. exportExam() replaces an empty
  // result with the home folder; importExam() hands it to the file dialog as it is.
  SmartData const none("");
  return QString::fromUtf8(MemberProfile::GetOption(SkillSetManager::GetDB(), memberName().getConst(), kBrowseBranch,
                                                    VedureraZeraruv::kBrowsePath, &none)
                               .getString());
}

void information(QWidget* parent, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Information, parent, QString::fromLatin1(kRequiredCaption), text);
}

// The list of a section's questions, or of an exam's sections; null when there is none.
xcptref<SmartObject> childList(xcptref<SmartObject> const& node, char const* name)
{
  // A null node is accepted too, so callers can go from exam to sections to questions without
  // testing each step.
  return node ? node->getChildWithName(name) : xcptref<SmartObject>();
}
} // namespace

ExamWizard::ExamWizard(xcptref<SmartObject>, QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : ExamWizardBase(parent, name, modal, flags), mDefaultInstructions(kDefaultInstructions),
    mTipOptionPrefix("EducationPA"), mTipCheckText("Always show this tip when a new exam is created"),
    mTipCaption("Exam Created"),
    mTipText("<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body "
             "style=\"font-size:10pt;font-family:Arial\"><p><span style=\"font-size:15pt;font-weight:600\">Exam "
             "Created</span></p><p><span style=\"font-weight:600\">If you'd like to preview the "
             "exam:</span></p><ol><li>Open the Exam Scheduler Assistant.</li><li>Set the exam time before the actual "
             "student exam begins.</li><li>Choose yourself as the only exam participant.</li><li>When the exam "
             "begins, a task will appear in your VedureraZeraruv Inbox.  Double-click on it to preview the exam "
             "online.</li><li>If the exam meets your approval, re-open the Exam Scheduler Assistant to schedule the "
             "exam for your students.</li></ol></body></html>")
{
  // The window deletes itself once it is closed. It must therefore be created with new, and nobody
  // may use a plain pointer to it afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
}

ExamWizard::~ExamWizard()
{
  // Withdrawn before anything else, because the request names this window as the receiver of its
  // answer.
  ExamListRequest::Cancel(mListRequestName);
  // An exception that left a destructor would end the program, so failures of the database are
  // caught here. forget() skips handles that are already null, such as mExam after a successful
  // save.
  try {
    forget(mExamSnapshot);
    forget(mExamList);
    forget(mExam);
  } catch (std::exception const&) {
    // A window going away leaves what it cannot break apart to the database's own cleaning.
  }
}

void ExamWizard::initialize()
{
  // No list has arrived yet, so this disables the two choices that need an existing exam;
  // listExams() runs the same test again once there is an answer.
  enableExistingExamButtons();
  startExamListLoad();
  useAssistantButtons();
  auto* const layout = new QHBoxLayout(mExamInstructionsPlaceholder);
  layout->setContentsMargins(0, 0, 0, 0);
  mInstructionsEditor = new QtRichTextEditorPanel(mExamInstructionsPlaceholder);
  layout->addWidget(mInstructionsEditor);
  // The placeholder's own name is no caption; the page labels the editor already.
  mExamInstructionsPlaceholder->setTitle(QString());
  mExamInstructionsPlaceholder->setFlat(true);
  // The editor is created after the page's other fields and would come last in the tab order.
  // These two calls place it between the description and the time limit.
  setTabOrder(mExamDescLineEdit, mInstructionsEditor->getTextField());
  setTabOrder(mInstructionsEditor->getTextField(), mTimeExamCheckBox);
  setFinishEnabled(mQuestionPage, true);
}

void ExamWizard::show()
{
  ExamWizardBase::show();
  setInitialPageFocus();
}

void ExamWizard::back()
{
  // The base turns the page first, since setInitialPageFocus() works on whatever page is current.
  ExamWizardBase::back();
  setInitialPageFocus();
}

// ---- The exam list, saving, export and import ----

bool ExamWizard::event(QEvent* event)
{
  int const type = int(event->type());
  if (type == kExamListEvent) {
    examListArrived(event);
    return ExamWizardBase::event(event);
  }
  // The service has stored the exam, so the working copy can go. With mExam null, discardChanges()
  // has nothing to ask about. While the tip is open the window is left alone, and accept() closes
  // it after the tip by looking at mSaved.
  if (type == kSavedEvent) {
    mSaving = false;
    mSaved = true;
    forget(mExam);
    // While the tip is up the window closes after it, not under it.
    if (!mShowingTip)
      QDialog::done(QDialog::Accepted);
    return true;
  }
  // The same event type reports a failed list request and a failed save. An error that arrives
  // with neither outstanding is consumed without a message.
  if (type == QtRequestMessage::kErrorEvent) {
    // The list goes out first and the outbox answers in turn: an error while it is pending is its own.
    if (!mListRequestName.isEmpty())
      examListArrived(event);
    else if (mSaving)
      saveFailed(static_cast<QtErrorEvent*>(event)->getErrorMsg());
    return true;
  }
  return ExamWizardBase::event(event);
}

void ExamWizard::startExamListLoad()
{
  try {
    // The returned name marks the request as unanswered: event() uses it to attribute errors, and
    // the destructor to cancel. If the request cannot be sent, the empty lists still allow a new
    // exam or an import.
    mListRequestName = ExamListRequest::Start(this, kExamListEvent, getBasePath());
  } catch (XException const& failure) {
    listExams();
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"),
                       tr("The list of your exams could not be requested:\n%1").arg(QString::fromUtf8(failure.what())));
  }
}

void ExamWizard::examListArrived(QEvent* event)
{
  // Cleared before the message box below, which runs its own event loop. An error arriving
  // meanwhile would otherwise be taken for a second answer to the list request instead of reaching
  // the save.
  mListRequestName = XString();
  ExamListRequest::Outcome const outcome = ExamListRequest::Read(event);
  forget(mExamList);
  mExamList = outcome.exams;
  listExams();
  if (!outcome.ok())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"),
                       tr("The list of your exams could not be loaded:\n%1").arg(outcome.error));
}

void ExamWizard::listExams()
{
  for (QComboBox* combo : {mCopyExistingExamCombo, mExportExistingExamCombo, mExamNameComboBox})
    combo->clear();
  mExamNameComboBox->setEnabled(true);
  if (mExamList) {
    // The loop has no increment because next() both returns the child and advances. A path through
    // the body that skipped next() would never end.
    for (SmartIterator it = mExamList->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      for (QComboBox* combo : {mCopyExistingExamCombo, mExportExistingExamCombo, mExamNameComboBox})
        combo->addItem(textOf(name));
    }
  }
  enableExistingExamButtons();
}

void ExamWizard::enableExistingExamButtons()
{
  bool const any = mExamList && mExamList->getNumChildren() > 0;
  mExistingExamRadio->setEnabled(any);
  mCopyExistingExamRadio->setEnabled(any);
}

SmartPath ExamWizard::getBasePath()
{
  // The list is read from this path and startSave() stores below it, so both always refer to the
  // same place.
  return Exam::kBase;
}

// Queues the exam under its name below the base path. Success here means only that the request is
// in the outbox; the service's answer comes later as kSavedEvent or an error. If queueing fails,
// mSaving stays false, which is how accept() learns of it.
void ExamWizard::startSave()
{
  try {
    XString const member = memberName();
    SmartPath path = getBasePath();
    path.addBranch(nameOf(mExam).getConst());
    XString const contactID = ResourceCache::Get().getContactIDfor(member.getConst());
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<UpdateCustomDataMessage> const message(new UpdateCustomDataMessage(this, kSavedEvent));
    {
      // The inner block ends the write access before the message is handed to the outbox.
      xcptref<UpdateCustomDataMessage>::WriteAccess const filling(message);
      filling->addressToSelf();
      filling->setValue(UpdateCustomDataMessage::kContactID, contactID.getConst());
      filling->setValue(UpdateCustomDataMessage::kSubBranch, path.getConst());
      // A copy goes: the working copy stays until the service has stored it, so a failure loses nothing.
      filling->addChild(UpdateCustomDataMessage::kData, mExam->deepClone(true));
    }
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
    mSaving = true;
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Save failed"), QString::fromUtf8(failure.what()));
    setFinishEnabled(mQuestionPage, true);
  }
}

void ExamWizard::saveFailed(QString const& reason)
{
  // mExam still holds everything, because only a clone was sent. Enabling Finish again is
  // therefore enough for another attempt.
  mSaving = false;
  ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), tr("The exam could not be saved:\n%1").arg(reason));
  setFinishEnabled(mQuestionPage, true);
}

bool ExamWizard::mayStoreUnderName()
{
  // An exam opened for editing is meant to replace its stored version. The question concerns new,
  // copied and imported exams, whose names cannot be compared with a list that is missing.
  if (mExamList || !namesNewExam())
    return true;
  return ModalQuestion::Box(QMessageBox::Warning, this, tr("Exam List Not Received"),
                            tr("The list of your exams has not arrived; an exam of that name would be replaced."),
                            tr("Save"), tr("Cancel"), QString(), 1, 1) == 0;
}

void ExamWizard::exportExam()
{
  QString const chosenName = mExportExistingExamCombo->currentText();
  // Exports the exam as stored in the list, not the working copy. Without a list or a matching
  // entry the method returns silently.
  xcptref<SmartObject> const exam =
      mExamList ? mExamList->getChildWithName(textOf(chosenName).getConst()) : xcptref<SmartObject>();
  if (!exam)
    return;
  XString fileName = textOf(chosenName);
  // An exam name may contain characters such as a slash that a file name cannot, so only the
  // proposed file name is stripped; the exam keeps its name.
  fileName.stripNonAlphaNumerics();
  QString folder = browseFolder();
  if (folder.isEmpty())
    folder = QDir::homePath();
  QString const start = QDir(folder).filePath(textOf(fileName) + QLatin1String(ExamFile::kExtension));
  QString path = FileDialog::GetSaveFileNameA(start, tr(kExportFilter), this, nullptr,
                                              tr("Choose where to export the exam"));
  if (path.isEmpty())
    return;
  // Only a path without any suffix gets the extension: "midterm" is extended, while "midterm.v2"
  // counts "v2" as its suffix and stays as typed.
  if (QFileInfo(path).suffix().isEmpty())
    path += QLatin1String(ExamFile::kExtension);
  // Checked after the extension was added, because the file dialog only knew the name as typed and
  // could not ask about the final one. Any answer but the first button, Replace, gives up the
  // export.
  if (QFileInfo::exists(path) &&
      ModalQuestion::Box(QMessageBox::Information, nullptr, tr("File already exists.  Replace?"),
                         tr("A file already exists with that name.  Do you want to replace the existing file?"),
                         tr("Replace"), tr("Cancel"), QString(), 0, 1) != 0)
    return;
  try {
    ExamFile::Write(exam, path);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Export failed"), QString::fromUtf8(failure.what()));
  }
}

// Returns true once mExam holds the imported exam. A cancelled dialog and an unreadable file both
// lead back to the type page and return false, which stops next() from turning the page.
bool ExamWizard::importExam()
{
  QString const path = FileDialog::GetOpenFileNameA(browseFolder(), tr(kExportFilter), this, nullptr,
                                                    tr("Choose an exam file to import"));
  if (path.isEmpty()) {
    showPage(mExamTypePage);
    return false;
  }
  xcptref<SmartObject> imported;
  XString name;
  try {
    imported = ExamFile::Read(SkillSetManager::GetDB(), path, name);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Import failed"), QString::fromUtf8(failure.what()));
    showPage(mExamTypePage);
    return false;
  }
  forget(mExam);
  forget(mExamSnapshot);
  mExam = imported;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    // Left empty on purpose, unlike the snapshots of the other sources: an imported exam is not
    // stored yet, so it has to count as changed and leaving it must raise the question.
    mExamSnapshot = xcptref<SmartObject>(new SmartObject());
  }
  copyExamFrom(mExam);
  // Has to follow copyExamFrom(), which fills the name field from the object's own name; the name
  // read from the file is the one to show.
  mExamNameLineEdit->setText(textOf(name));
  MemberProfile::SetOption(SkillSetManager::GetDB(), memberName().getConst(), kBrowseBranch,
                           VedureraZeraruv::kBrowsePath,
                           SmartData(QFileInfo(path).absolutePath().toUtf8().constData()));
  return true;
}

// ---- Pages ----

void ExamWizard::next()
{
  // Stays empty while the page is in order. Only then does the end of the method turn the page;
  // otherwise the text is shown and the page remains.
  XString message;
  QWidget* const page = currentPage();
  if (page == mExamTypePage) {
    if (validateExamTypePage(message)) {
      // Declining means keeping the exam in hand. The radio button goes back to the source that
      // exam came from, and the wizard moves on with mExam unchanged instead of loading the new
      // choice.
      if (!discardChanges()) {
        if (mLastExamTypeButton)
          mLastExamTypeButton->setChecked(true);
        ExamWizardBase::next();
        setInitialPageFocus();
        return;
      }
      if (mNewExamRadio->isChecked()) {
        mLastExamTypeButton = mNewExamRadio;
        {
          SmartTransaction making(SkillSetManager::GetDB());
          mExam = xcptref<SmartObject>(new SmartObject());
          mExamSnapshot = xcptref<SmartObject>(new SmartObject());
        }
        copyExamFrom(mExam);
        // The pages fill in defaults that the empty object lacks, such as the passing score of 70.
        // Writing them into the snapshot as well keeps an untouched new exam from looking changed.
        copyExamInfoTo(mExamSnapshot);
        AddEditQuestion::ExamChanged();
      } else if (mImportExamRadio->isChecked()) {
        mLastExamTypeButton = mImportExamRadio;
        if (!importExam())
          return;
        AddEditQuestion::ExamChanged();
      } else if (mExportExamRadio->isChecked()) {
        mLastExamTypeButton = mExportExamRadio;
        exportExam();
        // An export edits nothing, so the wizard stays on the type page.
        return;
      } else {
        bool const copy = mCopyExistingExamRadio->isChecked();
        mLastExamTypeButton = copy ? mCopyExistingExamRadio : mExistingExamRadio;
        // Editing takes its first exam from the same combo box as copying; the name combo box on
        // the next page can then switch to another. The temporary string lives until the call
        // returns, which keeps the pointer valid.
        copyExamFromExisting(textOf(mCopyExistingExamCombo->currentText()).getConst(), copy);
        AddEditQuestion::ExamChanged();
      }
    }
  } else if (page == mExamPage) {
    if (validateExamPage(message)) {
      copyExamInfoTo(mExam);
      mExamNameLineEdit2->setText(mExamNameLineEdit->text());
      mExamNameLineEdit3->setText(mExamNameLineEdit->text());
    }
  } else if (page == mPoolPage)
    validatePoolPage(message);

  if (message.isEmpty()) {
    ExamWizardBase::next();
    setInitialPageFocus();
  } else
    information(this, textOf(message));
}

bool ExamWizard::namesNewExam() const
{
  return mNewExamRadio->isChecked() || mCopyExistingExamRadio->isChecked() || mImportExamRadio->isChecked();
}

bool ExamWizard::validateExamTypePage(XString& message)
{
  // Validators rely on receiving an empty message and return whether it is still empty.
  if (mCopyExistingExamRadio->isChecked() && mCopyExistingExamCombo->currentText().trimmed().isEmpty()) {
    message = "You cannot create an exam from an existing exam if none exist.";
    mNewExamRadio->setFocus();
  }
  return message.isEmpty();
}

bool ExamWizard::validateExamPage(XString& message)
{
  // Only a typed name is checked; an existing exam is chosen from a list. The tilde is refused
  // because it separates the branches of a path: "Final~2" would be stored as a branch "2" below
  // "Final". The first problem found sets the message and moves the focus to its field.
  if (namesNewExam()) {
    QString const name = mExamNameLineEdit->text().trimmed();
    if (name.isEmpty())
      message = "Please enter a name for this exam.";
    else if (mExamList && mExamList->getChildWithName(textOf(name).getConst()))
      message = "An exam with that name already exists.  Please give the exam a unique name.";
    else if (name.contains(QLatin1Char(SmartPath::GetSeparator())))
      message = "Exam names cannot contain tilde (\"~\") characters.";
    if (!message.isEmpty()) {
      mExamNameLineEdit->setFocus();
      return false;
    }
  }
  if (mExamDescLineEdit->text().trimmed().isEmpty()) {
    message = "Please enter a description for this exam.";
    mExamDescLineEdit->setFocus();
  } else if (mInstructionsEditor->getTextField()->toPlainText().trimmed().isEmpty()) {
    message = "Please enter instructions to complete this exam.";
    mInstructionsEditor->getTextField()->setFocus();
  } else if (mExamResultsRadioYes->isChecked() && !mExamResultOptionPassFail->isChecked() &&
             !mExamResultOptionShowScore->isChecked() && !mExamResultOptionShowIncorrect->isChecked() &&
             !mExamResultOptionShowCorrect->isChecked()) {
    // The radio button itself is not stored. copyExamInfoFrom() derives it from the four options,
    // so "yes" without an option would come back as "no".
    message = "If you would like to show exam results you must select at least one of the exam result options.";
    mExamResultOptionPassFail->setFocus();
  }
  return message.isEmpty();
}

void ExamWizard::validatePoolPage(XString& message)
{
  if (mPools->childCount() == 0)
    message = "You must create at least one pool of questions.";
}

bool ExamWizard::validateQuestionPage()
{
  if (mQuestions->childCount() > 0)
    return true;
  // Shows its own message because accept() calls it, outside the message handling of next().
  information(this, tr("You must create at least one question."));
  return false;
}

void ExamWizard::setInitialPageFocus()
{
  QWidget* const page = currentPage();
  if (page == mExamTypePage)
    mNewExamRadio->setFocus();
  else if (page == mExamPage) {
    // An existing exam keeps its name, so the page offers a list to choose from instead of a field
    // to type in.
    bool const modifying = mExistingExamRadio->isChecked();
    mExamNameLabelForEdit->setVisible(!modifying);
    mExamNameLineEdit->setVisible(!modifying);
    mExamNameLabelForCombo->setVisible(modifying);
    mExamNameComboBox->setVisible(modifying);
    if (modifying)
      mExamNameComboBox->setFocus();
    else
      mExamNameLineEdit->setFocus();
  } else if (page == mPoolPage)
    mPools->setFocus();
  else if (page == mQuestionPage)
    mQuestions->setFocus();
}

void ExamWizard::accept()
{
  // Disabled before any box or tip opens. Their event loops would let a second press through and
  // queue the exam twice. Each way out that leaves the exam unsaved enables it again.
  setFinishEnabled(mQuestionPage, false);
  if (!validateQuestionPage() || !mayStoreUnderName()) {
    setFinishEnabled(mQuestionPage, true);
    return;
  }
  startSave();
  if (!mSaving)
    return;
  {
    VesktipDlg tip(mTipCaption.getConst(), mTipText.getConst(), mTipOptionPrefix.getConst(), mTipCheckText.getConst());
    // exec() keeps handling events, so the answer may arrive while the tip is up. The flag tells
    // event() to leave the closing to this method.
    mShowingTip = true;
    tip.exec();
    mShowingTip = false;
  }
  // Without an answer so far the window stays open, and event() closes it when the confirmation
  // comes. After a failure during the tip it stays open for another try.
  if (mSaved)
    QDialog::done(QDialog::Accepted);
}

void ExamWizard::reject()
{
  // The base closes the window only when there was nothing to lose or the user agreed to lose it.
  if (discardChanges())
    ExamWizardBase::reject();
}

// ---- The working copy ----

void ExamWizard::forget(xcptref<SmartObject>& object)
{
  // Does nothing for a null handle and leaves the caller's handle null, so it can be called
  // repeatedly and later tests of mExam see that the exam is gone. Pass only an object that
  // nothing else still uses, since it is taken apart.
  if (!object)
    return;
  SmartTransaction removing(SkillSetManager::GetDB());
  modify(object)->shatter();
  object = xcptref<SmartObject>();
}

bool ExamWizard::discardChanges()
{
  if (!mExam)
    return true;
  // Name, description and the other settings exist only in the widgets until now. Without this
  // step the comparison would miss edits made since the page was last left.
  copyExamInfoTo(mExam);
  // Asks only when the exam differs from its snapshot; any answer but the first button, Discard,
  // keeps both objects and returns false. A true result means that both are gone and the caller
  // may load another exam.
  if (!mExam->isDeepClone(mExamSnapshot) &&
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Discard Changes to Exam?"),
                         tr("You have made changes to this exam.  If you continue, those changes will be discarded.  "
                            "Are you sure you wish to discard these changes?"),
                         tr("Discard"), tr("Cancel"), QString(), 0, 1) != 0)
    return false;
  forget(mExam);
  forget(mExamSnapshot);
  return true;
}

void ExamWizard::copyExamFromExisting(char const* name, bool copy)
{
  forget(mExam);
  forget(mExamSnapshot);
  xcptref<SmartObject> const stored = mExamList ? mExamList->getChildWithName(name) : xcptref<SmartObject>();
  // A copy gets a name not yet used in the list, so saving adds an exam. When editing, the name
  // stays and startSave() writes to the same branch, replacing the stored version.
  XString const newName = copy && mExamList ? mExamList->getUniqueChildName(name) : XString(name);
  {
    SmartTransaction making(SkillSetManager::GetDB());
    // An exam the list no longer names starts empty rather than leaving nothing to edit.
    mExam = stored ? stored->deepClone(true) : xcptref<SmartObject>(new SmartObject());
    // A second clone of its own: if both handles shared one object, each edit would change the
    // snapshot too and no difference would ever show. For the same reason both receive the same
    // name, which would otherwise count as a change.
    mExamSnapshot = stored ? stored->deepClone(true) : xcptref<SmartObject>(new SmartObject());
    modify(mExam)->setName(newName.getConst());
    modify(mExamSnapshot)->setName(newName.getConst());
  }
  copyExamFrom(mExam);
  // What the pages make of the untouched exam is its unchanged state.
  copyExamInfoTo(mExamSnapshot);
  if (!copy)
    mExamNameComboBox->setCurrentText(QString::fromUtf8(name));
}

void ExamWizard::examNameComboActivated(const QString&)
{
  copyExamFromExisting(textOf(mExamNameComboBox->currentText()).getConst(), false);
}

void ExamWizard::copyExamFrom(xcptref<SmartObject> exam)
{
  copyExamInfoFrom(exam);
  copyPoolsFrom(exam);
  copyQuestionsFrom(exam);
}

void ExamWizard::copyExamInfoFrom(xcptref<SmartObject> exam)
{
  QString const name = textOf(nameOf(exam));
  for (QLineEdit* field : {mExamNameLineEdit, mExamNameLineEdit2, mExamNameLineEdit3})
    field->setText(name);
  mExamDescLineEdit->setText(textOf(exam->getXString(Exam::kDescription, "")));
  mInstructionsEditor->setText(exam->getXString(Exam::kInstructions, mDefaultInstructions.getConst()).getConst());
  uint16_t const hours = exam->getUint16(Exam::kTimeHours, kDefaultHours);
  uint16_t const minutes = exam->getUint16(Exam::kTimeMinutes, 0);
  mHoursSpinBox->setValue(hours);
  mMinutesSpinBox->setValue(minutes);
  // The check box is derived from the limit: 0 hours and 30 minutes count as timed, 0 and 0 do
  // not, and then both spin boxes are disabled.
  bool const timed = hours > 0 || minutes > 0;
  mTimeExamCheckBox->setChecked(timed);
  mHoursSpinBox->setEnabled(timed);
  mMinutesSpinBox->setEnabled(timed);
  mPassScoreSpinBox->setValue(exam->getUint16(Exam::kPassingScore, kDefaultPassingScore));
  // The options are read by presence, not by value. copyExamOptionTo() matches this by deleting
  // the entry of an option that is off; storing false would read back as on.
  mScatterAnswers->setChecked(exam->hasChild(Exam::kScatterAnswers));
  mScatterQuestions->setChecked(exam->hasChild(Exam::kScatterQuestions));
  mExamResultOptionPassFail->setChecked(exam->hasChild(Exam::kResultsPassFail));
  mExamResultOptionShowCorrect->setChecked(exam->hasChild(Exam::kResultsCorrect));
  mExamResultOptionShowIncorrect->setChecked(exam->hasChild(Exam::kResultsIncorrect));
  mExamResultOptionShowScore->setChecked(exam->hasChild(Exam::kResultsScore));
  bool const showResults = mExamResultOptionPassFail->isChecked() || mExamResultOptionShowCorrect->isChecked() ||
                           mExamResultOptionShowIncorrect->isChecked() || mExamResultOptionShowScore->isChecked();
  mExamResultsRadioYes->setChecked(showResults);
  mExamResultsRadioNo->setChecked(!showResults);
  enableExamResultOptions(showResults);
}

void ExamWizard::copyExamInfoTo(xcptref<SmartObject> exam)
{
  // One transaction covers all settings, including those written by copyExamOptionTo(), which
  // opens none itself. Sections and questions are not touched.
  SmartTransaction writing(SkillSetManager::GetDB());
  modify(exam)->setName(textOf(mExamNameLineEdit->text()).getConst());
  modify(exam)->setValue(Exam::kDescription, textOf(mExamDescLineEdit->text()).getConst());
  modify(exam)->setValue(Exam::kInstructions, textOf(mInstructionsEditor->text()).getConst());
  if (mTimeExamCheckBox->isChecked()) {
    modify(exam)->setValue(Exam::kTimeHours, uint16_t(mHoursSpinBox->value()));
    modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(mMinutesSpinBox->value()));
  } else {
    modify(exam)->deleteChild(Exam::kTimeHours);
    modify(exam)->deleteChild(Exam::kTimeMinutes);
  }
  modify(exam)->setValue(Exam::kPassingScore, uint16_t(mPassScoreSpinBox->value()));
  copyExamOptionTo(exam, Exam::kScatterAnswers, mScatterAnswers);
  copyExamOptionTo(exam, Exam::kScatterQuestions, mScatterQuestions);
  copyExamOptionTo(exam, Exam::kResultsPassFail, mExamResultOptionPassFail);
  copyExamOptionTo(exam, Exam::kResultsCorrect, mExamResultOptionShowCorrect);
  copyExamOptionTo(exam, Exam::kResultsIncorrect, mExamResultOptionShowIncorrect);
  copyExamOptionTo(exam, Exam::kResultsScore, mExamResultOptionShowScore);
}

void ExamWizard::copyExamOptionTo(xcptref<SmartObject> exam, char const* option, QCheckBox* box)
{
  // A disabled box counts as off. Choosing to show no results disables the four options but leaves
  // their ticks, and this test keeps those ticks out of the exam.
  if (box->isEnabled() && box->isChecked())
    modify(exam)->setValue(option, true);
  else
    modify(exam)->deleteChild(option);
}

void ExamWizard::examResultsRadioToggled()
{
  enableExamResultOptions(mExamResultsRadioYes->isChecked());
}

void ExamWizard::enableExamResultOptions(bool enable)
{
  for (QCheckBox* box : {mExamResultOptionPassFail, mExamResultOptionShowScore, mExamResultOptionShowIncorrect,
                         mExamResultOptionShowCorrect})
    box->setEnabled(enable);
}

// ---- Sections and questions ----

void ExamWizard::copyPoolsFrom(xcptref<SmartObject> exam)
{
  // The list is rebuilt from the exam, so an exam without sections leaves it empty rather than
  // showing the previous one's.
  mPools->clear();
  xcptref<SmartObject> const pools = childList(exam, Exam::kQuestionPools);
  if (pools)
    for (SmartIterator it = pools->getIterToFirstAbstractChild(); !it.isNull();)
      mPools->addToList(it.next(nullptr));
  updateSectionNames();
}

void ExamWizard::updateSectionNames()
{
  for (LegacyListViewItem* row = mPools->firstChild(); row; row = row->nextSibling()) {
    // The cast relies on the list holding only rows made by addToList(). The text comes from the
    // section's stored name, so calling this again after any change is harmless.
    xcptref<SmartObject> const pool = static_cast<SmartListViewItem*>(row)->getObjectRef();
    row->setText(0, pool ? textOf(pool->getXString(QuestionPool::kPoolName, "")) : QString());
  }
}

void ExamWizard::copyQuestionsFrom(xcptref<SmartObject> exam)
{
  mQuestions->clear();
  xcptref<SmartObject> const pools = childList(exam, Exam::kQuestionPools);
  if (!pools)
    return;
  // The questions of all sections form one flat list, section after section. Each is passed on
  // with its section, whose name fills the second column.
  for (SmartIterator pool = pools->getIterToFirstAbstractChild(); !pool.isNull();) {
    xcptref<SmartObject> const section = pool.next(nullptr);
    xcptref<SmartObject> const questions = childList(section, QuestionPool::kQuestions);
    if (questions)
      for (SmartIterator it = questions->getIterToFirstAbstractChild(); !it.isNull();)
        addQuestionToList(it.next(nullptr), section);
  }
}

void ExamWizard::addQuestionToList(xcptref<SmartObject> question, xcptref<SmartObject> pool)
{
  SmartListViewItem* const row = mQuestions->addToList(question);
  QString text =
      QtRichTextEditorPanel::GetPlainTextFrom(question->getXString(Question::kQuestionText, "").getConst());
  // Rich text may use the Unicode line and paragraph separators besides the newline. All three
  // become two spaces so that a question fits in one row: "Name the gas" and "H2" on two lines
  // read "Name the gas  H2".
  for (QChar const lineBreak : {QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
    text.replace(lineBreak, QLatin1String("  "));
  row->setText(0, text);
  row->setText(1, pool ? textOf(pool->getXString(QuestionPool::kPoolName, "")) : QString());
}

void ExamWizard::deleteSelectedObjects(SmartListView& list)
{
  XStringList paths;
  // All paths are collected before anything is deleted. The rows themselves stay, so each caller
  // has to rebuild its lists afterwards.
  list.getSelectedSmartPaths(paths);
  SmartTransaction removing(SkillSetManager::GetDB());
  for (MeatIter it = paths.getFirstHook(); !it.isNull();) {
    SmartPath path(paths.getNext(it));
    // The first branch stands for the exam itself, while the lookups below start inside mExam:
    // "Exam~a~b" has to become "a~b".
    path.removeFirstBranch(nullptr);
    // Fetched before the branch is deleted, because the path leads nowhere afterwards. The object
    // is first detached from the exam and then taken apart.
    xcptref<SmartObject> const object = mExam->getChildWithName(path.getConst());
    mExam->deleteBranch(path.getConst());
    if (object)
      modify(object)->shatter();
  }
}

void ExamWizard::onAddPoolButtonClicked()
{
  AddEditPool dialog;
  dialog.setExam(mExam);
  initPoolDlg(&dialog);
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  xcptref<SmartObject> const pool = dialog.takePool();
  {
    SmartTransaction adding(SkillSetManager::GetDB());
    Exam::AddPool(mExam, pool);
  }
  mPools->addToList(pool);
  updateSectionNames();
}

void ExamWizard::onEditPoolButtonClicked()
{
  xcptref<SmartObject> const pool = mPools->getSelectedObjectRef();
  if (!pool)
    return;
  AddEditPool dialog(pool);
  dialog.setExam(mExam);
  initPoolDlg(&dialog);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted) {
    // Rebuilding clears the rows and the selection with them, so the saver has to exist around the
    // rebuild.
    SelectionSaver keeping(*mPools, false);
    copyPoolsFrom(mExam);
  }
  // The section still belongs to mExam, so it is taken back from the dialog after OK and Cancel
  // alike, before the dialog is destroyed.
  dialog.takePool();
}

void ExamWizard::onRemovePoolButtonClicked()
{
  deleteSelectedObjects(*mPools);
  SelectionSaver keepingPools(*mPools, false);
  SelectionSaver keepingQuestions(*mQuestions, false);
  copyPoolsFrom(mExam);
  // Removing a section takes its questions with it, so both lists are rebuilt.
  copyQuestionsFrom(mExam);
}

void ExamWizard::onAddQuestionButtonClicked()
{
  // Each round uses a fresh dialog, and the loop goes on while the user asks for another question.
  // Cancel ends it and keeps the questions added in earlier rounds.
  for (bool another = true; another;) {
    AddEditQuestion dialog(mExam);
    initQuestionDlg(&dialog);
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return;
    xcptref<SmartObject> const question = dialog.takeQuestion();
    // The dialog names the section only by its text, so the section is looked up in the exam;
    // without a match nothing is added.
    xcptref<SmartObject> const pool = Exam::GetPool(mExam, textOf(dialog.getPoolName()).getConst());
    if (!pool || !question)
      return;
    {
      SmartTransaction adding(SkillSetManager::GetDB());
      QuestionPool::AddQuestion(pool, question);
    }
    addQuestionToList(question, pool);
    another = dialog.shouldAddAnotherQuestion();
  }
}

void ExamWizard::onEditQuestionButtonClicked()
{
  xcptref<SmartObject> const question = mQuestions->getSelectedObjectRef();
  if (!question)
    return;
  AddEditQuestion dialog(mExam, question);
  initQuestionDlg(&dialog);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted) {
    xcptref<SmartObject> const pool = Exam::GetPool(mExam, textOf(dialog.getPoolName()).getConst());
    // Two levels up: the question's parent is the section's list of questions, and the parent of
    // that list is the section.
    xcptref<SmartObject> const current = question->getParent(2);
    if (pool && current && !(pool == current)) {
      SmartTransaction moving(SkillSetManager::GetDB());
      XString branch(QuestionPool::kQuestions);
      branch << "~" << nameOf(question).getConst();
      // Moves the question to the section now chosen. It leaves the old one first, so it never
      // sits in both, and unlike a removal it is not taken apart; the handle held here keeps it
      // reachable in between.
      current->deleteBranch(branch.getConst());
      QuestionPool::AddQuestion(pool, question);
    }
    SelectionSaver keeping(*mQuestions, false);
    copyQuestionsFrom(mExam);
  }
  dialog.takeQuestion();
}

void ExamWizard::onRemoveQuestionButtonClicked()
{
  deleteSelectedObjects(*mQuestions);
  SelectionSaver keeping(*mQuestions, false);
  copyQuestionsFrom(mExam);
}

// Called after the dialog has its exam and before it is shown, for new and existing sections
// alike; nothing is set up here.
void ExamWizard::initPoolDlg(AddEditPool*)
{
}

void ExamWizard::initQuestionDlg(AddEditQuestion*)
{
}
