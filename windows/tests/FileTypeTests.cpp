#include "windows/FileIcon.h"
#include "windows/FilePath.h"
#include "windows/PReg.h"

#include "platform/registry/RegistryStore.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestFolder.h"
#include "utility/XString.h"
#include "windows/DesktopFileType.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace
{

std::string readText(std::string const& path)
{
  XString out;
  return PReg::GetValue(path.c_str(), out, nullptr) ? std::string(out.getConst()) : std::string("<missing>");
}

std::string dataHome()
{
  return std::getenv("XDG_DATA_HOME");
}

bool registerImx(bool overwrite, char const* program = "/opt/vesk/Veskoffice")
{
  return PReg::RegisterFileType(".IMX", "IMX.Import", "Vesk message import", program, "application/x-vesk-imx",
                                "--importMessages", nullptr, overwrite);
}

// Registrations start without those of the tests before: an empty registry, no desktop files.
class FileTypeTest : public FreshRegistry
{
protected:
  void SetUp() override
  {
    FreshRegistry::SetUp();
    std::filesystem::remove_all(dataHome() + "/applications");
    std::filesystem::remove_all(dataHome() + "/mime");
  }
};

using FileTypeRegistration = FileTypeTest;
using FileTypeLookup = FileTypeTest;
using FileTypeIcons = FileTypeTest;

} // namespace

// The program of a system install (<prefix>/lib/<multiarch>/veskoffice or <prefix>/lib/veskoffice)
// registers nothing of the types that its package's MIME file declares; a build or a copy of the
// program folder, or a type the package does not declare, is registered for the member.
TEST_F(FileTypeRegistration, TypesThatASystemInstallDeclaresAreNotRegisteredForTheMember)
{
  std::string const prefix = TestFolder::make("file-type-install") + "/usr";
  std::filesystem::create_directories(prefix + "/share/applications");
  std::filesystem::create_directories(prefix + "/share/mime/packages");
  TestFolder::writeFile(prefix + "/share/applications/veskoffice.desktop", "[Desktop Entry]\n");
  TestFolder::writeFile(prefix + "/share/mime/packages/veskoffice.xml",
                        "<mime-info><mime-type type=\"application/x-vesk-imx\"/></mime-info>\n");
  for (std::string const& program : {prefix + "/lib/x86_64-linux-gnu/veskoffice/Veskoffice", prefix + "/lib/veskoffice/Veskoffice"}) {
    EXPECT_EQ(DesktopFileType::DeclaringInstall(program, "application/x-vesk-imx"), prefix) << program;
    ASSERT_TRUE(registerImx(true, program.c_str())) << program;
    EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\"), "<missing>") << program;
    EXPECT_FALSE(std::filesystem::exists(dataHome() + "/applications")) << program;
    EXPECT_FALSE(std::filesystem::exists(dataHome() + "/mime")) << program;
  }
  EXPECT_EQ(DesktopFileType::DeclaringInstall(prefix + "/lib/veskoffice/Veskoffice", "application/x-vesk-other"), "");
  EXPECT_EQ(DesktopFileType::DeclaringInstall(prefix + "/lib/copy/Veskoffice", "application/x-vesk-imx"), "");
  std::filesystem::remove(prefix + "/share/applications/veskoffice.desktop");
  EXPECT_EQ(DesktopFileType::DeclaringInstall(prefix + "/lib/veskoffice/Veskoffice", "application/x-vesk-imx"), "");
  ASSERT_TRUE(registerImx(true, (prefix + "/lib/veskoffice/Veskoffice").c_str()));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\"), "IMX.Import");
  EXPECT_TRUE(std::filesystem::exists(dataHome() + "/mime/packages"));
}

