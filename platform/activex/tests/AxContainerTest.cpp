// The container over a control of the test's own: method texts, values, sub-objects, properties,
// failures, and the null container of an unknown class.
#include "platform/activex/AxControl.h"
#include "platform/activex/AxControlError.h"
#include "platform/activex/AxControlRegistry.h"
#include "platform/activex/AxObject.h"
#include "platform/activex/AxWidget.h"
#include "platform/activex/IDispatch.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QMetaType>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

constexpr char const* kEchoId = "{0f3c1e2a-7d55-4c1b-9a1e-5b7f3f0e6a11}";

struct Heard
{
  QByteArray name;
  QByteArray signature;
  QVariantList values;
};

// Answers every call with its first value and keeps what it heard; "Fail" fails, "Missing" is no member.
class EchoControl : public AxControl
{
public:
  explicit EchoControl(std::vector<Heard>& heard) : heard(heard) {}

  QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) override
  {
    heard.push_back({name, signature, values});
    if (name == "Fail")
      throw AxControlError{42, QStringLiteral("Echo"), QStringLiteral("it failed"), QStringLiteral("echo.hlp")};
    if (name == "Missing")
      return QVariant();
    return values.isEmpty() ? QVariant(0) : values.front();
  }

  std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const&) override
  {
    return name == "Child" ? std::make_shared<EchoControl>(heard) : nullptr;
  }

  QVariant property(QByteArray const& name) override { return name == "Answer" ? QVariant(7) : QVariant(); }

  bool setProperty(QByteArray const& name, QVariant const& value) override
  {
    heard.push_back({name, QByteArray("set"), {value}});
    return true;
  }

  QWidget* createView(QWidget* host) override { return new QLabel(QStringLiteral("echo view"), host); }

  QList<QByteArray> propertyNames() override { return {"Answer", "Class", "Name"}; }

  std::vector<Heard>& heard;
};

class AxContainerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    AxControlRegistry::Register(QString::fromLatin1(kEchoId), [this] { return std::make_shared<EchoControl>(heard); });
  }

  void TearDown() override { AxControlRegistry::Register(QString::fromLatin1(kEchoId), {}); }

  std::vector<Heard> heard;
};

TEST_F(AxContainerTest, MethodTextsAreNormalisedAndTakeTheirValuesOrCarryThemWritten)
{
  AxObject object(QString::fromLatin1(kEchoId).toUpper(), nullptr);
  ASSERT_FALSE(object.isNull());
  EXPECT_EQ(object.dynamicCall("Open(const QString &, const QString &)", QStringLiteral("a.pdf"), QString(), 9),
            QVariant(QStringLiteral("a.pdf")));
  object.dynamicCall("PageCount");
  object.dynamicCall("RotatePage(5, -90)");
  object.dynamicCall("StartPrint(\"Vesk, Digital\", 0)");
  object.dynamicCall("InsertChild(int, const QString &, const QString &, IDispatch **)", 1, QStringLiteral("t"),
                     QString(), QVariant::fromValue<IDispatch**>(nullptr));
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[0].signature, "Open(QString,QString)");
  EXPECT_EQ(heard[0].values.size(), 2);
  EXPECT_EQ(heard[1].name, "PageCount");
  EXPECT_EQ(heard[1].signature, "PageCount()");
  EXPECT_TRUE(heard[1].values.isEmpty());
  EXPECT_EQ(heard[2].name, "RotatePage");
  EXPECT_TRUE(heard[2].signature.isEmpty());
  EXPECT_EQ(heard[2].values, (QVariantList{5, -90}));
  EXPECT_EQ(heard[3].values, (QVariantList{QStringLiteral("Vesk, Digital"), 0}));
  EXPECT_EQ(heard[4].signature, "InsertChild(int,QString,QString,IDispatch**)");
  EXPECT_TRUE(QMetaType::fromName("IDispatch**").isValid());
  // A text that is no method text reaches no control.
  EXPECT_FALSE(object.dynamicCall("Broken(1, int)").isValid());
  EXPECT_FALSE(object.dynamicCall("(1)").isValid());
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(AxContainerTest, FailuresAreSignalledAndGiveEmptyValuesAsDoMissingMembers)
{
  AxObject object(QString::fromLatin1(kEchoId), nullptr);
  std::vector<QStringList> reported;
  QObject::connect(&object, &AxObject::exception, [&](int code, QString const& source, QString const& description, QString const& help) {
    reported.push_back({QString::number(code), source, description, help});
  });
  EXPECT_FALSE(object.dynamicCall("Fail(int)", 1).isValid());
  EXPECT_FALSE(object.dynamicCall("Missing").isValid());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], (QStringList{"42", "Echo", "it failed", "echo.hlp"}));

  // A sub-object is a child of the object asked, and its failures are reported by that object too.
  AxObject* const child = object.querySubObject("Child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent(), &object);
  child->dynamicCall("Fail");
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_EQ(object.querySubObject("Nothing"), nullptr);
  EXPECT_EQ(object.property("Answer"), QVariant(7));
  EXPECT_FALSE(object.property("Unknown").isValid());
}

