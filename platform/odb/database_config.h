#pragma once
// The database configuration file: the first line holds the number of storages N; each of the
// next N lines names one storage as "number:host:port" (exactly two colons, white space around
// host and port allowed); later lines are not read. A later line with the same number replaces
// an earlier one. Lines end with a line feed; a carriage return before it is white space.
#include <cstdint>
#include <string>
#include <vector>

class database_config
{
public:
  struct storage
  {
    long number;
    std::string address; // host, colon, port, as the line gives them
    std::string host;
    std::string port;
  };

  // Reads the file. False, with the error text, when the file cannot be read or its lines do not
  // follow the layout.
  bool read(char const* path, std::string& error);
  // The same for the text of a file; `path` only names it in the messages.
  bool parse(std::string const& text, char const* path, std::string& error);

  // Checks what a server or client needs beyond the layout: storages numbered 0 to n - 1 and
  // ports from 1 to 65535. False with the error text otherwise.
  bool check_usable(std::string& error) const;

  // In the order of their numbers.
  std::vector<storage> storages;

  // The file of one storage: Marlobase2.cfg gives Marlobase2.0.odb, Marlobase2.1.odb, ...
  static std::string storage_path(std::string const& config_path, long number);

  // The storage server's exit status when a storage file of the configuration holds no database
  // (damaged or overwritten), so that its starter can set the file aside.
  static constexpr int damaged_storage_status = 3;
  // Its exit status when a storage file cannot be opened at all (a folder in its place, a file the
  // user may not read); its last line on standard output then says which and why.
  static constexpr int unopenable_storage_status = 4;
};
