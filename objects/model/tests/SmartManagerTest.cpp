/*
 * Exercises SmartManager sessions against a test database server: connecting through a
 * configuration file, finding objects by path or by 64-bit identifier, and setting and reading
 * values. Writes are made while a SmartTransaction on the session is in scope, and a second
 * session that checks them connects after that scope has ended. Refusals go through failure(),
 * which turns a thrown SmartException into a pair that can be compared. The connect settings and
 * the data libraries are static members shared by every session in the process, so a test that
 * changes the settings restores them.
 */
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartFactory.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "utility/XStringList.h"

#include <memory>
#include <string>

namespace {

// The SmartException that call throws, as number and text; {0, ""} when it throws none.
template <typename Call>
std::pair<uint32_t, std::string> failure(Call call)
{
  // Catches SmartException alone; an exception of another type passes through and fails the test
  // instead of looking like a refusal.
  try {
    call();
  } catch (SmartException const& e) {
    return {e.getErrorID(), e.what()};
  }
  return {0, ""};
}

// Restores the process-wide connect settings that a test changes.
class ConnectSettings
{
public:
  // The member initialisers below take the snapshot, so the object must be declared before a
  // setting is changed.
  ConnectSettings() = default;
  ~ConnectSettings()
  {
    // Runs on each normal way out of the test, including the early return of a failed ASSERT.
    SmartManager::SetNumConnectAttempts(attempts);
    SmartManager::MconnectRetrySeconds = retry;
  }

private:
  uint32_t attempts = SmartManager::MnumConnectAttempts;
  uint32_t retry = SmartManager::MconnectRetrySeconds;
};

} // namespace

TEST(SmartManagerTest, ConnectsThroughTheConfigurationFileAndReachesTheRoot)
{
  SmartManager::Initialize();
  // Repeating the call must be accepted and leave Minitialized true.
  SmartManager::Initialize();
  EXPECT_TRUE(SmartManager::Minitialized);
  OdbServer server;
  SmartManager session;
  EXPECT_STREQ(session.getDBconfigFilePath(), "");
  session.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(session.getDBconfigFilePath(), server.configPath());
  EXPECT_EQ(session.getNumStorages(), 1u);

  xcptref<SmartRoot> const root = session.getRoot();
  EXPECT_TRUE(root->isOfType("SmartRoot"));
  EXPECT_TRUE(root->isDerivedFrom("SmartObject"));
  EXPECT_EQ(session.getRoot(), root);
  // An empty path and a null path both mean the root itself, so the lookups give the same object
  // as getRoot().
  EXPECT_EQ(session.getObject(""), xcptref<SmartObject>(root));
  EXPECT_EQ(session.getObject(static_cast<char const*>(nullptr)), xcptref<SmartObject>(root));
  // An unknown path is no error here: the lookup gives a null reference and the identifier is 0.
  EXPECT_FALSE(session.getObject("nothing~here"));
  EXPECT_EQ(session.getObjectID("nothing"), 0u);

  // A second session on the same database finds the same stored root and children.
  {
    // The inner block ends the transaction before the identifier is read and before the second
    // session connects.
    SmartTransaction adding(session);
    modify(session.getRoot())->addChild("a", xcptref<SmartObject>(new SmartObject()));
  }
  uint64_t const id = session.getObjectID("a");
  // 0 is the answer for an unknown path, so any other number shows that the child was stored.
  EXPECT_NE(id, 0u);
  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_TRUE(other.getRoot()->isOfType("SmartRoot"));
  xcptref<SmartObject> const found = other.getObject(id);
  ASSERT_TRUE(found);
  // Within one session, the lookup by path and the lookup by identifier must lead to the same
  // object.
  EXPECT_EQ(other.getObject("a"), found);
  EXPECT_EQ(SmartObject::GetObjectID(found), id);
}

