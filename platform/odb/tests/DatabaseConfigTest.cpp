#include "platform/odb/database_config.h"
#include "platform/odb/tests/OdbServer.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

struct ConfigCase
{
  char const* text;
  char const* error; // null: reads; "%s" stands for the file's path
  std::vector<std::pair<long, std::string>> storages;
};

std::string withPath(char const* pattern, std::string const& path)
{
  std::string text = pattern;
  size_t const at = text.find("%s");
  if (at != std::string::npos)
    text.replace(at, 2, path);
  return text;
}

} // namespace

TEST(DatabaseConfigTest, ReadsTheLayoutAndReportsItsErrors)
{
  std::string const mismatch = "Error detected in database configuration file \"%s\": the first "
                               "line of the file doesn't match the number of listed storages.";
  std::vector<ConfigCase> const cases = {
    {"2\n0:localhost:6100\n1: dbhost : 6101\n", nullptr,
     {{0, "localhost:6100"}, {1, "dbhost : 6101"}}},
    {"2\r\n0:localhost:6100\r\n1: dbhost : 6101\r\n", nullptr,
     {{0, "localhost:6100"}, {1, "dbhost : 6101"}}},
    {"3\n0:localhost:6100\n1: dbhost : 6101\n", mismatch.c_str(), {}},
    {"1\n0:a:1\n1:b:2\n", nullptr, {{0, "a:1"}}},
    {"2\n0:a:1\n0:b:2\n", nullptr, {{0, "b:2"}}},
    {"1\n0:localhost\n", "Invalid storage entry \"0:localhost\".", {}},
    {"1\n0:a:b:c\n", "Invalid storage entry \"0:a:b:c\".", {}},
    {"2\n0:a:1\n\n", "Invalid storage entry \"\".", {}},
    {"-1\n0:a:1\n", mismatch.c_str(), {}},
    {"none\n0:a:1\n", nullptr, {}},
    {"", nullptr, {}},
    {"  1 storage\n0:a:1", nullptr, {{0, "a:1"}}},
  };
  for (ConfigCase const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string const path = TestFolder::make("config") + "/db.cfg";
    TestFolder::writeFile(path, c.text);
    database_config config;
    std::string error;
    bool const read = config.read(path.c_str(), error);
    if (c.error) {
      EXPECT_FALSE(read);
      EXPECT_EQ(error, withPath(c.error, path));
      continue;
    }
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(config.storages.size(), c.storages.size());
    for (size_t i = 0; i < c.storages.size(); ++i) {
      EXPECT_EQ(config.storages[i].number, c.storages[i].first);
      EXPECT_EQ(config.storages[i].address, c.storages[i].second);
    }
  }

  database_config config;
  std::string error;
  std::string const missing = TestFolder::make("config") + "/missing.cfg";
  EXPECT_FALSE(config.read(missing.c_str(), error));
  EXPECT_EQ(error, "Unable to open the file \"" + missing + "\" for reading.");
}

TEST(DatabaseConfigTest, HostAndPortOfAStorageLine)
{
  database_config config;
  std::string error;
  ASSERT_TRUE(config.parse("2\n0: localhost : 6100 \n1:127.0.0.1:6101\n", "db.cfg", error));
  EXPECT_EQ(config.storages[0].host, "localhost");
  EXPECT_EQ(config.storages[0].port, "6100");
  EXPECT_TRUE(config.check_usable(error)) << error;

  ASSERT_TRUE(config.parse("1\n1:localhost:6100\n", "db.cfg", error));
  EXPECT_FALSE(config.check_usable(error));
  ASSERT_TRUE(config.parse("1\n0:localhost:70000\n", "db.cfg", error));
  EXPECT_FALSE(config.check_usable(error));
  ASSERT_TRUE(config.parse("0\n", "db.cfg", error));
  EXPECT_FALSE(config.check_usable(error));
}

TEST(DatabaseConfigTest, TheServerRefusesAMalformedConfiguration)
{
  std::string const path = TestFolder::make("server-config") + "/Marlobase2.cfg";
  TestFolder::writeFile(path, "2\n0:localhost:6100\n");
  std::string errors;
  EXPECT_EQ(OdbServer::runServer({path}, errors), 1);
  EXPECT_EQ(errors, "Error detected in database configuration file \"" + path +
                      "\": the first line of the file doesn't match the number of listed "
                      "storages.\n");

  TestFolder::writeFile(path, "1\n0:localhost\n");
  EXPECT_EQ(OdbServer::runServer({path}, errors), 1);
  EXPECT_EQ(errors, "Invalid storage entry \"0:localhost\".\n");

  EXPECT_EQ(OdbServer::runServer({"--frobnicate"}, errors), 2);
  EXPECT_EQ(OdbServer::runServer({"--synced-commits=2"}, errors), 2);
  EXPECT_NE(errors.find("from 0 to 1"), std::string::npos) << errors;
}
