// Template requests: the location rewritten to the template's current name, the scrambled body of
// an imported template, and the arguments tested before anything is sent.
#include "utility/PInOut.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

TEST_F(WorkflowCentreTest, AModifiedTemplateIsNamedInItsLocationByItsCurrentName)
{
  xcptref<WorkflowProject> const project = sampleProject();
  // The new name differs from the "Old" in the locations, so a location passed on unchanged would
  // be noticed.
  modify(project)->setName("New");
  // The last part of the location is replaced by the project's name and a line feed closes the
  // result. A line feed already at the end is not taken for an empty last part, and an empty
  // location becomes just the name.
  struct Case
  {
    char const* location;
    char const* sent;
  } const cases[] = {
    {"Dept\nFolder\nOld", "&location=Dept%0AFolder%0ANew%0A"},
    {"Dept\nFolder\nOld\n", "&location=Dept%0AFolder%0ANew%0A"},
    {"Old", "&location=New%0A"},
    {"", "&location=New%0A"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.location);
    api.modifyTemplate(project, c.location, false);
    EXPECT_EQ(centre.queriesFor("modifyTemplate").back(), std::string("&function=modifyTemplate") + c.sent);
  }
  WorkflowCentreStandIn::Put const put = centre.putsFor("modifyTemplate").back();
  EXPECT_THAT(put.body, HasSubstr("\n#    ViewedStatus 2"));
  EXPECT_THAT(put.imported, HasSubstr("WorkflowProject New\n"));
}

TEST_F(WorkflowCentreTest, AnImportedTemplateMayGoScrambledWithTheCentresKey)
{
  xcptref<WorkflowProject> const project = sampleProject();
  XString plain;
  project->exportTo(plain);

  api.importProjectTemplate(project, "Dept\nWills", false, false);
  // The third argument asks for scrambling; it changes the body only and adds no pair to the
  // query.
  api.importProjectTemplate(project, "Dept\nWills", true, false);
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("importProjectTemplate");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_FALSE(puts[0].scrambled);
  XString commented(plain);
  // Applying the same commenting to the plain export gives the exact body expected, so nothing
  // else may differ.
  PInOut::CommentLine(commented, "ViewedStatus", '#');
  EXPECT_EQ(puts[0].body, commented.getConst());
  EXPECT_THAT(puts[0].imported, HasSubstr("ViewedStatus 0 (kNotViewed)"));

  // Scrambled, the viewed status is looked for in the scrambled text, so it travels.
  EXPECT_TRUE(puts[1].scrambled);
  EXPECT_THAT(puts[1].body, Not(HasSubstr("Version")));
  // Equal length shows that scrambling keeps the number of characters and that no '#' was
  // inserted.
  EXPECT_EQ(puts[1].body.size(), plain.getLength());
  EXPECT_EQ(puts[1].error, "");
  EXPECT_THAT(puts[1].imported, HasSubstr("ViewedStatus 2 (kViewed)"));
  EXPECT_THAT(puts[1].imported, HasSubstr("Draft the will"));

  // The key is a setting the centre shares.
  EXPECT_EQ(DadavediVuraraAPI::MtemplateScrambleKey, DadavediVuraraAPI::kTemplateScrambleKey);
  // The key is static and shared by all clients in the process, so it must be put back before any
  // other test scrambles a template.
  DadavediVuraraAPI::MtemplateScrambleKey = 7;
  api.importProjectTemplate(project, "Dept", true, true);
  DadavediVuraraAPI::MtemplateScrambleKey = DadavediVuraraAPI::kTemplateScrambleKey;
  WorkflowCentreStandIn::Put const rekeyed = centre.putsFor("importProjectTemplate").back();
  // The project is the same in both calls, and the changed department and flag go into the query,
  // so the bodies can differ only through the key.
  EXPECT_NE(rekeyed.body, puts[1].body);
}

TEST_F(WorkflowCentreTest, MissingTemplatesAndFoldersAreRefusedBeforeAnythingIsSent)
{
  EXPECT_EQ(thrown([&] { api.importProjectTemplate(nullptr, "Dept", false, false); }),
            "Project Template cannot be imported");
  EXPECT_EQ(thrown([&] { api.addProjectTemplate(nullptr, "Dept", false); }), "Project Template cannot be added");
  EXPECT_EQ(thrown([&] { api.modifyTemplate(nullptr, "Dept\nOld", false); }), "Project Template cannot be modified");
  // Null is refused, whereas an empty text is a valid destination and is sent as "dest=".
  EXPECT_EQ(thrown([&] { api.addTemplateFolder(nullptr, false); }), "Template Folder cannot be added");
  // Checked before the next call, which does send a request.
  EXPECT_EQ(centre.service().requestCount(), 0u);

  centre.refuse("removeTemplate", "<p>Folder not empty");
  EXPECT_EQ(thrown([&] { api.removeTemplate("Dept\nA", true, false); }), "Folder not empty");
}
