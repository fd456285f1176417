/*
 * Pins down the reflected layout of the workflow request messages: the fields each class declares,
 * their byte sizes and order, and its place in the hierarchy. A table pairs type names with class
 * descriptors; each row's fields are read through the descriptor, and an object is then made from
 * the name alone. The test ends with the default values of several messages. A field added,
 * renamed, resized or reordered in a listed class makes its row fail until the table is changed to
 * match.
 */
#include "workflow/requests/IPaddressMessages.h"
#include "workflow/requests/IndexedFindMessage.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/TaskMessages.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/TemplateSaveMessages.h"
#include "workflow/requests/WorkflowDetailsMessage.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartFieldDescriptor.h"

#include <gmock/gmock.h>

namespace
{
class WorkflowRequestSchemaTest : public WorkflowRequestTest
{
};

// "name:bytes" of each field the class declares itself, in order.
std::vector<std::string> ownFields(SmartClassDescriptor const& descriptor)
{
  std::vector<std::string> fields;
  // The callback has no captures, so the vector travels through the `void const*` argument and is
  // cast back inside. Removing const is allowed because `fields` itself is not const. The final
  // `false` leaves inherited fields out, so a class that adds none gives an empty list.
  descriptor.iterateFields(
    [](SmartFieldDescriptor const& field, void const* out) {
      static_cast<std::vector<std::string>*>(const_cast<void*>(out))
        ->push_back(field.name + ":" + std::to_string(field.size));
      // Returning true goes on to the next field.
      return true;
    },
    &fields, false);
  return fields;
}
} // namespace

