// The action that announces itself: its name first, then itself, and only when made to announce.
#include "controls/QtAction.h"

#include "tests/support/WidgetTestSupport.h"

#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(QtActionTest, AnActivatedActionAnnouncesItsNameThenItself)
{
  ensureWidgetApplication();
  QObject owner;
  std::vector<std::string> heard;
  auto listen = [&heard](QtAction* action) {
    QObject::connect(action, qOverload<QString const&>(&QtAction::actionActivated),
                     [&heard](QString const& name) { heard.push_back("name " + name.toStdString()); });
    QObject::connect(action, qOverload<QtAction*>(&QtAction::actionActivated),
                     [&heard](QtAction* self) { heard.push_back("action " + self->objectName().toStdString()); });
  };

  auto* const named = new QtAction(QStringLiteral("R&D.doc"), QIcon(), QStringLiteral("R&&D.doc"), QKeySequence(),
                                   &owner, "R&D.doc", false);
  listen(named);
  named->trigger();
  EXPECT_EQ(heard, (std::vector<std::string>{"name R&D.doc", "action R&D.doc"}));
  EXPECT_EQ(named->text().toStdString(), "R&&D.doc");
  EXPECT_EQ(named->toolTip().toStdString(), "R&D.doc");
  EXPECT_EQ(named->parent(), &owner);

  heard.clear();
  auto* const plain = new QtAction(&owner, "plain", true);
  listen(plain);
  plain->trigger();
  EXPECT_TRUE(heard.empty()) << "a plain action is announced only by hand";
  EXPECT_TRUE(plain->isChecked());
  plain->onActivated();
  EXPECT_EQ(heard, (std::vector<std::string>{"name plain", "action plain"}));
}

} // namespace
