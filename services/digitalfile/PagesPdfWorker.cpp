// The worker program of PagesPdf: the work with qpdf, in a process of its own, so that a document
// whose reading fails in any way (qpdf's own faults included) ends this process alone, never the
// service that asked, and so that qpdf's class Buffer and the utility library's never meet.
#include "services/digitalfile/PagesPdfWork.h"

#include <iostream>
#include <stdexcept>
#include <string>

int main()
{
  std::ios::sync_with_stdio(false);
  int done = 1;
  std::string answer;
  try {
    answer = PagesPdfWork::Carry(std::cin);
    done = 0;
  } catch (std::exception const& failure) {
    answer = failure.what();
  }
  std::cout.write(answer.data(), std::streamsize(answer.size()));
  std::cout.flush();
  return std::cout ? done : 1;
}
