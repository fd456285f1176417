#pragma once
// The form of the discussions page: New Topic and Respond above the list of an event's discussion
// entries and a reading pane. Its slots do nothing; DiscussionsPanel gives them their work.
#include "utility/XObject.h"

#include <QWidget>

class QPushButton;
class QSplitter;
class QTextBrowser;
class SmartListView;

class DiscussionsPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit DiscussionsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~DiscussionsPanelBase() override;

  QPushButton* mNewTopicButton;
  QPushButton* mRespondButton;
  QSplitter* mTaskNotesSplitter;
  SmartListView* mDiscussionsList;
  QTextBrowser* mDiscussionsDisplay;

public slots:
  virtual void respondButtonClicked();
  virtual void newTopicButtonClicked();

protected slots:
  virtual void languageChange();
};
