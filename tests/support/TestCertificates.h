#pragma once
#include <memory>
#include <string>

struct ssl_ctx_st;

// A test authority made at run time and a server certificate it signs for one host (a name or an
// IP address), for the stand-in servers that speak TLS. The authority is written to a PEM file in
// a fresh folder below $TMPDIR (inside a test process's own folder), for the clients under test to
// trust.
class TestCertificates
{
public:
  enum class Signer
  {
    authority,
    // The server certificate signs itself: a client that trusts the authority meets a self-signed
    // certificate.
    itself
  };
  explicit TestCertificates(std::string const& host, Signer signer = Signer::authority);
  ~TestCertificates();
  TestCertificates(TestCertificates const&) = delete;
  TestCertificates& operator=(TestCertificates const&) = delete;

  // A server context (TLS 1.2 and later) holding the certificate and its key; it lives as long
  // as this object.
  ssl_ctx_st* serverContext() const;
  std::string const& authorityFile() const;

private:
  struct Made;
  std::unique_ptr<Made> made;
};
