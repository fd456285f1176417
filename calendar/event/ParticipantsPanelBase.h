#pragma once
// The form of the participants page: Add and Remove above the list of participants and their
// answers. Its slots do nothing; ParticipantsPanel gives them their work.
#include "utility/XObject.h"

#include <QWidget>

class QPushButton;
class SmartListView;

class ParticipantsPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit ParticipantsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~ParticipantsPanelBase() override;

  QPushButton* mAddParticipants;
  QPushButton* mRemoveParticipants;
  SmartListView* mParticipantsList;

public slots:
  virtual void addParticipantsClicked();
  virtual void removeParticipantsClicked();

protected slots:
  virtual void languageChange();
};
