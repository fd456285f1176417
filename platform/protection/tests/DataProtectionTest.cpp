#include "platform/protection/DataProtection.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Reading = DataProtection::Reading;

std::string keyIn(std::string const& hint)
{
  return TestFolder::make(hint) + "/Vesk/protection.key";
}

mode_t modeOf(std::string const& path)
{
  struct stat info{};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

bool exists(std::string const& path)
{
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0;
}

// The text of the protected value with one character of its base64 part changed.
std::string tampered(std::string value, size_t fromEnd)
{
  char& c = value[value.size() - fromEnd];
  c = c == 'A' ? 'B' : 'A';
  return value;
}

} // namespace

TEST(DataProtectionTest, ProtectsWithANewNonceAndReadsBack)
{
  DataProtection protection(keyIn("roundtrip"));
  for (std::string const& secret : {std::string("s3cret pass"), std::string(), std::string("\xc3\xa9t\xc3\xa9 \x01\x7f", 8),
                                   std::string(1000, 'x')}) {
    std::string const first = protection.protect(secret);
    std::string const second = protection.protect(secret);
    EXPECT_TRUE(DataProtection::IsProtected(first));
    EXPECT_EQ(first.rfind(DataProtection::kPrefix, 0), 0u);
    EXPECT_NE(first, second) << "each value has its own nonce";
    if (!secret.empty()) {
      EXPECT_EQ(first.find(secret), std::string::npos) << "the secret is not in the clear";
    }
    std::string read;
    EXPECT_EQ(protection.unprotect(first, read), Reading::Decrypted);
    EXPECT_EQ(read, secret);
    EXPECT_EQ(protection.unprotect(second, read), Reading::Decrypted);
    EXPECT_EQ(read, secret);
  }
}

TEST(DataProtectionTest, ATextWithoutThePrefixIsThePlainSecret)
{
  DataProtection protection(keyIn("plain"));
  std::string read = "left over";
  for (char const* stored : {"hunter2", "", "{AES-256-GC", " {AES-256-GCM}abcd"}) {
    EXPECT_FALSE(DataProtection::IsProtected(stored));
    EXPECT_EQ(protection.unprotect(stored, read), Reading::Plain) << stored;
    EXPECT_EQ(read, stored);
  }
  EXPECT_FALSE(exists(protection.keyFile())) << "reading makes no key";
}

TEST(DataProtectionTest, KeyFileIsTheUsersAloneAndMadeOnce)
{
  std::string const path = keyIn("mode");
  {
    DataProtection protection(path);
    protection.protect("a");
  }
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(path.substr(0, path.rfind('/'))), 0700u);
  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, static_cast<off_t>(DataProtection::kKeySize));

  // Several users of the same file at once, none of which finds a key: one key wins and every
  // value opens with it.
  std::string const shared = keyIn("race");
  std::vector<std::string> values(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < values.size(); ++i)
    threads.emplace_back([&, i] { values[i] = DataProtection(shared).protect("same"); });
  for (std::thread& t : threads)
    t.join();
  DataProtection reader(shared);
  for (std::string const& value : values) {
    std::string read;
    EXPECT_EQ(reader.unprotect(value, read), Reading::Decrypted);
    EXPECT_EQ(read, "same");
  }
}

TEST(DataProtectionTest, DefaultKeyFileLiesBelowTheConfigFolder)
{
  char const* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(DataProtection::DefaultKeyFile(), std::string(config) + "/Vesk/protection.key");
  EXPECT_EQ(DataProtection::ForCurrentUser().keyFile(), DataProtection::DefaultKeyFile());
}

TEST(DataProtectionTest, ValueThatDoesNotOpenReadsAsNoSecretWithAReasonWithoutIt)
{
  DataProtection protection(keyIn("damaged"));
  std::string const good = protection.protect("topsecret");
  DataProtection other(keyIn("other"));
  std::string const foreign = other.protect("topsecret");

  struct Case
  {
    char const* what;
    std::string stored;
  };
  std::vector<Case> const cases = {
      // The first character of the last group: all six of its bits belong to the tag, unlike
      // the bits a padded group leaves unused.
      {"a changed tag", tampered(good, 4)},
      {"a changed nonce", [&] {
         std::string v = good;
         v[sizeof DataProtection::kPrefix] = v[sizeof DataProtection::kPrefix] == 'A' ? 'B' : 'A';
         return v;
       }()},
      {"cut short", good.substr(0, good.size() - 8)},
      {"no body", DataProtection::kPrefix},
      {"not base64", std::string(DataProtection::kPrefix) + "!!!!????"},
      {"too short to hold a tag", std::string(DataProtection::kPrefix) + "AAAA"},
      {"another user's key", foreign},
  };
  for (Case const& c : cases) {
    std::string read = "left over";
    std::string why;
    EXPECT_EQ(protection.unprotect(c.stored, read, &why), Reading::Undecryptable) << c.what;
    EXPECT_TRUE(read.empty()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_EQ(why.find("topsecret"), std::string::npos) << c.what;
  }
  std::string read;
  EXPECT_EQ(protection.unprotect(good, read), Reading::Decrypted) << "the good value still opens";
}

TEST(DataProtectionTest, WithoutAKeyFileAProtectedValueDoesNotOpenAndNoKeyIsMade)
{
  std::string const path = keyIn("lost");
  std::string const value = DataProtection(path).protect("pw");
  ASSERT_EQ(::unlink(path.c_str()), 0);
  DataProtection protection(path);
  std::string read;
  std::string why;
  EXPECT_EQ(protection.unprotect(value, read, &why), Reading::Undecryptable);
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_FALSE(exists(path));
  // The next store makes a new key; the old value stays unreadable.
  std::string const fresh = protection.protect("pw");
  EXPECT_EQ(protection.unprotect(fresh, read), Reading::Decrypted);
  EXPECT_EQ(protection.unprotect(value, read), Reading::Undecryptable);
}

TEST(DataProtectionTest, KeyFileThatOthersCanReadOrThatIsDamagedIsRefused)
{
  struct Case
  {
    char const* what;
    mode_t mode;
    std::string content;
  };
  std::vector<Case> const cases = {
      {"readable by the group", 0640, std::string(DataProtection::kKeySize, 'k')},
      {"readable by all", 0644, std::string(DataProtection::kKeySize, 'k')},
      {"too short", 0600, std::string(5, 'k')},
      {"too long", 0600, std::string(DataProtection::kKeySize + 1, 'k')},
  };
  std::string const value = DataProtection(keyIn("source")).protect("pw");
  for (Case const& c : cases) {
    std::string const path = keyIn("refused");
    ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    TestFolder::writeFile(path, c.content);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    DataProtection protection(path);
    try {
      protection.protect("pw");
      ADD_FAILURE() << c.what << ": no error";
    } catch (DataProtectionError const& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    std::string read;
    EXPECT_EQ(protection.unprotect(value, read), Reading::Undecryptable) << c.what;
    EXPECT_EQ(TestFolder::readFile(path), c.content) << c.what << ": the file is left as it was";
  }
}
