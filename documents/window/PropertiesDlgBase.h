#pragma once
// The form of the item properties dialog: the status line with its Abort button and the size, the
// name with the dates and people of creation and last change, the annotations, the notes area and
// the OK, Cancel and Help buttons. Its slots do nothing; PropertiesDlg gives them their work.
#include <QDialog>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class PropertiesDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit PropertiesDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                             Qt::WindowFlags flags = {});
  ~PropertiesDlgBase() override;

  QLabel* mImage;
  QLineEdit* mEditor;
  QPushButton* mAbort;
  QLabel* mSize;
  QLabel* mNameLabel;
  QLineEdit* mName;
  QLabel* mCreatedLabel;
  QLineEdit* mCreated;
  QLabel* mFilerLabel;
  QLineEdit* mFiler;
  QLabel* mModifiedLabel;
  QLineEdit* mModified;
  QLabel* mModifierLabel;
  QLineEdit* mModifier;
  QLabel* mSummaryLabel;
  QLabel* mSubjectLabel;
  QLabel* mAuthorLabel;
  QLabel* mKeywordsLabel;
  QLineEdit* mSummary;
  QLineEdit* mSubject;
  QLineEdit* mAuthor;
  QLineEdit* mKeywords;
  QGroupBox* mNotesGroup;
  QGroupBox* mNotesPlaceholder;
  QPushButton* mOK;
  QPushButton* mCancel;
  QPushButton* mHelp;

public slots:
  virtual void onOK();
  virtual void onAbort();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* PropertiesDlgBaseLayout;
  QHBoxLayout* layout25;
  QVBoxLayout* layout23;
  QHBoxLayout* layout22;
  QGridLayout* layout18;
  QHBoxLayout* layout17;
  QVBoxLayout* layout15;
  QVBoxLayout* layout16;
  QVBoxLayout* mNotesGroupLayout;
  QHBoxLayout* layout55;
};
