#pragma once
// What the tests of the digital file views' rows share: documents, folders, filed e-mail and
// recycle-bin entries made in memory as the store's listings hold them, a shown view of the
// member jo (whose column settings live in the test's database), and the texts of its rows.
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "session/Message.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include <QApplication>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

inline std::string utf8(QString const& text)
{
  return text.toUtf8().toStdString();
}

// A document named in its folder's list (its object name) with these values.
inline xcptref<SmartObject> documentNamed(char const* objectName, char const* filer, uint64_t size = 0,
                                          uint32_t modified = 0)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->setName(objectName);
  if (filer)
    modify(item)->setValue(DigitalItem::kFiler, filer);
  modify(item)->setValue(DigitalItem::kSize, size);
  modify(item)->setValue(DigitalItem::kModified, modified);
  return xcptref<SmartObject>(item);
}

inline xcptref<SmartObject> folderNamed(char const* objectName, uint64_t size = 0)
{
  xcptref<DigitalFolder> const folder(new DigitalFolder());
  modify(folder)->setName(objectName);
  modify(folder)->setValue(DigitalFolder::kSize, size);
  return xcptref<SmartObject>(folder);
}

inline xcptref<SmartObject> emailNamed(char const* subject, char const* from, char const* to, uint32_t sent)
{
  xcptref<DigitalMessage> const message(new DigitalMessage());
  modify(message)->setName(subject);
  modify(message)->setValue(DigitalItem::kMIMEtype, DigitalMessage::kMIMEdigitalMessage);
  modify(message)->setValue(Message::kSubject, subject);
  modify(message)->setValue(Message::kFrom, from);
  modify(message)->setValue(Message::kTo, to);
  modify(message)->setValue(Message::kDateTimeSent, sent);
  return xcptref<SmartObject>(message);
}

// An entry of the recycle bin: a plain object with the deleted object's name and place.
inline xcptref<SmartObject> binEntry(char const* name, char const* location, uint32_t type = DigitalItem::kBinTypeItem)
{
  xcptref<SmartObject> const entry(new SmartObject());
  if (name)
    modify(entry)->setValue(DigitalItem::kItemName, name);
  if (location)
    modify(entry)->setValue(DigitalItem::kOriginalLocation, location);
  modify(entry)->setValue(DigitalItem::kBinItemType, type);
  return entry;
}

class RowTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    DigitalFileListViewItem::MnameFormat = "#LastName#, #FirstName#";
  }

  void TearDown() override
  {
    view.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DigitalFileListViewItem::MnameFormat = "";
    DigitalFileListViewItem::MactiveCache = nullptr;
    DigitalFileListViewItem::MenableClickToRename = true;
    MemberStateTest::TearDown();
  }

  // A new view of these columns, as a flat list (the item list) or as the folder tree.
  DigitalFileTreeView& makeView(std::initializer_list<char const*> columns, bool flat = true)
  {
    view = std::make_unique<DigitalFileTreeView>(nullptr, "DigitalFileRows");
    view->setListViewFlag(flat);
    for (char const* column : columns)
      view->addColumn(QString::fromUtf8(column), 120);
    view->resize(640, 300);
    return *view;
  }

  // Column `column` of the view's top-level rows, top first.
  std::vector<std::string> columnTexts(int column = 0) const
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling())
      texts.push_back(utf8(row->text(column)));
    return texts;
  }

  static std::vector<std::string> rowTexts(LegacyListViewItem const* row, int columns)
  {
    std::vector<std::string> texts;
    for (int column = 0; column < columns; ++column)
      texts.push_back(utf8(row->text(column)));
    return texts;
  }

  std::unique_ptr<DigitalFileTreeView> view;
};
