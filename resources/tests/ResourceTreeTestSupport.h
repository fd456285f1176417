#pragma once
// What the resource manager's widget tests share: jo's resource cache filled through the real round
// trip with the stand-in post office and resource centre, offscreen widgets, and the drags the
// views start, caught without running a drag loop.
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include "resources/DragStarter.h"
#include "resources/QtUriDrag.h"

#include "platform/modal/ModalQuestion.h"
#include "session/tests/SessionTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QMimeData>
#include <QPixmap>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class ResourceWidgetTest : public ResourceCacheTest
{
protected:
  ResourceWidgetTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    ResourceCacheTest::SetUp();
    ProgramDatabase::use(&session);
    DragStarter::Set([this](QWidget* source, QMimeData* data, QPixmap const& pixmap) {
      drags.emplace_back(data);
      dragSources.push_back(source);
      dragPixmaps.push_back(pixmap);
    });
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    DragStarter::Set(nullptr);
    ProgramDatabase::use(nullptr);
    MemberProfileState::reset();
    ResourceCacheTest::TearDown();
  }

  // jo's cache filled with that office (the office of Tax and Estates, Everyone and Partners by
  // default).
  void fillCache(std::string const& tree = office())
  {
    answer(tree);
    startCache();
    deliverWatch();
    ASSERT_TRUE(ResourceCache::Get().hasData());
  }

  // The entries of the last drag started, read under its own type.
  QStringList lastDragEntries() const
  {
    QStringList entries;
    if (auto const* const drag = drags.empty() ? nullptr : dynamic_cast<QtUriDrag const*>(drags.back().get()))
      QtUriDrag::decodeToUnicodeUris(drag, entries, drag->mimeType());
    return entries;
  }

  std::vector<AskedQuestion> asked;
  std::vector<std::unique_ptr<QMimeData>> drags;
  std::vector<QWidget*> dragSources;
  std::vector<QPixmap> dragPixmaps;
};
