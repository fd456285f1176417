#pragma once
// The start-up chooser "Personal Assistants": a modeless window, deleted when it closes, with one
// tab per family of personal assistants (added by the plug-ins, which are loaded when the first
// chooser is made). Start hands the work to start from to the page of the current tab through
// startWizard; the window stays open. The work object belongs to the chooser, which removes it
// from the database when it goes. GUI thread only.
#include "assistanthost/StartWizardDlgBase.h"

#include "network/CallBacks.h"
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"

#include <cstdint>

using SmartRef = xcptref<SmartObject>;

class StartWizardDlg : public StartWizardDlgBase
{
  Q_OBJECT

public:
  // The assistants may be offered: set by the contact manager window once its contacts are first
  // shown, right before it runs MwizardEnabled.
  static bool MenableWizard;
  // Run right after MenableWizard became true; windows with a start-wizard button subscribe.
  static CallBacks MwizardEnabled;

  // Counted among the open choosers; the box from the member's "ShowAssistants" option; the
  // plug-ins' tabs, the placeholder tab only when there are none.
  StartWizardDlg();
  // Removes the work object (SmartObject::shatter) when one is set.
  ~StartWizardDlg() override;

  // The dialog takes the object, in place of one it had.
  void setObject(xcptref<SmartObject> object);
  // Whether a chooser exists.
  static bool AreDialogsOpen();

public slots:
  // Emits startWizard with the work object (null when none is set); the window stays open.
  void accept() override;
  // Stores the member's "ShowAssistants" option at once.
  void onShowAssistantsCheckBoxToggled(bool on) override;

signals:
  void startWizard(SmartRef ioObject);

private:
  // The choosers that exist.
  static uint32_t MdlgCount;

  xcptref<SmartObject> mObject;
};
