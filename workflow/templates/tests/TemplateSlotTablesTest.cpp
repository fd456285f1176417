// The template windows' slot tables as Qt's meta-objects give them, each meta-object found by its
// class name once the library is loaded.
#include "workflow/templates/ActionSelectorPanelBase.h"
#include "workflow/templates/ManageFormsDlgBase.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/NewFolderDlgBase.h"

#include <QDialog>
#include <QMetaMethod>
#include <QMetaType>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of a slot table. The signature is Qt's normalized form, with parameter types but no
// names or spaces, so expected values must be written that way.
struct Slot
{
  std::string signature;
  QMetaMethod::Access access;
};

// Lets whole tables be compared as vectors, which makes the order of the slots and their access
// count as well as their names.
bool operator==(Slot const& a, Slot const& b)
{
  return a.signature == b.signature && a.access == b.access;
}

// GoogleTest finds this function by the type of its argument and uses it to show a readable
// signature and access when two tables differ.
void PrintTo(Slot const& slot, std::ostream* out)
{
  *out << slot.signature << (slot.access == QMetaMethod::Public ? " public" : slot.access == QMetaMethod::Protected ? " protected" : " private");
}

// Starts at methodOffset(), so only methods the class declares itself are listed and inherited
// slots are left out. The order is that of the meta-object, and signals and other methods are
// skipped.
std::vector<Slot> slotsOf(QMetaObject const* meta)
{
  std::vector<Slot> found;
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    if (meta->method(i).methodType() == QMetaMethod::Slot)
      found.push_back({meta->method(i).methodSignature().toStdString(), meta->method(i).access()});
  return found;
}

QMetaObject const* byName(char const* className)
{
  // Qt registers a QObject class under its pointer type, hence the added "*": "ActionSelectorDlg"
  // is looked up as "ActionSelectorDlg*". A name that is not registered gives a null meta-object,
  // so callers assert the result before using it.
  return QMetaType::fromName((std::string(className) + "*").c_str()).metaObject();
}

constexpr QMetaMethod::Access kPublic = QMetaMethod::Public;

TEST(TemplateSlotTablesTest, EachWindowDeclaresItsSlotsInTheTabledOrder)
{
  struct Case
  {
    char const* className;
    char const* base;
    std::vector<Slot> expected;
  };
  // The rows must stand in the order in which the classes declare their slots. Moving a slot in a
  // header or changing its access makes the comparison fail, even if nothing else changes.
  std::vector<Case> const cases = {
    {"ActionSelectorDlg", "ActionSelectorDlgBase",
     {{"ActionSelectorCancelClicked()", kPublic}, {"ActionSelectorHelpClicked()", kPublic},
      {"ActionSelectorOkClicked()", kPublic}}},
    {"ModifyTemplatesDlg", "ModifyTemplatesDlgBase",
     {{"accept()", QMetaMethod::Private},
      {"reject()", QMetaMethod::Private},
      {"event(QEvent*)", kPublic},
      {"ModifyTemplatesCancelClicked()", kPublic},
      {"modifyTemplatesHelpClicked()", kPublic},
      {"ProjectTemplatesOKclicked()", kPublic}}},
    {"NewFolderDlgBase", "QDialog",
     {{"newFolderCancelClicked()", kPublic},
      {"newFolderHelpClicked()", kPublic},
      {"newFolderOKclicked()", kPublic},
      {"languageChange()", QMetaMethod::Protected}}},
    {"ManageFormsDlgBase", "QDialog", {{"languageChange()", QMetaMethod::Protected}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.className);
    QMetaObject const* const meta = byName(c.className);
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->className(), c.className);
    EXPECT_STREQ(meta->superClass()->className(), c.base);
    EXPECT_EQ(slotsOf(meta), c.expected);
    // The class's own methods must be exactly as many as the expected slots. For NewFolderDlgBase
    // that is four, so a signal or an invokable method added there would make five and fail,
    // although slotsOf would not list it.
    EXPECT_EQ(meta->methodCount() - meta->methodOffset(), int(c.expected.size())) << "signals or other methods";
    // Equal numbers mean that the class adds no properties to those it inherits.
    EXPECT_EQ(meta->propertyCount(), meta->propertyOffset());
  }
}

TEST(TemplateSlotTablesTest, TheActionEditorPanelsTableStartsWithItsEventHandler)
{
  QMetaObject const* const meta = byName("ActionSelectorPanel");
  ASSERT_NE(meta, nullptr);
  EXPECT_TRUE(meta->inherits(&ActionSelectorPanelBase::staticMetaObject));
  EXPECT_TRUE(meta->inherits(&QWidget::staticMetaObject));
  std::vector<Slot> const table = slotsOf(meta);
  // This stops the test on a wrong size, because the loop below indexes the expected list of 36
  // names by the position in the table.
  ASSERT_EQ(table.size(), 36u);
  std::vector<std::string> const expected = {
    "event(QEvent*)",
    "ActionOpenBrowseAppClicked()",
    "ActionOpenBrowseDataFileClicked()",
    "ActionSelectorDeliveryIndividualsButtonClicked()",
    "actionSelectorDeliveryIndivSenderButtonClicked()",
    "ActionSelectorDeliveryProjectTaskButtonClicked()",
    "actionSelectorDeliveryProjectTaskSenderButtonClicked()",
    "ActionSelectorOpenCopyClicked()",
    "ActionSelectorOpenCutClicked()",
    "ActionSelectorOpenInsertClicked()",
    "ActionSelectorOpenPasteClicked()",
    "ActionTabCurrentChanged(QWidget*)",
    "AfterEveryComboActivated(int)",
    "AfterEveryTimeComboActivated(int)",
    "CmdLineSelectionChanged()",
    "onContactSelected(SmartRef)",
    "onFoldersLoaded()",
    "RadioAfterEveryClicked()",
    "RadioDeliveryIndividualsClicked()",
    "radioDeliveryIndividualsSenderClicked()",
    "RadioDeliveryProjectOrTaskClicked()",
    "radioDeliveryProjectOrTaskSenderClicked()",
    "RadioDeliveryStatusNeitherClicked()",
    "RadioDeliveryStatusUponCompletionClicked()",
    "RadioDeliveryStatusCloseImmediatelyClicked()",
    "RadioDoubleClickedClicked()",
    "RadioImmediatelyClicked()",
    "RadioOnClicked()",
    "RadioOpenLaunchDataFileClicked()",
    "RadioOpenRunAppClicked()",
    "RadioUponCompletionClicked()",
    "RadioButtonUponCriticalErrorClicked()",
    "selectAnIndividualButtonClicked()",
    "selectAnIndividualClicked()",
    "selectDepartmentGroupClicked()",
    "selectSameAsThisProjectClicked()",
  };
  for (size_t i = 0; i < table.size(); ++i) {
    // The message gives the position counted from one, so a slot that was inserted or moved shows
    // up at the first row that no longer matches.
    EXPECT_EQ(table[i].signature, expected[i]) << i + 1;
    EXPECT_EQ(table[i].access, kPublic) << expected[i];
  }
}

} // namespace
