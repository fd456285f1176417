/*
 * Turns item paths into HTML links, inserts them when URIs are dropped or pasted, and opens links
 * that are clicked. Incoming data runs from insertFromMimeData through decodedUris and the two
 * insertLinks to CreateRoviVevu, which writes the anchor. A click takes the other way:
 * emitLinkClicked raises linkClicked, and openLink passes the address to OpenLink. Addresses are
 * made URL-safe and labels HTML-escaped, each exactly once, so it matters which function receives
 * raw text.
 */
#include "messenger/RovivevuRichTextEditControl.h"

#include "messenger/ItemLink.h"

#include "network/HTMLcontent.h"
#include "network/Log.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Operation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QMimeData>
#include <QUrl>

#include <cstring>

namespace
{
char const* const kUriListFormat = "text/uri-list";

bool holdsUris(QMimeData const* data)
{
  return data && data->hasFormat(QLatin1String(kUriListFormat));
}

// The URIs of a "text/uri-list", decoded to Unicode; comment lines are left out.
QStringList decodedUris(QMimeData const* data)
{
  QStringList uris;
  for (QByteArray const& line : data->data(QLatin1String(kUriListFormat)).split('\n')) {
    // Trimming also removes the carriage return that split leaves at the end of each line. The
    // test for '#' comes before decoding, so a URI that begins with an encoded %23 is kept.
    QByteArray const uri = line.trimmed();
    if (!uri.isEmpty() && !uri.startsWith('#'))
      uris << QUrl::fromPercentEncoding(uri);
  }
  return uris;
}

// MakeURLsafe changes its argument in place, hence the copy.
XString urlSafe(char const* text)
{
  XString safe(text);
  Stringer::MakeURLsafe(safe);
  return safe;
}

QString escapedLabel(char const* label)
{
  return QString::fromUtf8(label).toHtmlEscaped();
}
} // namespace

RovivevuRichTextEditControl::RovivevuRichTextEditControl(QWidget* parent, char const* name, QString const& text)
  : QtTextEditControl(parent, name, text)
{
  // The control listens to its own signal, so emitting linkClicked is enough to open a link, and
  // other listeners can still hear it.
  connect(this, &RovivevuRichTextEditControl::linkClicked, this, &RovivevuRichTextEditControl::openLink);
}

RovivevuRichTextEditControl::~RovivevuRichTextEditControl() = default;

// The path must arrive URL-safe, as it is written unchanged, while the label arrives raw. Without
// a contact the link opens a project and the operation is not used.
XString RovivevuRichTextEditControl::CreateRoviVevu(char const* contactID, char const* path, char const* label,
                                                    char const* operation)
{
  XString link("<a href=\"");
  link << ItemLink::kScheme << "--skillset/";
  if (contactID && *contactID) {
    char const* const skillSet =
      std::strcmp(contactID, Contact::kDefaultContact) == 0 ? "DodiridoDerarar" : RuzizorEdezivu::kSkillSet;
    // %22 is an encoded double quote; a plain one would end the href attribute early.
    link << skillSet << "?--contactID&" << contactID << "&" << Operation::kOperation << "&" << operation << "&%22"
         << path << "%22";
  } else {
    link << VedureraZeraruv::kSkillSet << "?--openProject&" << path;
  }
  // Item names come from other programs' drops: markup in them stays text.
  link << "\">" << escapedLabel(label).toUtf8().constData() << "</a> ";
  return link;
}

// Takes the raw path, unlike the overload above, and its third argument is the operation, not the
// label. The type of the fourth argument tells the two apart.
XString RovivevuRichTextEditControl::CreateRoviVevu(char const* contactID, char const* itemPath,
                                                    char const* operation, unsigned long* labelLength)
{
  SmartPath const path(itemPath);
  SmartPath label;
  path.getLastBranch(label);
  // Adds to the caller's count, which must start at a set value. It counts characters of the
  // unescaped label as the document holds them, not UTF-8 bytes: "ü.txt" adds 5, not 6.
  if (labelLength)
    *labelLength += static_cast<unsigned long>(QString::fromUtf8(label.getConst()).length());
  return CreateRoviVevu(contactID, urlSafe(itemPath), label, operation);
}

