#pragma once
// The form of the event details window: a column of five toggle buttons (Details, Participants,
// Messages, Sharing, Discussions) beside the framed area that shows one page, and below it the
// event's calendar, OK, Cancel and Help. Its slots do nothing; EventDetailsDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QtButtonGroup;

class EventDetailsDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  explicit EventDetailsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                               Qt::WindowFlags fl = {});
  ~EventDetailsDlgBase() override;

  QtButtonGroup* buttonGroup2;
  QPushButton* mDetailsButton;
  QLabel* textLabel6;
  QPushButton* mParticipantsButton;
  QLabel* textLabel2_2;
  QPushButton* mMessagesButton;
  QLabel* textLabel3;
  QPushButton* mSharingButton;
  QLabel* textLabel4;
  QPushButton* mDiscussionsButton;
  QLabel* textLabel5;
  QGroupBox* mEventDetailsGroup;
  // The calendar the event is in, beside the buttons; hidden while none is named.
  QLabel* mCalendarLabel;
  QPushButton* mEventDetailsOK;
  QPushButton* mEventDetailsCancel;
  QPushButton* mEventDetailsHelp;

public slots:
  virtual void eventDetailsOKclicked();
  virtual void eventDetailsCancelClicked();
  virtual void enableViews();

protected slots:
  virtual void languageChange();
};
