#pragma once
// A file of the operating system, opened by name, read and written at its position or at a
// given offset. Every operation returns a status: 0 (ok) on success.
#include <cstddef>
#include <cstdint>
#include <string>

class os_file
{
public:
  using iop_status = int;
  using fposi_t = int64_t;

  enum access_mode { fa_read = 0, fa_write = 1, fa_readwrite = 2 };
  enum open_flags {
    fo_truncate = 0x01,  // empty the file when it is opened
    fo_create = 0x02,    // create the file when it does not exist
    fo_sync = 0x04,      // every write reaches the disk before it returns
    fo_exclusive = 0x08, // with fo_create: fail when the file exists already
    fo_shared = 0x20     // others may open the file at the same time; always so on POSIX
  };
  // Statuses besides the error numbers of the system (errno values, all positive).
  enum { ok = 0, end_of_file = -1, not_opened = -2 };

  explicit os_file(char const* name = nullptr);
  virtual ~os_file();
  os_file(os_file const&) = delete;
  os_file& operator=(os_file const&) = delete;

  char const* get_name() const { return name.c_str(); }
  void set_name(char const* newName);
  bool is_opened() const { return descriptor >= 0; }

  virtual iop_status open(access_mode mode, int flags = 0);
  virtual iop_status close();

  // Reads exactly size bytes at the current position; end_of_file when fewer were left.
  virtual iop_status read(void* buffer, size_t size);
  virtual iop_status write(void const* data, size_t size);
  virtual iop_status read(fposi_t position, void* buffer, size_t size);
  virtual iop_status write(fposi_t position, void const* data, size_t size);

  virtual iop_status set_position(fposi_t position);
  virtual iop_status get_position(fposi_t& position);
  virtual iop_status get_size(fposi_t& size) const;
  virtual iop_status set_size(fposi_t size);
  virtual iop_status flush();

  // Deletes the named file (closing it first when it is open).
  virtual iop_status remove();
  // Renames the file; the object then names the new path.
  virtual iop_status move_to(char const* newName);

  // The text of a status, at most size - 1 characters and a terminating zero.
  static void get_error_text(iop_status status, char* buffer, size_t size);

private:
  std::string name;
  int descriptor = -1;
};
