#pragma once
// OpenWithDlg: asks which of the desktop's applications should open a file. It lists the
// applications of the desktop entries by their names (those declaring the file's MIME type first),
// lets the member add another program file, can make the chosen program the default for the
// file's type, and either starts the program on the file or only hands back its command
// (SelectApplication).
#include "documents/window/OpenWithDlgBase.h"
#include "windows/DesktopEntry.h"

#include <QString>

#include <map>

class OpenWithDlg : public OpenWithDlgBase
{
  Q_OBJECT

public:
  static char const* const kLabelText;

  OpenWithDlg(QString const& filePath, QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
              unsigned int flags = 0);
  ~OpenWithDlg() override;

  // Runs the dialog without starting the program; the command that opens the file (the file
  // follows it), null when the member cancelled or chose nothing. The file type is still made the
  // program's when the check box was on.
  static QString SelectApplication(QString const& filePath, QWidget* parent = nullptr, char const* name = nullptr,
                                   bool modal = true, unsigned int flags = 0);
  // Every "%NAME%" replaced by the variable's value (by nothing when it is not set), in one pass
  // from left to right: a value is never searched again. A lone "%" stays.
  static QString replaceEnv(QString const& text);

  QString getSelectedApplication() const;
  void setAutoStart(bool autoStart);

public slots:
  void onAppListViewSelectionChanged() override;
  void onCancelClicked() override;
  void onOKClicked() override;
  void onOtherClicked() override;

private:
  // A row for the application unless one of that name is listed already.
  void addApplication(DesktopEntry const& application);
  // The file's extension made the program's: registered as a file type and, for the file's MIME
  // type, the user's default application.
  void registerFileType(DesktopEntry const& application);
  // The file's extension without its dot; empty when its name has none.
  QString extension() const;

  QString mFilePath;
  QString mSelectedApplication;
  bool mAutoStart = true;
  // Listed name -> the application.
  std::map<QString, DesktopEntry> mAppPaths;
};
