/*
 * Builds, in the constructor, a chain of throwaway keys and certificates: first an authority that
 * signs itself, then a server certificate signed by that authority or by its own key. The server
 * pair goes into a TLS context, and the authority alone is written as PEM for clients to load. The
 * order matters, since the server certificate takes its issuer name and key identifier from the
 * finished authority. Any failing step that is checked throws, and what was made until then is
 * released with the Made object.
 */
#include "tests/support/TestCertificates.h"

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

void check(bool ok, char const* what)
{
  if (!ok)
    throw std::runtime_error(std::string("TestCertificates: ") + what);
}

// Parses the value in OpenSSL's configuration syntax, where a leading "critical," marks the
// extension critical. The context supplies the certificates that values such as "hash" and "keyid"
// are computed from. X509_add_ext stores a copy, so the parsed extension is freed here.
void addExtension(X509* certificate, X509* issuer, int nid, std::string const& value)
{
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  check(extension && X509_add_ext(certificate, extension, -1) == 1, "cannot add a certificate extension");
  X509_EXTENSION_free(extension);
}

X509* makeCertificate(EVP_PKEY* key, std::string const& commonName, X509* issuer)
{
  // Shared by all certificates of the process, so that no two of them carry the same serial
  // number.
  static std::atomic<long> serial{1};
  X509* certificate = X509_new();
  check(certificate != nullptr, "cannot make a certificate");
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  // Valid from an hour ago until a day from now, in seconds; the hour back tolerates a clock that
  // runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<unsigned char const*>(commonName.c_str()), -1, -1, 0);
  // Without an issuer the certificate names itself as issuer, as a self-signed one must. The
  // caller still has to add extensions and sign.
  X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
  return certificate;
}

} // namespace

// Owns the OpenSSL objects. The context holds its own references to the server certificate and
// key, so freeing both sides is right, and the free functions accept null, which covers a
// constructor that threw halfway.
struct TestCertificates::Made
{
  EVP_PKEY* authorityKey = nullptr;
  X509* authority = nullptr;
  EVP_PKEY* serverKey = nullptr;
  X509* server = nullptr;
  SSL_CTX* context = nullptr;
  std::string authorityFile;

  ~Made()
  {
    SSL_CTX_free(context);
    X509_free(server);
    EVP_PKEY_free(serverKey);
    X509_free(authority);
    EVP_PKEY_free(authorityKey);
  }
};

TestCertificates::TestCertificates(std::string const& host, Signer signer) : made(std::make_unique<Made>())
{
  static std::atomic<int> authorities{0};
  made->authorityKey = EVP_EC_gen("P-256");
  made->serverKey = EVP_EC_gen("P-256");
  check(made->authorityKey && made->serverKey, "cannot make keys");

  // The counter tells authorities of one process apart and the process id those of different
  // processes, so that their subject names do not collide.
  std::string const authorityName = "Vesk Test Authority " + std::to_string(++authorities) + "-" +
                                    std::to_string(getpid());
  made->authority = makeCertificate(made->authorityKey, authorityName, nullptr);
  addExtension(made->authority, made->authority, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(made->authority, made->authority, NID_key_usage, "critical,keyCertSign,cRLSign");
  addExtension(made->authority, made->authority, NID_subject_key_identifier, "hash");
  // Signing comes after the last extension, because the signature covers them all.
  check(X509_sign(made->authority, made->authorityKey, EVP_sha256()) > 0, "cannot sign");

  bool const byItself = signer == Signer::itself;
  made->server = makeCertificate(made->serverKey, host, byItself ? nullptr : made->authority);
  // Extensions are computed against the certificate whose key will sign; for a self-signed one
  // that is the server certificate itself.
  X509* const issuer = byItself ? made->server : made->authority;
  unsigned char address[16];
  bool const literal = inet_pton(AF_INET, host.c_str(), address) == 1 ||
                       inet_pton(AF_INET6, host.c_str(), address) == 1;
  addExtension(made->server, issuer, NID_basic_constraints, "CA:FALSE");
  addExtension(made->server, issuer, NID_subject_alt_name, (literal ? "IP:" : "DNS:") + host);
  addExtension(made->server, issuer, NID_ext_key_usage, "serverAuth");
  if (!byItself)
    addExtension(made->server, issuer, NID_authority_key_identifier, "keyid");
  check(X509_sign(made->server, byItself ? made->serverKey : made->authorityKey, EVP_sha256()) > 0, "cannot sign");

  made->context = SSL_CTX_new(TLS_server_method());
  check(made->context && SSL_CTX_set_min_proto_version(made->context, TLS1_2_VERSION) == 1 &&
          SSL_CTX_use_certificate(made->context, made->server) == 1 &&
          SSL_CTX_use_PrivateKey(made->context, made->serverKey) == 1,
        "cannot set up TLS");

  // Below the temporary folder, which a test process has in its own test folder.
  char const* const temporary = std::getenv("TMPDIR");
  std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/standin-authority-XXXXXX";
  // mkdtemp replaces the X characters in place, so the file's path can be put together only
  // afterwards.
  check(mkdtemp(folder.data()) != nullptr, "cannot make the authority's folder");
  made->authorityFile = folder + "/authority.pem";
  FILE* file = fopen(made->authorityFile.c_str(), "w");
  bool const written = file && PEM_write_X509(file, made->authority) == 1;
  if (file)
    fclose(file);
  check(written, "cannot write the authority");
}

TestCertificates::~TestCertificates() = default;

ssl_ctx_st* TestCertificates::serverContext() const
{
  return made->context;
}

std::string const& TestCertificates::authorityFile() const
{
  return made->authorityFile;
}
