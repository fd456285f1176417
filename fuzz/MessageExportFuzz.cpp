// Feeds arbitrary bytes, as an ".IMX" file from another machine may hold them, to the import of
// messages into a scratch folder of a real Marlobase2. Every file is refused without a word (it holds
// no tree), refused with "Selected file is not valid exported file." (it names another class), or
// imported whole with its counts; an import that fails part way raises the object model's error and
// leaves the folder as it was. Never a crash.
#include "bench/Marlobase2Scratch.h"
#include "fuzz/FuzzInputFile.h"
#include "messenger/MessagesPanel.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
char const* const kScratch = "Scratch";

// Stopped, and its folder removed, when the program ends.
Marlobase2Scratch& server()
{
  static Marlobase2Scratch scratch("MessageExportFuzz");
  return scratch;
}

// A session on the storage server, and a folder store under its root's child "Mail"; the answers of
// the modal questions are noted instead of shown.
class Store
{
public:
  Store()
  {
    SmartManager::Initialize();
    session.connect(server().config.c_str(), false, nullptr);
    {
      SmartTransaction making(session);
      modify(session.getRoot())->addChild("Mail", xcptref<SmartObject>(new SmartObject()));
    }
    SmartTransaction making(session);
    vfs = std::make_unique<SmartVFS>(session, session.getObject("Mail"), "");
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      captions.push_back(question.caption.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
  }

  // What the scratch folder holds: its items and sub-folders, to any depth.
  unsigned long scratchContents()
  {
    SmartTransaction reading(session);
    unsigned long folders = 0;
    unsigned long messages = 0;
    MessagesPanel::GetNumSubFoldersMessages(vfs->getFolder(kScratch), folders, messages);
    return folders + messages;
  }

  SmartManager session;
  std::unique_ptr<SmartVFS> vfs;
  std::vector<std::string> captions;
};

Store& store()
{
  // Never destroyed: the exit ends the task's own state before any static goes, and a session
  // closed after that would release it twice.
  static Store* const made = new Store();
  return *made;
}

// In the server's folder, so that it goes with it.
std::string const& inputPath()
{
  static std::string const path = server().folder + "/input.IMX";
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  Store& s = store();
  {
    SmartTransaction making(s.session);
    s.vfs->createFolder(kScratch, nullptr, 0);
  }
  s.captions.clear();
  bool imported = false;
  bool failed = false;
  try {
    imported = MessagesPanel::ImportMessages(nullptr, inputPath().c_str(), s.vfs->getFolder(kScratch), s.session);
  } catch (XException const&) {
    failed = true;
  }
  unsigned long const contents = s.scratchContents();
  if (failed || !imported) {
    // Refused: silently or with the one box, and nothing of the file stays.
    if (contents != 0 || s.captions.size() > 1 || (s.captions.size() == 1 && s.captions[0] != "Input File Error"))
      std::abort();
  } else if (s.captions.size() != 1 || s.captions[0] != "Import From File") {
    std::abort();
  }
  SmartTransaction clearing(s.session);
  s.vfs->deleteFolder(kScratch);
  return 0;
}
