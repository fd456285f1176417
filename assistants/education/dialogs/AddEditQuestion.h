#pragma once
// The question dialog: adds a question to an exam or edits one in place. Answers are typed as a series
// in the list (Enter opens the next row; an empty row ends the series) and the correct-answer box
// follows the list. Nothing is written to the question until it is saved. A new question is made by
// the dialog and handed over with takeQuestion(); a question still held when the dialog goes is
// shattered, so the caller takes an edited question back before destroying the dialog.
#include "assistants/education/dialogs/AddEditQuestionBase.h"
#include "controls/LegacyItemRef.h"
#include "objects/model/SmartObject.h"

#include <QString>

#include <cstdint>

class QTimer;
class QtRichTextEditorPanel;

class AddEditQuestion : public AddEditQuestionBase
{
  Q_OBJECT

public:
  // A new question of the exam: the section of the last saved question preselected, its default
  // weight, "Add Another Question" shown.
  explicit AddEditQuestion(xcptref<SmartObject> exam);
  // An existing question of the exam (linked under its section's "Questions").
  AddEditQuestion(xcptref<SmartObject> exam, xcptref<SmartObject> question);
  ~AddEditQuestion() override;

  // The question; the dialog holds none from now on.
  xcptref<SmartObject> takeQuestion();
  // The name of the section chosen.
  QString getPoolName();
  // The question was saved with "Add Another Question".
  bool shouldAddAnotherQuestion() const;
  // Another exam is worked on: no section of the last one is preselected.
  static void ExamChanged();

  QObject* qObject();

  void accept() override;

public slots:
  void addAnswerButtonClicked() override;
  void addAnotherQuestion() override;
  void answerRenamed(LegacyListViewItem* item, int column, const QString& text) override;
  void attachImage() override;
  void clickedInAnswerList(int button, LegacyListViewItem* item, const QPoint& position, int column) override;
  void onOKButtonClicked() override;
  void poolChanged(const QString& text) override;
  void removeAnswerButtonClicked() override;

protected:
  // Notes whether a click lands on the one selected answer: a second click on it, held apart from a
  // double click, starts changing it.
  bool eventFilter(QObject* watched, QEvent* event) override;

  void initialize();
  void setWeightToPoolsDefault();
  bool isEditingQuestion();
  void copyQuestionInfoFrom(xcptref<SmartObject> question);
  void copyQuestionInfoTo(xcptref<SmartObject> question);
  void copyAnswersFrom(xcptref<SmartObject> question);
  void copyAnswersTo(xcptref<SmartObject> question);
  void copyAnswersToCorrectCombo();
  void refreshCorrectAnswerCombo(const char* preferred);
  bool validate();

private:
  // Saves after the checks (OK or "Add Another Question"); a refused save clears the wish for another.
  void finishSaving();
  // Ends the in-place edit of an answer, accepted, by moving the focus to the button.
  void endAnswerEdit(QWidget* focus);

  xcptref<SmartObject> mExam;
  uint16_t mPoolDefaultWeight;
  bool mAcceptPending;
  xcptref<SmartObject> mQuestion;
  QtRichTextEditorPanel* mQuestionTextEditor;
  bool mAddAnother;
  // The answer that a click started on while it was the one selected, and the wait that tells that
  // click from a double click.
  LegacyItemRef mAnswerToChange;
  QTimer* mChangeTimer;

  // The section of the question that a question dialog saved last.
  static QString MlastPoolName;
};
