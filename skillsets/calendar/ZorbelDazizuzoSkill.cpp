/*
 * Runs the calendar tab from loading to unloading. addTabbedPage makes the page first, then starts
 * the calendar data, joins its two notice lists and queues a GetCalendarsMessage, so notices that
 * follow from the answer find both a listener and a tab. They come back through reportError and
 * updateCalendarGUI, which post Qt events to the page. A command line takes another path:
 * handleMessage picks out a subscription file, and subscribeToCalendar checks it and saves an
 * AcceptCalendarMessage to the outbox. That step relies on the outbox queueCalendarUpdates sets
 * up, so the tab has to be added first.
 */
#include "skillsets/calendar/ZorbelDazizuzoSkill.h"

#include "skillsets/calendar/CalendarSubscriptionFile.h"
#include "skillsets/calendar/ZorbelDazizuzoDlg.h"

#include "calendar/requests/CalendarRequestMessages.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "calendardata/QuenbyDazizuzo.h"
#include "calendardata/CalendarUpdateMessages.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTabWidget>

// Serves as the skill set's name, the tab's label and the caption of the subscription warnings, so
// a change shows in all three.
char const* const ZorbelDazizuzoSkill::kName = "ZorbelDazizuzo";
char const* const ZorbelDazizuzoSkill::kContactSkillName = "RuzizorEdezivu";
char const* const ZorbelDazizuzoSkill::kErrorTitle = "ZorbelDazizuzo error";
char const* const ZorbelDazizuzoSkill::kInvalidFile = "This calendar subscription file is not valid.";
char const* const ZorbelDazizuzoSkill::kRegistrationTitle = "Failed to update the desktop";
char const* const ZorbelDazizuzoSkill::kRegistrationWarning =
  "Vesk was unable to register the .ICI file type with the desktop.\n"
  "If this file type is not registered, you will not be able to subscribe\n"
  "to calendars by clicking on links in e-mailed invitations you receive.\n\n"
  "To register file types, you must be logged in to your computer as an administrator.\n"
  "If you are not this computer's administrator, ask your administrator to run\n"
  "Vesk once or register the .ICI file type manually (using your desktop's file manager).";

namespace
{
// Has no dot because it is compared with what FindExtension returns; registerICIfiles passes its
// own spelling, with the dot.
char const* const kExtension = "ici";

void warn(char const* text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(ZorbelDazizuzoSkill::kName),
                     QString::fromUtf8(text));
}
} // namespace

ZorbelDazizuzoSkill::ZorbelDazizuzoSkill()
{
  mName = kName;
  mVendor = "VSK";
  mIcon = new QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("duviZovi.png")));
}

ZorbelDazizuzoSkill::~ZorbelDazizuzoSkill()
{
  // Both lists are left before the teardown below, so a notice raised while the dispatcher, outbox
  // and data go is not sent to this half-destroyed object.
  QuenbyDazizuzo::McalendarErrorCBs.removeFor(this);
  QuenbyDazizuzo::McalendarsEventsInvalidatedCBs.removeFor(this);
  // The calendar's messages and data go with this module's libraries: nothing may hold them after
  // it is unloaded. Each does nothing when another skill set ended that part first.
  Dispatcher::Destroy();
  Outbox::Destroy();
  QuenbyDazizuzo::Destroy();
}

// The cast holds because addTabbedPage stores a ZorbelDazizuzoDlg in mPage. Before that there is
// no tab, which is why createMenu allows for null.
ZorbelDazizuzoDlg* ZorbelDazizuzoSkill::getDlg()
{
  return static_cast<ZorbelDazizuzoDlg*>(mPage);
}

void ZorbelDazizuzoSkill::addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs)
{
  mMainWindow = mainWindow;
  auto* const page = new ZorbelDazizuzoDlg(*this, tabs);
  mPage = page;
  // QTabWidget appends a tab whose index is out of range, so -1 puts it after the tabs already
  // there. A missing or empty icon leaves the label alone.
  if (mIcon && !mIcon->isNull())
    tabs->insertTab(-1, page, *mIcon, QString::fromUtf8(kName));
  else
    tabs->insertTab(-1, page, QString::fromUtf8(kName));
  QuenbyDazizuzo::InitializePrimary(SkillSetManager::GetDB());
  // The two lists pass different things behind a void pointer: reportError reads plain char text,
  // updateCalendarGUI reads an XString. Exchanging the methods would still compile, but each would
  // misread its argument.
  QuenbyDazizuzo::McalendarErrorCBs.add(this, static_cast<CallBack::Method>(&ZorbelDazizuzoSkill::reportError),
                                        nullptr);
  QuenbyDazizuzo::McalendarsEventsInvalidatedCBs.add(
    this, static_cast<CallBack::Method>(&ZorbelDazizuzoSkill::updateCalendarGUI), nullptr);
  queueCalendarUpdates();
  registerICIfiles();
}

QMenu* ZorbelDazizuzoSkill::createMenu()
{
  return getDlg() ? getDlg()->getMenu() : nullptr;
}

