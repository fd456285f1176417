#include "skillsdk/VesklistView.h"

#include "skillsdk/SkillSetManager.h"

#include "controls/LegacyHeader.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManager.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

#include <QEvent>
#include <QRegularExpression>

char const* const VesklistView::kColumnSettings = "ColumnSettings";

namespace
{
char const* const kListColumns = "Columns";
char const* const kListWidth = "Width";
char const* const kListPosition = "Position";
char const* const kListColumnPositions = "ColumnPositions";
char const* const kListSortColumn = "SortColumn";
char const* const kListSortOrder = "SortOrder";

SmartPath listPath(SmartPath path, std::initializer_list<char const*> names)
{
  for (char const* name : names)
    path << name;
  return path;
}
} // namespace

VesklistView::VesklistView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
  connect(header(), &QHeaderView::sectionClicked, this, &VesklistView::storeColumnInfo);
  connect(header(), &QHeaderView::sectionMoved, this, &VesklistView::storeColumnInfo);
  connect(header(), &LegacyHeader::sizeChange, this, &VesklistView::storeColumnInfo);
}

VesklistView::~VesklistView() = default;

SmartPath VesklistView::getColumnSettingsPath()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath path = ProfilerRoot::GetProfileEntityPath(MemberProfile::GetMemberName(db, true));
  path << kColumnSettings << objectName().toUtf8().constData();
  return path;
}

XString VesklistView::getColumnCaption(unsigned long column)
{
  QString text = columnText(int(column));
  qsizetype const open = text.indexOf(QLatin1Char('('));
  if (open >= 0) {
    qsizetype const close = text.indexOf(QLatin1Char(')'), open);
    if (close > open + 1)
      text = text.remove(text.mid(open, close - open + 1)).trimmed();
  }
  return XString(text.toUtf8().constData());
}

int VesklistView::findColumn(QString const& name, bool integerFallback) const
{
  int const found = getColumnWithText(name.toUtf8().constData(), false);
  if (found >= 0 || !integerFallback)
    return found;
  static QRegularExpression const integer(QStringLiteral("^[+-]?[0-9]+$"));
  if (!integer.match(name).hasMatch())
    return -1;
  int const index = name.toInt();
  return index >= 0 && index < columns() ? index : -1;
}

bool VesklistView::event(QEvent* e)
{
  if (e->type() == QEvent::Paint)
    firstPaint();
  return SmartListView::event(e);
}

bool VesklistView::viewportEvent(QEvent* e)
{
  if (e->type() == QEvent::Paint)
    firstPaint();
  return SmartListView::viewportEvent(e);
}

void VesklistView::firstPaint()
{
  if (mFirstPaintSeen)
    return;
  mFirstPaintSeen = true;
  loadListSettings();
}

void VesklistView::loadListSettings()
{
  mSettingsLoaded = false;
  int const count = qMin(columns(), 127);
  for (int column = 0; column < count; ++column)
    setColumnWidthMode(column, Manual);
  bool const restored = restorePositions();
  SmartManager& db = SkillSetManager::GetDB();
  if (db.getObject(listPath(getColumnSettingsPath(), {kListColumns}))) {
    restoreColumnWidthsAndOldPositions(restored);
    loadSortSettings();
  } else {
    for (int column = 0; column < count; ++column)
      setColumnWidthMode(column, Maximum);
  }
  mSettingsLoaded = true;
}

void VesklistView::getPositionsList(QStringList& names)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const stored = db.getXString(listPath(getColumnSettingsPath(), {kListColumnPositions}), "");
  names = QString::fromUtf8(stored.getConst()).split(QLatin1Char('\n'));
  if (!names.isEmpty() && names.last().isEmpty())
    names.removeLast();
}

bool VesklistView::restorePositions()
{
  QStringList names;
  getPositionsList(names);
  int position = 0;
  for (QString const& name : names) {
    int const column = findColumn(name, false);
    if (column < 0)
      continue;
    header()->moveSection(header()->visualIndex(column), position);
    ++position;
  }
  return !names.isEmpty();
}

