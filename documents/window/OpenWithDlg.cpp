/*
 * Fills the open-with form with the desktop's applications and acts on the one picked. The
 * constructor lists them, Other adds a program file picked by hand, and OK looks the selected
 * row's text up in the name map that both have filled. OK then starts the program unless auto
 * start is off, registers the file type if the check box asks for it, and stores the command that
 * SelectApplication returns after the dialog has closed. A static object keeps SelectApplication
 * installed as ProgramChooser's chooser while the library is loaded.
 */
#include "documents/window/OpenWithDlg.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListViewItem.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/ProgramChooser.h"
#include "documents/transfer/QtFileInfo.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/Positioner.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopFileType.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>

#include <algorithm>

char const* const OpenWithDlg::kLabelText =
  "Click the program you want to use to open '#'.\nIf the program is not listed, click Other.\n";

namespace
{
// Offers the dialog for the copies that the desktop opens with no program, from the loading of the
// library until its unloading.
struct OpenWithOffer
{
  // The lambda supplies SelectApplication's default arguments, which a plain pointer to the
  // function would not carry.
  OpenWithOffer()
  {
    ProgramChooser::SetChooser([](QString const& localPath) { return OpenWithDlg::SelectApplication(localPath); });
  }
  // Without this reset ProgramChooser would keep a function whose code is gone after the
  // unloading.
  ~OpenWithOffer() { ProgramChooser::SetChooser(nullptr); }
};

OpenWithOffer const openWithOffer;

// The applications of the desktop, those declaring the type (or a type it derives from) first.
std::vector<DesktopEntry> applicationsFor(QMimeType const& type)
{
  // The ancestors count too: for a text/x-csrc file, an editor that declares only text/plain is
  // also a match.
  QStringList accepted{type.name()};
  accepted += type.allAncestors();
  std::vector<DesktopEntry> applications = DesktopEntry::Applications();
  // The partition must be stable: both groups keep the desktop's order, which a plain partition
  // could shuffle.
  std::stable_partition(applications.begin(), applications.end(), [&accepted](DesktopEntry const& entry) {
    return std::any_of(accepted.begin(), accepted.end(),
                       [&entry](QString const& name) { return entry.handles(name.toStdString()); });
  });
  return applications;
}

QPixmap iconOf(DesktopEntry const& application)
{
  // An icon that the theme does not know comes back null, and the picture for the program file is
  // used instead.
  QIcon const themed = QIcon::fromTheme(QString::fromStdString(application.icon));
  if (!themed.isNull())
    return themed.pixmap(16, 16);
  return QtMIMEfactory::GetFilePixmap(QString::fromStdString(application.path));
}

// The MIME type the extension is registered under: the desktop's type for such names, or a type
// of our own when the desktop knows none.
QString mimeTypeFor(QString const& fileName, QString const& extension)
{
  QMimeDatabase const types;
  // Matching goes by the extension alone, so the file's content plays no part. An unknown
  // extension yields the default type, application/octet-stream, which covers far too many files
  // to be given to one program.
  QMimeType const type = types.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  if (type.isValid() && !type.isDefault())
    return type.name();
  QString own = QStringLiteral("application/x-");
  // Anything but ASCII letters and digits becomes a dash: the extension "C++" gives
  // "application/x-c--".
  for (QChar c : extension.toLower())
    own += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'-');
  return own;
}
} // namespace

OpenWithDlg::OpenWithDlg(QString const& filePath, QWidget* parent, char const* name, bool modal, unsigned int flags)
  : OpenWithDlgBase(parent, name ? name : "OpenWithDlg", modal, Qt::WindowFlags(int(flags))), mFilePath(filePath)
{
  Positioner::Restore(this);
  mAppListView->header()->hide();
  mAppListView->clear();

  QString label = QString::fromUtf8(kLabelText);
  // The replacement is a single pass, so a "#" within the file name itself stays as it is.
  label.replace(u'#', QFileInfo(mFilePath).fileName());
  OutsideText::Show(mClickTextLabel, label);

  QString const ext = extension();
  // Without an extension there is no type to register. The disabled check box records this, and
  // onOKClicked tests for it.
  if (ext.isEmpty()) {
    mDescTextLabel->hide();
    mDescLineEdit->hide();
    mUseCheckBox->setEnabled(false);
  } else {
    mDescLineEdit->setText(ext);
    mUseCheckBox->setChecked(true);
  }

  // Rows stay in the order of the desktop's folders.
  mAppListView->setSorting(-1);
  // Here the type may also come from the file's content, unlike in mimeTypeFor.
  for (DesktopEntry const& application : applicationsFor(QMimeDatabase().mimeTypeForFile(mFilePath)))
    addApplication(application);
}

OpenWithDlg::~OpenWithDlg()
{
  Positioner::Save(this);
}

QString OpenWithDlg::SelectApplication(QString const& filePath, QWidget* parent, char const* name, bool modal,
                                       unsigned int flags)
{
  OpenWithDlg dialog(filePath, parent, name, modal, flags);
  // Has to come before Run, or OK would start the program as well as hand back its command.
  dialog.setAutoStart(false);
  ModalQuestion::Run(&dialog);
  return dialog.getSelectedApplication();
}

