/*
 * Fills a list view with buddies and turns a double click into chats or an offer to write a
 * message. PopulateList and addToList both build their rows through addRow, which asks getValue
 * for the text of each column and ties the buddy to its row. Tool tips later read the buddy back
 * from the row, so they depend on that tie. Chats and messages go by the selection, not by the row
 * that was clicked. Columns must exist before the list is filled, as a view without them gets no
 * rows.
 */
#include "messenger/BuddiesListView.h"

#include "messenger/ChatDlgs.h"
#include "messenger/EditStatusDlg.h"

#include "messengerdata/Buddy.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/modal/RichTextGuard.h"
#include "session/Message.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"


#include <string>
#include <vector>

char const* const BuddiesListView::kUnknownReturnTime = "Unknown Return Time";

namespace
{
XString ownMemberName()
{
  return MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
}
} // namespace

BuddiesListView::BuddiesListView(QWidget* parent, char const* name)
  : SmartListView(parent, name)
{
  // The signal reports the item, but the slot works on the selection.
  connect(this, SIGNAL(doubleClicked(LegacyListViewItem*)), this, SLOT(onDoubleClickItem(LegacyListViewItem*)));
}

BuddiesListView::~BuddiesListView() = default;

void BuddiesListView::PopulateList(xcptref<SmartObject> buddies, BuddiesListView* view, char const* member)
{
  if (buddies.isNull() || view->columns() == 0)
    return;
  // Used when the member has no name format stored: the first of the known formats.
  SmartData const fallback(MemberProfile::kNameFormats[0]);
  SmartData const format =
    MemberProfile::GetOption(SkillSetManager::GetDB(), member, nullptr, MemberProfile::kNameFormat, &fallback);
  XString const nameFormat(format.getString());
  std::vector<XString> const titles = view->safeColumnTitles();
  // One transaction for the whole list: each record is locked once, not at every value read.
  SmartTransaction const listing;
  // Collected first, because the iterator only runs forwards and the rows are built from the last
  // buddy.
  std::vector<xcptref<Buddy>> entries;
  for (SmartIterator it = buddies->getIterToFirstAbstractChild(); !it.isNull();)
    entries.push_back(xcptref<Buddy>(it.next(nullptr)));
  // Rows put first one by one end up in the reverse of the list's order: the same order, built
  // from the last buddy with each row after the one before, moves no row down.
  BuddiesListViewItem* previous = nullptr;
  // With buddies A, B and C, C is put first, B goes after C and A after B, so the view shows C, B,
  // A. Each row becomes the anchor of the next.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    previous = view->addRow(*entry, titles, nameFormat, previous);
}

BuddiesListViewItem* BuddiesListView::addToList(xcptref<Buddy> buddy, char const* nameFormat)
{
  if (columns() == 0)
    return nullptr;
  // Without a row to follow, the new one goes to the top, as it would in a list filled one by one.
  return addRow(buddy, safeColumnTitles(), nameFormat, nullptr);
}

std::vector<XString> BuddiesListView::safeColumnTitles() const
{
  std::vector<XString> titles;
  // One title per column in column order; addRow uses the index in this vector as the column
  // number.
  for (int column = 0; column < columns(); ++column)
    titles.push_back(getSafeColumnTitle(static_cast<unsigned char>(column)));
  return titles;
}

BuddiesListViewItem* BuddiesListView::addRow(xcptref<Buddy> const& buddy, std::vector<XString> const& titles,
                                             char const* nameFormat, BuddiesListViewItem* after)
{
  // The constructor inserts the row into the view, which owns it from then on.
  auto* const row = after ? new BuddiesListViewItem(this, after) : new BuddiesListViewItem(this);
  row->setPixmap(0, EditStatusDlg::GetStatusIcon(buddy->getStatus()));
  for (size_t column = 0; column < titles.size(); ++column) {
    XString text = getValue(buddy, titles[column], nameFormat);
    // A cell shows one line, so each line feed in a comment becomes two spaces: "a\nb" reads "a
    // b".
    text.replace("\n", "  ");
    row->setText(int(column), QString::fromUtf8(text.getConst()));
  }
  // setToolTips and BuddiesListToolTip find the buddy through this reference and skip rows without
  // one.
  setDataForItem(row, buddy);
  return row;
}

