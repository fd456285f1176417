#pragma once
// The form of the form chooser: the tree of the workflow centre's forms above OK, Cancel and
// Help. Its slots do nothing; SelectFormsDlg gives them their work.
#include <QDialog>

class LegacyListViewItem;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SmartFolderListView;

class SelectFormsDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit SelectFormsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                              Qt::WindowFlags flags = {});
  ~SelectFormsDlgBase() override;

  SmartFolderListView* mSelectFormsList;
  QPushButton* mSelectFormsOK;
  QPushButton* mSelectFormsCancel;
  QPushButton* mSelectFormsHelp;

public slots:
  virtual void selectFormsListDoubleClicked(LegacyListViewItem* row);
  virtual void onOKClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();
  virtual void selectFormsListSelectionChanged(LegacyListViewItem* row);

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* SelectFormsDlgBaseLayout;
  QHBoxLayout* Layout6;
};
