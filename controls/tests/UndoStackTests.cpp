#include "controls/QtCommand.h"
#include "controls/QtCommandHistory.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A command that notes what happens to it; commands of one kind merge.
class NotedCommand : public QtCommand
{
public:
  NotedCommand(QString const& name, int kind, QStringList& log)
    : QtCommand(name, nullptr)
    , m_kind(kind)
    , m_log(log)
  {
  }
  ~NotedCommand() override { m_log << "delete " + name(); }
  void execute() override { m_log << "do " + name(); }
  void unexecute() override { m_log << "undo " + name(); }
  int type() const override { return m_kind; }
  bool canMerge(QtCommand* other) override { return other->type() == m_kind; }
  void merge(QtCommand* other) override { m_log << "merge " + other->name() + " into " + name(); }

private:
  int m_kind;
  QStringList& m_log;
};

struct Scenario
{
  char const* what;
  int limit;
  // "+A" adds A, "~A" adds A to be merged, "~A/2" of kind 2, "u" undoes, "r" redoes, "s" saves.
  QStringList steps;
  QString commands;   // the names kept, oldest first
  int current;
  bool modified;
  QString undoRedo;   // the last undo/redo state: "undo name|-, redo name|-"
  QStringList log;    // undos, redos, merges, deletions
};

QString state(QList<QVariant> const& signal)
{
  QString const undo = signal.at(0).toBool() ? signal.at(2).toString() : "-";
  QString const redo = signal.at(1).toBool() ? signal.at(3).toString() : "-";
  return "undo " + undo + ", redo " + redo;
}

TEST(UndoStack, Scenarios)
{
  Scenario const scenarios[] = {
    {"limit 2 keeps the last two", 2, {"+A", "+B", "+C"}, "B,C", 1, true, "undo C, redo -", {"delete A"}},
    {"undone in turn, then nothing left", 2, {"+A", "+B", "+C", "u", "u", "u"}, "B,C", -1, true, "undo -, redo B",
     {"delete A", "undo C", "undo B"}},
    {"undo back to the save", 10, {"+A", "s", "+B"}, "A,B", 1, true, "undo B, redo -", {}},
    {"undo back to the save", 10, {"+A", "s", "+B", "u"}, "A,B", 0, false, "undo A, redo B", {"undo B"}},
    {"redo past the save", 10, {"+A", "s", "+B", "u", "r"}, "A,B", 1, true, "undo B, redo -", {"undo B", "do B"}},
    {"the saved state dropped with undone commands", 10, {"+A", "+B", "s", "u", "u", "+C", "u", "r"}, "C", 0, true,
     "undo C, redo -", {"undo B", "undo A", "delete B", "delete A", "undo C", "do C"}},
    {"redo on an empty history", 10, {"r"}, "", -1, false, "undo -, redo -", {}},
    {"redo at the newest command", 10, {"+A", "r"}, "A", 0, true, "undo A, redo -", {}},
    {"merge without a target adds", 10, {"~A"}, "A", 0, true, "undo A, redo -", {}},
    {"merge into the target", 10, {"~A", "~B"}, "A", 0, true, "undo A, redo -", {"merge B into A"}},
    {"another kind starts a new target", 10, {"~A", "~B/2", "~C/2"}, "A,B", 1, true, "undo B, redo -", {"merge C into B"}},
    {"an undo ends the merging", 10, {"~A", "u", "~B"}, "B", 0, true, "undo B, redo -", {"undo A", "delete A"}},
    {"a plain add ends the merging", 10, {"~A", "+B", "~C"}, "A,B,C", 2, true, "undo C, redo -", {}},
    {"limit 1 drops the merge target", 1, {"~A", "~B/2", "~C"}, "C", 0, true, "undo C, redo -", {"delete A", "delete B"}},
  };
  for (Scenario const& scenario : scenarios) {
    SCOPED_TRACE(scenario.what);
    QStringList log;
    auto history = std::make_unique<QtCommandHistory>(scenario.limit);
    QSignalSpy undoRedo(history.get(), &QtCommandHistory::undoRedoChanged);
    QSignalSpy modification(history.get(), &QtCommandHistory::modificationChanged);
    std::vector<std::unique_ptr<QtCommand>> merged;
    for (QString const& step : scenario.steps) {
      if (step == "u") {
        history->undo();
      } else if (step == "r") {
        history->redo();
      } else if (step == "s") {
        history->setModified(false);
      } else {
        QStringList const parts = step.mid(1).split('/');
        auto* command = new NotedCommand(parts.at(0), parts.size() > 1 ? parts.at(1).toInt() : 1, log);
        int const before = int(history->commands().size());
        history->addCommand(command, step.startsWith('~'));
        if (history->commands().size() == before && !history->commands().contains(command))
          merged.emplace_back(command); // merged: still the caller's
      }
    }
    QStringList names;
    for (QtCommand* command : history->commands())
      names << command->name();
    EXPECT_EQ(names.join(','), scenario.commands);
    EXPECT_EQ(history->currentIndex(), scenario.current);
    EXPECT_EQ(history->isModified(), scenario.modified);
    ASSERT_FALSE(modification.isEmpty());
    EXPECT_EQ(modification.last().at(0).toBool(), scenario.modified) << "every change is announced";
    if (!undoRedo.isEmpty()) {
      EXPECT_EQ(state(undoRedo.last()), scenario.undoRedo);
    }
    EXPECT_EQ(log, scenario.log);
  }
}

TEST(UndoStack, TheHundredAndFirstCommandDropsTheOldestAndTheSaveMovesWithIt)
{
  QStringList log;
  QtCommandHistory history(100);
  history.addCommand(new NotedCommand("C0", 1, log));
  history.setModified(false);
  for (int i = 1; i <= 100; ++i)
    history.addCommand(new NotedCommand(QString("C%1").arg(i), 1, log));
  EXPECT_EQ(history.commands().size(), 100);
  EXPECT_EQ(history.commands().first()->name(), "C1");
  EXPECT_EQ(log, QStringList{"delete C0"});
  // C0, the saved state, stays carried out: undoing everything kept comes back to it.
  for (int i = 0; i < 99; ++i)
    history.undo();
  EXPECT_TRUE(history.isModified());
  history.undo();
  EXPECT_FALSE(history.isModified());
  history.undo();
  EXPECT_FALSE(history.isModified());
  EXPECT_EQ(history.currentIndex(), -1);
}

TEST(UndoStack, CommandsKeepTheirNameAndObject)
{
  QObject document;
  QStringList log;
  NotedCommand command("Rename", 3, log);
  EXPECT_EQ(command.name(), "Rename");
  EXPECT_EQ(command.getObject(), nullptr);
  struct Plain : QtCommand
  {
    using QtCommand::QtCommand;
    void execute() override {}
    void unexecute() override {}
    int type() const override { return 0; }
  } plain("Move", &document);
  EXPECT_EQ(plain.getObject(), &document);
  EXPECT_FALSE(plain.canMerge(&command)) << "the base never merges";
}

} // namespace
