#pragma once
// The sample documents of the demonstration member's digital file: small real files of their
// kinds (Word and Excel 97 files and PDFs made with LibreOffice, a text file), compiled in from
// demoservice/samples/, and the items the store keeps for them: "Name", "Filer", "Size",
// "Created", "Modified", "MIMEtype" and the content in the document's chunks, written by the
// client's own codec (DigitalItem::setItem), encrypted with the member's key when encrypt is asked
// and a key is held, as the client itself stores a document.
#include <cstdint>
#include <string>
#include <vector>

class DemoDocuments
{
public:
  struct Sample
  {
    // The path below the page's folder: "Letters~Welcome letter.doc".
    char const* path;
    char const* mimeType;
  };
  static std::vector<Sample> const kSamples;

  // The item's name: the last part of its path.
  static std::string NameOf(char const* path);
  // The bytes of the sample; throws std::runtime_error when the program holds none of that name.
  static std::string ContentOf(Sample const& sample);
  // The export text of the item holding content, filed and last changed by member at the time given.
  static std::string ItemExport(std::string const& name, char const* mimeType, std::string const& content,
                                std::string const& member, uint32_t filed, bool encrypt);
};
