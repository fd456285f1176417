#pragma once
// What the skill-set SDK's tests share: the session tests' database made the program's database
// (SkillSetManager::GetDB), the member "jo" remembered in it when asked, the modal questions
// answered and recorded in the user's place, and a wait that lets the GUI thread's events run.
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"

#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/tests/SessionTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Records the status notes posted to the objects whose events it filters.
struct StatusNoteCatcher : QObject
{
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Type(StatusNoteEvent::kType))
      notes.push_back(static_cast<StatusNoteEvent*>(event)->getNote().toStdString());
    return false;
  }
  std::vector<std::string> notes;
};

// Gives the tests the manager's database slot.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
  static SmartManager* current() { return Mdb; }
};

// A question the program asked: its caption and text, and how the text is shown.
struct AskedQuestion
{
  std::string caption;
  std::string text;
  Qt::TextFormat format = Qt::PlainText;
};

// Lets posted events run until done holds (a minute at most, whatever the machine).
inline bool RunEventsUntil(std::function<bool()> const& done)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SkillSetDatabaseTest : public SessionDatabaseTest
{
protected:
  // The application comes before any window of a derived fixture.
  SkillSetDatabaseTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    SessionDatabaseTest::SetUp();
    ProgramDatabase::use(&session);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString(), question.textFormat});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    SessionDatabaseTest::TearDown();
  }

  void rememberMember(char const* member = "jo") { MemberProfile::SetMemberName(session, member, true); }

  static bool runEventsUntil(std::function<bool()> const& done) { return RunEventsUntil(done); }

  std::vector<AskedQuestion> asked;
};

// The tests of the windows that keep their state in the profile of the member "jo".
class MemberStateTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    rememberMember();
  }

  void TearDown() override
  {
    MemberProfileState::reset();
    SkillSetDatabaseTest::TearDown();
  }
};