TEST(SmartManagerTest, FindingByIdentifierRefusesOtherStoragesAndTheClassDefinitions)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  struct Case {
    // The storage number sits above the 32-bit index, and only its low 16 bits count: 65537 << 32
    // is reported as storage 1, and 65536 << 32 as storage 0.
    uint64_t id;
    // 7 refuses the storage and 14 the index. The storage is checked first: 1:3 has an index
    // inside the class definition domain too, yet fails with 7. In storage 0, index 65535 is the
    // last one refused with 14, as the range excludes 65536.
    uint32_t error;
    char const* text;
  } const cases[] = {
    {(uint64_t(1) << 32) + 70000, 7, "Object ID 1:70000 specifies a non-existent storage."},
    {(uint64_t(65537) << 32) + 3, 7, "Object ID 1:3 specifies a non-existent storage."},
    {65535, 14, "Object ID 0:65535 is trying to retrieve an object from the class definition domain [0 .. 65536)."},
    {(uint64_t(65536) << 32) + 1, 14,
     "Object ID 0:1 is trying to retrieve an object from the class definition domain [0 .. 65536)."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(failure([&] { session.getObject(c.id); }), std::make_pair(c.error, std::string(c.text)));
  }
  // The database has one storage, number 0, so 1 is the first number refused.
  EXPECT_EQ(failure([&] { session.getStorageUsage(1); }), std::make_pair(7u, std::string("Storage 1 does not exist.")));
  EXPECT_EQ(failure([&] { session.getStorageUsage(65537); }).first, 7u);
  // Cut to 16 bits, 65536 is 0, the storage that exists, while 65537 above becomes 1.
  EXPECT_NO_THROW(session.getStorageUsage(65536));
}

TEST(SmartManagerTest, AnUnconnectedSessionRefusesEveryOperation)
{
  SmartManager session;
  // One expected pair for all the calls: the missing connection is reported whatever the operation
  // or its argument.
  std::pair<uint32_t, std::string> const uninitialized = {
    4, "The operation failed because the client is not connected to the database server."};
  EXPECT_EQ(failure([&] { session.getRoot(); }), uninitialized);
  EXPECT_EQ(failure([&] { session.getObject("a"); }), uninitialized);
  // 70000 lies above the class definition domain, so the identifier itself gives no ground for
  // refusal and error 4 can come only from the missing connection.
  EXPECT_EQ(failure([&] { session.getObject(uint64_t(70000)); }), uninitialized);
  EXPECT_EQ(failure([&] { session.attach(); }), uninitialized);
  EXPECT_EQ(failure([&] { session.getNumStorages(); }), uninitialized);
}

TEST(SmartManagerTest, ConnectFailsWithError5WhenNoServerAnswers)
{
  ConnectSettings restored;
  // No pause between attempts, so the round with three attempts does not slow the test.
  SmartManager::MconnectRetrySeconds = 0;
  std::string const folder = TestFolder::make("noserver");
  std::string const config = folder + "/db.cfg";
  TestFolder::writeFile(config, "1\n0:127.0.0.1:" + std::to_string(freeLoopbackPort()) + "\n");
  // A valid token, so that the attempts really go to the silent port.
  TestFolder::writeFile(folder + "/db.token", "0123456789abcdef0123456789abcdef\n");
  // Mode 0600 leaves reading and writing to the owner alone. An ASSERT, because the checks below
  // rely on a usable token file.
  ASSERT_EQ(chmod((folder + "/db.token").c_str(), 0600), 0);
  std::pair<uint32_t, std::string> const refused = {5, "Unable to connect to database server."};
  // With 0 attempts nothing is tried, and that too must end in error 5, not pass for a connection.
  for (uint32_t attempts : {0u, 1u, 3u}) {
    SCOPED_TRACE(attempts);
    SmartManager::SetNumConnectAttempts(attempts);
    SmartManager session;
    EXPECT_EQ(failure([&] { session.connect(config.c_str(), false, nullptr); }), refused);
    // The path is not kept from a failed connect; it stays empty as in a new session.
    EXPECT_STREQ(session.getDBconfigFilePath(), "");
  }

  // A failed connect also ends the connection that the session had.
  OdbServer server;
  // The loop left the setting at 3; one attempt is enough for the live server and then for the
  // silent port.
  SmartManager::SetNumConnectAttempts(1);
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  // The same session object first connects and then fails, so both its path and its connection
  // must be gone: getRoot() gives error 4, not the earlier root.
  EXPECT_EQ(failure([&] { session.connect(config.c_str(), false, nullptr); }), refused);
  EXPECT_STREQ(session.getDBconfigFilePath(), "");
  EXPECT_EQ(failure([&] { session.getRoot(); }).first, 4u);
}

