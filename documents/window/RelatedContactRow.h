#pragma once
// The row of a contact item (a contact related to a project) in the item list of a digital file.
class DigitalListViewItem;
class DigitalFileTreeView;

// A new, unfilled row on the view for an object whose MIME type is the contact item's.
DigitalListViewItem* NewRelatedContactRow(DigitalFileTreeView* view);
