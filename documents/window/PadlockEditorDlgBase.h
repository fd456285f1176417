#pragma once
// The form of the padlock editor: the tool buttons that make padlocks and keys, add holders,
// colour and delete, the choice of which padlocks to show, the padlock list, and OK, Cancel and
// Help. Its slots do nothing; PadlockEditorDlg gives them their work.
#include <QDialog>

class PadlockListView;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PadlockEditorDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit PadlockEditorDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                Qt::WindowFlags flags = {});
  ~PadlockEditorDlgBase() override;

  QPushButton* mNewPadlockButton;
  QPushButton* mNewKeyButton;
  QPushButton* mListContactsButton;
  QPushButton* mListDepartmentsGroupsButton;
  QPushButton* mEveryoneButton;
  QPushButton* mDigitalFilesContactButton;
  QPushButton* mPadlockColorButton;
  QPushButton* mDeleteButton;
  QComboBox* mComboBox;
  PadlockListView* mListView;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onPadlockColorClicked();
  virtual void onListContactsClicked();
  virtual void onNewPadlockClicked();
  virtual void onNewKeyClicked();
  virtual void onListDepartmentsGroupsClicked();
  virtual void onComboBoxActivated(QString const& choice);
  virtual void onHelpClicked();
  virtual void onCancelClicked();
  virtual void onDeleteClicked();
  virtual void onOKClicked();
  virtual void updateCmdUI();
  virtual void onAddEveryoneClicked();
  virtual void onAddDigitalFilesContactClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* PadlockEditorDlgBaseLayout;
  QHBoxLayout* Layout9;
  QHBoxLayout* mToolButtonLayout;
  QHBoxLayout* Layout12;
};
