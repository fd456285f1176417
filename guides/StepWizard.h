#pragma once
// The step logic that the four step wizards share on their frame: the current step, the step
// display (panel, arrow, highlighted text, pictures, Back and Next/Finish), the clickable step
// texts, the contact list of step 1 and its check that every selected contact has an e-mail
// address. A wizard derives from its form and from this class and hands its slots to it; the
// panels of the later steps and what Finish does are the wizard's.
#include "objects/model/xcptref.h"

#include <QColor>
#include <QString>

#include <cstdint>

class ContactsPanel;
class LegacyListViewItem;
class QDialog;
class QHBoxLayout;
class QWidget;
class SmartObject;
class StepFrame;

class StepWizard
{
public:
  // What differs among the wizards; the texts are translated in the context of the wizard's class.
  struct Look
  {
    char const* context;
    // Per step: the picture of a step that is not current, then that of the current step.
    char const* pictures[3][2];
    bool backShown[3];
    char const* descriptions[3];
    // The warning of the step-1 text on a later step; without one the text leads back to step 1.
    char const* step1LockedCaption;
    char const* step1LockedText;
    // The warning of the step-1 check at the first selected contact without an e-mail address.
    char const* missingEmailCaption;
    char const* missingEmailText;
    bool singleSelection;
  };

  // The foreground of the current step's text.
  static char const* const kHighlightColor;

protected:
  StepWizard(QDialog& dialog, StepFrame& frame, Look const& look);
  virtual ~StepWizard();
  StepWizard(StepWizard const&) = delete;
  StepWizard& operator=(StepWizard const&) = delete;

  // Reads the step texts' look; called after the dialog has its name and geometry.
  void readStepTextLook();
  // The layout of mSettingsGroup with the contact list of step 1 in it; the caller adds the panels
  // of the later steps and then calls finishInitializing.
  QHBoxLayout* initializeContacts();
  void finishInitializing();

  void highlightStep(uint8_t step);
  virtual bool verifyStep1complete();
  // The check of the middle step of a three-step wizard.
  virtual bool verifyStep2complete() { return true; }
  // The panel of a step; the contact list is step 1's.
  virtual QWidget* panelOfStep(int step) const;
  // Runs before the step is shown (the send panels are filled on their first showing).
  virtual void enteringStep(int /*step*/) {}
  // The finishing work of the last step; true accepts the dialog.
  virtual bool finish() = 0;

  void step1Clicked();
  void step2Clicked();
  void step3Clicked();
  void goBack();
  void goNext();
  void cancel();

  int stepCount() const;
  LegacyListViewItem* firstSelectedContact() const;
  // A new, unlinked collection of the selected contacts' summaries; the caller empties it.
  xcptref<SmartObject> selectedContacts() const;
  void warn(char const* caption, char const* text) const;
  QString translated(char const* text) const;

  uint8_t mStep = 1;
  ContactsPanel* mContactsPanel = nullptr;
  int mStepTextPointSize = 0;
  QColor mStepTextColor;
  QColor mHighlightColor;

private:
  void go(uint8_t step);

  QDialog& mDialog;
  StepFrame& mFrame;
  Look const& mLook;
};
