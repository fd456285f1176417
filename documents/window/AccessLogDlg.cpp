/*
 * Shows what has been done to one digital item, as a list of log entries over a pane with their
 * details. The constructor asks DigitalFileAPI for the log and turns its entries into rows; each
 * row keeps a reference to its entry. When the selection changes, the selected rows are read again
 * and their entries are written as HTML for the pane. Text travels as UTF-8 in XString and is
 * escaped on its way into the HTML, while the list cells take it plain.
 */
#include "documents/window/AccessLogDlg.h"

#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/documents/AccessLogEntry.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <QTextEdit>

#include <vector>

namespace {

QString logText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

QString escapedText(XString const& text)
{
  return logText(text).toHtmlEscaped();
}

// Gives the item's own name without its folders, escaped for the pane: a path of the branches A, B
// and C yields C.
QString lastBranch(XString const& path)
{
  SmartPath last;
  SmartPath(path.getConst()).getLastBranch(last);
  return escapedText(last);
}

// Runs for each child during iterateAbstractChildren. The iteration hands its data on as a const
// pointer, so the cast gives loadLog its vector back. Children of other types are passed over,
// which is what lets loadLog turn every collected reference into an AccessLogEntry.
void collectEntry(char const*, xcptref<SmartObject> child, void const* data)
{
  if (child && child->isDerivedFrom(AccessLogEntry::GetType()))
    static_cast<std::vector<xcptref<SmartObject>>*>(const_cast<void*>(data))->push_back(child);
}

} // namespace

// The base constructor has made the widgets by the time the body runs, so initialize can fill
// them. Since the log is fetched in here, a box about a failed request appears before the caller
// has the dialog in hand.
AccessLogDlg::AccessLogDlg(SmartManager& manager, char const* memberName, char const* contactID, char const* itemPath,
                           QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AccessLogDlgBase(parent, name ? name : "AccessLogDlg", modal, flags)
  , mContactID(contactID)
  , mManager(manager)
  , mItemPath(itemPath)
  , mMemberName(memberName)
{
  Positioner::Restore(this);
  initialize();
}

AccessLogDlg::~AccessLogDlg()
{
  // Saved in the destructor, so the position is kept whichever way the dialog was closed.
  Positioner::Save(this);
  mAccessLog = xcptref<SmartObject>();
}

QString AccessLogDlg::AccessTypeText(int type)
{
  switch (type) {
  case AccessLogEntry::kAccessAdded:
    return tr("Digital item added");
  case AccessLogEntry::kAccessMoved:
    return tr("Digital item moved");
  case AccessLogEntry::kAccessUpdated:
    return tr("Digital item modified");
  case AccessLogEntry::kAccessCopied:
    return tr("Digital item copied");
  case AccessLogEntry::kAccessViewed:
    return tr("Digital item viewed");
  case AccessLogEntry::kAccessShared:
    return tr("Digital item shared");
  case AccessLogEntry::kAccessRenamed:
    return tr("Digital item renamed");
  default:
    return QString();
  }
}

void AccessLogDlg::initialize()
{
  SmartManager& db = SkillSetManager::GetDB();
  // The base form's title ends in " - " and the item's last branch is added to it, so this needs
  // the title that languageChange has set during the base's construction.
  setWindowTitle(windowTitle() + logText(SmartPath(mItemPath.getConst()).getBranch(-1)));
  try {
    XString const member = MemberProfile::GetMemberName(db, true);
    XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
    DigitalFileAPI api(db, member.getConst(), password.getConst());
    mAccessLog = api.getDigitalItemAccessLog(mContactID.getConst(), mItemPath.getConst());
  } catch (XException const& error) {
    // Said in a box: an empty log alone would not tell a failure from an item nobody touched.
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(error.what()));
    // mAccessLog stays null and loadLog is not reached, so the dialog still opens, with an empty
    // list.
    return;
  }
  if (mAccessLog)
    loadLog();
}

