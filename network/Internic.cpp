/*
 * Runs a whois client on the base domain, captures its output and searches that text for the
 * contact's address. A lookup that throws does so before parsing, so the contact of an earlier
 * lookup stays.
 */
#include "network/Internic.h"

#include "network/WebHeader.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <cstring>

char const* const Internic::kWhoisPrograms[2] = {"jwhois", "whois"};

Internic::Internic(char const* domain)
{
  whoIs(domain);
}

Internic::~Internic() = default;

void Internic::whoIs(char const* domain)
{
  XString const base = WebHeader::GetBaseDomain(domain);
  // The domain is the client's one argument; one that began with "-" would be read as an option.
  if (base.startsWith("-"))
    throw XException("Cannot look up the domain \"") << base.getConst() << "\": it is no domain name.";
  char const* program = kWhoisPrograms[1];
  // Only the first program is searched for; if the second is missing too, that shows as a negative
  // result of the run.
  if (!FileFP::FindFileInvEnvPath(kWhoisPrograms[0]).isEmpty())
    program = kWhoisPrograms[0];
  Buffer answer;
  if (XProcess::Run(XStringList(program, base.getConst()), &answer) < 0)
    throw XException("Cannot look up the domain \"") << base.getConst() << "\": the whois client \"" << program
                                                       << "\" could not be run.";
  XString text;
  text.copyString(answer.getConst(), answer.getCapacity());
  parseAdministrativeContact(text);
}

void Internic::parseAdministrativeContact(char const* answer)
{
  // Cleared first, so an answer without a contact does not leave the previous domain's address.
  administrativeContact.empty();
  char const* heading = Stringer::FindNonCaseSubstring(answer, "Administrative Contact");
  if (!heading)
    return;
  char const* at = strchr(heading, '@');
  if (!at)
    return;
  // The offset counts from the start of the answer, not from the heading, since the whole answer
  // is passed along.
  administrativeContact = WebHeader::GetEmailAddressAt(answer, static_cast<unsigned long>(at - answer));
}
