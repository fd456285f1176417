#pragma once
// The list of every embeddable contact list: rows bound to contact summaries, named by contact
// identifier. Dragging rows carries the selected contacts' identifiers as plain text: "Contacts",
// a line feed, then each identifier followed by a line feed; drop targets know it by its first line.
#include "objectwidgets/SmartListView.h"

class ContactListView : public SmartListView
{
public:
  explicit ContactListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~ContactListView() override;

  QMimeData* dragObject() override;
};
