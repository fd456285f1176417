#pragma once
// The form of the question dialog: above a splitter the question's text (a placeholder that the
// dialog fills with a rich-text editor), its section and weight; below it the answers with the
// correct one and the attached image; then Add Another Question, OK and Cancel. The form's own slots
// only warn that they are not implemented.
#include <QDialog>

class LegacyListViewItem;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QVBoxLayout;
class QWidget;
class QtListView;

class AddEditQuestionBase : public QDialog
{
  Q_OBJECT

public:
  // Without a name the form is named "AddEditQuestionBase".
  explicit AddEditQuestionBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                               Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddEditQuestionBase() override;

  QObject* qObject();

  QSplitter* splitter1;
  QGroupBox* groupBox1_2_2;
  QGroupBox* mQuestionTextEditPlaceholder;
  QLabel* textLabel1_5;
  QComboBox* mPoolComboBox;
  QLabel* textLabel4_3_2;
  QSpinBox* mWeightSpinBox;
  QGroupBox* groupBox1_2_2_2;
  QPushButton* mAddAnswerButton;
  QPushButton* mRemoveAnswerButton;
  QtListView* mAnswers;
  QLabel* textLabel1_5_2;
  QComboBox* mCorrectComboBox;
  QPushButton* mBrowseButton;
  QLineEdit* mImageLineEdit;
  QPushButton* mAddNextQuestion;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;

public slots:
  virtual void onOKButtonClicked();
  virtual void addAnswerButtonClicked();
  virtual void attachImage();
  virtual void removeAnswerButtonClicked();
  virtual void answerRenamed(LegacyListViewItem* item, int column, const QString& text);
  virtual void poolChanged(const QString& text);
  virtual void addAnotherQuestion();
  virtual void clickedInAnswerList(int button, LegacyListViewItem* item, const QPoint& position, int column);

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* AddEditQuestionBaseLayout;
  QHBoxLayout* layout9;
  QWidget* layout61;
  QVBoxLayout* layout61Layout;
  QVBoxLayout* groupBox1_2_2Layout;
  QHBoxLayout* layout17;
  QWidget* layout60;
  QVBoxLayout* layout60Layout;
  QVBoxLayout* groupBox1_2_2_2Layout;
  QHBoxLayout* layout63;
  QVBoxLayout* layout62;
  QHBoxLayout* layout94;
  QHBoxLayout* layout59;
};