TEST_F(FileTypeRegistration, RegistryLayout)
{
  ASSERT_TRUE(registerImx(true));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\"), "IMX.Import");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\Content Type"), "application/x-vesk-imx");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\"), "Vesk message import");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Content Type"), "application/x-vesk-imx");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Shell\\Open\\command\\"),
            "\"/opt/vesk/Veskoffice\" \"--importMessages\" \"%1\"");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Shell\\Print\\command\\"), "<missing>");
  Buffer flags;
  ASSERT_TRUE(PReg::GetValue("HKEY_CLASSES_ROOT\\IMX.Import\\EditFlags", flags, nullptr));
  ASSERT_EQ(flags.getCapacity(), 4u);
  EXPECT_EQ(std::string(flags.getConst(), 4), std::string("\0\0\1\0", 4));
  // The MIME database key did not exist, so nothing was written below it.
  EXPECT_FALSE(RegistryStore::instance().keyExists(RegistryRoot::ClassesRoot, "MIME\\Database\\Content Type").ok());

  ASSERT_TRUE(RegistryStore::instance().createKey(RegistryRoot::ClassesRoot, "MIME\\Database\\Content Type"));
  ASSERT_TRUE(FilePath::RegisterFileType("ici", "ICI.Import", "Vesk contacts", "\"/opt/vesk/Veskoffice\"",
                                         "application/x-vesk-ici", "\"/usr/bin/lp\""));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.ici\\"), "ICI.Import");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\ICI.Import\\Shell\\Print\\command\\"), "\"/usr/bin/lp\" \"%1\"");
  EXPECT_EQ(readText(std::string(PReg::kMimeTypeRoot) + "\\application/x-vesk-ici\\Extension"), ".ici");
  Buffer extension;
  ASSERT_TRUE(PReg::GetExtensionForMimeType("application/x-vesk-ici", extension));
  EXPECT_EQ(std::string(extension.getConst(), extension.getCapacity()), std::string(".ici", 5));
}

TEST_F(FileTypeRegistration, DesktopFiles)
{
  ASSERT_TRUE(registerImx(true));
  std::string package = TestFolder::readFile(dataHome() + "/mime/packages/vesk-IMX.Import.xml");
  EXPECT_NE(package.find("<mime-type type=\"application/x-vesk-imx\">"), std::string::npos) << package;
  EXPECT_NE(package.find("<glob pattern=\"*.imx\"/>"), std::string::npos) << package;
  std::string entry = TestFolder::readFile(dataHome() + "/applications/vesk-IMX.Import.desktop");
  EXPECT_NE(entry.find("\nExec=/opt/vesk/Veskoffice --importMessages %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-vesk-imx;\n"), std::string::npos) << entry;

  // Where the desktop's tool is installed its cache now knows the extension.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_NE(TestFolder::readFile(dataHome() + "/mime/globs2").find("application/x-vesk-imx:*.imx"), std::string::npos);
  }
}

// An extension is a name: its glob folds by ASCII, also where the locale folds a capital I otherwise.
TEST_F(FileTypeRegistration, TheGlobOfAnExtensionIsInSmallLettersUnderATurkishLocale)
{
  ScopedLocale const turkish("tr_TR.UTF-8");
  if (!turkish.isAvailable())
    GTEST_SKIP() << "this machine has no tr_TR.UTF-8 locale";
  ASSERT_TRUE(registerImx(true));
  std::string const package = TestFolder::readFile(dataHome() + "/mime/packages/vesk-IMX.Import.xml");
  EXPECT_NE(package.find("<glob pattern=\"*.imx\"/>"), std::string::npos) << package;
}

TEST_F(FileTypeRegistration, DesktopFilesAreWrittenOnlyWhenMissingOrOutdated)
{
  std::string const entryPath = dataHome() + "/applications/vesk-IMX.Import.desktop";
  std::string const packagePath = dataHome() + "/mime/packages/vesk-IMX.Import.xml";
  auto const inode = [](std::string const& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  ASSERT_TRUE(registerImx(true));
  ino_t const entryFile = inode(entryPath);
  ino_t const packageFile = inode(packagePath);
  ASSERT_NE(entryFile, ino_t(0));
  // The same registration again replaces nothing (a write would rename a new file into place).
  ASSERT_TRUE(registerImx(true));
  EXPECT_EQ(inode(entryPath), entryFile);
  EXPECT_EQ(inode(packagePath), packageFile);
  // Another program path makes the entry outdated: it is written again, the package is kept.
  ASSERT_TRUE(registerImx(true, "/opt/vesk2/Veskoffice"));
  EXPECT_NE(TestFolder::readFile(entryPath).find("Exec=/opt/vesk2/Veskoffice "), std::string::npos);
  EXPECT_EQ(inode(packagePath), packageFile);
}

TEST_F(FileTypeRegistration, CommandsAreQuotedForTheDesktop)
{
  DesktopFileType type;
  type.openCommand = {"/opt/My Apps/Vesk $HOME", "50%", "back\\slash", "plain"};
  EXPECT_EQ(type.execLine(), "\"/opt/My Apps/Vesk \\\\$HOME\" 50%% \"back\\\\\\\\slash\" plain %f");

  // A quote inside the program cannot be told from the quotes around it.
  EXPECT_FALSE(registerImx(true, "/opt/\"odd\"/Veskoffice"));
  EXPECT_FALSE(FilePath::RegisterFileType("x", "X.Type", "d", "\"/bin/x", "application/x-x", nullptr));
  EXPECT_FALSE(FilePath::RegisterFileType("y", "Y.Type", "d", "/bin/y", "not a mime type", nullptr));
  EXPECT_FALSE(FilePath::RegisterFileType("z", "..\\Z", "d", "/bin/z", "application/x-z", nullptr));
}

TEST_F(FileTypeRegistration, KeepingAnExistingType)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CLASSES_ROOT\\.IMX\\", " Other.Type ", false));
  EXPECT_TRUE(registerImx(false));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\"), " Other.Type ");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\"), "<missing>");
  EXPECT_TRUE(TestFolder::readFile(dataHome() + "/applications/vesk-IMX.Import.desktop").empty());
  EXPECT_TRUE(registerImx(true));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.IMX\\"), "IMX.Import");
}

