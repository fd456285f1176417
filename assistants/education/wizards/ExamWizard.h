#pragma once
// The Exam Designer: the five-page assistant in which a teacher makes a new exam, modifies or
// copies one of the exams kept on the service, imports one from a ".ptx" file or exports one to
// it. The exam is edited on a working copy linked nowhere; Finish stores it as custom data of the
// member's own contact below getBasePath(), and the window closes once the service confirmed.
// The survey designer derives from it: it replaces the texts below and the three hooks.
#include "assistants/education/wizards/ExamWizardBase.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class AddEditPool;
class AddEditQuestion;
class QCheckBox;
class QEvent;
class QRadioButton;
class QtRichTextEditorPanel;
class SmartListView;
class SmartObject;

class ExamWizard : public ExamWizardBase
{
  Q_OBJECT

public:
  static char const* const kDefaultInstructions;
  // The events of the two requests.
  static constexpr int kExamListEvent = 1001;
  static constexpr int kSavedEvent = 1002;

  // The reference is not used; the window deletes itself when it closes.
  ExamWizard(xcptref<SmartObject> ref, QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
             Qt::WindowFlags flags = Qt::WindowFlags());
  ~ExamWizard() override;

  // The second construction step, once, before show(): the list request goes out, the buttons get
  // their pictures and the instructions their editor.
  void initialize();

  bool event(QEvent* event) override;
  void show();
  void accept() override;
  void reject() override;

  // Where the records are kept below the member's custom data.
  virtual SmartPath getBasePath();
  // Called with every section or question dialog before it shows.
  virtual void initPoolDlg(AddEditPool* dialog);
  virtual void initQuestionDlg(AddEditQuestion* dialog);

public slots:
  void onAddPoolButtonClicked() override;
  void onEditPoolButtonClicked() override;
  void onRemovePoolButtonClicked() override;
  void onAddQuestionButtonClicked() override;
  void onEditQuestionButtonClicked() override;
  void onRemoveQuestionButtonClicked() override;
  void examNameComboActivated(const QString& text) override;
  void examResultsRadioToggled() override;

protected slots:
  void back() override;
  void next() override;

protected:
  void listExams();
  void startExamListLoad();
  void startSave();
  void copyExamFrom(xcptref<SmartObject> exam);
  void copyExamFromExisting(char const* name, bool copy);
  void copyExamInfoFrom(xcptref<SmartObject> exam);
  void copyExamInfoTo(xcptref<SmartObject> exam);
  void copyExamOptionTo(xcptref<SmartObject> exam, char const* option, QCheckBox* box);
  void copyPoolsFrom(xcptref<SmartObject> exam);
  void copyQuestionsFrom(xcptref<SmartObject> exam);
  void addQuestionToList(xcptref<SmartObject> question, xcptref<SmartObject> pool);
  void deleteSelectedObjects(SmartListView& list);
  // Whether the working copy may go: unchanged, or the teacher agreed to discard it.
  bool discardChanges();
  void enableExamResultOptions(bool enable);
  void enableExistingExamButtons();
  void exportExam();
  // Whether an exam was read (false when the dialog was cancelled or the file refused).
  bool importExam();
  void updateSectionNames();
  void setInitialPageFocus();
  bool validateExamTypePage(XString& message);
  bool validateExamPage(XString& message);
  void validatePoolPage(XString& message);
  bool validateQuestionPage();

  xcptref<SmartObject> mExam;
  QtRichTextEditorPanel* mInstructionsEditor = nullptr;
  xcptref<SmartObject> mExamList;
  XString mListRequestName;
  XString mDefaultInstructions;
  QRadioButton* mLastExamTypeButton = nullptr;
  xcptref<SmartObject> mExamSnapshot;
  XString mTipOptionPrefix;
  XString mTipCheckText;
  XString mTipCaption;
  XString mTipText;

private:
  // The answers of the two requests, and their failures.
  void examListArrived(QEvent* event);
  void saveFailed(QString const& reason);
  // Whether Finish may store the working copy under its name.
  bool mayStoreUnderName();
  void forget(xcptref<SmartObject>& object);
  // Whether the checked exam-type button makes the name checks apply.
  bool namesNewExam() const;

  // A save is on its way: its failure is the save's, not the list's.
  bool mSaving = false;
  // The service has stored the exam; the tip after Finish is up.
  bool mSaved = false;
  bool mShowingTip = false;
};
