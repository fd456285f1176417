/*
 * Answers a form designer's questions about the one widget this library offers. keys names it, and
 * the designer hands that key back to the other methods: those that depend on it go through
 * isOurs, so a foreign key yields null or an empty string, while the icon and the container answer
 * ignore the key. The two exported C functions stand outside the class and need no plug-in object.
 */
#include "chart3d/QtPerformanceGraphPlugin.h"

#include "chart3d/QtPerformanceGraph.h"

#include <QPixmap>

namespace
{
constexpr char const* kKey = "QtPerformanceGraph";

// Eight colours: the letters P and G in dark blue on white inside a dark frame.
char const* const kPerformanceGraphXpm[] = {
  "22 22 8 1",
  ". c None",
  "# c #202020",
  "w c #FFFFFF",
  "b c #102A70",
  "g c #C0C0C0",
  "l c #5070B0",
  "d c #606060",
  "s c #E8E8E8",
  "......................",
  ".####################.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".#wbbbbbwwwwwbbbbbww#.",
  ".#wbbwwbbwwwbbwwwbbw#.",
  ".#wbbwwbbwwwbbwwwwww#.",
  ".#wbbwwbbwwwbbwwwwww#.",
  ".#wbbbbbwwwwbbwwwwww#.",
  ".#wbbwwwwwwwbbwbbbbw#.",
  ".#wbbwwwwwwwbbwwwbbw#.",
  ".#wbbwwwwwwwbbwwwbbw#.",
  ".#wbbwwwwwwwbbwwwbbw#.",
  ".#wbbwwwwwwwwbbbbbww#.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".#wsssssssssssssssss#.",
  ".#wglllllllllllllldw#.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".#wwwwwwwwwwwwwwwwww#.",
  ".####################.",
  "......................",
};

bool isOurs(QString const& key)
{
  return key == QLatin1String(kKey);
}
} // namespace

QtPerformanceGraphPlugin::QtPerformanceGraphPlugin() = default;

QtPerformanceGraphPlugin::~QtPerformanceGraphPlugin() = default;

QStringList QtPerformanceGraphPlugin::keys() const
{
  return {QString::fromLatin1(kKey)};
}

QWidget* QtPerformanceGraphPlugin::create(QString const& key, QWidget* parent, char const* name)
{
  return isOurs(key) ? new QtPerformanceGraph(parent, name) : nullptr;
}

QString QtPerformanceGraphPlugin::group(QString const& key) const
{
  return isOurs(key) ? QStringLiteral("Varsket Custom Widgets") : QString();
}

// The picture is built from the XPM text anew on each call; QPixmap needs a running GUI
// application.
QIcon QtPerformanceGraphPlugin::iconSet(QString const&) const
{
  return QIcon(QPixmap(kPerformanceGraphXpm));
}

QString QtPerformanceGraphPlugin::includeFile(QString const& key) const
{
  return isOurs(key) ? QStringLiteral("QtPerformanceGraph.h") : QString();
}

QString QtPerformanceGraphPlugin::toolTip(QString const& key) const
{
  return isOurs(key) ? QStringLiteral("Performance Graph") : QString();
}

QString QtPerformanceGraphPlugin::whatsThis(QString const& key) const
{
  return isOurs(key) ? QStringLiteral("A widget for an OpenGL rendered Performance Graph") : QString();
}

bool QtPerformanceGraphPlugin::isContainer(QString const&) const
{
  return false;
}

// C linkage keeps the symbol unmangled, so a loader can look it up by its plain name.
extern "C" QObject* ucm_instantiate()
{
  return new QtPerformanceGraphPlugin();
}

extern "C" char const* qt_ucm_query_verification_data()
{
  // Adjacent string literals join into one constant, so the caller gets static text and must not
  // free it; the build key is the compiler's own version string.
  return "pattern=VESK_PLUGIN_VERIFICATION_DATA\nversion=" QT_VERSION_STR "\nbuildkey=" __VERSION__ "\n";
}
