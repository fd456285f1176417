/*
 * Carries out named operations on a contact, choosing the reply event for the target widget or
 * finishing the work on the spot. performOperation picks the case; for an import or a save it
 * first has prepareImport or prepareSave replace argument 0, a file path, with content taken from
 * that file. The reply event is set only after this preparation succeeds, so a failed one leaves
 * mReplyEvent unchanged. A failed import reports itself in a box and returns false, while a failed
 * save throws.
 */
#include "skillsets/contacts/ContactOperator.h"

#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "documents/contactdialogs/CsvParser.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/console.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

ContactOperator::ContactOperator(QWidget* target) : DigitalFileOperator(target)
{
}

// Nothing is filtered here: a name that performOperation does not know falls through its chain,
// sets no reply event and still returns true.
bool ContactOperator::allowOperationOn(XString const&)
{
  return true;
}

bool ContactOperator::performOperation(XString const& name, xcptref<ContactOperation> operation, XStringList&,
                                       XString& commandLine)
{
  console::to_log("Contact operation \"%s\" for \"%s\"\n", name.getConst(),
                  getContactAttribute(commandLine.getConst()).getConst());
  bool const importOrSave = name == Operation::kImportData || name == Operation::kSaveToDigitalFile;
  // Argument 0 is a path only for these two operations. For a project start it names the template,
  // so it must not be checked as a file.
  XString const file = importOrSave ? operation->getArgument(0, "") : XString();
  if (importOrSave && file.isEmpty()) {
    // Nothing to import or save.
    DropOperation(operation);
    return true;
  }
  if (name == Operation::kImportData) {
    if (!prepareImport(operation, file))
      return false;
    mReplyEvent = kOperationDoneEvent;
  } else if (name == Operation::kOpenDigitalFile) {
    mReplyEvent = RuzizorEdezivuDlg::kShowDigitalFileEvent;
  } else if (name == Operation::kOpenDigitalItem) {
    // The helper's result is returned directly, and no reply event is chosen here.
    return openDigitalItemFromOperation(operation);
  } else if (name == Operation::kOpenGeneralTab) {
    mReplyEvent = RuzizorEdezivuDlg::kShowGeneralTabEvent;
  } else if (name == Operation::kSaveToDigitalFile) {
    prepareSave(operation, file);
    mReplyEvent = kOperationDoneEvent;
  } else if (name == Operation::kStartProject) {
    // False means that the target has been asked to start the project instead, so this operation
    // is dropped, yet the call still counts as performed.
    if (handleStartProjectMessage(commandLine.getConst(), operation->getArgument(0, "").getConst()))
      mReplyEvent = kOperationDoneEvent;
    else
      DropOperation(operation);
  }
  return true;
}

bool ContactOperator::prepareImport(xcptref<ContactOperation> operation, XString const& file)
{
  CsvParser parser;
  parser.setFile(QString::fromUtf8(file.getConst()));
  // A missing file and an empty one look alike here: both give no titles, and one message covers
  // them.
  XStringList const titles = parser.getTitles(false);
  if (titles.getLength() == 0) {
    DropOperation(operation);
    ModalQuestion::Box(QMessageBox::Critical, mTarget, QStringLiteral("No data"),
                       QStringLiteral("Cannot import data because the file doesn't exist or it is empty."));
    return false;
  }
  XString errors;
  if (!CsvParser::Validate(titles, errors, nullptr)) {
    DropOperation(operation);
    ModalQuestion::Box(QMessageBox::Critical, mTarget, QStringLiteral("Invalid fields"),
                       QString::fromUtf8(errors.getConst()));
    return false;
  }
  QString const titlesLine = parser.getLine();
  QString const firstRecord = parser.getLine();
  // The transaction starts only after the checks, so it is not held open while a message box waits
  // for the user.
  SmartTransaction preparing(SkillSetManager::GetDB());
  // Argument 0 changes from the path to two lines of text joined by a newline: "Name,City" and
  // "Ann,Rome" become one string, and the path is no longer in the operation.
  modify(operation)->setArgument(0, (titlesLine + QLatin1Char('\n') + firstRecord).toUtf8().constData());
  return true;
}

void ContactOperator::prepareSave(xcptref<ContactOperation> operation, XString const& file)
{
  // isFile is also false for a folder, so a path to one is refused like a missing file.
  QFileInfo const info(QString::fromUtf8(file.getConst()));
  // A file that is not there would otherwise reach the contact's file as an empty document.
  if (!info.isFile()) {
    DropOperation(operation);
    XString text("Error reading \"");
    text << file << "\".";
    throw XException(text.getConst());
  }
  QString const folder = QString::fromUtf8(PathOfArgument(operation->getArgument(1, "")).getConst());
  // The client reads the private client site without the firm's key.
  bool const encrypt = !DigitalFileTreeView::IsPrivateClientSiteFolder(folder);
  XString mimeType;
  PReg::GetMimeTypeForExt(info.completeSuffix().toUtf8().constData(), mimeType);
  SmartTransaction preparing(SkillSetManager::GetDB());
  xcptref<DigitalItem> const item(new DigitalItem());
  try {
    // An empty file is valid: reading is skipped and the item is stored with size 0.
    if (info.size() != 0)
      modify(item)->readDataFromFile(file.getConst(), encrypt);
  } catch (XException const&) {
    // A failed read must leave neither the half-made item nor the operation that would have
    // carried it; the exception then goes on to the caller.
    modify(item)->shatter();
    modify(operation)->shatter();
    throw;
  }
  {
    // The block ends the write access before the item is put into the operation.
    xcptref<DigitalItem>::WriteAccess const write(item);
    write->setItemSize(uint64_t(info.size()));
    write->setValue(DigitalItem::kMIMEtype, mimeType.getConst());
  }
  // From here argument 0 holds the item itself instead of the path it was read from.
  modify(operation)->setArgument(0, xcptref<SmartObject>(item));
}

bool ContactOperator::handleStartProjectMessage(char const* commandLine, char const* templateArgument)
{
  XString name(templateArgument ? templateArgument : "");
  // Only this copy is trimmed, to test for a name: "  " counts as no template, while the
  // operation's own argument stays untouched.
  name.trim();
  if (!name.isEmpty())
    return true;
  // The event is handled after this call has returned, so the contact's text is allocated rather
  // than kept in a local variable.
  QCoreApplication::postEvent(mTarget, new LegacyCustomEvent(RuzizorEdezivuDlg::kStartProjectEvent,
                                                             new XString(getContactAttribute(commandLine))));
  return false;
}

XString ContactOperator::getContactAttribute(char const* commandLine)
{
  // Gives "name=value", or an empty text when the parameter is missing or has no value, so the
  // callers below can test for its presence.
  auto const parameter = [commandLine](char const* name) {
    XString const value = XCommandLineInfo::GetParamValue(commandLine, name);
    XString text;
    if (!value.isEmpty())
      text << name << "=" << value;
    return text;
  };
  // A member name is enough to identify the contact, so the index and ID are used only without
  // one. With both of these, the two pairs are joined by a space; with no parameter at all the
  // result is empty.
  XString const member = parameter(ContactSpecification::kVESKmemberNameParam);
  if (!member.isEmpty())
    return member;
  XString text = parameter(ContactSpecification::kUseIndexParam);
  if (!text.isEmpty())
    text << " ";
  text << parameter(ContactSpecification::kContactIDparam);
  return text;
}
