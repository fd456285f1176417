#pragma once
#include <cstddef>
#include <string>

// A file system of a few hundred kilobytes of the test's own (a tmpfs mounted in a new folder of
// the test's folder), for what a program does on a full disk. Mounting needs root: where it
// cannot be had, `mounted()` is false and `why()` says so, for the test's skip message.
class SmallDisk
{
public:
  explicit SmallDisk(size_t bytes = 400 * 1024);
  ~SmallDisk();
  SmallDisk(SmallDisk const&) = delete;
  SmallDisk& operator=(SmallDisk const&) = delete;

  bool mounted() const { return isMounted; }
  std::string const& why() const { return reason; }
  std::string const& path() const { return folder; }
  // Fills what room is left with a file of its own, until the disk refuses a byte more.
  void fill();
  // Takes that file away again.
  void giveRoomBack();

private:
  std::string folder;
  std::string reason;
  bool isMounted = false;
};
