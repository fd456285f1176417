#pragma once
// The member's "Document Search" window: an indexed find over contact notes, digital items,
// e-mail messages, projects and tasks, one results area per kind. Opened only through OpenDlg,
// in a dialog that remembers its place ("FastFindDlg") and deletes itself when closed.
//
// Answers come as events: 1000 an error of the find, 1001 the index state (from the callback of
// the index-state request, through an AnswerTarget so that nothing reaches a closed window),
// 1002 the find's branch of hits. Only the latest search counts: a new search cancels the one
// still pending and drops any of its answers already posted; closing cancels both requests.
// The panel owns the branch of hits it shows and removes it when replaced or closed.
#include "workflow/requests/FastFindPanelBase.h"

#include "skillsdk/AnswerTarget.h"

#include <vector>

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XObject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#endif

class DigitalFilePath;
class QtAVevent;
class SmartEvent;
class SmartManager;
class SmartObject;

class FastFindPanel : public FastFindPanelBase, public XObject
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kIndexStateEvent = 1001;
  static constexpr int kResultsEvent = 1002;
  static constexpr char const* kNumLeft = "NumLeft";
  static constexpr char const* kDialogName = "FastFindDlg";
  static constexpr char const* kOptionsBranch = "FastFind";
  // The column of a digital-file hit whose double-click opens where the hit lives.
  static constexpr int kOriginalLocationColumn = 4;

  // Opens a new window; contactIDs (may be null) limits the digital-file searches to them.
  static void OpenDlg(XStringList* contactIDs);
  // The state shown in the caption for the index-state answer: "syncing with server" when the
  // answer is no count.
  static QString IndexStateText(QString const& numLeft);

  FastFindPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~FastFindPanel() override;

  void searchDigitalFiles(XStringList const& contactIDs);
  bool event(QEvent* event) override;
  QObject* qObject() { return this; }

  // The outbox names of the pending requests (empty when none).
  XString const& getFindRequestName() const { return mFindRequest; }
  XString const& getIndexRequestName() const { return mIndexRequest; }

public slots:
  void itemDoubleClicked(LegacyListViewItem* item, QPoint const& position, int column) override;
  void search() override;
  void showContactNotes() override;
  void showEmails() override;
  void showItems() override;
  void showProjects() override;
  void showTasks() override;
  virtual void taskDoubleClicked(LegacyListViewItem* item);

protected:
  void initialize();
  void initArea(QPushButton* expander, LegacyListView* list, char const* key, bool defaultValue);
  void showArea(QPushButton* expander, LegacyListView* list, bool open);
  void storeAreaState(LegacyListView* list, char const* key);
  void showStatus(LegacyListView* list, char const* text);
  void loadResults(SmartEvent* event);
  // The caption of the dialog the panel is in; without an event the index state is unknown.
  void updateCaption(QtAVevent* event);
  void queueIndexStateMessage();
  // On the outbox worker: the answer of the index-state request.
  void indexStateUpdated(void const* numLeft);
  void openProjectSelectRelatedItem(DigitalFilePath const& path);

private:
  struct Area
  {
    QPushButton* expander;
    LegacyListView* list;
    char const* key;
  };
  // The five areas in the order contact notes, e-mails, digital items, projects, tasks.
  std::vector<Area> areas() const;
  void toggleArea(QPushButton* expander, LegacyListView* list);
  // Cancels the pending find and takes its answers already posted out of the way.
  void cancelFind();
  // Removes the branch of hits shown until now.
  void dropResults();
  static void OpenItemLink(DigitalFilePath const& path, char const* operation);

  SmartManager& db;
  XString member;
  XStringList mContactIDs;
  XString mFindRequest;
  XString mIndexRequest;
  // The index-state callback posts through it; forgotten first thing on closing.
  AnswerTarget mAnswers;
  xcptref<SmartObject> mResults;
  // While stale answers are taken out of the way, a branch of hits is removed, not shown.
  bool mDiscarding = false;
};
