// The key table that offers the controls to a form designer.
#include "controls/QtDateEdit.h"
#include "controls/QtWidgetPlugin.h"

#include "utility/PTime.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace
{

TEST(WidgetPluginTable, EveryKeyMakesItsControlAndAnswersItsTexts)
{
  ensureWidgetApplication();
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  PTime::SetClockOverride(QDateTime(QDate(2007, 11, 22), QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
  QtWidgetPlugin plugin;
  QStringList const expected{"QtCalendar",      "QtDateEdit", "QtEventCalendar", "QtEventWeek",
                             "QtLineEdit",      "QtTextEditControl", "QtListViewCombo", "QtComboBox",
                             "QtListViewSig",   "QtTimeEdit", "QtXferAnimator"};
  ASSERT_EQ(plugin.keys(), expected);

  QWidget box;
  auto* grid = new QGridLayout(&box);
  int row = 0;
  for (QString const& key : expected)
  {
    SCOPED_TRACE(key.toStdString());
    QWidget* control = plugin.create(key, &box, "mControl");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parent(), &box);
    // The control is of the key's class (not every control has a meta-object of its own).
    EXPECT_NE(std::string(typeid(*control).name()).find(key.toStdString()), std::string::npos);
    EXPECT_EQ(plugin.group(key), QStringLiteral("Varsket Custom Widgets"));
    EXPECT_EQ(plugin.includeFile(key), key + QStringLiteral(".h"));
    EXPECT_FALSE(plugin.toolTip(key).isEmpty());
    EXPECT_FALSE(plugin.whatsThis(key).isEmpty());
    EXPECT_FALSE(plugin.isContainer(key));
    QIcon const icon = plugin.iconSet(key);
    ASSERT_FALSE(icon.isNull());
    QSize const size = icon.availableSizes().value(0);
    EXPECT_EQ(size, key == QLatin1String("QtTimeEdit") ? QSize(20, 22) : QSize(22, 22));
    auto* picture = new QLabel(&box);
    picture->setPixmap(icon.pixmap(size));
    grid->addWidget(picture, row, 0);
    grid->addWidget(new QLabel(plugin.toolTip(key), &box), row, 1);
    grid->addWidget(control, row++, 2);
  }
  EXPECT_EQ(plugin.toolTip(QStringLiteral("QtEventWeek")), QStringLiteral("Weekly Calendar (with events)"));
  EXPECT_EQ(plugin.whatsThis(QStringLiteral("QtXferAnimator")),
            QStringLiteral("A customized widget to animate client-server transfer progress."));
  EXPECT_EQ(plugin.includeFile(QStringLiteral("QtEventWeek")), QStringLiteral("QtEventWeek.h"));
  // A Designer-placed date entry starts at today.
  EXPECT_EQ(box.findChild<QtDateEdit*>()->date(), QDate(2007, 11, 22));
  box.resize(700, 900);
  box.show();
  saveScreenshot(box, "widget-box");

  for (QString const& other : {QStringLiteral("qtcalendar"), QStringLiteral("QTEVENTWEEK"), QStringLiteral("QLabel"),
                               QString()})
  {
    SCOPED_TRACE(other.toStdString());
    EXPECT_EQ(plugin.create(other, &box, "mOther"), nullptr);
    EXPECT_TRUE(plugin.group(other).isNull());
    EXPECT_TRUE(plugin.includeFile(other).isNull());
    EXPECT_TRUE(plugin.toolTip(other).isNull());
    EXPECT_TRUE(plugin.whatsThis(other).isNull());
    EXPECT_TRUE(plugin.iconSet(other).isNull());
    EXPECT_FALSE(plugin.isContainer(other));
  }
  PTime::ClearClockOverride();
  ::unsetenv("TZ");
  ::tzset();
}

} // namespace
