// The calendar tree rebuilt from the calendar cache (200 groups of 25 calendars, every group open,
// a calendar selected in every tenth group, the view scrolled halfway down, every third calendar
// hidden) against a plain QTreeWidget emptied and filled with the same rows, checks, colours and
// fonts, the same groups opened and rows selected again; both offscreen and shown, each rebuild
// running until the rows are laid out and painted. The cache comes once beforehand through the
// calendar data's own refresh, from an export of the layout the calendar centre sends.
#include "bench/BenchSession.h"
#include "bench/ListingDispatcher.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "calendar/tree/CalendarTreePanel.h"
#include "calendar/tree/CalendarsListView.h"
#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "calendardata/QuenbyDazizuzo.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "session/Dispatch.h"

#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kGroups = 200;
constexpr int kPerGroup = 25;
constexpr int kOwners = 40;
constexpr int kCalendarsPerOwner = 25;
constexpr int kSelectedEvery = 10;
constexpr int kRepetitions = 5;
constexpr char const* kMember = BenchSession::kMember;
constexpr char const* kPassword = BenchSession::kPassword;

// One calendar entry of a group, as the tree shows it.
struct Entry
{
  QString owner;
  QString name;
  uint32_t fontColor;
  uint32_t backColor;
  bool shown;
};

struct Layout
{
  QStringList groups;
  std::vector<std::vector<Entry>> entries;
};

QString groupName(int group)
{
  return QStringLiteral("Group %1").arg(group, 3, 10, QLatin1Char('0'));
}

// Calendars stand in several groups; every third calendar is hidden.
Layout const& layout()
{
  static Layout const made = [] {
    Layout result;
    for (int group = 0; group < kGroups; ++group) {
      result.groups << groupName(group);
      std::vector<Entry> entries;
      for (int i = 0; i < kPerGroup; ++i) {
        int const calendar = (group * 7 + i * 41) % (kOwners * kCalendarsPerOwner);
        entries.push_back({QStringLiteral("member%1").arg(calendar / kCalendarsPerOwner, 2, 10, QLatin1Char('0')),
                           QStringLiteral("Calendar %1").arg(calendar % kCalendarsPerOwner, 2, 10, QLatin1Char('0')),
                           uint32_t(calendar * 0x010203) & 0x7f7f7fu, 0xfff7e5u - uint32_t(calendar % 64),
                           calendar % 3 != 0});
      }
      result.entries.push_back(entries);
    }
    return result;
  }();
  return made;
}

std::string exportedCache()
{
  xcptref<SmartObject> const root(new QuenbyCache());
  Layout const& rows = layout();
  for (int group = 0; group < kGroups; ++group) {
    xcptref<SmartObject> const entries(new SmartObject());
    for (Entry const& entry : rows.entries[size_t(group)]) {
      QByteArray const owner = entry.owner.toUtf8();
      QByteArray const name = entry.name.toUtf8();
      modify(root)->setNode(QuenbyCache::GetCalendarPath(name.constData(), owner.constData()).getConst(),
                            new Calendar(entry.fontColor, entry.backColor));
      modify(entries)->setNode((owner + "~" + name).constData(), new SmartObject());
    }
    modify(root)->setNode(QuenbyCache::GetGroupPath(rows.groups.at(group).toUtf8().constData()).getConst(), entries);
  }
  modify(root)->setName("QuenbyCache");
  XString text;
  root->exportTo(text);
  return text.getConst();
}

// The member jo on a scratch Marlobase2 with his calendar cache and hidden calendars.
class Setup
{
public:
  Setup()
  {
    SmartManager& session = bench.session;
    for (std::vector<Entry> const& entries : layout().entries)
      for (Entry const& entry : entries)
        if (!entry.shown)
          QuenbyDazizuzo::OmitCalendar(session, kMember, entry.name.toUtf8().constData(),
                                       entry.owner.toUtf8().constData(), true);
    // The first list queues the events of the shown calendars; nothing sends them.
    Outbox::InitializePrimary(session, kMember, kPassword);
    QuenbyDazizuzo::InitializePrimary(session);
    ListingDispatcher dispatcher(session, exportedCache());
    Dispatch const dispatch("GetCalendarsMessage", xcptref<Message>(), dispatcher, session);
    QuenbyDazizuzo::Get().invalidateCalendars(&dispatch);
    xcptref<SmartObject> const cache = QuenbyDazizuzo::Get().checkoutCache();
    bool const filled = cache && cache->getChildWithName(QuenbyCache::kGroups) &&
                        cache->getChildWithName(QuenbyCache::kGroups)->getNumChildren() == kGroups;
    QuenbyDazizuzo::Get().checkinCache();
    if (!filled)
      throw std::runtime_error("the calendar data did not take the listed cache");
  }