TEST_F(WorkflowRequestSchemaTest, EachMemberIsMadeByNameAndDeclaresItsOwnFieldsInOrder)
{
  // Taken from sizeof because the sizes of text and reference fields depend on the platform and
  // build; the flags and numbers below have fixed sizes and are written as literals.
  std::string const text = std::to_string(sizeof(SmartString));
  std::string const reference = std::to_string(sizeof(xcptref<SmartObject>));
  struct Case
  {
    char const* type;
    SmartClassDescriptor const* descriptor;
    // Compared as a whole, so order counts. The expected names stand in alphabetical order within
    // each row. With an 8-byte reference, for example, StartProjectMessage would end in
    // "Project:8".
    std::vector<std::string> fields;
  };
  // A project ID is text in some messages and a 4-byte number in others, such as LoadTaskMessage
  // against OpenProjectsPrimaryMessage. The size in the row is what tells them apart.
  std::vector<Case> const cases = {
    {ChangePadlocksOnProjectsMessage::GetType(), &ChangePadlocksOnProjectsMessage::self_class,
     {"ProjectIDs:" + text, "TypeChange:1"}},
    {CheckForDigFileChangeMessage::GetType(), &CheckForDigFileChangeMessage::self_class, {"ProjectID:" + text}},
    {CreateRelatedFilesMessage::GetType(), &CreateRelatedFilesMessage::self_class,
     {"Active:1", "Department:" + text, "FromScratch:1", "New:1", "ProjectName:" + text, "Template:1",
      "WithinDept:1"}},
    {DeletePendingProjectsMessage::GetType(), &DeletePendingProjectsMessage::self_class, {}},
    {GetRelatedItemsLocationMessage::GetType(), &GetRelatedItemsLocationMessage::self_class,
     {"ID:" + text, "WorkflowType:1"}},
    {RebuildProjectSummariesMessage::GetType(), &RebuildProjectSummariesMessage::self_class,
     {"PadlockIDs:" + text, "ProjectIDs:" + text}},
    {StartProjectMessage::GetType(), &StartProjectMessage::self_class,
     {"Continue:1", "Department:" + text, "Project:" + reference}},
    {UpdateProjectDetailsMessage::GetType(), &UpdateProjectDetailsMessage::self_class, {"ProjectID:" + text}},
    {NewTemplateMessage::GetType(), &NewTemplateMessage::self_class,
     {"CheckName:1", "Continue:1", "Destination:" + text, "ObjectName:" + text, "OrigProjectName:" + text,
      "Project:" + reference, "WithinDept:1"}},
    {ModifyTemplateMessage::GetType(), &ModifyTemplateMessage::self_class,
     {"CheckName:1", "Continue:1", "Department:" + text, "Destination:" + text, "ObjectName:" + text,
      "OrigProjectName:" + text, "Project:" + reference, "ProjectName:" + text, "WithinDept:1"}},
    {InsertTemplateMessage::GetType(), &InsertTemplateMessage::self_class,
     {"IsInVendor:1", "Location:" + text, "Move:1", "Origin:" + text, "Shared:1", "WillBeInVendor:1"}},
    {RemoveTemplateMessage::GetType(), &RemoveTemplateMessage::self_class,
     {"ClearProjectClipboard:1", "Folder:1", "Location:" + text, "Vendor:1"}},
    {ImportTemplateMessage::GetType(), &ImportTemplateMessage::self_class,
     {"Destination:" + text, "Obfuscate:1", "Template:" + reference, "Vendor:1"}},
    {LoadTemplateMessage::GetType(), &LoadTemplateMessage::self_class,
     {"Location:" + text, "Pending:1", "TemplateName:" + text, "Vendor:1"}},
    {LoadTaskMessage::GetType(), &LoadTaskMessage::self_class,
     {"Assigned:1", "ID:4", "ProjectID:" + text, "ReadOnly:1"}},
    {LaunchActionsMessage::GetType(), &LaunchActionsMessage::self_class, {"ID:4"}},
    {GetWorkflowDetailsMessage::GetType(), &GetWorkflowDetailsMessage::self_class,
     {"CanceledRequest:1", "Details:1", "ProjectID:4", "TaskID:4"}},
    {GetResourcesForProjectMessage::GetType(), &GetResourcesForProjectMessage::self_class, {"ProjectID:" + text}},
    {OpenProjectsPrimaryMessage::GetType(), &OpenProjectsPrimaryMessage::self_class, {"ProjectID:4"}},
    {IndexedFindMessage::GetType(), &IndexedFindMessage::self_class, {"ClassMask:2", "SearchWords:" + text}},
    {GetIPaddressesMessage::GetType(), &GetIPaddressesMessage::self_class, {}},
    {UpdateIPaddressesMessage::GetType(), &UpdateIPaddressesMessage::self_class, {"Addresses:" + reference}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ownFields(*c.descriptor), c.fields);
    // Opened for each row, before the object is made, and held until the row's checks are done.
    SmartTransaction making(session);
    xcptref<SmartObject> const made = SmartObject::CreateOfType(c.type);
    // Stops the test when the name yields no object, as the checks below dereference it.
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isOfType(c.type));
    // isOfType() matches the exact class, so it denies the base, while isDerivedFrom() accepts
    // both the class itself and its ancestors.
    EXPECT_FALSE(made->isOfType(QtRequestMessage::GetType()));
    EXPECT_TRUE(made->isDerivedFrom(c.type));
    for (char const* base : {"QtRequestMessage", "RequestMessage", "Message"})
      EXPECT_TRUE(made->isDerivedFrom(base)) << base;
  }
  // Defaults the windows rely on.
  xcptref<CreateRelatedFilesMessage> const related(make<CreateRelatedFilesMessage>(nullptr, 1027));
  // Read from messages made with no window and just an event number, so these values come from
  // construction and not from a setter.
  EXPECT_TRUE(related->isWithinDept());
  EXPECT_FALSE(related->isNew());
  xcptref<GetRelatedItemsLocationMessage> const location(make<GetRelatedItemsLocationMessage>(nullptr, 1028));
  // A request that doesn't set the kind of item asks about a task.
  EXPECT_EQ(location->getWorkflowType(), ProgressNote::kTaskType);
  xcptref<LoadTaskMessage> const task(make<LoadTaskMessage>(nullptr, 1031));
  EXPECT_TRUE(task->isAssigned());
  EXPECT_FALSE(task->isReadOnly());
  xcptref<NewTemplateMessage> const newTemplate(make<NewTemplateMessage>(nullptr, 1034));
  EXPECT_TRUE(newTemplate->isWithinDept());
  xcptref<ModifyTemplateMessage> const changed(make<ModifyTemplateMessage>(nullptr, 1038));
  EXPECT_TRUE(changed->isWithinDept());
  xcptref<IndexedFindMessage> const find(make<IndexedFindMessage>(nullptr, 1002));
  // Without further settings a find covers digital items alone, has no words, and carries no
  // contact list child that would limit it.
  EXPECT_EQ(find->getClassMask(), IndexedFindMessage::kDigitalItems);
  EXPECT_TRUE(find->getSearchWords().isEmpty());
  EXPECT_FALSE(find->getChildWithName(IndexedFindMessage::kContactIDs));
  xcptref<UpdateIPaddressesMessage> const update(make<UpdateIPaddressesMessage>(nullptr, 1002));
  // The reference starts out null, so a caller must supply the addresses before sending.
  EXPECT_FALSE(update->getAddresses());
}
