#pragma once
#include "utility/XString.h"

// Finds the e-mail address of a domain's administrative contact in the answer of the whois client.
class Internic
{
public:
  // The whois clients, the first found in PATH being used.
  static char const* const kWhoisPrograms[2];

  Internic() = default;
  // Looks the domain up at once.
  explicit Internic(char const* domain);
  Internic(Internic const&) = default;
  Internic& operator=(Internic const&) = default;
  virtual ~Internic();

  // Runs the whois client for the domain's base domain ("shop.example.com" asks for
  // "example.com") and takes the contact from its answer; empty when the answer names none.
  // Throws XException for a name without a known domain suffix, a base domain that begins with
  // "-", or when no whois client can be run.
  void whoIs(char const* domain);
  char const* getAdministrativeContact() const { return administrativeContact.getConst(); }

protected:
  // The address after the first "Administrative Contact" heading (letters in any case).
  void parseAdministrativeContact(char const* answer);

private:
  XString administrativeContact;
};
