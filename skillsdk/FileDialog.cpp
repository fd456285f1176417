#include "skillsdk/FileDialog.h"

#include "skillsdk/SkillSetManager.h"

#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"

#include <QDir>

FileDialog::FileDialog(QWidget* parent, char const* name, bool modal) : QFileDialog(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setModal(modal);
}

FileDialog::FileDialog(QWidget* parent, QString const& caption, QString const& start, QString const& filter)
  : QFileDialog(parent, caption, start, filter)
{
}

FileDialog::~FileDialog() = default;

bool FileDialog::GetUseNativeFileDialog()
{
  SmartManager& db = SkillSetManager::GetDB();
  return MemberProfile::GetUseNativeFileDialog(db, MemberProfile::GetMemberName(db, true));
}

QStringList FileDialog::Run(QFileDialog::FileMode mode, QString const& start, QString const& filter, QWidget* parent,
                            char const* name, QString const& caption, QString* selectedFilter, bool resolveSymlinks)
{
  bool const native = GetUseNativeFileDialog();
  // Without a folder of the member's own the dialog starts in his home folder, never in the
  // program's working folder.
  FileDialog dialog(parent, caption, start.isEmpty() ? QDir::homePath() : start, filter);
  if (name)
    dialog.setObjectName(QString::fromUtf8(name));
  dialog.setModal(true);
  dialog.setFileMode(mode);
  if (mode == QFileDialog::AnyFile)
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (mode == QFileDialog::Directory)
    dialog.setOption(QFileDialog::ShowDirsOnly);
  // The desktop's dialog where the platform has one; Qt's own otherwise.
  dialog.setOption(QFileDialog::DontUseNativeDialog, !native);
  dialog.setOption(QFileDialog::DontResolveSymlinks, !resolveSymlinks);
  if (selectedFilter && !selectedFilter->isEmpty())
    dialog.selectNameFilter(*selectedFilter);
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return {};
  if (native && selectedFilter)
    *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles();
}

QString FileDialog::GetOpenFileNameA(QString const& startWith, QString const& filter, QWidget* parent,
                                     char const* name, QString const& caption, QString* selectedFilter,
                                     bool resolveSymlinks)
{
  QStringList const files = Run(QFileDialog::ExistingFile, startWith, filter, parent, name, caption, selectedFilter,
                                resolveSymlinks);
  return files.isEmpty() ? QString() : files.first();
}

QStringList FileDialog::GetOpenFileNames(QString const& filter, QString const& dir, QWidget* parent, char const* name,
                                         QString const& caption, QString* selectedFilter, bool resolveSymlinks)
{
  return Run(QFileDialog::ExistingFiles, dir, filter, parent, name, caption, selectedFilter, resolveSymlinks);
}

QString FileDialog::GetSaveFileNameA(QString const& startWith, QString const& filter, QWidget* parent,
                                     char const* name, QString const& caption, QString* selectedFilter,
                                     bool resolveSymlinks)
{
  QStringList const files =
    Run(QFileDialog::AnyFile, startWith, filter, parent, name, caption, selectedFilter, resolveSymlinks);
  return files.isEmpty() ? QString() : files.first();
}

QString FileDialog::GetExistingDirectory(QString const& startWith, QWidget* parent, char const* name,
                                         QString const& caption, bool resolveSymlinks)
{
  QStringList const folders =
    Run(QFileDialog::Directory, startWith, QString(), parent, name, caption, nullptr, resolveSymlinks);
  return folders.isEmpty() ? QString() : folders.first();
}
