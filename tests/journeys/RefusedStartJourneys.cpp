// A start whose service answers over TLS in a way the program refuses (a self-signed certificate,
// one made out to another name, TLS 1.0 alone): the member is told in the box "Connection
// refused", which stays until he answers it, also behind the first start's notice and after it;
// then the main window comes up without the service, the refusal in its status bar, and the
// program keeps trying.
#include "tests/journeys/support/Journey.h"

#include "network/SSLswitch.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TlsFront.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QWindow>

#include <openssl/ssl.h>

#include <memory>
#include <ostream>

namespace
{

struct Refusal
{
  std::string name;
  // The name the front's certificate is made out to; the program asks for "127.0.0.1".
  std::string certificateHost;
  TestCertificates::Signer signer;
  bool tls10Only;
  // What the refusal says of it, after "Could not open a secure connection with "127.0.0.1": ".
  QString said;
};

// The journey's name says which refusal it meets.
void PrintTo(Refusal const& refusal, std::ostream* out)
{
  *out << refusal.name;
}

QString const kNotice = QStringLiteral("Preparing to connect to the internet...");
// How long the member looks at a box before he answers it: a box that goes by itself goes sooner.
constexpr std::chrono::seconds kLookAtTheBox{4};

bool onTheScreen(QPointer<QDialog> const& dialog)
{
  return dialog && dialog->isVisible() && dialog->windowHandle() && dialog->windowHandle()->isExposed();
}

} // namespace

class RefusedStartJourney : public Journey, public testing::WithParamInterface<Refusal>
{
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(Journey::SetUp());
    certificates = std::make_unique<TestCertificates>(GetParam().certificateHost, GetParam().signer);
    if (GetParam().tls10Only) {
      // Below the default security level, which refuses that version on either side.
      SSL_CTX_set_security_level(certificates->serverContext(), 0);
      SSL_CTX_set_min_proto_version(certificates->serverContext(), TLS1_VERSION);
      SSL_CTX_set_max_proto_version(certificates->serverContext(), TLS1_VERSION);
    }
    front = std::make_unique<TlsFront>(serviceAddress(), certificates->serverContext());
    // The program trusts the front's authority, as a member's machine trusts a real one.
    SSLswitch::MtrustedCertificates = certificates->authorityFile();
  }

  void TearDown() override
  {
    front.reset();
    SSLswitch::MtrustedCertificates.clear();
    Journey::TearDown();
  }

  // Over TLS, through the front.
  std::vector<std::string> serviceArguments() const override { return {"-s", front->address()}; }

  // Looks at the box for a while, as the member reads it: it and the notice behind it, when there
  // is one, stay on the screen.
  void lookAt(QDialog& box, QPointer<QDialog> const& notice)
  {
    QPointer<QDialog> const refusal(&box);
    bool const noticeShown = onTheScreen(notice);
    if (waitUntil([&] { return !onTheScreen(refusal) || (noticeShown && !onTheScreen(notice)); }, kLookAtTheBox))
      stop(onTheScreen(refusal) ? "the first start's notice went by itself behind the box \"Connection refused\""
                                : "the box \"Connection refused\" went by itself");
  }

  std::unique_ptr<TestCertificates> certificates;
  std::unique_ptr<TlsFront> front;
};

TEST_P(RefusedStartJourney, TheRefusalsBoxStaysUntilAnsweredAndTheProgramComesUpWithoutTheService)
{
  QString const refusal = QStringLiteral("Could not open a secure connection with \"127.0.0.1\": ") + GetParam().said;
  QPointer<QDialog> notice;
  bool refusalAnswered = false;
  expectDialog(kNotice, [&](QDialog& shown) {
    notice = &shown;
    step("the-first-start-notice");
    // The refusal, told before the notice showed, comes in front of it and is answered first.
    waitFor([&] { return refusalAnswered; }, "the box \"Connection refused\" answered");
    if (!onTheScreen(notice))
      stop("the first start's notice went with the box \"Connection refused\"");
    step("the-notice-after-the-refusal");
    click(button(QStringLiteral("OK"), &shown));
  });
  expectDialog(QStringLiteral("Connection refused"), [&](QDialog& box) {
    auto const* const message = qobject_cast<QMessageBox*>(&box);
    if (!message || !message->text().contains(refusal))
      stop("the box \"Connection refused\" does not say \"" + refusal.toStdString() + "\"");
    step("the-refusal");
    lookAt(box, notice);
    step("the-refusal-still-there");
    click(button(QStringLiteral("OK"), &box));
    refusalAnswered = true;
  });
  runProgram(
    [&](QMainWindow& main) {
      EXPECT_TRUE(refusalAnswered);
      EXPECT_EQ(front->secured(), 0) << "a handshake held";
      waitFor([&] { return main.statusBar()->currentMessage().contains(refusal); }, "the refusal in the status bar");
      step("the-main-window-without-the-service");
      // It keeps trying, and is told no box again for the same refusal (one would fail the journey).
      int const tried = front->taken();
      waitFor([&] { return front->taken() > tried; }, "another try of the service");
      step("tried-again");
      EXPECT_TRUE(main.statusBar()->currentMessage().contains(refusal));
    },
    {"-m", kMember, "-p", password()});
}

INSTANTIATE_TEST_SUITE_P(
  EachRefusal, RefusedStartJourney,
  testing::Values(Refusal{"SelfSignedCertificate", "127.0.0.1", TestCertificates::Signer::itself, false,
                          QStringLiteral("the server's certificate was refused: self-signed certificate")},
                  Refusal{"CertificateForAnotherName", "localhost", TestCertificates::Signer::authority, false,
                          QStringLiteral("the server's certificate was refused: IP address mismatch")},
                  Refusal{"Tls10Only", "127.0.0.1", TestCertificates::Signer::authority, true,
                          QStringLiteral("the TLS handshake failed: ")}),
  [](testing::TestParamInfo<Refusal> const& refusal) { return refusal.param.name; });