TEST(SmartManagerTest, DataLibrariesLoadOnceFromTheInstallationsSmartlibFolder)
{
  // Asks the static factory directly, without a session, and gives null for a class name that is
  // not registered.
  auto const made = [] { return xcptref<SmartObject>(SmartObject::Mfactory.createOfType("SmartLibTestRecord")); };
  // Holds only while nothing earlier in the same process has loaded the libraries, since the
  // factory and MdataLibraries are shared by the whole process.
  EXPECT_TRUE(made().isNull());
  OdbServer server;
  SmartManager first;
  // The second argument asks for the data libraries; the other tests pass false.
  first.connect(server.configPath().c_str(), true, nullptr);
  EXPECT_TRUE(SmartManager::MdataLibraries.isLoaded());
  auto const record = made();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->isOfType("SmartLibTestRecord"));

  SmartManager second;
  second.connect(server.configPath().c_str(), true, "other");
  // The second connect asks for the libraries again, with another third argument, and the list
  // must still hold just one.
  EXPECT_EQ(SmartManager::MdataLibraries.getLength(), 1u);
}

TEST(SmartManagerTest, ValuesByPathAreSetBelowParentsMadeOnTheWayAndReadBack)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  {
    SmartTransaction writing(session);
    // Neither "config" nor "config~server" exists yet; set() makes them on the way, as plain
    // SmartObjects.
    session.set("config~server~port", uint32_t(6100));
    session.set("config~server~host", "localhost");
    session.set("config~ratio", 0.25);
    session.set("config~enabled", true);
    // Beyond the 32-bit range, whose lowest value is -2147483648, so a value cut to 32 bits on its
    // way through the database would show.
    session.set("config~offset", int64_t(-9000000000));
    session.set("config~none");
  }
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  EXPECT_EQ(reader.getUint32("config~server~port"), 6100u);
  EXPECT_STREQ(reader.getXString("config~server~host"), "localhost");
  EXPECT_DOUBLE_EQ(reader.getDouble("config~ratio", 0), 0.25);
  EXPECT_TRUE(reader.getBoolean("config~enabled"));
  EXPECT_EQ(reader.getSint64("config~offset"), -9000000000);
  // A getter given a default returns it for an absent path; without one it throws, as the
  // getUint32 call further down does.
  EXPECT_EQ(reader.getUint16("config~absent", 7), 7);
  EXPECT_STREQ(reader.getXString("config~absent", "dflt"), "dflt");
  EXPECT_TRUE(reader.getObject("config~server")->isOfType("SmartObject"));
  SmartData value;
  // The result tells whether the path was found: false for the absent one, true for the port,
  // whose stored 6100 wins over the default 3.
  EXPECT_FALSE(reader.get("config~absent", value, SmartData(uint32_t(3))));
  EXPECT_TRUE(reader.get("config~server~port", value, SmartData(uint32_t(3))));
  EXPECT_STREQ(value.getString(), "6100");
  EXPECT_NE(failure([&] { reader.getUint32("config~absent"); }).first, 0u);

  // A refused store names the path and the value ahead of the cause, keeping its number.
  auto const refused = failure([&] {
    // Opened inside the lambda, so the exception leaves the transaction's scope before the result
    // is checked.
    SmartTransaction writing(session);
    session.set("", uint32_t(1));
  });
  EXPECT_NE(refused.first, 0u);
  // rfind with position 0 can match only at the very start, so this tests for a prefix and leaves
  // the cause that follows open.
  EXPECT_EQ(refused.second.rfind("Database error while attempting to set \"\" to the value \"1\":  ", 0), 0u)
    << refused.second;
}