TEST_F(FileTypeLookup, TypesAndMimeTypes)
{
  XString type;
  EXPECT_EQ(PReg::GetFileTypeForExt("zzqq", type), 0);
  EXPECT_STREQ(type, "");
  XString mime;
  PReg::GetMimeTypeForExt(".zzqq", mime);
  EXPECT_STREQ(mime, "application/unknown");

  ASSERT_TRUE(registerImx(true));
  EXPECT_EQ(PReg::GetFileTypeForExt("IMX", type), 1);
  EXPECT_STREQ(type, "IMX.Import");
  for (char const* extension : {"IMX", ".IMX", ".imx"}) {
    PReg::GetMimeTypeForExt(extension, mime);
    EXPECT_STREQ(mime, "application/x-vesk-imx") << extension;
  }

  char out[256] = "unchanged";
  EXPECT_EQ(PReg::GetDefaultTypeForExt("zzqq", out), 0);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(PReg::GetDefaultTypeForExt("IMX", out), 1);
  EXPECT_STREQ(out, "IMX.Import");
  ASSERT_TRUE(RegistryStore::instance().createKey(RegistryRoot::ClassesRoot, ".empty"));
  EXPECT_EQ(PReg::GetDefaultTypeForExt("empty", out), 1);
  EXPECT_STREQ(out, ".empty");
  ASSERT_TRUE(PReg::SetValue("HKEY_CLASSES_ROOT\\.long\\", std::string(400, 'x').c_str(), false));
  EXPECT_EQ(PReg::GetDefaultTypeForExt("long", out), 1);
  EXPECT_EQ(std::string(out), std::string(255, 'x'));

  Buffer extension;
  EXPECT_FALSE(PReg::GetExtensionForMimeType("application/x-no-such-type", extension));
}

TEST_F(FileTypeRegistration, DdeCommandsBelowAnExistingVerb)
{
  EXPECT_FALSE(FilePath::RegisterDDE("IMX.Import", "Open", "[open(\"%1\")]", "Vesk", "System"));
  ASSERT_TRUE(registerImx(true));
  ASSERT_TRUE(FilePath::RegisterDDE("IMX.Import", "Open", "[open(\"%1\")]", "Vesk", "System"));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Shell\\Open\\ddeexec\\"), "[open(\"%1\")]");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Shell\\Open\\ddeexec\\Application\\"), "Vesk");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\IMX.Import\\Shell\\Open\\ddeexec\\topic\\"), "System");
}

TEST_F(FileTypeIcons, DefaultIconOrNone)
{
  ensureApplication();
  ASSERT_TRUE(registerImx(true));
  EXPECT_TRUE(FileIcon::GetIcon("IMX").isNull());

  std::string picture = TestFolder::make("icons") + "/imx.png";
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  ASSERT_TRUE(PReg::SetValue("HKEY_CLASSES_ROOT\\IMX.Import\\DefaultIcon\\", (picture + ",0").c_str(), false));
  EXPECT_FALSE(FileIcon::GetIcon(".IMX").isNull());
  EXPECT_FALSE(FileIcon::ParseAndGetIcon(picture.c_str()).isNull());
  EXPECT_TRUE(FileIcon::ParseAndGetIcon((picture + ",3").c_str()).isNull()) << "the picture holds one image";
  EXPECT_TRUE(FileIcon::ParseAndGetIcon("/no/such/picture.png").isNull());
}
