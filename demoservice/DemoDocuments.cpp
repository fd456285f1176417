/*
 * Supplies the demonstration's sample documents and packs document bytes into the export text that
 * the store takes as an item. A sample's path serves twice: its last part names both the stored
 * item and the compiled-in resource its bytes are read from, so two samples with the same last
 * part would share one content.
 */
#include "demoservice/DemoDocuments.h"

#include "officedata/documents/DigitalItem.h"
#include "services/ExportText.h"
#include "services/digitalfile/DigitalFileServer.h"

#include <QFile>

#include <stdexcept>

std::vector<DemoDocuments::Sample> const DemoDocuments::kSamples = {
  {"Letters~Welcome letter.doc", "application/msword"},
  {"Letters~Thank you note.doc", "application/msword"},
  {"Reports~Quarterly report.pdf", "application/pdf"},
  {"Reports~2026~Annual summary.xls", "application/vnd.ms-excel"},
  {"Price list.pdf", "application/pdf"},
  {"Meeting notes.txt", "text/plain"},
  {"Shared with Ann Archer~Joint proposal.doc", "application/msword"},
};

std::string DemoDocuments::NameOf(char const* path)
{
  std::string const text(path);
  // "Reports~2026~Annual summary.xls" gives "Annual summary.xls"; "Price list.pdf" has no
  // separator and is returned whole.
  size_t const separator = text.rfind('~');
  return separator == std::string::npos ? text : text.substr(separator + 1);
}

std::string DemoDocuments::ContentOf(Sample const& sample)
{
  QFile file(QStringLiteral(":/samples/") + QString::fromStdString(NameOf(sample.path)));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("the sample document " + NameOf(sample.path) + " is missing");
  QByteArray const bytes = file.readAll();
  return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string DemoDocuments::ItemExport(std::string const& name, char const* mimeType, std::string const& content,
                                      std::string const& member, uint32_t filed, bool encrypt)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  {
    // The write access lives in its own block, so it has ended before HoldContent() gets the item.
    xcptref<DigitalItem>::WriteAccess const write(item);
    write->setName(name.c_str());
    write->setValue(DigitalItem::kItemName, name.c_str());
    write->setValue(DigitalItem::kMIMEtype, mimeType);
    write->setFiler(member.c_str());
    write->setValue(DigitalItem::kModifier, member.c_str());
    write->setCreatedDate(filed);
    write->setModifiedDate(filed);
  }
  DigitalFileServer::HoldContent(item, content, encrypt);
  std::string const text = services::exportText(xcptref<SmartObject>(item));
  // The item only serves to make the text, so it is shattered once the export is taken.
  modify(item)->shatter();
  return text;
}
