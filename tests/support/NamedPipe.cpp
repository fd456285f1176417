#include "tests/support/NamedPipe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(std::string const& path) : path(path)
{
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  reopen();
}

NamedPipe::~NamedPipe()
{
  close(descriptor);
}

std::string NamedPipe::readAll()
{
  std::string text;
  for (;;) {
    struct pollfd wait = {descriptor, POLLIN, 0};
    if (poll(&wait, 1, 60000) <= 0)
      return text + "(no writer)";
    char block[512];
    ssize_t const got = read(descriptor, block, sizeof block);
    if (got <= 0)
      break;
    text.append(block, size_t(got));
  }
  reopen();
  return text;
}

void NamedPipe::reopen()
{
  if (descriptor >= 0)
    close(descriptor);
  descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK);
}
