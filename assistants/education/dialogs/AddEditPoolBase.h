#pragma once
// The form of the section dialog: the section's name, its instructions (a placeholder that the
// dialog fills with a rich-text editor), the three numbers of the section, OK and Cancel. The form's
// own slots only warn that they are not implemented.
#include <QDialog>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class AddEditPoolBase : public QDialog
{
  Q_OBJECT

public:
  // Without a name the form is named "AddEditPoolBase".
  explicit AddEditPoolBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddEditPoolBase() override;

  QObject* qObject();

  QGroupBox* groupBox7;
  QLabel* textLabel1_3;
  QLineEdit* mPoolNameLineEdit;
  QGroupBox* groupBox1_2;
  QGroupBox* mPoolInstructionsPlaceholder;
  QLabel* textLabel4_2;
  QSpinBox* mQuestionsSpinBox;
  QLabel* textLabel4_3;
  QSpinBox* mWeightSpinBox;
  QLabel* textLabel4_4;
  QSpinBox* mPageSpinBox;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;

public slots:
  virtual void help();
  virtual void onOKButtonClicked();

protected slots:
  virtual void languageChange();

protected:
  QGridLayout* AddEditPoolBaseLayout;
  QHBoxLayout* layout67;
  QVBoxLayout* groupBox7Layout;
  QHBoxLayout* layout11;
  QVBoxLayout* groupBox1_2Layout;
  QHBoxLayout* layout12;
};
