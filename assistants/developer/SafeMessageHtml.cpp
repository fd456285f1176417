/*
 * Reads the HTML into a document, walks its text fragments to collect the images and the links to
 * be undone, then edits those places and writes the document out again. Collecting comes before
 * editing, so that the walk does not run over a document that is changing.
 */
#include "assistants/developer/SafeMessageHtml.h"

#include "controls/ProgramResourceDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <vector>

namespace
{
// An address without a scheme, such as a relative file name, gives an empty scheme and is refused
// too.
bool isSafeLink(QString const& address)
{
  QString const scheme = QUrl(address).scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

void select(QTextCursor& cursor, QTextFragment const& fragment)
{
  cursor.setPosition(fragment.position());
  cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
}
} // namespace

QString SafeMessageHtml::Reduce(QString const& html)
{
  ProgramResourceDocument document;
  document.setHtml(html);
  std::vector<QTextFragment> images;
  std::vector<QTextFragment> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment const fragment = it.fragment();
      QTextCharFormat const format = fragment.charFormat();
      // Images are tested first: a picture inside a link is removed whole, whatever its address.
      if (format.isImageFormat())
        images.push_back(fragment);
      else if (format.isAnchor() && !isSafeLink(format.anchorHref()))
        links.push_back(fragment);
    }
  QTextCursor editing(&document);
  // The link's text stays, with its other character properties. A change of format moves no text,
  // so the image positions still hold afterwards.
  for (QTextFragment const& link : links) {
    select(editing, link);
    QTextCharFormat format = link.charFormat();
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.setAnchorNames({});
    editing.setCharFormat(format);
  }
  // From the end, so that each removal leaves the earlier positions as they were.
  for (auto it = images.rbegin(); it != images.rend(); ++it) {
    select(editing, *it);
    editing.removeSelectedText();
  }
  return document.toHtml();
}