  ~Setup()
  {
    QuenbyDazizuzo::Destroy();
    Outbox::Destroy();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"CalendarTreeBench"};
};

// Made before the first benchmark runs; it goes before the application does.
std::unique_ptr<Setup> shared;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(320, 700);

void scrollHalfway(QAbstractScrollArea& view)
{
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
}

void RebuildCalendarTree(benchmark::State& state)
{
  auto panel = std::make_unique<CalendarTreePanel>();
  showAt(*panel, kShownSize);
  CalendarsListView* const view = panel->mCalendars;
  // Every group open, a calendar selected in every tenth one.
  int group = 0;
  for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling(), ++group) {
    row->setOpen(true);
    if (group % kSelectedEvery == 0)
      view->setSelected(row->firstChild(), true);
  }
  QApplication::processEvents();
  scrollHalfway(*view);
  QEvent rebuild{QEvent::Type(CalendarTreePanel::kUpdateCalendarsEvent)};
  int const rows = kGroups * (kPerGroup + 1);
  for (auto _ : state) {
    QApplication::sendEvent(panel.get(), &rebuild);
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    int shownRows = 0;
    int selected = 0;
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->itemBelow(), ++shownRows)
      selected += row->isSelected() ? 1 : 0;
    bool const complete = shownRows == rows && selected == kGroups / kSelectedEvery;
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("the tree lost rows, open groups or the selection");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

// The same rows in a plain QTreeWidget: emptied, filled, opened and selected again.
void FillQTreeWidget(benchmark::State& state)
{
  Layout const& rows = layout();
  QIcon const groupIcon(QtMIMEfactory::GetPixmap(QStringLiteral("group.png")));
  auto tree = std::make_unique<QTreeWidget>();
  tree->setHeaderLabels({QStringLiteral("Calendars"), QStringLiteral("Owner")});
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  showAt(*tree, kShownSize);
  QFont groupFont = tree->font();
  groupFont.setBold(true);
  QFont calendarFont = tree->font();
  calendarFont.setFamily(QStringLiteral("Lucida Console"));
  calendarFont.setPointSize(8);
  calendarFont.setWeight(QFont::Light);
  auto fill = [&] {
    QList<QTreeWidgetItem*> groups;
    for (int group = 0; group < kGroups; ++group) {
      auto* const groupRow = new QTreeWidgetItem(QStringList{rows.groups.at(group)});
      groupRow->setIcon(0, groupIcon);
      groupRow->setFont(0, groupFont);
      groupRow->setFlags(groupRow->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
      for (Entry const& entry : rows.entries[size_t(group)]) {
        auto* const row = new QTreeWidgetItem(groupRow, QStringList{entry.name, entry.owner});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, entry.shown ? Qt::Checked : Qt::Unchecked);
        for (int column = 0; column < 2; ++column) {
          row->setForeground(column, QColor::fromRgb(QRgb(0xff000000u | entry.fontColor)));
          row->setBackground(column, QColor::fromRgb(QRgb(0xff000000u | entry.backColor)));
          row->setFont(column, calendarFont);
        }
      }
      groups.append(groupRow);
    }
    tree->addTopLevelItems(groups);
    tree->sortByColumn(0, Qt::AscendingOrder);
    tree->expandAll();
  };
  fill();
  for (int group = 0; group < kGroups; group += kSelectedEvery)
    tree->topLevelItem(group)->child(0)->setSelected(true);
  QApplication::processEvents();
  scrollHalfway(*tree);
  for (auto _ : state) {
    // What the saver keeps: the selected rows by their texts and the scroll position.
    QHash<QString, bool> selected;
    for (QTreeWidgetItem* row : tree->selectedItems())
      selected.insert(row->parent()->text(0) + QLatin1Char('~') + row->text(1) + QLatin1Char('~') + row->text(0), true);
    int const scrolled = tree->verticalScrollBar()->value();
    tree->clear();
    fill();
    for (int group = 0; group < tree->topLevelItemCount(); ++group) {
      QTreeWidgetItem* const groupRow = tree->topLevelItem(group);
      for (int i = 0; i < groupRow->childCount(); ++i) {
        QTreeWidgetItem* const row = groupRow->child(i);
        if (selected.contains(groupRow->text(0) + QLatin1Char('~') + row->text(1) + QLatin1Char('~') + row->text(0)))
          row->setSelected(true);
      }
    }
    tree->verticalScrollBar()->setValue(scrolled);
    tree->viewport()->repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kGroups * (kPerGroup + 1));
}

BENCHMARK(RebuildCalendarTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"calendar tree rebuild of 200 x 25 against QTreeWidget (>= 0.3)", "RebuildCalendarTree",
      "FillQTreeWidget"}});
}
