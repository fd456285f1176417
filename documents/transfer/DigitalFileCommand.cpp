/*
 * Splits and joins digital-file paths, turns date-times into seconds, and runs an operation over a
 * list of items. RunItemLoop calls the operation for an item, asks through fcAskReplace about a
 * taken name and through fcAskContinue about other failures, and cuts both lists down as items are
 * dropped. The answers given "to all" live in flags local to one RunItemLoop call, so the next
 * call asks afresh.
 */
#include "documents/transfer/DigitalFileCommand.h"

#include "controls/QtConfirmBox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <QTimeZone>

#include <cstring>
#include <optional>
#include <utility>

QDateTime const DigitalFileCommand::kUTCorigin(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());

DigitalFileCommand::DigitalFileCommand(QString contactID, DigitalFileAPI* session, QString const& name,
                                       QObject* target)
    : QtCommand(name, target), fileAPI(session), contact(std::move(contactID))
{
}

DigitalFileCommand::~DigitalFileCommand() = default;

int DigitalFileCommand::type() const
{
  return 0;
}

QString DigitalFileCommand::ItemName(QString const& name)
{
  return name.trimmed();
}

QString DigitalFileCommand::GetName(QString path, QString separator)
{
  if (path.isEmpty())
    return QString();
  qsizetype const at = path.lastIndexOf(separator);
  // Skips the separator itself: "Clients~2006~Letter.pdf" gives "Letter.pdf", and a path that ends
  // in the separator gives an empty name.
  return at < 0 ? path : path.mid(at + separator.size());
}

QString DigitalFileCommand::GetParentPath(QString path, QString separator)
{
  qsizetype const at = path.isEmpty() ? -1 : path.lastIndexOf(separator);
  return at < 0 ? QString() : path.left(at);
}

bool DigitalFileCommand::IsTrashItem(QString path)
{
  // Compares the whole parent path, so "Trash~12" counts but "Trash~12~a" does not, its parent
  // being "Trash~12".
  return GetParentPath(path, "~") == QLatin1String("Trash");
}

QString DigitalFileCommand::ConstructPathForMove(QString source, QString destinationFolder, QString separator)
{
  // For example, "/home/a.txt" split at "/" and moved into "Letters" gives "Letters~a.txt"; into
  // the top level, whose path is empty, it gives just "a.txt".
  QString const name = ItemName(GetName(source, separator));
  if (source.isEmpty() || name.isEmpty())
    return destinationFolder;
  if (destinationFolder.isEmpty())
    return name;
  return destinationFolder + "~" + name;
}

int DigitalFileCommand::ToUTC(QDateTime const& dateTime)
{
  // The calendar fields are read as local time, so a date-time in any zone is made local first.
  QDateTime const local = dateTime.toLocalTime();
  QDate const date = local.date();
  QTime const time = local.time();
  PTime built;
  built.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                      uint32_t(time.minute()), uint32_t(time.second()));
  return int(int32_t(built.getUTC()));
}

namespace
{
enum class FcChoice
{
  Replace,
  Skip,
  Cancel
};

// The answer to the taken name at place, with the loop's ask-replace and replace-all flags.
FcChoice fcAskReplace(QString const& place, bool& ask, bool& replaceAll)
{
  // The question is switched off only by a "to all" answer, and replaceAll then tells which of the
  // two it was.
  if (!ask)
    return replaceAll ? FcChoice::Replace : FcChoice::Skip;
  QString const folder = DigitalFileCommand::GetName(DigitalFileCommand::GetParentPath(place, "~"), "~");
  int const answer = QtConfirmBox::ShowConfirmBox(
      nullptr, QStringLiteral("Confirm Replace"),
      QStringLiteral("'%1' already exists in '%2'. Replace it?").arg(DigitalFileCommand::GetName(place, "~"), folder),
      QStringLiteral("&Yes"), QStringLiteral("Yes to &All"), QStringLiteral("&No"), QStringLiteral("No &To All"),
      QStringLiteral("&Cancel"));
  switch (answer) {
  case 0:
    return FcChoice::Replace;
  case 1:
    ask = false;
    replaceAll = true;
    return FcChoice::Replace;
  case 2:
    // With the flags of RunItemLoop replaceAll is still false here, because it turns true only
    // together with ask turning false; both "No" answers therefore skip.
    return replaceAll ? FcChoice::Replace : FcChoice::Skip;
  case 3:
    ask = false;
    return replaceAll ? FcChoice::Replace : FcChoice::Skip;
  default:
    // "&Cancel", or the box closed without a button: nothing is replaced.
    return FcChoice::Cancel;
  }
}

// The answer to any other failure of an item that is not the last, with the ask-continue flag.
bool fcAskContinue(XException const& failure, bool& ask)
{
  int const answer = ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"),
                                        QString::fromUtf8(failure.what()) + "\nWould you like to continue?",
                                        QStringLiteral("&Yes"), QStringLiteral("Yes to &All"), QStringLiteral("&No"),
                                        0, -1);
  if (answer == 1)
    ask = false;
  // A box closed without a button counts as "&No".
  return answer == 0 || answer == 1;
}
} // namespace

