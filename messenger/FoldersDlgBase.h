#pragma once
// The form of the dialog that chooses the message folder to save messages into: buttons that create,
// delete, import and export folders, the folder tree, then Save, Close and Help.
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QtListViewSig;

class FoldersDlgBase : public QDialog
{
  Q_OBJECT

public:
  FoldersDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~FoldersDlgBase() override;

  QPushButton* mNewFolderButton;
  QPushButton* mDeleteFolderButton;
  QPushButton* mImportFolderButton;
  QPushButton* mExportFolderButton;
  QtListViewSig* mFoldersDlgLView;
  QPushButton* mSaveButton;
  QPushButton* mCloseButton;
  QPushButton* mHelpButton;

public slots:
  virtual void addDigitalItemRequest(QString const& path);
  virtual void deleteFolderButtonClicked();
  virtual void exportFolderButtonClicked();
  virtual void folderSelectionChanged(QString const& path);
  virtual void importFolderButtonClicked();
  virtual void itemRenamed(QString const& oldPath, QString const& newPath);
  virtual void loadItemsRequest(QWidget* list, char const* path, bool readOnly);
  virtual void newFolderButtonClicked();
  virtual void saveButtonClicked();
  virtual void OnHelpButton();

signals:
  void QtReloadFolders();

protected:
  QVBoxLayout* FoldersDlgBaseLayout;
  QHBoxLayout* Layout2;
  QHBoxLayout* Layout20;
  QSpacerItem* Spacer1;

protected slots:
  virtual void languageChange();
};
