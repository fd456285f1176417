#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Makes a window of this process known to the other processes of the user: a small file in the folder
// "VeskWindows" of the user's runtime folder that names the window's class, its title and the local
// socket on which it takes data. The files of a process are valid as long as the process holds the lock
// on its own lock file there, so a copy that crashed leaves nothing that counts: the next reader removes
// its files.
class WindowMarker
{
public:
  // A window of another process, as its marker describes it.
  struct Entry
  {
    std::string id;
    std::string className;
    std::string title;
    std::string server;
  };

  // Publishes the marker; isPublished() tells whether that worked.
  WindowMarker(std::string className, std::string title, std::string server);
  ~WindowMarker();
  WindowMarker(WindowMarker const&) = delete;
  WindowMarker& operator=(WindowMarker const&) = delete;

  bool isPublished() const { return m_published; }
  std::string const& id() const { return m_id; }
  void setTitle(std::string title);

  // The live markers of the user's other processes, in the order of their ids (process by process, oldest
  // window first); markers left by ended processes are removed on the way.
  static std::vector<Entry> othersWindows();
  // The folder of the markers and the sockets, made with mode 0700; empty when there is none.
  static std::string folder();
  // A name unique to this process and counter, for a marker or a socket in folder().
  static std::string newName();

private:
  bool write();

  std::string m_id;
  std::string m_className;
  std::string m_title;
  std::string m_server;
  bool m_published = false;
};
