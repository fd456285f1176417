#pragma once
// The survey designer ("Survey Designer"): the exam designer with every text in survey words, no
// passing score, no results options and no correct answers, keeping its surveys in a branch of
// their own. The creator calls initialize() next and shows it. The relabelling members serve the
// survey scheduler and the survey tab too.
#include "assistants/education/wizards/ExamWizard.h"

#include "objects/model/SmartPath.h"

#include <QString>

class SurveyWizard : public ExamWizard
{
  Q_OBJECT

public:
  // Where a member's surveys are kept in the custom data of the member's contact record.
  static SmartPath const kBase;

  // The text in survey words (SurveyLabels.h).
  static QString UpdateLabel(QString text);
  // Relabels text in place.
  static void UpdateLabel(XString& text);
  // Relabels the buttons, group-box titles, labels and tab labels below root (root itself kept).
  static void UpdateLabels(QObject* root);

  SurveyWizard(xcptref<SmartObject> start, QWidget* parent = nullptr, char const* name = nullptr,
               bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());

  QObject* qObject() { return this; }

  SmartPath getBasePath() override;
  void initPoolDlg(AddEditPool* dialog) override;
  void initQuestionDlg(AddEditQuestion* dialog) override;
};
