#pragma once
// What the tests of the set-up and the uninstall share: the server's registry entries read back,
// and the questions of the programs answered in the user's place.
#include "installers/NetworkSetup.h"
#include "installers/tests/InstallerTestSupport.h"

#include "platform/modal/ModalQuestion.h"
#include "platform/registry/RegistryStore.h"
#include "windows/PReg.h"

#include <utility>

inline std::string const kAppPaths = NetworkSetup::kAppPathsKey;

inline std::string registryText(char const* path)
{
  XString value;
  return PReg::GetValue(path, value, nullptr) ? value.getConst() : "(none)";
}

// The App Paths values in the machine file of a registry store's folder.
inline std::pair<std::string, std::string> appPathsIn(std::string const& machineFolder)
{
  RegistryStore store(machineFolder + "/user-registry", machineFolder + "/registry");
  std::string const key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe";
  RegistryValue program;
  RegistryValue path;
  store.getValue(RegistryRoot::LocalMachine, key, "", program);
  store.getValue(RegistryRoot::LocalMachine, key, "Path", path);
  return {program.text(), path.text()};
}

// The programs' questions, answered in turn from `answers` (OK once they run out); their texts in
// `asked`.
class InstallerQuestionsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.text.toStdString());
      ModalQuestion::Answer answer;
      answer.button = answers.empty() ? QMessageBox::Ok : answers.front();
      if (!answers.empty())
        answers.erase(answers.begin());
      return answer;
    });
  }
  void TearDown() override { ModalQuestion::SetAnswerer({}); }

  std::vector<std::string> asked;
  std::vector<QMessageBox::StandardButton> answers;
};