void VesklistView::restoreColumnWidthsAndOldPositions(bool positionsRestored)
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const columnsPath = listPath(getColumnSettingsPath(), {kListColumns});
  uint32_t const children = db.getNumChildren(columnsPath);
  for (uint32_t i = 0; i < children; ++i) {
    XString const child = db.getChildName(columnsPath, i);
    int const column = findColumn(QString::fromUtf8(child.getConst()), true);
    int32_t const position = db.getSint32(listPath(columnsPath, {child.getConst(), kListPosition}), -1);
    int32_t const width = db.getSint32(listPath(columnsPath, {child.getConst(), kListWidth}), -1);
    if (column < 0)
      continue;
    if (!positionsRestored)
      moveIndexToPosition(column, position, children);
    if (width != -1)
      setColumnWidth(column, width);
    else
      setColumnWidthMode(column, Maximum);
  }
}

void VesklistView::moveIndexToPosition(long index, long position, unsigned long)
{
  if (index < 0 || index >= columns())
    return;
  long const to = position == -1 ? index : position;
  if (to < 0 || to >= columns())
    return;
  header()->moveSection(header()->visualIndex(int(index)), int(to));
}

void VesklistView::loadSortSettings()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const root = getColumnSettingsPath();
  XString const name = db.getXString(listPath(root, {kListSortColumn}), "-1");
  int const column = findColumn(QString::fromUtf8(name.getConst()), true);
  bool const ascending = db.getBoolean(listPath(root, {kListSortOrder}), true);
  if (column != -1)
    setSorting(column, ascending);
}

void VesklistView::setSorting(int column, bool ascending)
{
  SmartListView::setSorting(column, ascending);
  storeSortInfo(column, ascending);
}

void VesklistView::storeSortInfo(int column, bool ascending)
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const root = getColumnSettingsPath();
  XString const name = column >= 0 && column < columns() ? getColumnCaption(column) : XString("-1");
  db.set(listPath(root, {kListSortColumn}), SmartData(name.getConst()));
  db.set(listPath(root, {kListSortOrder}), SmartData(ascending));
}

bool VesklistView::isCustomSorting()
{
  return SkillSetManager::GetDB().getSint32(listPath(getColumnSettingsPath(), {kListSortColumn}), -2) != -2;
}

void VesklistView::storeColumnInfo()
{
  if (!mSettingsLoaded)
    return;
  SmartManager& db = SkillSetManager::GetDB();
  bool const columnsExist = bool(db.getObject(listPath(getColumnSettingsPath(), {kListColumns})));
  QMap<int, QString> order;
  int const count = qMin(columns(), 127);
  for (int column = 0; column < count; ++column)
    storeColumnInfoFor(columnsExist, column, order);
  QStringList current;
  for (int position = 0; position < count; ++position)
    if (order.contains(position))
      current << order.value(position);
  storeColumnPositions(current);
}

void VesklistView::storeColumnInfoFor(bool columnsExist, unsigned long column, QMap<int, QString>& order)
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const columnsPath = listPath(getColumnSettingsPath(), {kListColumns});
  if (columnsExist)
    db.deleteBranch(listPath(columnsPath, {QByteArray::number(qulonglong(column)).constData()}));
  XString const name = getColumnCaption(column);
  order[header()->visualIndex(int(column))] = QString::fromUtf8(name.getConst());
  db.set(listPath(columnsPath, {name.getConst(), kListWidth}), SmartData(uint32_t(columnWidth(int(column)))));
}

void VesklistView::storeColumnPositions(QStringList const& currentOrder)
{
  QStringList stored;
  getPositionsList(stored);
  if (!stored.isEmpty()) {
    qsizetype a = 0;
    qsizetype b = 0;
    while (a < currentOrder.size() && b < stored.size()) {
      if (currentOrder[a] == stored[b]) {
        ++a;
        ++b;
      } else if (currentOrder.contains(stored[b])) {
        qsizetype const old = stored.indexOf(currentOrder[a]);
        if (old >= 0) {
          stored.removeAt(old);
          if (old < b)
            --b;
        }
        stored.insert(b, currentOrder[a]);
        ++b;
        ++a;
      } else {
        ++b;
      }
    }
    for (; a < currentOrder.size(); ++a)
      stored << currentOrder[a];
  } else {
    stored = currentOrder;
  }
  QString text;
  for (QString const& name : stored)
    text += name + QLatin1Char('\n');
  SkillSetManager::GetDB().set(listPath(getColumnSettingsPath(), {kListColumnPositions}),
                               SmartData(text.toUtf8().constData()));
}