XString RovivevuRichTextEditControl::CreateRoviVevus(XStringList const& files, char const* projectID,
                                                     char const* contactID)
{
  bool const defaultContact = contactID && std::strcmp(contactID, Contact::kDefaultContact) == 0;
  XString links;
  for (uint32_t i = 0; i < files.getLength(); ++i) {
    XString name;
    FileFP::GetFilename(XString(files.getAtIndex(i)), name);
    XString itemPath = urlSafe((XString(DigitalItem::kProjects) << "~").getConst());
    // For the default contact the marker is written unencoded in place of the project and
    // projectID is not read.
    itemPath << (defaultContact ? XString("#ProjectID#") : urlSafe(projectID)).getConst();
    itemPath << urlSafe((XString("~") << name.getConst()).getConst()).getConst();
    links << CreateRoviVevu(contactID, itemPath, name, Operation::kOpenDigitalItem).getConst() << "<br/>\n";
  }
  return links;
}

void RovivevuRichTextEditControl::OpenLink(QString const& address)
{
  QByteArray const text = address.toUtf8();
  if (address.startsWith(QLatin1String(ItemLink::kScheme))) {
    XString command;
    if (!ItemLink::ToCommand(text.constData(), command)) {
      Log() << "Refused to open the item link \"" << text.constData() << "\"";
      return;
    }
    // Without a manager the command is dropped. An item link returns here in either case and never
    // reaches the browser.
    if (SkillSetManager* const manager = SkillSet::Mmanager)
      manager->handleMessage(command);
    return;
  }
  try {
    // The exception is caught and logged here because it must not pass through Qt's event loop,
    // from which the slot is called.
    HTMLcontent::OpenPageInBrowser(text.constData());
  } catch (XException const& refused) {
    Log() << refused.what();
  }
}

void RovivevuRichTextEditControl::openLink(QString const& address)
{
  OpenLink(address);
}

void RovivevuRichTextEditControl::insertLinks(QMimeData const* source)
{
  QStringList uris = decodedUris(source);
  QString contactID;
  // With two or more URIs the first one names the contact, up to its first separator or whole if
  // it has none. Three URIs thus give one contact and two links. A single URI is an item, and the
  // empty contact makes it a project link.
  if (uris.size() > 1) {
    contactID = uris.takeFirst();
    contactID.truncate(contactID.indexOf(QLatin1Char(SmartPath::GetSeparator())) < 0
                         ? contactID.size()
                         : contactID.indexOf(QLatin1Char(SmartPath::GetSeparator())));
  }
  insertLinks(contactID, uris);
}

void RovivevuRichTextEditControl::insertLinks(QString const& contactID, QStringList const& itemPaths)
{
  QByteArray const contact = contactID.toUtf8();
  XString html;
  unsigned long advance = 0;
  for (QString const& path : itemPaths) {
    html << CreateRoviVevu(contact.constData(), path.toUtf8().constData(), Operation::kOpenDigitalItem, &advance)
              .getConst()
         << " ";
    // Past the blank that follows the anchor.
    ++advance;
  }
  // HTML folds the two blanks after an anchor into one, so each item counts its label plus 1:
  // "a.txt" and "bc" give 6 + 3 = 9.
  insertHTML(QString::fromUtf8(html.getConst()), int(advance));
}

bool RovivevuRichTextEditControl::canInsertFromMimeData(QMimeData const* source) const
{
  return holdsUris(source) ? !isReadOnly() : QtTextEditControl::canInsertFromMimeData(source);
}

void RovivevuRichTextEditControl::insertFromMimeData(QMimeData const* source)
{
  // URIs for a read-only text are dropped here and not passed to the base class.
  if (!holdsUris(source))
    QtTextEditControl::insertFromMimeData(source);
  else if (!isReadOnly())
    insertLinks(source);
}

// Does not depend on isReadOnly(), unlike the insertion of URIs above.
bool RovivevuRichTextEditControl::linksEnabled() const
{
  return true;
}

void RovivevuRichTextEditControl::emitLinkClicked(QString const& address)
{
  emit linkClicked(address);
}