TEST_F(AxContainerTest, AnUnknownClassGivesANullContainerWhoseCallsAreEmpty)
{
  AxWidget widget(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(widget.control().isEmpty());
  EXPECT_FALSE(widget.dynamicCall("PageCount").isValid());
  EXPECT_EQ(widget.querySubObject("Child"), nullptr);
  EXPECT_FALSE(widget.property("Answer").isValid());
  EXPECT_FALSE(widget.setProperty("Answer", 1));
  EXPECT_EQ(widget.view(), nullptr);
}

TEST_F(AxContainerTest, AWidgetShowsItsControlsViewAndKeepsTheControlForTheSameClass)
{
  AxWidget widget;
  ASSERT_TRUE(widget.setControl(QString::fromLatin1(kEchoId)));
  ASSERT_NE(widget.view(), nullptr);
  EXPECT_TRUE(widget.setProperty("Zoom", 2));
  QWidget* const view = widget.view();
  EXPECT_TRUE(widget.setControl(QString::fromLatin1(kEchoId)));
  EXPECT_EQ(widget.view(), view);
  widget.resize(200, 80);
  widget.show();
  saveScreenshot(widget, "echo");
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(heard.back().signature, "set");
  EXPECT_FALSE(widget.setControl(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
  EXPECT_EQ(widget.view(), nullptr);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(AxContainerTest, EventsReachEveryContainerOfTheControlByTheirNormalisedSignature)
{
  auto const control = std::make_shared<EchoControl>(heard);
  AxObject first(control, nullptr);
  std::vector<QString> signatures;
  QObject::connect(&first, &AxObject::signal, [&](QString const& signature, QVariantList& values) {
    signatures.push_back(signature);
    values[1] = true;
  });
  QVariantList values{QVariant::fromValue<IDispatch*>(nullptr), false};
  {
    AxObject second(control, nullptr);
    int heardBySecond = 0;
    QObject::connect(&second, &AxObject::signal, [&](QString const&, QVariantList&) { ++heardBySecond; });
    control->fireEvent("Click(IDispatch *, bool &)", values);
    EXPECT_EQ(heardBySecond, 1);
  }
  // The container that went hears nothing more.
  control->fireEvent("ItemRemove()", values);
  EXPECT_EQ(signatures, (std::vector<QString>{"Click(IDispatch*,bool&)", "ItemRemove()"}));
  EXPECT_EQ(values[1], QVariant(true));
  first.clear();
  control->fireEvent("ItemRemove()", values);
  EXPECT_EQ(signatures.size(), 2u);
}

TEST_F(AxContainerTest, ADetachedSubObjectOutlivesItsContainerAndPropertyNamesComeInOrder)
{
  auto* const container = new AxObject(QString::fromLatin1(kEchoId), nullptr);
  EXPECT_EQ(container->propertyNames(), (QList<QByteArray>{"Answer", "Class", "Name"}));
  AxObject* const kept = container->querySubObject("Child");
  AxObject* const other = container->querySubObject("Child");
  ASSERT_NE(kept, nullptr);
  int reported = 0;
  QObject::connect(container, &AxObject::exception, [&] { ++reported; });
  kept->dynamicCall("Fail");
  container->removeChild(kept);
  kept->dynamicCall("Fail");
  EXPECT_EQ(reported, 1) << "a detached sub-object's failures are its own";
  AxObject stranger;
  container->removeChild(&stranger);
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(other->parent(), container);
  QPointer<AxObject> const watched(other);
  delete container;
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(kept->property("Answer"), QVariant(7));
  delete kept;
  EXPECT_TRUE(AxObject().propertyNames().isEmpty());
}

TEST_F(AxContainerTest, AProgramIdNamesTheClassUntilItIsRemoved)
{
  AxControlRegistry::RegisterProgId(QStringLiteral("Echo.Application"), QString::fromLatin1(kEchoId));
  EXPECT_EQ(AxControlRegistry::ClassIdOf(QStringLiteral("echo.application")), QString::fromLatin1(kEchoId));
  AxObject object(QStringLiteral("Echo.Application"), nullptr);
  EXPECT_FALSE(object.isNull());
  AxControlRegistry::RegisterProgId(QStringLiteral("Echo.Application"), QString());
  EXPECT_TRUE(AxControlRegistry::ClassIdOf(QStringLiteral("Echo.Application")).isEmpty());
  EXPECT_TRUE(AxObject(QStringLiteral("Echo.Application"), nullptr).isNull());
}

} // namespace
