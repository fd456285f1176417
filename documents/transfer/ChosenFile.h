#pragma once
// What tells the file a member chose to upload from whatever has its name later: its device,
// inode, size and modification time, read from the file itself (opened without following a link
// at the end of its path, then fstat), and only for the member's own regular file. An upload that
// is taken up again at the next start reads the file only when it is still the one chosen.
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

class ChosenFile
{
public:
  // The file at path as it is now; nullopt when it is gone, a link, not a regular file, not the
  // member's own, or cannot be opened.
  static std::optional<ChosenFile> At(QString const& path);
  // Whether the file at path is still this one, unchanged.
  bool isAt(QString const& path) const;

  // As the record of the uploads under way keeps it (numbers as decimal text: an inode does not
  // fit a JSON number), and read back; nullopt for a text that is no such record.
  QJsonObject toJson() const;
  static std::optional<ChosenFile> FromJson(QJsonObject const& object);

  bool operator==(ChosenFile const& other) const = default;

private:
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNanoseconds = 0;
};
