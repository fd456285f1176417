#pragma once
// The form of the print and scan destination dialog: the member's own store, a contact or a
// project on top (with the choice among them), the embedded document manager window's frame in
// the middle, and "Always show this dialog" with the buttons at the bottom.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class SelectPrintDestinationDlgBase : public QDialog
{
  Q_OBJECT

public:
  SelectPrintDestinationDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                Qt::WindowFlags flags = Qt::WindowFlags());
  ~SelectPrintDestinationDlgBase() override;

  // Qt 3's button group: a titled box whose radio buttons exclude each other.
  QGroupBox* mButtonGroup;
  QRadioButton* mRemoteFileVorrelinradioButton;
  QRadioButton* mContactRadioButton;
  QRadioButton* mProjectRadioButton;
  QComboBox* mComboBox;
  QFrame* mFrame;
  QCheckBox* mShowCheckBox;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onComboBoxActivated(QString const& iName);
  virtual void onContactRadioButtonToggled(bool iOn);
  virtual void onProjectRadioButtonToggled(bool iOn);
  virtual void onOKButtonClicked();
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onRemoteFileVorrelinradioButtonToggled(bool iOn);

protected:
  QVBoxLayout* SelectPrintDestinationDlgBaseLayout;
  QVBoxLayout* mButtonGroupLayout;
  QHBoxLayout* layout24;
  QHBoxLayout* layout8;

protected slots:
  virtual void languageChange();
};
