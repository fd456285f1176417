// Veskoffice, the Vesk Agent: the start-up and everything after it live in the program's library.
#include "agent/VeskofficeStartup.h"

int main(int argc, char** argv)
{
  return runVeskoffice(argc, argv);
}