XString BuddiesListView::ReturnTimeText(xcptref<Buddy> const& buddy)
{
  if (buddy->getStatus() == BuddyStatus::kOnline)
    return XString();
  PTime back;
  // A buddy who is away without a known return time gets the fixed text instead of a date.
  if (!buddy->getETA(back))
    return XString(kUnknownReturnTime);
  return back.toString(nullptr, PTime::kDefaultMaxDateStringLen);
}

XString BuddiesListView::getValue(xcptref<Buddy> buddy, char const* column, char const* nameFormat)
{
  // Wrapped in an XString so that the comparisons below look at the text, not at the pointer.
  XString const title(column);
  if (title == "Comments")
    return buddy->getDescription();
  if (title == "Buddy")
    return buddy->getFullName(nameFormat);
  if (title == "ReturnTime")
    return ReturnTimeText(buddy);
  // Other columns, and titles not known here, are left to the base class, which has no use for the
  // name format.
  return SmartListView::getValue(buddy, column);
}

void BuddiesListView::getSelectedBuddies(XStringList& names)
{
  getSelectedNames(names);
}

XString BuddiesListView::getSelectedBuddies(char separator)
{
  XStringList names;
  getSelectedBuddies(names);
  XString joined;
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    // The separator goes before each name but the first, so "ann" and "bob" joined by a comma give
    // "ann,bob". One name stands alone, and no selection gives an empty string.
    if (i > 0)
      joined << std::string(1, separator).c_str();
    joined << names.getAtIndex(i);
  }
  return joined;
}

void BuddiesListView::initiateChat()
{
  XString const own = ownMemberName();
  XStringList names;
  getSelectedBuddies(names);
  // Each selected buddy gets a separate chat without a first message. An empty selection starts
  // none.
  for (uint32_t i = 0; i < names.getLength(); ++i)
    ChatDlgs::Get().beginChatWith(this, own, names.getAtIndex(i), nullptr);
}

void BuddiesListView::onDoubleClickItem(LegacyListViewItem* item)
{
  Q_UNUSED(item);
  XStringList names;
  getSelectedBuddies(names);
  // The whole selection is tested at once: one buddy who cannot chat is enough to lead to the
  // question, and then no chat is started with the others either.
  if (Buddy::CanChatWith(SkillSetManager::GetDB(), ownMemberName(), names)) {
    initiateChat();
    return;
  }
  ModalQuestion question;
  question.icon = QMessageBox::Information;
  question.caption = QStringLiteral("Vesk Messenger");
  question.text = names.getLength() == 1
                    ? QStringLiteral("The buddy you have selected is not available for chat.  Would you like to send "
                                     "a message instead?")
                    : QStringLiteral("At least one of the buddies you have selected is not available for chat.  Would "
                                     "you like to send a message instead?");
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  // Pressing Enter without reading declines the offer.
  question.defaultButton = QMessageBox::No;
  question.parent = this;
  // The view only announces the wish; whoever is connected to composeMessage opens the message
  // window.
  if (ModalQuestion::Ask(question).button == QMessageBox::Yes)
    emit composeMessage();
}

