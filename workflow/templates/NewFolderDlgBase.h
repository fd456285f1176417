#pragma once
// The form of the "New Folder" dialog: the instruction, the location the folder goes to (in bold,
// filled by NewFolderDlg), the name field and OK, Cancel and Help, whose slots do nothing here.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class NewFolderDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit NewFolderDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                            Qt::WindowFlags flags = {});
  ~NewFolderDlgBase() override;

  QLabel* mNewFolderInstructions;
  QLabel* mLocationText;
  QLabel* mNewFolderLocation;
  QLineEdit* mNewFolderName;
  QPushButton* mNewFolderOK;
  QPushButton* mNewFolderCancel;
  QPushButton* mNewFolderHelp;

public slots:
  virtual void newFolderCancelClicked();
  virtual void newFolderHelpClicked();
  virtual void newFolderOKclicked();

protected:
  QVBoxLayout* NewFolderDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
