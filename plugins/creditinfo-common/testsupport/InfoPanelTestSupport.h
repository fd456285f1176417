#pragma once
// What the tests of the credit-repair info panels share: a contact window of jo's against the
// stand-in contact centre and digital file, the info plug-ins' folder in a temporary program folder
// where the tests put their small templates, and a private PATH of recording programs in place of
// the desktop's opener, LibreOffice and the print command.
#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactInfoDlg.h"
#include "documents/contactdialogs/tests/ContactListTestSupport.h"
#include "officedata/documents/DFileManager.h"
#include "skillsdk/SkillSet.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/HitList.h"
#include "utility/XStringList.h"

#include <QPointer>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The contact manager's skill set as the info plug-ins' host sees it.
class CreditTestSkillSet : public SkillSet
{
public:
  CreditTestSkillSet()
  {
    mVendor = "VSK";
    mName = "RuzizorEdezivu";
  }
  ~CreditTestSkillSet() override = default;
};

class CreditInfoPanelTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    programFolder = TestFolder::make("program");
    SkillSet::MprogramFolder = programFolder.c_str();
    DFileManager::InitializePrimary(session, "jo", "s3cret");
    std::filesystem::create_directories(pluginFolder());
    CMinfoPlugins::Get().loadPlugins(&skillSet);
    tools = TestFolder::make("tools");
    record = tools + "/started";
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", tools.c_str(), 1);
    centre.service().on("Vevoruv", "updateCustomData",
                        [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  }

  void TearDown() override
  {
    setenv("PATH", savedPath.c_str(), 1);
    QList<QPointer<ContactInfoDlg>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const contactWindow = qobject_cast<ContactInfoDlg*>(window))
        windows << contactWindow;
    for (QPointer<ContactInfoDlg> const& window : windows)
      delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CMinfoPlugins::Destroy();
    DFileManager::Destroy();
    SkillSet::MprogramFolder = "";
    ContactListTest::TearDown();
  }

  std::string pluginFolder() const { return programFolder + "/skillsets/VSK/RuzizorEdezivu/infoPlugins"; }

  void putTemplate(char const* module, std::string const& file, std::string const& text)
  {
    std::filesystem::create_directories(pluginFolder() + "/" + module);
    TestFolder::writeFile(pluginFolder() + "/" + module + "/" + file, text);
  }

  // A recording program of the private PATH: notes its name and arguments, one line a call.
  void putTool(std::string const& name, std::string const& more = "")
  {
    std::string const path = tools + "/" + name;
    TestFolder::writeFile(path, "#!/bin/sh\nprintf '%s' '" + name + "' >> '" + record + "'\nfor a in \"$@\"; do printf ' %s' \"$a\" >> '" +
                                    record + "'; done\nprintf '\\n' >> '" + record + "'\n" + more);
    chmod(path.c_str(), 0700);
  }
  // The desktop's opener with its type look-up, which knows a word processor for RTF.
  void putOpener()
  {
    putTool("xdg-open");
    std::string const mime = tools + "/xdg-mime";
    TestFolder::writeFile(mime, "#!/bin/sh\nif [ \"$3\" = filetype ]; then echo text/rtf; else echo writer.desktop; fi\n");
    chmod(mime.c_str(), 0700);
  }
  // LibreOffice's converter: makes the PDF in the folder it is given.
  void putConverter()
  {
    putTool("libreoffice", "f=\"$6\"; b=\"${f##*/}\"; : > \"$5/${b%.*}.pdf\"\n");
  }
  void putPrinter() { putTool("lp"); }

  // The programs started so far, a line each.
  std::vector<std::string> started() const
  {
    std::vector<std::string> lines;
    if (!std::filesystem::exists(record))
      return lines;
    std::string const text = TestFolder::readFile(record);
    size_t at = 0;
    while (at < text.size())
    {
      size_t const end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }
  // Waits until that many programs were started.
  bool startedCount(size_t count) const
  {
    return eventually([&] { return started().size() >= count; });
  }

  // The window of a stored contact, shown, with its General tab current.
  ContactInfoDlg* open(char const* id)
  {
    auto* const window = new ContactInfoDlg(xcptref<Contact>(imported(centre.contact(id))));
    window->mTabWidget->setCurrentIndex(0);
    window->show();
    return window;
  }

  // Stores a contact with its custom data.
  void putContactWithData(char const* id, char const* first, char const* last, xcptref<SmartObject> customData)
  {
    xcptref<Contact> const contact = sampleContact(id);
    modify(contact)->setFirstName(first);
    modify(contact)->setLastName(last);
    if (!customData.isNull())
      modify(contact)->addChild("CustomData", customData);
    centre.putContact(id, exported(xcptref<SmartObject>(contact)));
  }

  // jo's dispatcher connected, and the digital-file functions it asks on its session answered by
  // the store: without them the digital-file tab's tree never loads past "syncing with server".
  void serveDigitalFile()
  {
    for (char const* function : {"getPadlocks", "getCompiledPadlocks", "getDocSummaries", "getFormSummaries",
                                 "getDigitalFileSubFolders", "summarizeDigitalFoldersItems"})
      postOffice.on(function, store.handler());
    connect();
  }

  // The bodies of the update requests so far, in order.
  std::vector<std::string> updates()
  {
    std::vector<std::string> bodies;
    for (ServiceStandIn::Request const& request : centre.service().requestsFor("updateCustomData"))
      bodies.push_back(request.body);
    return bodies;
  }
  DigitalFileStandIn store{postOffice.service()};
  std::string programFolder;
  std::string tools;
  std::string record;
  std::string savedPath;
  CreditTestSkillSet skillSet;
};
