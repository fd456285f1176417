#pragma once
// The details page of an event: loads the event's name, start, duration, location and notes into
// the form and greys the time fields while "all day" is chosen. It never writes to the event: the
// event details dialog reads the fields when the member presses OK. The notes editor inserts files
// into the folder of the event's project in its contact's digital file.
#include "calendar/event/EventDetailsPanelBase.h"

#include "controls/QtButtonGroup.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class RovivevuRichTextEditorPanel;
class WorkflowTask;

class EventDetailsPanel : public EventDetailsPanelBase
{
  Q_OBJECT

public:
  // The event's values beyond the task's own fields: "AllDay" 1 for an event lasting the whole
  // day, and its location as text. Events saved before these existed have neither.
  static char const* const kAllDay;
  static char const* const kLocation;

  EventDetailsPanel(QWidget* parent, xcptref<WorkflowTask> event, bool isNew);
  ~EventDetailsPanel() override;

  void initialize();
  void createRichTextPanel();
  void getProjectDigitalFileInfo(XString& contactID, XString& folderPath, XString& projectName);

  QtButtonGroup mTimeChoice;
  xcptref<WorkflowTask> mEvent;
  bool mIsNew;
  RovivevuRichTextEditorPanel* mNotesEditor = nullptr;

public slots:
  void enableWidgets() override;
};