bool DigitalFileCommand::IsConflict(HTTPexception const& error)
{
  char const* const code = error.getHTTPerrorCode();
  // The code can be null, which strcmp must not be given.
  return code && std::strcmp(code, PConnection::k409conflict) == 0;
}

void DigitalFileCommand::RunItemLoop(QStringList& items, QStringList& records, ItemOperation const& operation)
{
  // Returns before the checks at the end, which would take a list that was empty from the start
  // for one the member had skipped.
  if (items.isEmpty())
    return;
  bool const forward = operation.records == ItemOperation::Records::Appended;
  // A forward run builds its records anew; an undo needs the ones passed in, as they say what to
  // restore.
  if (forward)
    records.clear();
  bool askReplaceFlag = true;
  bool replaceAll = false;
  bool askContinueFlag = true;
  // Whether an item failed, rather than being skipped by the member's choice.
  bool failed = false;

  // An undo removes records with their items, and never one that an item does not have.
  auto removeOne = [&](qsizetype index) {
    if (!forward && index < records.size())
      records.removeAt(index);
    items.removeAt(index);
  };
  auto removeFrom = [&](qsizetype index) {
    if (!forward && index < records.size())
      records.erase(records.begin() + index, records.end());
    items.erase(items.begin() + index, items.end());
  };

  enum class Outcome
  {
    Done,
    Replace,
    Skip,
    Cancel,
    Failed
  };
  qsizetype i = 0;
  while (i < items.size()) {
    QString const item = items[i];
    std::optional<QString> const record =
        !forward && i < records.size() ? std::optional<QString>(records[i]) : std::nullopt;
    QString const* const recordOf = record ? &*record : nullptr;
    QString done;
    Outcome outcome = Outcome::Done;
    // Copied out of the handler, because the message boxes further down need its text after the
    // caught exception is gone.
    std::optional<XException> failure;
    try {
      done = operation.run(item, recordOf, false);
    } catch (HTTPexception const& error) {
      if (operation.handlesConflicts && IsConflict(error)) {
        FcChoice const choice = fcAskReplace(operation.placeOf(item), askReplaceFlag, replaceAll);
        outcome = choice == FcChoice::Replace ? Outcome::Replace : choice == FcChoice::Skip ? Outcome::Skip : Outcome::Cancel;
      } else if (operation.leavesHttpFailuresToCaller) {
        throw;
      } else {
        failure = error;
        outcome = Outcome::Failed;
      }
    } catch (XException const& error) {
      failure = error;
      outcome = Outcome::Failed;
    }
    // Second attempt, now with replace set. A conflict here is not asked about again: it counts as
    // a failure, or leaves the loop as an exception when HTTP failures are left to the caller.
    if (outcome == Outcome::Replace) {
      if (operation.leavesHttpFailuresToCaller) {
        done = operation.run(item, recordOf, true);
        outcome = Outcome::Done;
      } else {
        try {
          done = operation.run(item, recordOf, true);
          outcome = Outcome::Done;
        } catch (XException const& error) {
          failure = error;
          outcome = Outcome::Failed;
        }
      }
    }

    // Stays true once set, so a later skip cannot hide an earlier failure from the choice of
    // exception at the end.
    failed = failed || outcome == Outcome::Failed;
    if (outcome == Outcome::Done) {
      if (forward)
        records.append(done);
      // Only a done item moves the index; a removal brings the next item to the same place. With
      // a, b, c and b skipped, the list becomes a, c while i stays 1.
      ++i;
    } else if (outcome == Outcome::Skip) {
      removeOne(i);
    } else if (outcome == Outcome::Cancel) {
      // Drops this item and those after it, while the ones already done keep their places and
      // records.
      removeFrom(i);
      break;
    } else if (!askContinueFlag) {
      // After "Yes to All" a failed item is dropped without a message, the last one included.
      removeOne(i);
    } else if (i + 1 == items.size()) {
      // No item is left to continue with, so the failure is told without a question.
      removeOne(i);
      ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(failure->what()));
    } else if (fcAskContinue(*failure, askContinueFlag)) {
      removeOne(i);
    } else {
      removeFrom(i);
      break;
    }
  }
  // Reached with an empty list only when nothing was done. If a was skipped and b failed, the
  // failure text is thrown; if both were skipped, Skipped is. With at least one item done the call
  // returns normally, even if others failed.
  if (items.isEmpty() && failed)
    throw XException(operation.failureText);
  if (items.isEmpty())
    throw Skipped();
}