QString OpenWithDlg::replaceEnv(QString const& text)
{
  QString out;
  qsizetype at = 0;
  for (;;) {
    // In "%HOME%/x" open is 0 and close is 5; the name between them is looked up and the search
    // goes on at 6. Without a closing sign the loop ends and the rest is appended unchanged.
    qsizetype const open = text.indexOf(u'%', at);
    qsizetype const close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
    if (close < 0)
      break;
    out += text.mid(at, open - at);
    out += qEnvironmentVariable(text.mid(open + 1, close - open - 1).toLocal8Bit().constData());
    at = close + 1;
  }
  return out + text.mid(at);
}

QString OpenWithDlg::getSelectedApplication() const
{
  return mSelectedApplication;
}

void OpenWithDlg::setAutoStart(bool autoStart)
{
  mAutoStart = autoStart;
}

void OpenWithDlg::onAppListViewSelectionChanged()
{
  mOKButton->setEnabled(mAppListView->selectedItem() != nullptr);
}

void OpenWithDlg::onCancelClicked()
{
  reject();
}

void OpenWithDlg::onOKClicked()
{
  LegacyListViewItem* const row = mAppListView->selectedItem();
  // Row texts are the keys of mAppPaths. With no row selected the dialog is still accepted, but
  // the selected command stays null.
  auto const chosen = row ? mAppPaths.find(row->text(0)) : mAppPaths.end();
  if (chosen != mAppPaths.end()) {
    DesktopEntry const& application = chosen->second;
    // A failure in here returns with the dialog open and nothing registered, so that another
    // program can be picked.
    if (mAutoStart) {
      XStringList words;
      try {
        for (std::string const& word : application.arguments(XProcess::AsPathArgument(mFilePath.toUtf8().constData()).getConst()))
          words.addLast(word.c_str());
      } catch (XException const& error) {
        ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"), QString::fromUtf8(error.what()));
        return;
      }
      if (XProcess::Start(words) < 0) {
        ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"),
                           QStringLiteral("The program \"%1\" could not be started.")
                             .arg(QString::fromUtf8(words.getAtIndex(0))));
        return;
      }
    }
    if (mUseCheckBox->isEnabled() && mUseCheckBox->isChecked())
      registerFileType(application);
    mSelectedApplication = QString::fromStdString(application.command());
  }
  accept();
}

void OpenWithDlg::onOtherClicked()
{
  QString const chosen = FileDialog::GetOpenFileNameA(QString(), QStringLiteral("Programs (*)"), this,
                                                      "Open With Dialog", QStringLiteral("Select one program to use"));
  if (chosen.isEmpty())
    return;
  QString const program = replaceEnv(chosen);
  // Directories usually carry the execute permission as well, hence the second test.
  if (!QFileInfo(program).isExecutable() || QFileInfo(program).isDir()) {
    ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Open With"),
                       QStringLiteral("\"%1\" is not a program.").arg(program));
    return;
  }
  // The id stays empty, which tells registerFileType that this program has no desktop entry of its
  // own.
  DesktopEntry application;
  application.name = QFileInfo(program).baseName().toStdString();
  application.path = program.toStdString();
  application.exec = DesktopEntry::ExecArgument(application.path) + " %f";
  addApplication(application);
}

void OpenWithDlg::addApplication(DesktopEntry const& application)
{
  QString const name = QString::fromStdString(application.name);
  // The first entry of a name wins. Since applicationsFor puts the matching applications first,
  // one that declares the type is preferred over a namesake that does not.
  if (name.isEmpty() || mAppPaths.count(name))
    return;
  auto* const row = new LegacyListViewItem(mAppListView, mAppListView->lastItem());
  row->setText(0, name);
  row->setPixmap(0, iconOf(application));
  mAppPaths.emplace(name, application);
}

void OpenWithDlg::registerFileType(DesktopEntry const& application)
{
  QString const ext = extension();
  QString const description = mDescLineEdit->text().trimmed().isEmpty() ? ext : mDescLineEdit->text().trimmed();
  QString const mime = mimeTypeFor(mFilePath, ext);
  // Only the first word, the program, is used, so no file is needed; the list must not be empty,
  // as front() is taken of it.
  std::vector<std::string> const words = application.arguments(std::string());
  QtFileInfo::RegisterFileType(ext.toUtf8().constData(), description.toUtf8().constData(), words.front().c_str(),
                               mime.toUtf8().constData());
  std::string id = application.id;
  if (id.empty()) {
    // A program of the member's choice opens through the entry that the registration wrote.
    DesktopFileType registered;
    // Has to be the description registered above, or the path would not lead to that entry.
    registered.typeName = description.toStdString();
    id = QFileInfo(QString::fromStdString(registered.desktopEntryPath())).fileName().toStdString();
  }
  // A failure here only warns: the registration stays, and onOKClicked carries on and closes the
  // dialog.
  if (!DesktopEntry::SetDefault(mime.toStdString(), id))
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Open With"),
                       QStringLiteral("The program could not be made the default for files of the type \"%1\".").arg(mime));
}

QString OpenWithDlg::extension() const
{
  QString const name = QFileInfo(mFilePath).fileName();
  // The last dot counts: "a.tar.gz" gives "gz", ".profile" gives "profile" and "notes." gives an
  // empty extension.
  qsizetype const dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1);
}
