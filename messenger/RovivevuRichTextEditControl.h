#pragma once
// The rich-text editor whose links name items of the suite: items dropped on it or pasted into it as
// a URI list ("text/uri-list") become links, and a click on a link opens the item in its skill set. Its static
// operations are the one place where the link text is written and where a clicked address is
// carried out.
#include "controls/QtTextEditControl.h"

#include "utility/XString.h"

class QMimeData;
class XStringList;

class RovivevuRichTextEditControl : public QtTextEditControl
{
  Q_OBJECT

public:
  explicit RovivevuRichTextEditControl(QWidget* parent = nullptr, char const* name = nullptr,
                                       QString const& text = QString());
  ~RovivevuRichTextEditControl() override;

  // The link to the item at itemPath (its branches separated by "~"), labelled with the last
  // branch; labelLength, when given, grows by the label's length in characters.
  static XString CreateRoviVevu(char const* contactID, char const* itemPath, char const* operation,
                                unsigned long* labelLength);
  // One link to each file of a project's folder, each followed by "<br/>\n". With the default
  // contact the project stands as "#ProjectID#", for the reader to fill in.
  static XString CreateRoviVevus(XStringList const& files, char const* projectID, char const* contactID);
  // Carries out a clicked address: an item link goes to the skill sets, a web or mail address to the
  // browser; anything else is refused and logged.
  static void OpenLink(QString const& address);

  // The URIs of the data as links at the cursor: with several, the first names the contact.
  void insertLinks(QMimeData const* source);
  void insertLinks(QString const& contactID, QStringList const& itemPaths);

signals:
  void linkClicked(QString const& address);

public slots:
  void openLink(QString const& address);

protected:
  static XString CreateRoviVevu(char const* contactID, char const* path, char const* label, char const* operation);

  // A URI list is taken (dropped, pasted, or offered by the context menu's Paste) as items to link
  // to; a read-only editor takes none.
  bool canInsertFromMimeData(QMimeData const* source) const override;
  void insertFromMimeData(QMimeData const* source) override;
  bool linksEnabled() const override;
  void emitLinkClicked(QString const& address) override;
};
