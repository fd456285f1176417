#pragma once
// Where the Email assistant keeps the copies of a mail's attachments while it is open: a folder of
// its own (mode 0700, a unique name) below a given folder, removed with everything in it when the
// assistant goes. A mail is outside input: its attachment names are cut down to a safe base name,
// and a copy never replaces a file, so that no name can write outside the folder or over another
// attachment.
#include <string>
#include <string_view>

class AttachmentFolder
{
public:
  // The name that a copy of an attachment called `name` starts from: what follows the last "/" or
  // "\", without control characters and "~" (which the stored documents refuse), blanks trimmed,
  // at most kMaxNameBytes bytes (whole UTF-8 characters); "attachment" when nothing usable is left
  // (an empty name, or only dots).
  static std::string SafeBaseName(std::string_view name);
  static constexpr size_t kMaxNameBytes = 200;
  static constexpr char const* kFallbackName = "attachment";

  // Nothing is made until the first save.
  explicit AttachmentFolder(std::string parent);
  ~AttachmentFolder();
  AttachmentFolder(AttachmentFolder const&) = delete;
  AttachmentFolder& operator=(AttachmentFolder const&) = delete;

  // Writes the bytes into a new file named from SafeBaseName(name) ("report.pdf", then
  // "report (2).pdf", ...); its path. Throws XException when the folder or the file cannot be
  // made or written; nothing of a failed copy is left.
  std::string save(std::string_view name, std::string_view bytes);
  // The folder; empty before the first save.
  std::string const& path() const { return mPath; }
  // Deletes the folder with the copies in it.
  void removeAll();

private:
  void makeFolder();

  std::string mParent;
  std::string mPath;
};
