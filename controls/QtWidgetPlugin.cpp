#include "controls/QtWidgetPlugin.h"
#include "controls/QtCalendar.h"
#include "controls/QtComboBox.h"
#include "controls/QtDateEdit.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventWeek.h"
#include "controls/QtLineEdit.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtListViewSig.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "controls/QtWidgetPluginIcons.h"
#include "controls/QtXferAnimator.h"

#include "utility/PTime.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>

namespace
{

struct PluginEntry
{
  char const* key;
  char const* toolTip;
  char const* whatsThis;
  char const* const* icon;
  // The picture goes through a QImage first.
  bool viaImage;
};

using namespace saltmere_plugin_icons;

PluginEntry const kPluginEntries[] = {
  {"QtCalendar", "Month Calendar", "A widget to pick a month calendar", calendar_xpm, false},
  {"QtDateEdit", "Qt Date Edit", "A widget to pick a date edit", dateedit_xpm, false},
  {"QtEventCalendar", "Month Calendar (with events)",
   "A widget to pick a month calendar, with support for showing events", calendar_xpm, false},
  {"QtEventWeek", "Weekly Calendar (with events)", "A widget to pick a week calendar, with support for showing events",
   calendar_xpm, false},
  {"QtLineEdit", "Qt Line Edit", "A customized line edit control widget.", lineedit_xpm, false},
  {"QtTextEditControl", "Qt Text Edit Control", "A customized text edit control widget.", textedit_xpm, false},
  {"QtListViewCombo", "Qt Combo List View Control", "A customized list view combo control widget.", listviewcombo_xpm,
   false},
  {"QtComboBox", "Qt Combo Box Control", "A customized combo box control widget.", combobox_xpm, false},
  {"QtListViewSig", "Qt List View Control, with signals", "A customized list view control widget.", listview_xpm,
   false},
  {"QtTimeEdit", "Qt Time Edit control", "A customized Time Edit control widget.", timeedit_xpm, true},
  {"QtXferAnimator", "Qt XferAnimator", "A customized widget to animate client-server transfer progress.",
   transfer_xpm, true},
};

PluginEntry const* findPluginEntry(QString const& key)
{
  for (PluginEntry const& entry : kPluginEntries)
    if (key == QLatin1String(entry.key))
      return &entry;
  return nullptr;
}

} // namespace

QtWidgetPlugin::QtWidgetPlugin() = default;

QtWidgetPlugin::~QtWidgetPlugin() = default;

QStringList QtWidgetPlugin::keys() const
{
  QStringList result;
  for (PluginEntry const& entry : kPluginEntries)
    result << QString::fromLatin1(entry.key);
  return result;
}

QWidget* QtWidgetPlugin::create(QString const& key, QWidget* parent, char const* name)
{
  if (key == QLatin1String("QtCalendar"))
    return new QtCalendar(parent, name);
  if (key == QLatin1String("QtDateEdit"))
    return new QtDateEdit(parent, name, QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  if (key == QLatin1String("QtEventCalendar"))
    return new QtEventCalendar(parent, name, false);
  if (key == QLatin1String("QtEventWeek"))
    return new QtEventWeek(parent, name);
  if (key == QLatin1String("QtLineEdit"))
    return new QtLineEdit(parent, name);
  if (key == QLatin1String("QtTextEditControl"))
    return new QtTextEditControl(parent, name, QString());
  if (key == QLatin1String("QtListViewCombo"))
    return new QtListViewCombo(parent, name);
  if (key == QLatin1String("QtComboBox"))
    return new QtComboBox(parent, name);
  if (key == QLatin1String("QtListViewSig"))
    return new QtListViewSig(parent, name);
  if (key == QLatin1String("QtTimeEdit"))
    return new QtTimeEdit(parent, name);
  if (key == QLatin1String("QtXferAnimator"))
    return new QtXferAnimator(parent, name);
  return nullptr;
}

QString QtWidgetPlugin::group(QString const& key) const
{
  return findPluginEntry(key) ? QStringLiteral("Varsket Custom Widgets") : QString();
}

QIcon QtWidgetPlugin::iconSet(QString const& key) const
{
  PluginEntry const* entry = findPluginEntry(key);
  if (!entry)
    return QIcon();
  if (entry->viaImage)
    return QIcon(QPixmap::fromImage(QImage(entry->icon)));
  return QIcon(QPixmap(entry->icon));
}

QString QtWidgetPlugin::includeFile(QString const& key) const
{
  return findPluginEntry(key) ? key + QStringLiteral(".h") : QString();
}

QString QtWidgetPlugin::toolTip(QString const& key) const
{
  PluginEntry const* entry = findPluginEntry(key);
  return entry ? QString::fromLatin1(entry->toolTip) : QString();
}

QString QtWidgetPlugin::whatsThis(QString const& key) const
{
  PluginEntry const* entry = findPluginEntry(key);
  return entry ? QString::fromLatin1(entry->whatsThis) : QString();
}

bool QtWidgetPlugin::isContainer(QString const&) const
{
  return false;
}
