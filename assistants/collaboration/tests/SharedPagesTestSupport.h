#pragma once
// What the tests of the shared pages and dialogs share: the member "jo" on a private Marlobase2 made
// the program's database, the boxes answered and recorded in the user's place, and the dialogs run
// through the modal hook.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XStringList.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The next dialogs run modally are handed to act, one each, in order; a dialog left open is rejected.
inline void answerDialogs(std::vector<std::function<void(QDialog&)>> acts)
{
  auto queue = std::make_shared<std::vector<std::function<void(QDialog&)>>>(std::move(acts));
  ModalQuestion::SetDialogAnswerer([queue](QDialog& dialog) {
    if (queue->empty()) {
      dialog.reject();
      return;
    }
    auto const act = queue->front();
    queue->erase(queue->begin());
    act(dialog);
  });
}

// The plug-in's pictures, served as while the module is loaded, for the life of a fixture.
struct PluginPicturesServed
{
  PluginPicturesServed() { initEmbeddedImages(); }
  ~PluginPicturesServed() { cleanupEmbeddedImages(); }
  PluginPicturesServed(PluginPicturesServed const&) = delete;
  PluginPicturesServed& operator=(PluginPicturesServed const&) = delete;
};

class SharedPagesTest : public MemberStateTest
{
protected:
  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    MemberStateTest::TearDown();
  }

  // The texts of the boxes shown, in order.
  std::vector<std::string> askedTexts() const
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      texts.push_back(question.caption + " " + question.text);
    return texts;
  }

  PluginPicturesServed pictures;

  static std::vector<std::string> textsOf(XStringList const& list)
  {
    std::vector<std::string> texts;
    for (MeatIter it = list.getFirstHook(); !it.isNull();)
      texts.emplace_back(list.getNext(it));
    return texts;
  }
};