void ZorbelDazizuzoSkill::queueCalendarUpdates()
{
  SmartManager& db = getDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);
  // The answer to the calendars request comes through the dispatcher. Alone, nothing else would
  // start it or wake it and the outbox.
  bool const alone = !Dispatcher::IsInitialized();
  // The test for being alone has to come before this call, since afterwards the dispatcher is
  // initialized in either case.
  Dispatcher::InitializePrimary(db);
  Outbox::InitializePrimary(db, member.getConst(), password.getConst());
  // With a dispatcher already running, the connection state is left to whoever started it.
  if (alone) {
    Dispatcher::Get().setInternetConnection(true);
    Outbox::Get().setInternetConnection(true);
  }
  xcptref<Message> message;
  {
    SmartTransaction making(db);
    message = xcptref<Message>(new GetCalendarsMessage());
    modify(message)->setRecipient(member.getConst());
    modify(message)->setSender(member.getConst());
  }
  // The block above ends the transaction first, so the outbox gets a message whose sender and
  // recipient, both the member, are already set.
  Outbox::Get().saveWatcherMessageToOutbox(message);
}

void ZorbelDazizuzoSkill::registerICIfiles()
{
  XString const program = FileFP::GetAppPath();
  // A failed registration only brings up the warning; the tab and the queued request stay as they
  // are.
  if (!PReg::RegisterFileType(".ICI", "ICI.Import", "Vesk Calendar Import", program.getConst(),
                              "application/vesk_ICIimport", "", nullptr, true))
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(kRegistrationTitle),
                       QString::fromUtf8(kRegistrationWarning));
}

bool ZorbelDazizuzoSkill::handleMessage(char const* commandLine)
{
  // A null command line is parsed as an empty one, which has no file to offer, and the base then
  // gets the original pointer.
  XStringList const arguments = XCommandLineInfo::CreateXStringListFromCommandLineParams(commandLine ? commandLine : "");
  if (arguments.getLength() > 0) {
    char const* const last = arguments.getLast();
    // The true makes the comparison ignore letter case: a last argument "/tmp/Team.ICI" has the
    // extension "ICI", which matches "ici". The result of subscribeToCalendar is final, so a
    // refused file is not passed on to the base.
    if (XString(FileFP::FindExtension(last)).compare(kExtension, true) == 0)
      return subscribeToCalendar(last);
  }
  return SkillSet::handleMessage(commandLine);
}

bool ZorbelDazizuzoSkill::subscribeToCalendar(char const* path)
{
  XStringList lines;
  // On success the lines hold the calendar at 0, its owner at 1 and the invited member at 2, so
  // "Team", "ann", "jo" invites jo to ann's Team.
  if (!CalendarSubscriptionFile::Read(path, lines)) {
    warn(kInvalidFile);
    return false;
  }
  XString const member = MemberProfile::GetMemberName(getDB(), true);
  // Only the member signed in here can accept: a file for someone else subscribes no one.
  if (member != lines.getAtIndex(2)) {
    XString note("This calendar subscription is for \"");
    note << lines.getAtIndex(2) << "\", not for \"" << member.getConst() << "\": it was not accepted.";
    warn(note.getConst());
    return false;
  }
  xcptref<AcceptCalendarMessage> message;
  {
    SmartTransaction making(getDB());
    message = new AcceptCalendarMessage(getPage(), ZorbelDazizuzoDlg::kCalendarAcceptedEvent);
    modify(message)->setSender(member.getConst());
    modify(message)->setRecipient(member.getConst());
    modify(message)->accept(lines.getAtIndex(0), lines.getAtIndex(1), member.getConst());
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  return true;
}

void ZorbelDazizuzoSkill::reportError(void const* text)
{
  // Qt allows postEvent from any thread and deletes the event after delivery, so it must come from
  // new and not be touched again. Without a page the error is dropped.
  if (QWidget* const page = getPage())
    QCoreApplication::postEvent(page, new QtErrorEvent(static_cast<char const*>(text),
                                                       QuenbyCalendarNavPanel::kErrorTextEvent, kErrorTitle));
}

void ZorbelDazizuzoSkill::updateCalendarGUI(void const* text)
{
  QWidget* const page = getPage();
  if (!page || !text)
    return;
  XStringList parts;
  parts.split(static_cast<XString const*>(text)->getConst(), '\n');
  auto* const redraw = new QtAVevent(QuenbyCalendarNavPanel::kRedrawEvent);
  redraw->setAttributeValue(QuenbyCalendarNavPanel::kCalendar, parts.getLength() > 0 ? parts.getFirst() : "");
  // A single part is a calendar without an owner. For "Team" alone getLast would return "Team"
  // again and make it the owner; with "ann" on a second line the owner is ann.
  if (parts.getLength() >= 2)
    redraw->setAttributeValue(QuenbyCalendarNavPanel::kOwner, parts.getLast());
  QCoreApplication::postEvent(page, redraw);
}

extern "C" PLibrary* GetLibrary(char const*)
{
  // If memory runs out the caller gets null instead of a bad_alloc exception.
  return new (std::nothrow) ZorbelDazizuzoSkill;
}
