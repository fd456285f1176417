#pragma once
// The proof that a client of a storage server runs as the server's user: the server makes a
// random token at every start and keeps it in a file beside its configuration that only that
// user may read (mode 0600); a client reads the file and sends the token in its greeting.
#include <string>
#include <string_view>

class access_token
{
public:
  // The token file of a database configuration: Marlobase2.cfg gives Marlobase2.token.
  static std::string path_for(std::string const& config_path);

  // A new token from the system's random source (64 hexadecimal digits).
  static std::string make();

  // Writes the token so that it is complete or absent (a temporary file of mode 0600, synced and
  // renamed). False with the reason.
  static bool write(std::string const& path, std::string const& token, std::string& error);

  // Reads a token file; refuses a file that another user owns or that others may read. False
  // with the reason.
  static bool read(std::string const& path, std::string& token, std::string& error);

  // Compares in a time that does not depend on where the texts differ.
  static bool equal(std::string_view a, std::string_view b);
};
