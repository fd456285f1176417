#include "platform/registry/tests/RegistryStoreFixture.h"

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {


std::string valueName(int writer, int index)
{
  return "w" + std::to_string(writer) + "-" + std::to_string(index);
}

// Writes `count` values of its own, half of them into the machine file, each as one change.
bool writeValues(RegistryStore& store, int writer, int count)
{
  for (int index = 0; index < count; ++index) {
    RegistryRoot root = index % 2 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    std::string key = "Shared\\Writer" + std::to_string(writer % 2);
    if (!store.createKey(root, key) || !store.setValue(root, key, valueName(writer, index), RegistryValue::number(index)))
      return false;
  }
  return true;
}

void expectAllValues(RegistryStore const& store, int writers, int count)
{
  for (int writer = 0; writer < writers; ++writer) {
    for (int index = 0; index < count; ++index) {
      RegistryValue value;
      RegistryRoot root = index % 2 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
      ASSERT_TRUE(store.getValue(root, "Shared\\Writer" + std::to_string(writer % 2), valueName(writer, index), value))
          << valueName(writer, index);
      uint32_t number = 0;
      ASSERT_TRUE(value.asNumber(number));
      ASSERT_EQ(number, static_cast<uint32_t>(index));
    }
  }
}

} // namespace

TEST_F(RegistryStoreFixture, ProcessesWritingAtOnceLoseNothing)
{
  constexpr int kWriters = 4;
  constexpr int kValues = 100;
  // The store of this process has read the files already, as a running program's would have.
  ASSERT_TRUE(store.createKey(RegistryRoot::CurrentUser, "Shared"));
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(gate[1]);
      char go;
      bool opened = ::read(gate[0], &go, 1) == 0;    // all start when the gate closes
      RegistryStore own(userFile, machineFile);
      ::_exit(opened && writeValues(own, writer, kValues) ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
  expectAllValues(store, kWriters, kValues);
  expectAllValues(*reopen(), kWriters, kValues);
}

TEST_F(RegistryStoreFixture, ThreadsWritingAtOnceLoseNothing)
{
  constexpr int kWriters = 6;
  constexpr int kValues = 30;
  // Half the threads share this store, the others have stores of their own on the same files.
  std::vector<std::unique_ptr<RegistryStore>> ownStores;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int writer = 0; writer < kWriters; ++writer) {
    RegistryStore* target = &store;
    if (writer % 2) {
      ownStores.push_back(reopen());
      target = ownStores.back().get();
    }
    threads.emplace_back([target, writer, &failures] {
      if (!writeValues(*target, writer, kValues))
        ++failures;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures, 0);
  expectAllValues(store, kWriters, kValues);
}
