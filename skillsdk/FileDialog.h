#pragma once
// The file dialogs of every window: the desktop's own dialog, or Qt's, as the member's option
// "UseNativeFileDialog" says (true unless turned off). Each is a dialog of this class, run modally
// through the modal hook; cancelling gives a null name or an empty list.
#include <QFileDialog>

class FileDialog : public QFileDialog
{
  Q_OBJECT

public:
  FileDialog(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false);
  ~FileDialog() override;

  static bool GetUseNativeFileDialog();
  // With the desktop's dialog the filter chosen is written to *selectedFilter; Qt's dialog leaves
  // it as given.
  static QString GetOpenFileNameA(QString const& startWith = QString(), QString const& filter = QString(),
                                  QWidget* parent = nullptr, char const* name = nullptr,
                                  QString const& caption = QString(), QString* selectedFilter = nullptr,
                                  bool resolveSymlinks = true);
  static QStringList GetOpenFileNames(QString const& filter = QString(), QString const& dir = QString(),
                                      QWidget* parent = nullptr, char const* name = nullptr,
                                      QString const& caption = QString(), QString* selectedFilter = nullptr,
                                      bool resolveSymlinks = true);
  static QString GetSaveFileNameA(QString const& startWith = QString(), QString const& filter = QString(),
                                  QWidget* parent = nullptr, char const* name = nullptr,
                                  QString const& caption = QString(), QString* selectedFilter = nullptr,
                                  bool resolveSymlinks = true);
  // A folder chooser that shows folders only; a null name when the member cancels.
  static QString GetExistingDirectory(QString const& startWith = QString(), QWidget* parent = nullptr,
                                      char const* name = nullptr, QString const& caption = QString(),
                                      bool resolveSymlinks = true);

private:
  // The dialog the static functions run: on start (a folder, or a file to select), with the filter.
  FileDialog(QWidget* parent, QString const& caption, QString const& start, QString const& filter);

  // The chosen files; empty when the member cancels.
  static QStringList Run(QFileDialog::FileMode mode, QString const& start, QString const& filter, QWidget* parent,
                         char const* name, QString const& caption, QString* selectedFilter, bool resolveSymlinks);
};
