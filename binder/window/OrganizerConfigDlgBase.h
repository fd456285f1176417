#pragma once
// The form of the folder configuration dialog: an organizer of the service and its "in" and "out"
// folders, chosen with the buttons beside their read-only fields. Its slots do nothing; the dialog
// gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class OrganizerConfigDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  OrganizerConfigDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                         Qt::WindowFlags flags = Qt::WindowFlags());
  ~OrganizerConfigDlgBase() override;

  QLabel* textLabel1;
  QComboBox* mOrganizerSelect;
  QLabel* textLabel2;
  QPushButton* mSelectInFolder;
  QLineEdit* mInFolderPath;
  QLabel* textLabel2_2;
  QPushButton* mSelectOutFolder;
  QLineEdit* mOutFolderPath;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void selectInFolderClicked();
  virtual void selectOutFolderClicked();
  virtual void okButtonClicked();
  virtual void cancelButtonClicked();
  virtual void helpButtonClicked();

protected:
  QVBoxLayout* OrganizerConfigDlgBaseLayout;
  QHBoxLayout* layout15;
  QHBoxLayout* layout16;
  QHBoxLayout* Layout42;
  QSpacerItem* spacer;

protected slots:
  virtual void languageChange();
};