TEST(SmartManagerTest, ValuesFromTextChildrenBranchCopiesAndCounters)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  // One transaction spans the whole test; the reads below go through the same session and see its
  // writes before the transaction ends.
  SmartTransaction writing(session);
  struct Case {
    char const* text;
    // Tells set() how to convert the text. "2" as a Boolean is stored as true and reads back
    // "True"; "1,234.5" as a Double loses its comma and reads back with six decimals,
    // "1234.500000".
    int32_t type;
    char const* stored;
  } const cases[] = {
    {"True", SmartData::Boolean, "True"}, {"f", SmartData::Boolean, "False"}, {"2", SmartData::Boolean, "True"},
    {"1,234.5", SmartData::Double, "1234.500000"}, {"-12", SmartData::Sint8, "-12"}, {"300", SmartData::Uint16, "300"},
    {"-9000000000", SmartData::Sint64, "-9000000000"}, {"18446744073709551615", SmartData::Uint64, "18446744073709551615"},
    {"a,b", SmartData::String, "a,b"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    // Every round writes to the same path, so a value must also give way to one of another type.
    session.set("text~value", c.text, c.type);
    EXPECT_STREQ(session.getXString("text~value", "?"), c.stored);
  }
  // Thousands separators pass in floating point only.
  EXPECT_NE(failure([&] { session.set("text~value", "1,234", SmartData::Sint32); }).second, "");

  // Nothing exists at this path yet: the parents are made on the way and the leaf gets the type
  // named.
  xcptref<SmartObject> const made = session.getNoFail("made~here~leaf", "SmartRoot");
  EXPECT_STREQ(made->getType(), "SmartRoot");
  // The existing leaf is returned although another type is asked for; the type matters only when
  // an object has to be made.
  EXPECT_EQ(session.getNoFail("made~here~leaf", "SmartObject"), made);
  // "leaf" is taken, so the new object goes in beside it under another name, which gives the two
  // children counted below. "fresh~item" is free, and its parent is made on the way.
  session.addUnique("made~here~leaf", xcptref<SmartObject>(new SmartObject()));
  session.addUnique("fresh~item", xcptref<SmartObject>(new SmartObject()));
  EXPECT_EQ(session.getNumChildren("made~here"), 2u);
  EXPECT_EQ(session.getNumChildren("fresh"), 1u);
  // Counting the children of an absent path gives 0, whereas asking for a child's name there
  // throws.
  EXPECT_EQ(session.getNumChildren("absent"), 0u);
  XStringList names;
  session.getChildNames("made~here", names);
  EXPECT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(session.getChildName("made~here", 0), "leaf");
  // The expected number is taken from the standard thrower itself, so the check follows it if that
  // number changes.
  EXPECT_EQ(failure([&] { session.getChildName("absent", 0); }).first, failure([] {
              SmartException::ThrowNonExistentPath("absent");
            }).first);

  session.set("text~value", uint32_t(5));
  session.copyBranch("text", "copy");
  EXPECT_EQ(session.getUint32("copy~value"), 5u);
  // The copy must be an object of its own; a shared one would change along with "text".
  EXPECT_NE(session.getObject("copy"), session.getObject("text"));
  XString text;
  session.copyAsStringTo("copy~value", text);
  EXPECT_STREQ(text, "5");

  // With a single storage, 0 is the only possible answer.
  EXPECT_EQ(session.getLeastUsedStorage(), 0u);
  EXPECT_GT(session.getNumBytesFromDatabase() + session.getNumBytesToDatabase(), 0u);
  // One call resets both directions, as the two checks after it show.
  session.clearNumBytesFromDatabase();
  EXPECT_EQ(session.getNumBytesFromStorage(0), 0u);
  EXPECT_EQ(session.getNumBytesToStorage(0), 0u);
}

// Stored reals given as text are read in the C form under the member's locale too.
TEST(SmartManagerTest, RealTextIsReadTheSameUnderEveryLocale)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  SmartTransaction writing(session);
  // Both locales write decimals with a comma. A conversion bound to the locale would stop at the
  // dot and read "1234.5" as 1234.
  for (char const* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    ScopedLocale const locale(name);
    // A missing locale skips the rest of the test, including any name still to come.
    if (!locale.isAvailable())
      GTEST_SKIP() << "this machine has no " << name << " locale";
    for (int32_t const type : {int32_t(SmartData::Double), int32_t(SmartData::Float)}) {
      session.set("text~value", "1,234.5", type);
      EXPECT_STREQ(session.getXString("text~value", "?"), "1234.500000") << name << " " << type;
    }
  }
}
