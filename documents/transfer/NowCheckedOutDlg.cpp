#include "documents/transfer/NowCheckedOutDlg.h"

#include "controls/QtAVevent.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/transfer/NowCheckedOutItem.h"
#include "documents/transfer/OpenFileManager.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFilePath.h"
#include "platform/odb/console.h"
#include "session/Dispatch.h"
#include "session/MemberProfile.h"
#include "session/RefreshCallBacks.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <mutex>

namespace
{
char const* const kItemPath = "ItemPath";
char const* const kLocalPath = "LocalPath";
char const* const kRecordPrefix = "Item";
char const* const kAlwaysOnTop = "NowCheckedOutDlgAlwaysOnTop";
char const* const kHelpPage = "nowCheckedOutDlg.html";
int const kLockAbortedEvent = 1001;

// The window, guarded for the aborted-lock handler on the dispatcher's task: the window leaves
// it under the lock before it goes, so the handler never posts to a window that is gone.
std::mutex windowLock;
NowCheckedOutDlg* theWindow = nullptr;
}  // namespace

void NowCheckedOutDlg::Initialize(QWidget* parent)
{
  if (IsInitialized())
    return;
  auto* const made = new NowCheckedOutDlg(parent);
  {
    std::lock_guard<std::mutex> const guard(windowLock);
    theWindow = made;
  }
  made->loadItems();
}

NowCheckedOutDlg* NowCheckedOutDlg::Get()
{
  std::lock_guard<std::mutex> const guard(windowLock);
  return theWindow;
}

bool NowCheckedOutDlg::IsInitialized()
{
  return Get() != nullptr;
}

void NowCheckedOutDlg::Destroy()
{
  delete Get();
}

NowCheckedOutDlg::NowCheckedOutDlg(QWidget* parent)
  : NowCheckedOutDlgBase(parent, "NowCheckedOutDlg", false, FlagsFor(AlwaysOnTop()))
{
  Positioner::Restore(this);
  init();
}

NowCheckedOutDlg::~NowCheckedOutDlg()
{
  {
    std::lock_guard<std::mutex> const guard(windowLock);
    if (theWindow == this)
      theWindow = nullptr;
  }
  RefreshCallBacks::Bind(LockAbortedMessage::MabortedLockHandlerCB, CallBack());
  Positioner::Save(this);
}

void NowCheckedOutDlg::init()
{
  auto* const frame = new QHBoxLayout(mPlaceholder);
  frame->setContentsMargins(0, 0, 0, 0);
  mView = new QScrollArea(mPlaceholder);
  mView->setObjectName(QStringLiteral("View"));
  mView->setWidgetResizable(true);
  mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette white = mView->viewport()->palette();
  white.setColor(QPalette::Window, Qt::white);
  mView->viewport()->setPalette(white);
  mView->viewport()->setAutoFillBackground(true);
  frame->addWidget(mView);

  mRowsBox = new QWidget();
  mRowsBox->setPalette(white);
  auto* const rows = new QVBoxLayout(mRowsBox);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addStretch();
  mView->setWidget(mRowsBox);

  mAlwaysOnTop->setChecked(isTopLevel());
  RefreshCallBacks::Bind(LockAbortedMessage::MabortedLockHandlerCB, CallBack(&NowCheckedOutDlg::lockAborted, nullptr));
}

SmartManager& NowCheckedOutDlg::db()
{
  return SkillSetManager::GetDB();
}

XString NowCheckedOutDlg::member()
{
  return MemberProfile::GetMemberName(db(), true);
}

NowCheckedOutItem* NowCheckedOutDlg::addItem(DigitalFilePath const& path, char const* localPaths)
{
  XString identifier;
  {
    SmartTransaction storing(db());
    xcptref<SmartObject> const stored = getStoredItemsNoFail();
    if (NowCheckedOutItem* const existing = getItem(path))
      return existing;
    xcptref<SmartObject> const record(new SmartObject());
    modify(record)->setValue(kItemPath, SmartData(path.getDigitalPath(true).getConst()));
    modify(record)->setValue(kLocalPath, SmartData(localPaths ? localPaths : ""));
    identifier = modify(stored)->addUniqueChild(kRecordPrefix, record);
  }
  return addItem(path, localPaths, identifier.getConst());
}

NowCheckedOutItem* NowCheckedOutDlg::addItem(DigitalFilePath const& path, char const* localPaths,
                                             char const* identifier)
{
  auto* const row = new NowCheckedOutItem(this, mRowsBox, path, localPaths);
  row->setID(identifier);
  auto* const rows = static_cast<QVBoxLayout*>(mRowsBox->layout());
  rows->insertWidget(rows->count() - 1, row);
  show();
  row->show();
  return row;
}

NowCheckedOutItem* NowCheckedOutDlg::getItem(DigitalFilePath const& path)
{
  for (NowCheckedOutItem* const row : mRowsBox->findChildren<NowCheckedOutItem*>(Qt::FindDirectChildrenOnly))
    if (row->hasPath(path))
      return row;
  return nullptr;
}

unsigned long NowCheckedOutDlg::getNumItems()
{
  return static_cast<unsigned long>(mRowsBox->findChildren<NowCheckedOutItem*>(Qt::FindDirectChildrenOnly).size());
}

bool NowCheckedOutDlg::openCheckedOutCopyOf(DigitalFilePath const& path)
{
  NowCheckedOutItem* const row = getItem(path);
  return row && row->openLocalCopy();
}