void AccessLogDlg::loadLog()
{
  mAccessLogList->clear();
  // Stays open for the whole method, because addToList reads from each entry as well.
  SmartTransaction reading(SkillSetManager::GetDB());
  std::vector<xcptref<SmartObject>> entries;
  // The entries are gathered first and the rows made afterwards, so nothing is built while the
  // iteration is running.
  mAccessLog->iterateAbstractChildren(collectEntry, &entries);
  for (xcptref<SmartObject> const& entry : entries)
    addToList(mAccessLogList, new SmartListViewItem(mAccessLogList), xcptref<AccessLogEntry>(entry));
  // Fitted now rather than as rows are painted, so that the first look shows whole dates.
  for (int column = 0; column < 3; ++column)
    mAccessLogList->adjustColumn(column);
}

void AccessLogDlg::addToList(SmartListView*, SmartListViewItem* row, xcptref<AccessLogEntry> entry)
{
  PTime date;
  entry->getDate(date);
  XString const format = MemberProfile::GetTimeFormatString(mManager, mMemberName.getConst());
  row->setText(0, logText(date.toString(format.getConst(), PTime::kDefaultMaxDateStringLen)));
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("form.png")));
  row->setText(1, AccessTypeText(entry->getAccessType()));
  row->setText(2, logText(entry->getAccessor()));
  // The row keeps the entry itself, because the cells lack the locations that addToDisplayStr
  // needs.
  row->setObjectRef(xcptref<SmartObject>(entry));
}

void AccessLogDlg::accessLogListSelectionChanged()
{
  XString html;
  SmartTransaction reading(SkillSetManager::GetDB());
  // Walks the rows from the top down as they stand in the list, so the details follow the current
  // sorting and not the order of selection.
  for (LegacyListViewItem* row = mAccessLogList->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      addToDisplayStr(mAccessLogList, html, static_cast<SmartListViewItem*>(row));
  // Every selected row adds at least its heading, so empty text means that no row is selected.
  if (html.isEmpty())
    html << "<B>" << tr("(Select Log Entries from above to view details)").toUtf8().constData() << "</B>";
  mAccessLogDetail->setHtml(logText(html));
}

void AccessLogDlg::addToDisplayStr(SmartListView*, XString& html, SmartListViewItem* row)
{
  // The cell's text serves twice: in the heading and as the start of the sentence below, as in
  // "Digital item moved from ... to ...".
  QString const type = row->text(1);
  QString block = "<DL><DT><B>" + row->text(0).toHtmlEscaped() + " - " + type.toHtmlEscaped() + "</B></DT>";
  xcptref<SmartObject> const object = row->getObjectRef();
  if (object && object->isDerivedFrom(AccessLogEntry::GetType())) {
    xcptref<AccessLogEntry> const entry(object);
    XString originalContact, originalPath, presentContact, presentPath;
    entry->getOriginalLocation(originalContact, originalPath);
    entry->getPresentLocation(presentContact, presentPath);
    QString const from = "\"" + escapedText(entry->getXString(AccessLogEntry::kOriginalContactName, "")) + ":" +
                         escapedText(originalPath) + "\"";
    QString const to = "\"" + escapedText(entry->getXString(AccessLogEntry::kPresentContactName, "")) + ":" +
                       escapedText(presentPath) + "\"";
    // Moves, copies and shares name both places as contact and path. A rename names the last
    // branches alone. Other types have no second place to tell of and keep just the heading.
    switch (entry->getAccessType()) {
    case AccessLogEntry::kAccessMoved:
    case AccessLogEntry::kAccessCopied:
      block += "<DD>" + type + tr(" from ") + from + tr(" to ") + to + ".</DD>";
      break;
    case AccessLogEntry::kAccessShared:
      block += "<DD>" + type + tr(" between ") + from + tr(" and ") + to + ".</DD>";
      break;
    case AccessLogEntry::kAccessRenamed:
      block += "<DD>" + type + tr(" from ") + "\"" + lastBranch(originalPath) + "\"" + tr(" to ") + "\"" +
               lastBranch(presentPath) + "\".</DD>";
      break;
    default:
      break;
    }
  }
  block += "</DL><BR>";
  html << block.toUtf8().constData();
}

void AccessLogDlg::helpPushButtonClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "digitalItemAccessLog.html");
}

void AccessLogDlg::onOKButtonClicked()
{
  accept();
}
