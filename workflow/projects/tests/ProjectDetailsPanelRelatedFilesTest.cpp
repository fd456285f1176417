// The project details panel's related-files folder: the check of a template's folder against its
// place in the template tree.
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProjectDetailsPanelRelatedFilesTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    panel.reset();
    ProjectsTest::TearDown();
  }

  ProjectDetailsPanel& make(bool templateMode, bool existing, unsigned char rights = 0)
  {
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), templateMode, false, nullptr, existing,
                                                  rights, false);
    return *panel;
  }

  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsPanelRelatedFilesTest, ATemplatesFolderMustShareTheFirstAndLastBranchOfItsLocation)
{
  ProjectDetailsPanel& details = make(true, false);
  struct Case
  {
    char const* location;
    char const* path;
    bool valid;
  };
  for (Case const& one : {
         Case{"Sales\nLetters\nOffer", "Templates~Sales~Offer", true},
         Case{"Sales\nLetters\nOffer", "VendorTemplates~Sales~Letters~Offer", true},
         Case{"Sales\nLetters\nOffer", "Templates~Support~Offer", false},
         Case{"Sales\nLetters\nOffer", "Templates~Sales~Letter", false},
         Case{"Sales\nLetters\nOffer\n\n", "Templates~Sales~Offer", true}, // trailing lines are no branches
         Case{"Offer", "Templates~Offer", true},
         Case{"Sales\nOffer", "", false},
         Case{"Sales\nOffer", nullptr, false},
         Case{"Sales\nOffer", "Sales~Offer", false}, // the tree's own branch goes first
         Case{"", "Templates~Anything~At~All", true},
         Case{"\n\n", nullptr, true},
       }) {
    details.setLocation(one.location);
    EXPECT_EQ(details.validateDigTemplateInfo(one.path), one.valid)
      << '"' << one.location << "\" against " << (one.path ? one.path : "(null)");
  }
}

} // namespace
