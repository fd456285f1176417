/*
 * Runs a whole batch of local paths through one import function in a single worker run.
 * SetImportFiles stores that function in an atomic, and importPaths calls it once per line of
 * "FilePath", so it has to be set before a request runs. performRequest first asks whether the
 * target still wants the transfer, then either notifies it of success or reports the exception
 * that stopped the batch.
 */
#include "documents/transfer/ImportDigitalItemsMessage.h"

#include "documents/transfer/TransferWanted.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "utility/XException.h"

#include <QString>
#include <QStringList>

#include <atomic>

SMART_REGISTER_CLASS(ImportDigitalItemsMessage)

char const* const ImportDigitalItemsMessage::kContactID = "ContactID";
char const* const ImportDigitalItemsMessage::kDigitalItemSmartPath = "DigitalItemSmartPath";
char const* const ImportDigitalItemsMessage::kFilePath = "FilePath";
char const* const ImportDigitalItemsMessage::kMakeUnique = "MakeUnique";
char const* const ImportDigitalItemsMessage::kNoUpdate = "NoUpdate";
char const* const ImportDigitalItemsMessage::kNoFileError = "There is no file to import.";

namespace
{
// Set when the library loads, read by the outbox worker.
std::atomic<ImportDigitalItemsMessage::ImportFilesFunction> importFiles{nullptr};
} // namespace

void ImportDigitalItemsMessage::SetImportFiles(ImportFilesFunction import)
{
  importFiles.store(import);
}

ImportDigitalItemsMessage::ImportDigitalItemsMessage() : QtRequestMessage(self_class)
{
}

ImportDigitalItemsMessage::ImportDigitalItemsMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor)
{
}

ImportDigitalItemsMessage::ImportDigitalItemsMessage(QObject* target, int eventNumber, bool makeUnique)
    : QtRequestMessage(self_class, target, eventNumber), makeUnique(makeUnique)
{
}

ImportDigitalItemsMessage::ImportDigitalItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : QtRequestMessage(handle, descriptor, n)
{
}

bool ImportDigitalItemsMessage::write(char const*, GOODSinOut& out)
{
  // "NoUpdate" is no field: importPaths reads it as a child value.
  return out.write(kContactID, contactID) && out.write(kDigitalItemSmartPath, digitalItemSmartPath) &&
         out.write(kFilePath, filePath) && out.write(kMakeUnique, makeUnique);
}

XString ImportDigitalItemsMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString ImportDigitalItemsMessage::getDigitalItemSmartPath() const
{
  return ContactText::Of(digitalItemSmartPath);
}

XString ImportDigitalItemsMessage::getFilePath() const
{
  return ContactText::Of(filePath);
}

void ImportDigitalItemsMessage::importPaths() const
{
  // Blank lines name no file: the last path that does is the one that updates the store.
  QStringList const paths = QString::fromUtf8(getFilePath().getConst()).split('\n', Qt::SkipEmptyParts);
  // Two paths with an empty line between them count as two; a text of nothing but line breaks
  // counts as none and is an error.
  if (paths.isEmpty())
    throw XException(kNoFileError);
  ImportFilesFunction const import = importFiles.load();
  QString const contact = QString::fromUtf8(getContactID().getConst());
  QString const folder = QString::fromUtf8(getDigitalItemSmartPath().getConst());
  bool const lastNoUpdate = getBoolean(kNoUpdate, false);
  // With three paths the flag goes out as true, true and then lastNoUpdate. An exception from one
  // path ends the loop, so later paths are not tried.
  for (qsizetype i = 0; i < paths.size(); ++i)
    import(paths[i], contact, folder, nullptr, i + 1 < paths.size() || lastNoUpdate, makeUnique);
}

void ImportDigitalItemsMessage::performRequest()
{
  // An unwanted transfer ends without an event; the test is not repeated between paths.
  if (!testTarget(&TransferWanted::IsWanted))
    return;
  try {
    importPaths();
    // Reached once the whole list went through, so a batch that failed halfway is not announced as
    // done.
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