void NowCheckedOutDlg::onCompletion(const DigitalFilePath& iPath)
{
  NowCheckedOutItem* const row = getItem(iPath);
  if (OpenFileManager::IsInitialized())
    OpenFileManager::Get().abortMonitor(iPath);
  if (row) {
    XString const identifier = row->getID();
    row->removeLocalCopy();
    // The row may be the one whose event brought the end: it goes once that is handled.
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
    if (!identifier.isEmpty()) {
      SmartTransaction removing(db());
      xcptref<SmartObject> const stored = getStoredItems();
      xcptref<SmartObject> const record = stored.isNull() ? stored : stored->getChildWithName(identifier.getConst());
      if (!record.isNull()) {
        modify(stored)->deleteChild(identifier.getConst());
        modify(record)->shatter();
      }
    }
  }
  // An empty window has nothing to answer, kept on top or not.
  if (getNumItems() == 0)
    hide();
}

void NowCheckedOutDlg::loadItems()
{
  struct Record
  {
    XString name;
    XString path;
    XString local;
  };
  std::vector<Record> records;
  {
    SmartTransaction reading(db());
    xcptref<SmartObject> const stored = getStoredItems();
    if (stored.isNull())
      return;
    stored->iterateChildren(
      [](char const* name, xcptref<SmartObject> child, void const* into) {
        auto* const list = static_cast<std::vector<Record>*>(const_cast<void*>(into));
        list->push_back({XString(name), child->getXString(kItemPath, ""), child->getXString(kLocalPath, "")});
      },
      &records);
  }
  for (Record const& record : records) {
    DigitalFilePath path;
    path.setDigitalPath(record.path.getConst());
    addItem(path, record.local.getConst(), record.name.getConst());
  }
}

xcptref<SmartObject> NowCheckedOutDlg::getStoredItems()
{
  SmartPath const path = getStoredItemsPath();
  return db().getObject(path.getConst());
}

xcptref<SmartObject> NowCheckedOutDlg::getStoredItemsNoFail()
{
  SmartPath const path = getStoredItemsPath();
  xcptref<SmartObject> stored = db().getObject(path.getConst());
  if (stored.isNull()) {
    // Made with the branches above it.
    db().set(path, true);
    stored = db().getObject(path.getConst());
  }
  return stored;
}

SmartPath NowCheckedOutDlg::getStoredItemsPath()
{
  XString const name = member();
  SmartPath path = MemberProfile::GetLocalMemberPath(name.getConst());
  path << RuzizorEdezivu::kSkillSet << RuzizorEdezivu::kNowCheckedOut;
  return path;
}

bool NowCheckedOutDlg::isTopLevel()
{
  return AlwaysOnTop();
}

bool NowCheckedOutDlg::AlwaysOnTop()
{
  SmartData const fallback(true);
  XString const name = member();
  return MemberProfile::GetOption(db(), name.getConst(), RuzizorEdezivu::kSkillSet, kAlwaysOnTop, &fallback)
    .getBoolean();
}

Qt::WindowFlags NowCheckedOutDlg::getWFlags()
{
  return FlagsFor(isTopLevel());
}

Qt::WindowFlags NowCheckedOutDlg::FlagsFor(bool onTop)
{
  return onTop ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::Tool;
}

void NowCheckedOutDlg::onHelp()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, kHelpPage);
}

void NowCheckedOutDlg::onTopLevelStateChanged(bool iNewState)
{
  XString const name = member();
  MemberProfile::SetOption(db(), name.getConst(), RuzizorEdezivu::kSkillSet, kAlwaysOnTop, SmartData(iNewState));
  // New flags hide a theWindow; it stays as the member saw it.
  bool const shown = isVisible();
  setWindowFlags(getWFlags());
  if (shown)
    show();
}

bool NowCheckedOutDlg::event(QEvent* event)
{
  // While a modal window of the program waits for an answer, this one stays below it: a window
  // kept on top would cover the one the member must answer.
  if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) && windowHandle()) {
    bool const onTop = event->type() == QEvent::WindowUnblocked && isTopLevel();
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  if (int(event->type()) == kLockAbortedEvent)
    if (auto* const aborted = dynamic_cast<QtAVevent*>(event)) {
      DigitalFilePath path;
      path.setDigitalPath(aborted->getValueFor(kItemPath).toUtf8().constData());
      onCompletion(path);
    }
  return NowCheckedOutDlgBase::event(event);
}

void NowCheckedOutDlg::paintEvent(QPaintEvent* event)
{
  if (mFirstPaint) {
    mFirstPaint = false;
    fitRowsToView();
  }
  NowCheckedOutDlgBase::paintEvent(event);
}

void NowCheckedOutDlg::resizeEvent(QResizeEvent* event)
{
  NowCheckedOutDlgBase::resizeEvent(event);
  fitRowsToView();
}

void NowCheckedOutDlg::fitRowsToView()
{
  mRowsBox->setFixedWidth(mView->viewport()->width());
}

void NowCheckedOutDlg::lockAborted(void const* dispatch)
{
  try {
    auto const* const delivered = static_cast<Dispatch const*>(dispatch);
    xcptref<Message> const message = delivered ? delivered->getMessage() : xcptref<Message>();
    if (message.isNull() || !message->isDerivedFrom(LockAbortedMessage::GetType()))
      return;
    XString const path = xcptref<LockAbortedMessage>(message)->getPath().getDigitalPath(true);
    std::lock_guard<std::mutex> const guard(windowLock);
    if (!theWindow)
      return;
    auto* const event = new QtAVevent(kLockAbortedEvent);
    event->setAttributeValue(kItemPath, path.getConst());
    QCoreApplication::postEvent(theWindow, event);
  } catch (XException const& e) {
    console::to_log("An aborted edit lock could not be shown: %s\n", e.what());
  }
}