QString BuddiesListView::ToolTipText(xcptref<Buddy> const& buddy)
{
  // Status and comments are escaped because the tip is rich text: a comment "<b>" is shown as
  // typed and cannot disturb the table.
  QString tip = QStringLiteral("<html><body><table>\n<tr><td><b>Status:</b></td><td>") +
                QString::fromUtf8(buddy->getStatusString().getConst()).toHtmlEscaped() + QStringLiteral("</td></tr>\n");
  PTime back;
  // getETA is asked here as well, so the row is left out when the time is unknown and the "Unknown
  // Return Time" text of the list never appears in a tip.
  if (buddy->getStatus() != BuddyStatus::kOnline && buddy->getETA(back))
    tip += QStringLiteral("<tr><td><b>Will Return:</b></td><td>") + QString::fromUtf8(ReturnTimeText(buddy).getConst()) +
           QStringLiteral("</td></tr>\n");
  XString const comments = buddy->getDescription();
  if (!comments.isEmpty())
    tip += QStringLiteral("<tr><td><b>Comments:</b></td><td>") + QString::fromUtf8(comments.getConst()).toHtmlEscaped() +
           QStringLiteral("</td></tr>\n");
  return tip + QStringLiteral("</table></body></html>");
}

void BuddiesListView::setToolTips()
{
  // The texts are registered for the viewport, where a BuddiesListToolTip finds them first.
  QtToolTip registry(viewport());
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling()) {
    // The cast gives null for rows of another kind; both they and rows without an object go
    // without a tip.
    auto* const buddyRow = dynamic_cast<SmartListViewItem*>(row);
    if (!buddyRow || buddyRow->getObjectRef().isNull())
      continue;
    xcptref<Buddy> const buddy(buddyRow->getObjectRef());
    registry.addBuiltTip(itemRect(row), QString::fromUtf8(buddy->getStatusString().getConst()).toHtmlEscaped() +
                                          QStringLiteral("<br/>\n") +
                                          QString::fromUtf8(buddy->getDescription().getConst()).toHtmlEscaped());
  }
}

BuddiesListViewItem::BuddiesListViewItem(BuddiesListView* view)
  : SmartListViewItem(view)
{
}

// Makes a row below another row, as its child; the constructor taking a view and a row makes a
// sibling after it.
BuddiesListViewItem::BuddiesListViewItem(BuddiesListViewItem* parent)
  : SmartListViewItem(parent)
{
}

BuddiesListViewItem::BuddiesListViewItem(SmartListView* view, BuddiesListViewItem* after)
  : SmartListViewItem(view, after)
{
}

BuddiesListViewItem::~BuddiesListViewItem() = default;

QString BuddiesListViewItem::key(int column, bool ascending) const
{
  if (column == 1) {
    try {
      // Rows without an object or without a sending time fall through to the base class's key, as
      // does a row whose object throws while being read.
      xcptref<SmartObject> const object = getObjectRef();
      if (!object.isNull() && object->hasChild(Message::kDateTimeSent))
        return QString(QChar(ushort(xcptref<Message>(object)->getDateTimeSent().getUTC() & 0xff)));
    } catch (std::exception const&) {
      // Unreadable: sorted by its text.
    }
  }
  return SmartListViewItem::key(column, ascending);
}

BuddiesListToolTip::BuddiesListToolTip(QWidget* widget, BuddiesListView* view)
  : QtToolTip(widget)
  , mView(view)
{
}

BuddiesListToolTip::~BuddiesListToolTip() = default;

void BuddiesListToolTip::maybeTip(QPoint const& point)
{
  // Null where the point is over no row; the cast below passes the null on, so one test covers
  // both cases.
  LegacyListViewItem* const row = mView->itemAt(point);
  auto* const buddyRow = dynamic_cast<SmartListViewItem*>(row);
  if (!buddyRow || buddyRow->getObjectRef().isNull())
    return;
  QRect const rect = mView->itemRect(row);
  // The point is relative to the viewport and the tip needs screen coordinates. The text is built
  // at this moment, so it shows the buddy's present state.
  RichTextGuard::ShowBuiltToolTip(mView->viewport()->mapToGlobal(point),
                                  BuddiesListView::ToolTipText(buddyRow->getObjectRef()), mView->viewport(), rect);
}
