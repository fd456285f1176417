#pragma once
// The frame that the step wizards' forms share: a dark header band listing the numbered steps
// (picture, text, marker arrow) beside the description of the current step, a working area whose
// group mSettingsGroup holds the panels of the steps, and the buttons Back, Next and Cancel. The
// forms derive from it beside QDialog; the wizards' step logic is StepWizard's.
#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

class StepFrame
{
public:
  // The header band's background.
  static QColor HeaderColor() { return QColor(104, 102, 98); }
  // The foreground of a step text that is not current.
  static QColor StepTextColor() { return QColor(0, 0, 127); }

  QGroupBox* groupBox1 = nullptr;
  QLabel* mStep1image = nullptr;
  QPushButton* mStep1text = nullptr;
  QLabel* mStep1arrow = nullptr;
  QLabel* mStep2image = nullptr;
  QPushButton* mStep2text = nullptr;
  QLabel* mStep2arrow = nullptr;
  // Null in the two-step forms.
  QLabel* mStep3image = nullptr;
  QPushButton* mStep3text = nullptr;
  QLabel* mStep3arrow = nullptr;
  QTextEdit* mStepDescription = nullptr;
  QGroupBox* groupBox3 = nullptr;
  QGroupBox* mSettingsGroup = nullptr;
  QPushButton* mBackButton = nullptr;
  QPushButton* mNextButton = nullptr;
  QPushButton* mCancelButton = nullptr;

  int stepCount() const { return mStep3text ? 3 : 2; }
  QPushButton* stepText(int step) const;
  QLabel* stepImage(int step) const;
  QLabel* stepArrow(int step) const;

protected:
  StepFrame() = default;
  ~StepFrame() = default;

  // Makes the widgets on the dialog: pictures[i] is step i+1's first picture, one per step.
  void buildFrame(QDialog& dialog, char const* layoutName, QStringList const& pictures);
  // The texts of languageChange(), already translated in the form's context.
  void setFrameTexts(QDialog& dialog, QString const& caption, QStringList const& stepTexts, QString const& description,
                     QString const& back, QString const& next, QString const& cancel);
  // At least 780 by 580 pixels.
  void sizeFrame(QDialog& dialog);
};
