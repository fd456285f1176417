#pragma once
// The notification that the notify-contacts and share-files wizards send: a mail composer cut down
// to subject and body (the wizard sets the one recipient and sends only through Finish), filled from
// the chosen contact with the fixed subject and the private-client-site instructions as the body.
class LegacyListViewItem;
class QHBoxLayout;
class QWidget;
class SendPanel;

class ClientSiteNotice
{
public:
  static char const* const kSubject;

  // A composer with nothing preset, in parent and added to layout.
  static SendPanel* MakeComposer(QWidget* parent, QHBoxLayout* layout);
  // Fills the composer from the contact's summary; false, changing nothing, without a contact.
  static bool Fill(SendPanel& composer, LegacyListViewItem* contactRow);
};
